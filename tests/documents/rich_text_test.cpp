#include "editor/documents/MemoryRichText.h"

#include <gtest/gtest.h>

#include <string>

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

// Find in [start, end): forward the first match, backward the last one that
// ends inside the range; the match is selected unless select is off, and a
// search that finds nothing leaves the selection alone either way.
TEST(RichText, FindForwardOrBackwardWithOrWithoutSelecting) {
    const std::string text = "abc ABC abc_d abc";  // "abc" at 0, 8 and 14, "ABC" at 4
    struct Case {
        const char* what;
        long start, end;
        bool backward, matchCase, wholeWord;
        long found;
    };
    const Case cases[] = {
        {"abc", 0, -1, false, false, false, 0},
        {"abc", 1, -1, false, false, false, 4},  // without case
        {"abc", 1, -1, false, true, false, 8},
        {"abc", 5, -1, false, false, true, 14},  // "abc_d" is no whole word
        {"abc", 0, -1, true, false, false, 14},
        {"abc", 0, 14, true, false, false, 8},
        {"abc", 0, 16, true, false, false, 8},  // the last one does not end inside the range
        {"ABC", 0, -1, true, true, false, 4},
        {"abc", 0, -1, true, false, true, 14},
        {"abc", 0, 14, true, false, true, 4},
        {"abc", 4, 7, true, false, false, 4},  // the range holds exactly the match
        {"abc", 5, 8, true, false, false, -1},
        {"abc", 0, 100, true, false, false, 14},  // an end past the text means its end
        {"abc", -5, 3, true, false, false, 0},    // a start before the text means its start
        {"abc", 10, 5, true, false, false, -1},   // an empty range
        {"ab", 0, 2, true, false, true, -1},      // the word goes on past the range's end
        {"xyz", 0, -1, true, false, false, -1},
        {"", 0, -1, true, false, false, -1},
    };
    for (const Case& c : cases) {
        for (bool select : {true, false}) {
            SCOPED_TRACE(testing::Message() << '"' << c.what << "\" in [" << c.start << ", " << c.end << ")"
                                            << (c.backward ? " backward" : "") << (c.matchCase ? " case" : "")
                                            << (c.wholeWord ? " word" : "") << (select ? "" : " not selecting"));
            MemoryRichText document;
            document.SetText(text);
            document.Select(2, 1);
            FindFlags flags{
                .wholeWord = c.wholeWord, .matchCase = c.matchCase, .backward = c.backward, .select = select};
            EXPECT_EQ(document.Find(c.what, c.start, c.end, flags), c.found);
            const bool selects = select && c.found >= 0;
            EXPECT_EQ(document.SelStart(), selects ? c.found : 2);
            EXPECT_EQ(document.SelLength(), selects ? static_cast<long>(std::string(c.what).size()) : 1);
            EXPECT_EQ(document.Text(), text);
        }
    }
}

TEST(RichText, ASelectionKeepsItsDirectionWhenPutBackAndAcrossAReplacement) {
    MemoryRichText text;
    text.SetText("abcdef");
    text.SetSelection({5, 1});  // made backwards: the caret before the anchor
    EXPECT_EQ(text.SelStart(), 1);
    EXPECT_EQ(text.SelLength(), 4);
    EXPECT_EQ(text.Selection(), (SelectionEnds{5, 1}));
    text.ReplaceRange(0, 1, "XYZ");  // before the selection: both ends move on
    EXPECT_EQ(text.Text(), "XYZbcdef");
    EXPECT_EQ(text.Selection(), (SelectionEnds{7, 3}));
    text.Select(2, 3);  // start and length make a forward selection
    EXPECT_EQ(text.Selection(), (SelectionEnds{2, 5}));
    text.SetSelection({99, -4});  // out of the text: brought into it
    EXPECT_EQ(text.Selection(), (SelectionEnds{8, 0}));
    text.SetSelText("!");
    EXPECT_EQ(text.Selection(), (SelectionEnds{1, 1}));
}

TEST(RichText, SelectionEndsAfterAReplacement) {
    struct Case {
        SelectionEnds before;
        long start, length, newLength;
        SelectionEnds after;
    };
    const Case cases[] = {
        {{10, 2}, 4, 3, 5, {12, 2}},  // anchor after the range moves, caret before it stays
        {{2, 10}, 4, 3, 1, {2, 8}},
        {{7, 7}, 4, 3, 0, {4, 4}},    // exactly at the range's end: moves with the text behind
        {{5, 3}, 4, 3, 9, {5, 3}},    // inside the range: stays
        {{1, 0}, 4, 3, 9, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterReplacement(c.before, c.start, c.length, c.newLength), c.after)
            << c.before.anchor << "->" << c.before.caret;
}
