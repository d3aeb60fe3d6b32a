#include "editor/documents/MemoryRichText.h"
#include "editor/links/TextInsert.h"

#include <gtest/gtest.h>

namespace {

struct BackgroundCase {
    const char* name;
    std::string page;
    long caret;
    std::string file;
    std::string expected;
    long expectedCaret;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class BackgroundCommand : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundCommand, ChangesOnlyTheBodyTagsAttribute) {
    const BackgroundCase& c = GetParam();
    MemoryRichText document;
    document.SetText(c.page);
    document.SetSelStart(c.caret);
    ApplyBackground(document, c.file);
    EXPECT_EQ(document.Text(), c.expected);
    EXPECT_EQ(document.SelStart(), c.expectedCaret);
    EXPECT_EQ(document.SelLength(), 0);
}

const std::string kTail = "\r\n<style>p { background-color: red }</style>\r\n<td background=\"cell.gif\">x</td>";

INSTANTIATE_TEST_SUITE_P(
    Pages, BackgroundCommand,
    testing::Values(
        // No body tag: a whole tag at the caret, the caret after it.
        BackgroundCase{"NoBodyTag", "<p>hi</p>", 3, "a.gif", "<p><body background=\"a.gif\">hi</p>", 28},
        // A body tag without the attribute gets it after "<body"; the caret keeps its number.
        BackgroundCase{"NoAttribute", "<html><BODY text=\"#000000\">x", 27, "a.gif",
                       "<html><BODY background=\"a.gif\" text=\"#000000\">x", 27},
        BackgroundCase{"OldValue", "<body background=\"old.gif\">", 2, "new.gif", "<body background=\"new.gif\">", 2},
        BackgroundCase{"EmptyValue", "<body background=\"\" text=\"#FF0000\">", 0, "b.gif",
                       "<body background=\"b.gif\" text=\"#FF0000\">", 0},
        BackgroundCase{"AnyCaseAndBlanksAroundTheEquals", "<Body BackGround = \"x\">", 0, "y",
                       "<Body BackGround = \"y\">", 0},
        BackgroundCase{"SingleQuotes", "<body background='x.gif'>", 0, "y.gif", "<body background='y.gif'>", 0},
        BackgroundCase{"BareValue", "<body background=x.gif text=\"a\">", 0, "y.gif",
                       "<body background=\"y.gif\" text=\"a\">", 0},
        // Later text that merely says "background" is left alone.
        BackgroundCase{"LaterBackgroundsUntouched", "<body text=\"#000000\">" + kTail, 0, "a.gif",
                       "<body background=\"a.gif\" text=\"#000000\">" + kTail, 0},
        // The word inside another attribute's value is no attribute.
        BackgroundCase{"WordInsideAValue", "<body onload=\"x background=y\">", 0, "a.gif",
                       "<body background=\"a.gif\" onload=\"x background=y\">", 0},
        // A quote never closed inside the tag: nothing changes, even when
        // later text holds quotes.
        BackgroundCase{"UnclosedQuote", "<body background=\"old>\r\n<p>\"quoted\" text</p>", 5, "a.gif",
                       "<body background=\"old>\r\n<p>\"quoted\" text</p>", 5},
        BackgroundCase{"UnclosedQuoteAtTheEnd", "<body background=\"old", 3, "a.gif", "<body background=\"old", 3},
        // A tag whose name only begins with "body" is no BODY tag.
        BackgroundCase{"BodyxIsNoBodyTag", "<bodyx>", 7, "a.gif", "<bodyx><body background=\"a.gif\">", 32},
        BackgroundCase{"BodyAfterBodyx", "<bodyx background=\"k.gif\">\n<BODY\ttext=red>", 0, "a.gif",
                       "<bodyx background=\"k.gif\">\n<BODY background=\"a.gif\"\ttext=red>", 0},
        BackgroundCase{"SelfClosingBody", "<body/>", 0, "a.gif", "<body background=\"a.gif\"/>", 0},
        // The caret at the end, then a shorter name: kept inside the text.
        BackgroundCase{"CaretPastAShorterText", "<body background=\"a-very-long-name.gif\">", 40, "b.gif",
                       "<body background=\"b.gif\">", 25}),
    [](const testing::TestParamInfo<BackgroundCase>& param) { return std::string(param.param.name); });

TEST(BackgroundCommand, ASelectionIsReplacedOnlyWhenThereIsNoBodyTag) {
    MemoryRichText document;
    document.SetText("one two");
    document.Select(4, 3);
    ApplyBackground(document, "t.gif");
    EXPECT_EQ(document.Text(), "one <body background=\"t.gif\">");

    document.SetText("<body>two");
    document.Select(6, 3);
    ApplyBackground(document, "t.gif");
    EXPECT_EQ(document.Text(), "<body background=\"t.gif\">two");
    EXPECT_EQ(document.SelStart(), 6);
}

TEST(BodyColours, TheFourColoursOfTheFirstBodyTagAsWritten) {
    struct Case {
        std::string page;
        BodyColours expected;
        std::string answer;
    };
    const Case cases[] = {
        {"<p>no body</p>", {}, "TEXT=\nLINK=\nALINK=\nVLINK="},
        {"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF00FF\" VLINK=\"#800080\">",
         {"#000000", "#0000FF", "#FF00FF", "#800080"},
         "TEXT=#000000\nLINK=#0000FF\nALINK=#FF00FF\nVLINK=#800080"},
        // Missing ones stay empty; unquoted and single-quoted values count; a
        // name inside another value does not; a later body tag is not read.
        {"<body link=red title=\"text=x\" vlink='#111111'><body text=\"#222222\">",
         {"", "red", "", "#111111"},
         "TEXT=\nLINK=red\nALINK=\nVLINK=#111111"},
        {"<body text=\"#00\r\n0000\">", {"#00\r\n0000", "", "", ""}, "TEXT=#000000\nLINK=\nALINK=\nVLINK="},
    };
    for (const Case& c : cases) {
        BodyColours colours = ReadBodyColours(c.page);
        EXPECT_EQ(colours, c.expected) << c.page;
        EXPECT_EQ(BodyColoursAnswer(colours), c.answer) << c.page;
    }
    EXPECT_TRUE(IsBodyColoursItem("q_Body"));
    EXPECT_TRUE(IsBodyColoursItem("[q_Body]"));
    EXPECT_FALSE(IsBodyColoursItem("q_body"));
}

TEST(ViewerLinks, OnlyAChangeOfTheActionToOpenOpensTheFileLastNamed) {
    ViewerLinks links;
    EXPECT_FALSE(links.Update("txtFullPath", "/site/a.html"));
    EXPECT_FALSE(links.Update("txtFilename", "a.html"));
    std::optional<ViewerOpen> open = links.Update("txtAction", "Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->fullPath, "/site/a.html");
    EXPECT_EQ(open->title, "a.html");
    // The same value again is no change.
    EXPECT_FALSE(links.Update("txtAction", "Open"));
    // Another value, then "Open" again, opens the file now named.
    EXPECT_FALSE(links.Update("txtFullPath", "/site/b.html"));
    EXPECT_FALSE(links.Update("txtAction", "open"));
    EXPECT_FALSE(links.Update("txtAction", "Close"));
    open = links.Update("txtAction", "Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->fullPath, "/site/b.html");
    EXPECT_EQ(open->title, "a.html");
    EXPECT_FALSE(links.Update("txtOther", "Open"));
}

}  // namespace
