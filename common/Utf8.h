#pragma once
// UTF-8, the text of every document in memory: the one place that walks it.
//
// A character is a well-formed UTF-8 sequence (the Unicode table of
// well-formed sequences: no overlong forms, no surrogates, nothing above
// U+10FFFF). A byte that does not begin one (a stray continuation byte, a
// cut-off sequence, 0xC0, 0xFF, ...) counts as one character of its own, so
// counting, cutting and decoding agree on every input and never split a
// well-formed character.
#include <cstddef>
#include <string>
#include <string_view>

// One character decoded at a position.
struct Utf8Char {
    char32_t Code = 0;  // the code point; U+FFFD for a byte that begins no character
    size_t Length = 0;  // bytes taken: 1 to 4, 1 for such a byte, 0 only at the end
    bool Valid = false; // a well-formed sequence
};

// The character that begins at byte offset at (nothing at or past the end).
Utf8Char DecodeUtf8(std::string_view text, size_t at);

// Length of the well-formed sequence at p, or 0 when the bytes there (up to
// end) are not one; sets code. The building block of the walkers below, for
// loops that keep their own pointers. p must be before end.
size_t Utf8SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& code);

// Number of characters (code points) in the text.
size_t Utf8CodePoints(std::string_view text);

// Byte length of the first count characters: the whole text when it has
// fewer. Never ends inside a well-formed character.
size_t Utf8PrefixBytes(std::string_view text, size_t count);

// Byte length of the text up to a character that its end cuts off (the
// whole text when it ends on a whole one): a piece of a file may end inside
// a character whose rest comes with the next piece.
size_t Utf8UncutPrefixBytes(std::string_view text);

// The whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Length of the run of ASCII bytes (below 0x80) that starts the text; read
// eight bytes at a time, since pages are mostly ASCII.
size_t AsciiPrefixBytes(std::string_view text);

// Number of bytes the UTF-8 form of a code point takes (1 to 4).
constexpr size_t Utf8EncodedLength(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Appends the UTF-8 form of a code point (below U+110000).
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 form of a code point.
inline std::string Utf8Encode(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}
