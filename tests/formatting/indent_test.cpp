/*
 * Checks indenting by two tabs on two levels. IndentLines and UnindentLines change a RichContent,
 * its text and colour runs together, and the later tests call Indent and Unindent on a field with
 * a selection. The field versions widen the selection back to the start of its first line and
 * leave the changed stretch selected. That lets one call follow another on the same lines.
 */
#include "editor/formatting/Indent.h"

#include <gtest/gtest.h>

#include "editor/documents/MemoryRichText.h"

namespace {

// One black run covers the whole text, since the run lengths must add up to the text's length.
RichContent Plain(std::string_view text) { return {std::string(text), UniformRuns(static_cast<long>(text.size()), kBlack)}; }

TEST(IndentTest, LinesGainAndLoseTwoTabs) {
    struct Case {
        const char* text;
        const char* indented;
        const char* unindented;
    };
    // Each text goes through both operations separately. Empty text still counts as one line and
    // gains tabs, as does a blank line in the middle. Unindenting needs two tabs at the start: a
    // line with one keeps it, and a line with three keeps the third.
    for (const Case& c : {
             Case{"", "\t\t", ""},
             Case{"one", "\t\tone", "one"},
             Case{"one\r\ntwo", "\t\tone\r\n\t\ttwo", "one\r\ntwo"},
             Case{"one\r\n", "\t\tone\r\n", "one\r\n"},  // a closing line feed starts no line
             Case{"one\n\ntwo", "\t\tone\n\t\t\n\t\ttwo", "one\n\ntwo"},
             Case{"\t\tone\r\n\ttwo\r\n  three\r\n\t\t\tfour", "\t\t\t\tone\r\n\t\t\ttwo\r\n\t\t  three\r\n\t\t\t\t\tfour",
                  "one\r\n\ttwo\r\n  three\r\n\tfour"},
             Case{"\t\t", "\t\t\t\t", ""},
             Case{"a\tb\t\tc", "\t\ta\tb\t\tc", "a\tb\t\tc"},  // only tabs at a line's start count
         }) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(IndentLines(Plain(c.text)).text, c.indented);
        EXPECT_EQ(UnindentLines(Plain(c.text)).text, c.unindented);
    }
}

TEST(IndentTest, ColoursStayWithTheirCharacters) {
    const Colour tag = 0x804000;
    // The runs follow the text: "<B>", then "x" with its line break, the two tabs, and "<I>",
    // together 11 characters.
    RichContent text{"<B>x\r\n\t\t<I>", {{3, tag}, {3, kBlack}, {2, kBlack}, {3, tag}}};
    RichContent indented = IndentLines(text);
    EXPECT_EQ(indented.text, "\t\t<B>x\r\n\t\t\t\t<I>");
    // New tabs are black and join black neighbours: the 3 characters of "x" and its break, 2 new
    // tabs and 2 old ones make the run of 7.
    EXPECT_EQ(indented.runs, (std::vector<ColourRun>{{2, kBlack}, {3, tag}, {7, kBlack}, {3, tag}}));
    RichContent unindented = UnindentLines(text);
    EXPECT_EQ(unindented.text, "<B>x\r\n<I>");
    // The run of the removed tabs disappears with them, so the tag colour still starts at "<I>".
    EXPECT_EQ(unindented.runs, (std::vector<ColourRun>{{3, tag}, {3, kBlack}, {3, tag}}));
}

struct Selection {
    long start, length;
};

