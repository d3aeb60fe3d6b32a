/*
 * Converts between colour numbers and hexadecimal text. A colour keeps red in its lowest byte,
 * then green, then blue, while the text has red first, so the conversions work byte by byte.
 * Reading goes from ColourAfterEquals through ColourFromHexPairs to HexToLong, which accepts any
 * characters and reports no error.
 */
#include "editor/formatting/ColourHex.h"

#include "common/Utf8.h"

#include <vector>

namespace {

int HexDigitValue(uint32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    return -1;
}

// Code points of a UTF-8 text; a byte that begins no character counts as one
// character, so that "one character" means the same here as for the user.
std::vector<uint32_t> CodePoints(std::string_view text) {
    std::vector<uint32_t> points;
    points.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Utf8Char c = DecodeUtf8(text, i);
        points.push_back(c.Code);
        i += c.Length;
    }
    return points;
}

}  // namespace

// Works from the right, and a character that is no digit repeats the value to its right, or 0 at
// the end: "G1" gives 1 + 16 = 17, "1G" gives 16. Eight digits fill the 32 bits, so "FFFFFFFF"
// gives -1. Empty text gives 0.
int32_t HexToLong(std::string_view text) {
    std::vector<uint32_t> points = CodePoints(text);
    uint32_t sum = 0;
    uint32_t place = 1;
    int previous = 0;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        int value = HexDigitValue(*it);
        if (value < 0)
            value = previous;
        sum += static_cast<uint32_t>(value) * place;
        place *= 16;  // wraps to 0 past the eighth digit, like a 32-bit sum
        previous = value;
    }
    return static_cast<int32_t>(sum);
}

std::string ColourToHex(Colour colour) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    // Lowest byte first: 0x332211 becomes "#112233".
    for (int shift : {0, 8, 16}) {
        unsigned byte = (colour >> shift) & 0xFF;
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

Colour ColourFromHexPairs(std::string_view text) {
    // The bounds test keeps substr from throwing on short text; a missing pair counts as 0, so
    // "FF" is pure red.
    auto pair = [&](size_t at) { return at < text.size() ? text.substr(at, 2) : std::string_view(); };
    uint32_t red = static_cast<uint32_t>(HexToLong(pair(0))) & 0xFF;
    uint32_t green = static_cast<uint32_t>(HexToLong(pair(2))) & 0xFF;
    uint32_t blue = static_cast<uint32_t>(HexToLong(pair(4))) & 0xFF;
    return red | (green << 8) | (blue << 16);
}

// With valueStart at the quote of "#FF8000", both marks are skipped and FF8000 gives 0x0080FF.
// Either mark may be absent, but a quote is looked for only before the hash.
Colour ColourAfterEquals(std::string_view text, size_t valueStart) {
    size_t at = valueStart;
    if (at < text.size() && text[at] == '"')
        ++at;
    if (at < text.size() && text[at] == '#')
        ++at;
    std::string_view digits = at < text.size() ? text.substr(at, 6) : std::string_view();
    return ColourFromHexPairs(digits);
}
