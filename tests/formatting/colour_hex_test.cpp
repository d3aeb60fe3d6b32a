#include "editor/formatting/ColourHex.h"

#include <gtest/gtest.h>

namespace {

TEST(HexToLongTest, ReadsDigitsFromTheRight) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"ff", 255},
        {"1A", 26},
        {"0", 0},
        {"FFFFFF", 0xFFFFFF},
        {"7FFFFFF", 0x7FFFFFF},   // seven digits always fit
        {"FFFFFFFF", -1},          // eight wrap into the sign
        {"1G", 16},                // the rightmost non-digit counts 0
        {"G1", 17},                // otherwise it counts as its right neighbour
        {"#FF", 0xFFF},
        {"1\xC3\xA9", 16},         // "é" is one character, worth 0 at the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToLong(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ColourToHexTest, WritesRedGreenBlue) {
    EXPECT_EQ(ColourToHex(0), "#000000");
    EXPECT_EQ(ColourToHex(255), "#FF0000");
    EXPECT_EQ(ColourToHex(0xFF0000), "#0000FF");
    EXPECT_EQ(ColourToHex(0x00FF00), "#00FF00");
    EXPECT_EQ(ColourToHex(0x0A0B0C), "#0C0B0A");
    // Bits above blue are no colour: the text stays six digits.
    EXPECT_EQ(ColourToHex(0x80123456), "#563412");
}

TEST(ColourToHexTest, ReadsBackThroughHexPairs) {
    for (Colour colour : {0x000000u, 0xFFFFFFu, 0x123456u, 0x00FF7Fu, 0xA0B0C0u})
        EXPECT_EQ(ColourFromHexPairs(ColourToHex(colour).substr(1)), colour) << colour;
}

TEST(ColourAfterEqualsTest, SkipsAnOptionalQuoteAndHash) {
    struct Case {
        const char* text;
        Colour expected;
    };
    const Case cases[] = {
        {"bgcolor=\"#FF0000\">", 0x0000FF},
        {"bgcolor=#00FF00>", 0x00FF00},
        {"bgcolor=0000ff>", 0xFF0000},
        {"bgcolor=\"80\"", 0x000080},   // a short value reads short pairs
        {"bgcolor=", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourAfterEquals(c.text, 8), c.expected) << c.text;
}

}  // namespace
