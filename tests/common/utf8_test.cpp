/*
 * Checks the UTF-8 helpers against one table of sound and broken texts, then decoding at given
 * positions, encoding at the limits of each length, and the ASCII scan. The counting, cutting and
 * walking functions share one rule: a byte that starts no well-formed sequence counts as one
 * character of length 1. Their results must therefore agree on any row of the table.
 */
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// prefixBytes may stop early, as the full count is checked for each row anyway. For "\xC3\xA9x" it
// is 0, 2, 3: no character, the two-byte one, then both.
struct Case {
    const char* name;
    std::string text;
    size_t codePoints;
    std::vector<size_t> prefixBytes;  // Utf8PrefixBytes(text, n) for n = 0, 1, 2, ...
    bool valid;
};

// Longer than one eight-byte step of the ASCII scan, so the walkers cross
// from the fast path into a character.
const std::string kAscii11 = "abcdefghijk";

// Some literals are split, as in "a\x80" "b", because a hex escape would swallow a following
// letter that is also a hex digit.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"empty", "", 0, {0, 0}, true},
        {"ascii", "ab", 2, {0, 1, 2, 2}, true},
        {"nul bytes count", std::string("a\0b", 3), 3, {0, 1, 2, 3}, true},
        {"two bytes", "\xC3\xA9x", 2, {0, 2, 3}, true},
        {"three bytes", "\xE2\x82\xAC", 1, {0, 3, 3}, true},
        {"four bytes", "\xF0\x9F\x98\x80!", 2, {0, 4, 5}, true},
        {"after the ascii scan", kAscii11 + "\xC3\xA9", 12, {0, 1}, true},
        {"stray continuation byte", "a\x80" "b", 3, {0, 1, 2, 3}, false},
        {"cut-off sequence", "\xE2\x82" "a", 3, {0, 1, 2, 3}, false},
        {"sequence cut by the end", "x\xF0\x9F\x98", 4, {0, 1, 2, 3, 4}, false},
        {"overlong slash", "\xC0\xAF", 2, {0, 1, 2}, false},
        {"overlong three bytes", "\xE0\x80\xAF", 3, {0, 1, 2, 3}, false},
        {"surrogate", "\xED\xA0\x80", 3, {0, 1, 2, 3}, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4, {0, 1, 2, 3, 4}, false},
        {"byte FF", "\xFF\xC3\xA9", 2, {0, 1, 3}, false},
        {"last code point", "\xF4\x8F\xBF\xBF", 1, {0, 4}, true},
        {"last before surrogates", "\xED\x9F\xBF", 1, {0, 3}, true},
    };
    return cases;
}

}  // namespace

TEST(Utf8, CountsCutsAndChecksEveryKindOfText) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CodePoints(c.text), c.codePoints);
        for (size_t n = 0; n < c.prefixBytes.size(); ++n)
            EXPECT_EQ(Utf8PrefixBytes(c.text, n), c.prefixBytes[n]) << "first " << n;
        EXPECT_EQ(Utf8PrefixBytes(c.text, c.codePoints), c.text.size());
        // Asking for more characters than there are gives the whole size and does not read past
        // the end.
        EXPECT_EQ(Utf8PrefixBytes(c.text, c.codePoints + 5), c.text.size());
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
        // Walking character by character agrees with the count.
        size_t walked = 0;
        // The walk ends only because Length is at least 1 before the end, even on a malformed
        // byte.
        for (size_t at = 0; at < c.text.size(); ++walked)
            at += DecodeUtf8(c.text, at).Length;
        EXPECT_EQ(walked, c.codePoints);
    }
    // Cuts exactly where the ASCII run of 11 bytes meets the two-byte character, which the short
    // list in the table leaves out.
    EXPECT_EQ(Utf8PrefixBytes(kAscii11 + "\xC3\xA9", 11), 11u);
}

TEST(Utf8, DecodesOneCharacterAtAPosition) {
    struct Decode {
        std::string text;
        size_t at;
        char32_t code;
        size_t length;
        bool valid;
    };
    const std::vector<Decode> cases{
        {"A", 0, U'A', 1, true},
        {"x\xC3\xA9", 1, U'\u00E9', 2, true},
        {"\xE2\x82\xAC", 0, U'\u20AC', 3, true},
        {"\xF0\x9F\x98\x80", 0, U'\U0001F600', 4, true},
        {"\xC3\xA9", 1, U'\uFFFD', 1, false},  // inside a character
        {"\xC0\xAF", 0, U'\uFFFD', 1, false},
        {"\xF4\x90\x80\x80", 0, U'\uFFFD', 1, false},
        {"ab", 2, 0, 0, false},  // at the end
    };
    for (const Decode& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.at));
        // A malformed byte gives U+FFFD with length 1, while the end of the text gives code 0 with
        // length 0, so callers can tell the two apart.
        Utf8Char decoded = DecodeUtf8(c.text, c.at);
        EXPECT_EQ(decoded.Code, c.code);
        EXPECT_EQ(decoded.Length, c.length);
        EXPECT_EQ(decoded.Valid, c.valid);
    }
}

TEST(Utf8, EncodingAndDecodingAgreeAtEveryBoundary) {
    // The values sit on both sides of each change in length, such as U+007F with one byte and
    // U+0080 with two, and on both sides of the surrogates, which have no encoding.
    for (char32_t code : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFF',
                          U'\U00010000', U'\U0010FFFF'}) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        const std::string bytes = Utf8Encode(code);
        EXPECT_EQ(bytes.size(), Utf8EncodedLength(code));
        Utf8Char decoded = DecodeUtf8(bytes, 0);
        EXPECT_TRUE(decoded.Valid);
        EXPECT_EQ(decoded.Code, code);
        EXPECT_EQ(decoded.Length, bytes.size());
        // A piece that ends inside the character stops before it.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
            EXPECT_EQ(Utf8UncutPrefixBytes("a" + bytes.substr(0, cut)), cut == bytes.size() ? 1 + cut : 1) << cut;
    }
}

TEST(Utf8, AsciiPrefixStopsAtTheFirstHighByte) {
    EXPECT_EQ(AsciiPrefixBytes(""), 0u);
    EXPECT_EQ(AsciiPrefixBytes(kAscii11), 11u);
    // ASCII after the high byte must not be counted: the answer is the length of the leading run,
    // 11, not the 22 ASCII bytes in all.
    EXPECT_EQ(AsciiPrefixBytes(kAscii11 + "\x80" + kAscii11), 11u);
    // Here the high byte is the eighth, inside the first eight-byte step, so the scan has to find
    // its place within that step.
    EXPECT_EQ(AsciiPrefixBytes("abcdefg\xC3\xA9"), 7u);
    EXPECT_EQ(AsciiPrefixBytes("\xC3\xA9"), 0u);
}
