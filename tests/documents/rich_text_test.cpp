#include "editor/documents/MemoryRichText.h"

#include <gtest/gtest.h>

TEST(RichText, ChangedSpanCoversOnlyTheBytesThatDiffer) {
    struct Case {
        const char* before;
        const char* after;
        size_t start, oldEnd, newEnd;
    };
    const Case cases[] = {
        {"<b>x</b>", "<B>x</B>", 1, 7, 7},
        {"same", "same", 4, 4, 4},
        {"", "new", 0, 0, 3},
        {"aaa", "aa", 2, 3, 2},  // the shorter text never reads past its end
        {"abcabc", "abXabc", 2, 3, 3},
    };
    for (const Case& c : cases) {
        ChangedSpan span = FindChangedSpan(c.before, c.after);
        EXPECT_EQ(span.start, c.start) << c.before << " / " << c.after;
        EXPECT_EQ(span.oldEnd, c.oldEnd) << c.before << " / " << c.after;
        EXPECT_EQ(span.newEnd, c.newEnd) << c.before << " / " << c.after;
    }
}

TEST(RichText, LinesCountCrLfLoneLfAndLoneCrAsOneEndEach) {
    MemoryRichText text;
    text.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(text.LineCount(), 4);
    EXPECT_EQ(text.GetLineFromChar(2), 0);  // the LF of CR LF still belongs to line 0
    EXPECT_EQ(text.GetLineFromChar(3), 1);
    EXPECT_EQ(text.LineStart(2), 5);
    EXPECT_EQ(text.LineStart(3), 7);
    EXPECT_EQ(text.LineStart(9), text.Length());
}
