// Reading and rewriting the page colours of a BODY tag, and the mixing rules
// of the Colour Selection dialog.
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/PageColours.h"

#include <gtest/gtest.h>

namespace {

// White page, black text, blue links, magenta active links, red visited links.
const PageColours kStart{};
// Colours that differ from every start colour, to see each one land.
const PageColours kMixed{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF};

}  // namespace

TEST(PageColourRewrite, TableOfPagesInBothTagCases) {
    struct Case {
        const char* tagCase;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // Quoted and unquoted values written back quoted; the missing three
        // go in after "<BODY" in the order LINK, ALINK, VLINK; others stay.
        {"UPPER", "<BODY BGCOLOR=\"#FFFFFF\" TEXT=#000000 onLoad=\"go()\">x",
         "<BODY LINK=\"#0000FF\" ALINK=\"#FF00FF\" VLINK=\"#FF0000\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" "
         "onLoad=\"go()\">x"},
        {"lower", "<BODY BGCOLOR=\"#FFFFFF\" TEXT=#000000 onLoad=\"go()\">x",
         "<BODY link=\"#0000FF\" alink=\"#FF00FF\" vlink=\"#FF0000\" bgcolor=\"#FFFFFF\" text=\"#000000\" "
         "onLoad=\"go()\">x"},
        // Blanks around "=" and a quoted value holding blanks go as a whole.
        {"UPPER", "<body bgcolor = \"#FF0000 old\" text= '#00ff00' link =#0000ff>",
         "<body ALINK=\"#FF00FF\" VLINK=\"#FF0000\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\">"},
        // "text" inside oncontextmenu, or inside a value, is no TEXT attribute.
        {"lower", "<body oncontextmenu=\"text=1\" background=\"text.gif\">",
         "<body link=\"#0000FF\" bgcolor=\"#FFFFFF\" text=\"#000000\" alink=\"#FF00FF\" vlink=\"#FF0000\" "
         "oncontextmenu=\"text=1\" background=\"text.gif\">"},
        // LINK after a line break or a tab is found and replaced, not added again.
        {"UPPER", "<BODY BGCOLOR=\"#FFFFFF\"\r\n LINK=\"#123456\"\tVLINK=#111111 TEXT=\"#000000\" ALINK=\"#FF00FF\">",
         "<BODY BGCOLOR=\"#FFFFFF\"\r\n LINK=\"#0000FF\"\tVLINK=\"#FF0000\" TEXT=\"#000000\" ALINK=\"#FF00FF\">"},
        // No head, no body: a line feed and a new tag after "<html>".
        {"UPPER", "<html>\r\n<p>x</p>",
         "<html>\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF00FF\" VLINK=\"#FF0000\">\r\n"
         "<p>x</p>"},
        {"lower", "<HTML><HEAD></HEAD>x",
         "<HTML><HEAD></HEAD>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" alink=\"#FF00FF\" "
         "vlink=\"#FF0000\">x"},
        // An empty document receives the whole skeleton.
        {"UPPER", "",
         "<HTML>\r\n<HEAD>\n\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF00FF\" "
         "VLINK=\"#FF0000\">\n</BODY>\n</HTML>"},
        {"lower", "plain",
         "<html>\r\n<head>\n\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" alink=\"#FF00FF\" "
         "vlink=\"#FF0000\">\n</body>\n</html>\nplain"},
        // Former text that starts with a line break gets no second one.
        {"UPPER", "\r\nplain",
         "<HTML>\r\n<HEAD>\n\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF00FF\" "
         "VLINK=\"#FF0000\">\n</BODY>\n</HTML>\r\nplain"},
        // A tag whose name only begins with "body" is no BODY tag.
        {"lower", "<HEAD></HEAD><bodyx text=#000000>",
         "<HEAD></HEAD>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" alink=\"#FF00FF\" "
         "vlink=\"#FF0000\"><bodyx text=#000000>"},
        {"UPPER", "<bodyx>\n<BODY/>",
         "<bodyx>\n<BODY LINK=\"#0000FF\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" ALINK=\"#FF00FF\" VLINK=\"#FF0000\"/>"},
        // A "<body" never closed is the rest of the text, and no more.
        {"UPPER", "a<body text=#000000",
         "a<body LINK=\"#0000FF\" BGCOLOR=\"#FFFFFF\" ALINK=\"#FF00FF\" VLINK=\"#FF0000\" TEXT=\"#000000\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tagCase) + ": " + c.before);
        MemoryRichText document;
        document.SetText(c.before);
        WritePageColours(document, kStart, c.tagCase);
        EXPECT_EQ(document.Text(), c.after);
    }
}

TEST(PageColourRewrite, ReadingThenWritingKeepsThePageColoursAndOnlyTheTagChanges) {
    const std::string before = "<p>a</p>\n<BODY bgcolor = \"#102030\" TEXT=#405060 link=\"#708090\" "
                               "alink=#A0B0C0 vlink='#D0E0F0'>\nbody text with BODY and text= in it\n";
    PageColourValues read = ReadPageColours(before);
    PageColours merged = MergePageColours(kMixed, read);
    EXPECT_EQ(merged, (PageColours{0x302010, 0x605040, 0x908070, 0xC0B0A0, 0xF0E0D0}));
    MemoryRichText document;
    document.SetText(before);
    WritePageColours(document, merged, "UPPER");
    EXPECT_EQ(document.Text(), "<p>a</p>\n<BODY BGCOLOR=\"#102030\" TEXT=\"#405060\" LINK=\"#708090\" "
                               "ALINK=\"#A0B0C0\" VLINK=\"#D0E0F0\">\nbody text with BODY and text= in it\n");
    // The caret ends after the rewritten tag.
    EXPECT_EQ(document.SelStart(), static_cast<long>(document.Text().find('>', 10) + 1));
}

TEST(PageColourRead, MissingAttributesLeaveTheMockPageAsItWas) {
    struct Case {
        const char* page;
        PageColours expected;
    };
    const Case cases[] = {
        {"<BODY BGCOLOR=\"#FFFFFF\" TEXT=#000000>",
         {0xFFFFFF, 0x000000, kMixed.link, kMixed.activeLink, kMixed.visitedLink}},
        {"<body bgcolor = \"#FF0000\">", {0x0000FF, kMixed.text, kMixed.link, kMixed.activeLink, kMixed.visitedLink}},
        // Only the first BODY tag counts, and "text" inside another name does not.
        {"<body oncontextmenu=\"text=#00FF00\"><body text=#FF0000>", kMixed},
        {"<body\tlink=#00FF00>", {kMixed.background, kMixed.text, 0x00FF00, kMixed.activeLink, kMixed.visitedLink}},
        // "<bodyx>" is another tag; the BODY tag after it counts.
        {"<bodyx link=#FF0000><BODY\tlink=#00FF00>",
         {kMixed.background, kMixed.text, 0x00FF00, kMixed.activeLink, kMixed.visitedLink}},
        {"<bodyguard text=#FF0000>", kMixed},
        {"no body here", kMixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(MergePageColours(kMixed, ReadPageColours(c.page)), c.expected);
    }
}

TEST(PageColourRead, BodyTagEndsAtTheFirstCloseOutsideQuotes) {
    EXPECT_EQ(FindBodyTag("x<body onload=\"a>b\" text=#000000>y")->length, 32u);
    // An unclosed quote falls back to the first ">".
    EXPECT_EQ(FindBodyTag("<body onload=\"a>b")->length, 16u);
    EXPECT_EQ(FindBodyTag("ab<BODY text=#000000")->length, 18u);
    EXPECT_FALSE(FindBodyTag("<bod>"));
    EXPECT_FALSE(FindBodyTag("<bodyx>"));
    EXPECT_EQ(FindBodyTag("<bodyx><body/>x")->start, 7u);
    EXPECT_EQ(FindBodyTag("<bodyx><body/>x")->length, 7u);
}

TEST(ColourMixing, LockMovesTheOtherTwoByTheSameAmountWithinRange) {
    struct Case {
        ColourParts before;
        int index;
        long value;
        bool lock;
        ColourParts after;
    };
    const Case cases[] = {
        {{100, 200, 250}, 0, 110, true, {110, 210, 255}},
        {{100, 200, 250}, 0, 110, false, {110, 200, 250}},
        {{10, 5, 250}, 2, 240, true, {0, 0, 240}},
        {{10, 20, 30}, 1, 300, true, {245, 255, 255}},  // 300 is clamped to 255 first
        {{10, 20, 30}, 1, -4, false, {10, 0, 30}},
    };
    for (const Case& c : cases) {
        ColourParts after = ChangeComponent(c.before, c.index, c.value, c.lock);
        EXPECT_EQ(after, c.after) << c.index << " to " << c.value << (c.lock ? " locked" : "");
    }
}

TEST(ColourMixing, BoxesAreClampedToAComponent) {
    EXPECT_EQ(DecimalBoxValue("300"), 255);
    EXPECT_EQ(DecimalBoxValue("-5"), 0);
    EXPECT_EQ(DecimalBoxValue("77"), 77);
    EXPECT_EQ(DecimalBoxValue(""), 0);
    EXPECT_EQ(HexBoxValue("1FF"), 255);
    EXPECT_EQ(HexBoxValue("ff"), 255);
    EXPECT_EQ(HexBoxValue("1a"), 26);
    EXPECT_EQ(HexBoxValue("FFFFFFFF"), 0);  // -1 after the 32-bit sum
    EXPECT_EQ(HexBoxText(10), "A");
    EXPECT_EQ(HexBoxText(0), "0");
    EXPECT_EQ(HexBoxText(0x1F), "1F");
    EXPECT_EQ(MixColour({0x11, 0x22, 0x33}), 0x332211u);
    EXPECT_EQ(SplitColour(0x332211), (ColourParts{0x11, 0x22, 0x33}));
}

TEST(ColourPalette, CornersAndMiddleRowAndOutside) {
    const int w = 360, h = 201;
    EXPECT_EQ(PaletteColour(0, 0, w, h), 0xFFFFFFu);        // white on top
    EXPECT_EQ(PaletteColour(0, 100, w, h), 0x0000FFu);      // full red in the middle
    EXPECT_EQ(PaletteColour(120, 100, w, h), 0x00FF00u);    // green a third across
    EXPECT_EQ(PaletteColour(240, 100, w, h), 0xFF0000u);    // blue two thirds across
    EXPECT_EQ(PaletteColour(200, 200, w, h), 0x000000u);    // black at the bottom
    EXPECT_FALSE(PaletteColour(-1, 10, w, h));
    EXPECT_FALSE(PaletteColour(10, h, w, h));
}
