/*
 * Walks UTF-8 text to count, cut, decode and check it. The forward walkers skip a run of ASCII
 * bytes, take one sequence through Utf8SequenceAt, and repeat until the text or the count runs
 * out. Counting and cutting step over a malformed byte as one character, while validation stops
 * there. Finding a cut-off end works backwards from the last bytes instead.
 */
#include "common/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The mask tests the top bit of eight bytes at once, whatever the byte order, and memcpy allows p
// to be unaligned. A block with a high bit is left to the byte loop, which finds the exact place,
// as it does for the last bytes short of eight.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// Bytes taken by the character at p: its sequence, or the one byte that
// begins none.
size_t CharacterLength(const unsigned char* p, const unsigned char* end) {
    char32_t ignored;
    size_t length = Utf8SequenceAt(p, end, ignored);
    return length ? length : 1;
}

}  // namespace

// The lead byte fixes the length and the allowed range of the second byte; 0xC0 and 0xC1 fall
// through to 0 because they could begin only overlong forms. E2 82 AC gives 0x2000 + 0x80 + 0x2C =
// U+20AC. When the result is 0, code is left as it was.
size_t Utf8SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& code) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    // The bounds test comes first, so a sequence cut off by end is refused without reading past
    // it.
    auto follows = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return end - p > static_cast<std::ptrdiff_t>(i) && p[i] >= lo && p[i] <= hi;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!follows(1))
            return 0;
        code = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;  // no surrogates
        if (!follows(1, lo, hi) || !follows(2))
            return 0;
        code = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        if (!follows(1, lo, hi) || !follows(2) || !follows(3))
            return 0;
        code = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
               (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

Utf8Char DecodeUtf8(std::string_view text, size_t at) {
    if (at >= text.size())
        return {};
    const unsigned char* p = Bytes(text) + at;
    char32_t code = 0;
    size_t length = Utf8SequenceAt(p, Bytes(text) + text.size(), code);
    if (length == 0)
        return {0xFFFD, 1, false};
    return {code, length, true};
}

size_t Utf8CodePoints(std::string_view text) {
    const unsigned char* p = Bytes(text);
    const unsigned char* end = p + text.size();
    size_t count = 0;
    while (p < end) {
        const unsigned char* ascii = SkipAscii(p, end);
        count += static_cast<size_t>(ascii - p);
        p = ascii;
        if (p < end) {
            p += CharacterLength(p, end);
            ++count;
        }
    }
    return count;
}

size_t Utf8PrefixBytes(std::string_view text, size_t count) {
    const unsigned char* begin = Bytes(text);
    const unsigned char* p = begin;
    const unsigned char* end = p + text.size();
    while (count > 0 && p < end) {
        const unsigned char* ascii = SkipAscii(p, end);
        // ASCII characters are one byte each, so the characters still wanted can be added as
        // bytes. For "aéb" and a count of 2, the run "a" leaves 1, "é" takes two bytes, and the
        // result is 3.
        if (static_cast<size_t>(ascii - p) >= count)
            return static_cast<size_t>(p - begin) + count;
        count -= static_cast<size_t>(ascii - p);
        p = ascii;
        if (p < end) {
            p += CharacterLength(p, end);
            --count;
        }
    }
    return static_cast<size_t>(p - begin);
}

size_t Utf8UncutPrefixBytes(std::string_view text) {
    const size_t n = text.size();
    // Three bytes back are enough, since a cut-off character has at most three of its four bytes.
    // With "a" E2 82, the lead is found at back = 2 and wants 3 bytes, so the result is 3 - 2 = 1.
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(text[n - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for the lead
        const size_t wanted = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return wanted > back ? n - back : n;
    }
    return n;
}

bool IsValidUtf8(std::string_view text) {
    const unsigned char* p = Bytes(text);
    const unsigned char* end = p + text.size();
    for (;;) {
        p = SkipAscii(p, end);
        if (p == end)
            return true;
        char32_t code;
        size_t length = Utf8SequenceAt(p, end, code);
        if (length == 0)
            return false;
        p += length;
    }
}

size_t AsciiPrefixBytes(std::string_view text) {
    return static_cast<size_t>(SkipAscii(Bytes(text), Bytes(text) + text.size()) - Bytes(text));
}
