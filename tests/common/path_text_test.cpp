/*
 * Checks the two-way mapping between a path of arbitrary bytes and well-formed UTF-8 text.
 * PathToText keeps ordinary UTF-8 as it is and puts a character from the very top of Unicode in
 * place of a byte that fits no sequence; PathFromText turns it back. The cases go from fixed
 * paths, through malformed ones, to single bytes and random strings.
 */
#include "common/PathText.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(PathText, AUtf8PathIsItsOwnText) {
    for (const char* path : {"", "/home/ann/page.html", "/srv/My Site/caf\xC3\xA9.html", "/tmp/\xE2\x82\xAC/\xF0\x9F\x98\x80",
                             "/d", "report.html\"", "/tmp/\xEF\xBF\xBD.gif", "/x/\xF4\x8F\xBD\xBF"})  // U+10FF7F: just below
        EXPECT_EQ(PathToText(path), path) << path;
}

TEST(PathText, EveryPathComesBackByteForByteFromWellFormedText) {
    struct Case {
        const char* name;
        std::string path;
        std::string text;  // empty: not checked, only the round trip
    };
    const std::string u10ffe9 = "\xF4\x8F\xBF\xA9";  // the character that stands for the byte E9
    const Case cases[] = {
        {"a Latin-1 name", "/tmp/caf\xE9.html", "/tmp/caf" + u10ffe9 + ".html"},
        {"a character cut off at the end", "/tmp/a\xC3", ""},
        {"an encoded surrogate", "/tmp/\xED\xA0\x80.gif", ""},
        {"an overlong slash", "/tmp/\xC0\xAF", ""},
        {"a stray continuation byte", "x\x80y", ""},
        {"0xFF", "\xFF", "\xF4\x8F\xBF\xBF"},
        {"a name that really holds such a character", "/tmp/" + u10ffe9, ""},
        {"such a character beside the byte it stands for", "\xE9" + u10ffe9, ""},
        {"mixed", "/\xE9t\xE9/caf\xC3\xA9\xE9.jpg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = PathToText(c.path);
        EXPECT_TRUE(IsValidUtf8(text));
        EXPECT_EQ(PathFromText(text), c.path);
        if (!c.text.empty()) {
            EXPECT_EQ(text, c.text);
        }
    }
    // A name that really holds the character and the name whose byte it
    // stands for are two files and two texts.
    EXPECT_NE(PathToText("/tmp/" + u10ffe9), PathToText("/tmp/\xE9"));
    EXPECT_NE(PathToText("/tmp/\xE9"), PathToText("/tmp/\xEF\xBF\xBD"));  // nor its look-alike U+FFFD
}

TEST(PathText, AnyBytesRoundTrip) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string path(1, static_cast<char>(byte));
        ASSERT_EQ(PathFromText(PathToText(path)), path) << byte;
    }
    // The fixed seed makes a failure come back with the same paths on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int i = 0; i < 2000; ++i) {
        std::string path(static_cast<size_t>(length(random)), '\0');
        for (char& c : path)
            c = static_cast<char>(byte(random));
        const std::string text = PathToText(path);
        ASSERT_TRUE(IsValidUtf8(text));
        ASSERT_EQ(PathFromText(text), path);
    }
}

TEST(PathText, TextThatIsNoUtf8PassesUnchanged) {
    // A lone 0xE9 is not UTF-8, so PathFromText must hand it back instead of dropping or replacing
    // it.
    EXPECT_EQ(PathFromText("caf\xE9"), "caf\xE9");
    EXPECT_EQ(PathFromText("/tmp/page.html"), "/tmp/page.html");
}

}  // namespace