TEST(IndentTest, IndentWorksOnWholeLinesOfTheSelection) {
    const std::string text = "before\r\nfirst line\r\nsecond\r\nthird line\r\nafter";
    struct Case {
        const char* name;
        Selection selection;
        const char* expected;
        Selection result;
    };
    // The lines start at 0, 8, 20, 28 and 40. A caret at 13 is 5 into its line, so the result runs
    // from 8 over 5 + 2 characters. The selection from 13 to 35 touches three lines: 27 + 6 = 33.
    // One that ends at 28, right behind a line break, leaves the next line alone.
    for (const Case& c : {
             Case{"caret in the middle of a line, nothing selected", {13, 0},
                  "before\r\n\t\tfirst line\r\nsecond\r\nthird line\r\nafter", {8, 7}},
             Case{"three lines selected from the middle of the first", {13, 22},
                  "before\r\n\t\tfirst line\r\n\t\tsecond\r\n\t\tthird line\r\nafter", {8, 33}},
             Case{"a selection that ends with a line break", {8, 20},
                  "before\r\n\t\tfirst line\r\n\t\tsecond\r\nthird line\r\nafter", {8, 24}},
             Case{"the first line", {3, 0}, "\t\tbefore\r\nfirst line\r\nsecond\r\nthird line\r\nafter", {0, 5}},
             Case{"caret at a line's start", {28, 0},
                  "before\r\nfirst line\r\nsecond\r\n\t\tthird line\r\nafter", {28, 2}},
         }) {
        SCOPED_TRACE(c.name);
        MemoryRichText field;
        field.SetText(text);
        field.Select(c.selection.start, c.selection.length);
        Indent(field);
        EXPECT_EQ(field.Text(), c.expected);
        EXPECT_EQ(field.SelStart(), c.result.start);
        EXPECT_EQ(field.SelLength(), c.result.length);
    }
}

TEST(IndentTest, UnindentTakesTwoTabsFromLinesThatHaveThem) {
    const std::string text = "\t\tbefore\r\n\t\t\tfirst\r\n\tsecond\r\n  third\r\n\t\tfourth";
    struct Case {
        const char* name;
        Selection selection;
        const char* expected;
        Selection result;
    };
    // Lines start at 0, 10, 20, 29 and 38. A caret at 14 has four characters before it on its
    // line; two tabs go and 2 remain selected. Over the whole text three lines lose two tabs each,
    // 46 - 6 = 40. Only text up to the end of the selection is looked at, so a caret at a line's
    // start changes nothing.
    for (const Case& c : {
             Case{"caret in the middle of a line, nothing selected", {14, 0},
                  "\t\tbefore\r\n\tfirst\r\n\tsecond\r\n  third\r\n\t\tfourth", {10, 2}},
             Case{"three lines selected from the middle of the first", {15, 22},
                  "\t\tbefore\r\n\tfirst\r\n\tsecond\r\n  third\r\n\t\tfourth", {10, 25}},
             Case{"lines with one tab or blanks stay", {20, 15},
                  "\t\tbefore\r\n\t\t\tfirst\r\n\tsecond\r\n  third\r\n\t\tfourth", {20, 15}},
             Case{"the whole text", {0, 46}, "before\r\n\tfirst\r\n\tsecond\r\n  third\r\nfourth", {0, 40}},
             Case{"caret at a line's start sees no tabs before it", {10, 0},
                  "\t\tbefore\r\n\t\t\tfirst\r\n\tsecond\r\n  third\r\n\t\tfourth", {10, 0}},
         }) {
        SCOPED_TRACE(c.name);
        MemoryRichText field;
        field.SetText(text);
        field.Select(c.selection.start, c.selection.length);
        Unindent(field);
        EXPECT_EQ(field.Text(), c.expected);
        EXPECT_EQ(field.SelStart(), c.result.start);
        EXPECT_EQ(field.SelLength(), c.result.length);
    }
}

TEST(IndentTest, IndentThenUnindentGivesTheTextBack) {
    MemoryRichText field;
    field.SetText("a\r\n\tb\r\n\r\n  c\r\nd");
    // Runs from "b" in the second line to between the CR and LF after "c", so it takes in a line
    // with its own tab, an empty one and one with blanks.
    field.Select(4, 9);
    Indent(field);
    // No new selection is needed, as Indent leaves its lines selected from the first added tab on.
    // The line with "b" has three tabs by then and keeps its own.
    Unindent(field);
    EXPECT_EQ(field.Text(), "a\r\n\tb\r\n\r\n  c\r\nd");
}

}  // namespace
