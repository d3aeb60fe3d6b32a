/*
 * Checks the clipboard history as a list of ten entries, newest first, that starts out filled with
 * empty texts, and the shortening of a text for display. A new text shifts the others down and
 * drops the last one, while a text already held is refused and moves nothing. The first test runs
 * on a single history, so its later checks build on the earlier calls.
 */
#include "editor/aids/ClipboardHistory.h"

#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Shown(const ClipboardHistory& history) {
    return {history.Entries().begin(), history.Entries().end()};
}

TEST(ClipboardHistory, NewestFirstDuplicatesKeepTheirPlaceTheEleventhPushesTheOldestOut) {
    ClipboardHistory history;
    EXPECT_FALSE(history.Add(""));  // equals the entries not yet filled
    EXPECT_TRUE(history.Add("one"));
    EXPECT_TRUE(history.Add("two"));
    EXPECT_FALSE(history.Add("one"));  // copied again: stays second
    EXPECT_FALSE(history.Add("two"));
    EXPECT_TRUE(history.Add("One"));   // case counts
    EXPECT_EQ(Shown(history), (std::vector<std::string>{"One", "two", "one", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(history.Add(""));

    // Seven new texts fill the seven entries still empty, which moves the first text, one, from
    // index 2 to index 9.
    for (int i = 3; i <= 9; ++i)
        history.Add("text " + std::to_string(i));
    EXPECT_EQ(history.Entry(9), "one");
    EXPECT_EQ(history.IndexOf(""), -1);
    EXPECT_TRUE(history.Add(""));  // now that every entry is filled, the empty text is new
    EXPECT_EQ(history.Entry(0), "");
    EXPECT_EQ(history.IndexOf("one"), -1);  // the oldest has gone
    EXPECT_TRUE(history.Add("eleventh"));
    EXPECT_EQ(history.Entry(0), "eleventh");
    EXPECT_EQ(history.Entry(9), "One");
    EXPECT_EQ(history.IndexOf("two"), -1);
}

TEST(ClipboardHistory, ShortTextCutsAtTwentyCharactersNeverInsideOne) {
    EXPECT_EQ(ClipboardShortText(""), "");
    EXPECT_EQ(ClipboardShortText("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(ClipboardShortText("1234567890123456789012345"), "12345678901234567890 -->");
    std::string accents;
    for (int i = 0; i < 25; ++i)
        accents += "é";
    // Each accented letter takes two bytes in UTF-8, so the twenty characters kept are 40 bytes.
    std::string cut = ClipboardShortText(accents);
    EXPECT_TRUE(IsValidUtf8(cut));
    EXPECT_EQ(cut, accents.substr(0, 40) + " -->");
    EXPECT_EQ(ClipboardShortText(accents.substr(0, 40)), accents.substr(0, 40));
}

}  // namespace
