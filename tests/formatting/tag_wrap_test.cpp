/*
 * Checks how tags are written into a rich text document: around its selection, after it, or inside
 * a FONT tag already there. Document builds a MemoryRichText with text and a selection, a function
 * from TagWrap.h changes it in place using the fixture's tagCase, and ExpectState compares the
 * text and the new selection. The selection matters as much as the text, because the next command
 * acts on whatever the last one left selected. Larger sets of cases stand in tables that are run
 * in a loop.
 */
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/TagWrap.h"

#include <gtest/gtest.h>

namespace {

// The writers are handed the options' tag case; upper case unless a test
// sets another.
class TagWrapTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a case set in one test does not
    // carry over to the next.
    std::string tagCase = "UPPER";

    // Without a length the selection is empty, which leaves a caret at start.
    MemoryRichText Document(const std::string& text, long start, long length = 0) {
        MemoryRichText document;
        document.SetText(text);
        document.Select(start, length);
        return document;
    }

    static void ExpectState(const MemoryRichText& document, const std::string& text, long start, long length) {
        EXPECT_EQ(document.Text(), text);
        EXPECT_EQ(document.SelStart(), start);
        EXPECT_EQ(document.SelLength(), length);
    }
};

// The wrapped text stays selected, so its start moves by the length of the opening tag: Hello at 4
// moves to 8 and keeps its length of 5. With nothing selected the caret ends between the two tags,
// as in ab, where 1 plus the 5 characters of the SUB tag gives 6.
TEST_F(TagWrapTest, WrapInTagWithAndWithoutSelection) {
    struct Case {
        const char* tagCase;
        const char* text;
        long start, length;
        const char* name;
        const char* expected;
        long expectedStart, expectedLength;
    };
    const Case cases[] = {
        {"lower", "Hello", 0, 5, "H2", "<h2>Hello</h2>", 4, 5},
        {"lower", "", 0, 0, "H2", "<h2></h2>", 4, 0},
        {"UPPER", "say Hello now", 4, 5, "h2", "say <H2>Hello</H2> now", 8, 5},
        {"UPPER", "ab", 1, 0, "sub", "a<SUB></SUB>b", 6, 0},
        {"Mixed", "x", 0, 1, "Em", "<Em>x</Em>", 4, 1},  // any other case leaves the text as written
        {"UPPER", "un café", 3, 5, "B", "un <B>café</B>", 6, 5},  // the selection counts bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        tagCase = c.tagCase;
        MemoryRichText document = Document(c.text, c.start, c.length);
        WrapInTag(document, c.name, tagCase);
        ExpectState(document, c.expected, c.expectedStart, c.expectedLength);
    }
}

TEST_F(TagWrapTest, TextMenuPairs) {
    struct Expect {
        const char* menu;
        const char* caption;
        const char* wrapped;
    };
    const Expect expected[] = {
        {"mnuTextStrong", "<&STRONG>..</STRONG>", "<STRONG>w</STRONG>"},
        {"mnuTextCenter", "<&CENTER>..</CENTER>", "<CENTER>w</CENTER>"},
        {"mnuTextEm", "<&EM>..</EM>", "<EM>w</EM>"},
        {"mnuTextU", "<&U>..</U>", "<U>w</U>"},
        {"mnuTextPre", "<&PRE>..</PRE>", "<PRE>w</PRE>"},
        {"mnuTextCode", "<C&ODE>..</CODE>", "<CODE>w</CODE>"},
        {"mnuTextTT", "<&TT>..</TT>", "<TT>w</TT>"},
    };
    // This has to stop the test on a mismatch, since the loop indexes both lists with the same i
    // and would read past the end of a shorter one.
    ASSERT_EQ(TextMenuPairs().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(TextMenuPairs()[i].menuName, expected[i].menu);
        EXPECT_EQ(TextMenuPairs()[i].caption, expected[i].caption);
        MemoryRichText document = Document("w", 0, 1);
        EXPECT_TRUE(RunTextMenuPair(document, expected[i].menu, tagCase));
        EXPECT_EQ(document.Text(), expected[i].wrapped);
        EXPECT_EQ(document.SelText(), "w");
    }
    tagCase = "lower";
    MemoryRichText document = Document("", 0);
    EXPECT_TRUE(RunTextMenuPair(document, "mnuTextPre", tagCase));
    ExpectState(document, "<pre></pre>", 5, 0);
    EXPECT_FALSE(RunTextMenuPair(document, "mnuTextFontFormat", tagCase));
}

// BR, HR and P put a single tag and a CR LF after the selection and leave a caret behind them; the
// other buttons in the table wrap the selection in a pair. In "a line here" the selection ends at
// 6, and 4 characters of tag plus 2 of line break put the caret at 12.
TEST_F(TagWrapTest, FormatBarButtons) {
    struct Case {
        const char* tagCase;
        const char* button;
        const char* text;
        long start, length;
        const char* expected;
        long expectedStart, expectedLength;
    };
    const Case cases[] = {
        {"UPPER", "BR", "line", 0, 4, "line<BR>\r\n", 10, 0},
        {"UPPER", "BR", "a line here", 2, 4, "a line<BR>\r\n here", 12, 0},
        {"UPPER", "HR", "ab", 1, 0, "a<HR>\r\nb", 7, 0},
        {"lower", "P", "", 0, 0, "<p>\r\n", 5, 0},
        {"UPPER", "Bold", "w", 0, 1, "<STRONG>w</STRONG>", 8, 1},
        {"UPPER", "Italics", "w", 0, 1, "<EM>w</EM>", 4, 1},
        {"UPPER", "Underline", "", 0, 0, "<U></U>", 3, 0},
        {"lower", "Center", "w", 0, 1, "<center>w</center>", 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.text);
        tagCase = c.tagCase;
        MemoryRichText document = Document(c.text, c.start, c.length);
        EXPECT_TRUE(RunFormatBarButton(document, c.button, tagCase));
        ExpectState(document, c.expected, c.expectedStart, c.expectedLength);
    }
    // For these buttons the result is false, and neither the text nor the selection may change.
    for (const char* other : {"Font", "Indent", "UnIndent", "Table"}) {
        MemoryRichText document = Document("w", 0, 1);
        EXPECT_FALSE(RunFormatBarButton(document, other, tagCase)) << other;
        ExpectState(document, "w", 0, 1);
    }
}

// The window sets the lists' first entries under SuppressEvents and passes
// over those choices itself; a choice of the user wraps the selection.
TEST_F(TagWrapTest, ListEntriesWrapTheSelection) {
    EXPECT_EQ(HeadingEntries().front(), kFirstHeading);
    EXPECT_EQ(HeadingEntries().back(), "H6");
    // The starting entry of this list is at index 1, not at the front as with the headings, so the
    // constant and the order of the list must change together.
    EXPECT_EQ(TextTagEntries()[1], kFirstTextTag);
    EXPECT_EQ(FontSizeEntries()[kFirstFontSizeIndex].caption, "Font +1");
    EXPECT_EQ(FontSizeEntries()[kFirstFontSizeIndex].itemData, 1);
    EXPECT_EQ(FontSizeEntries()[4].itemData, -1);

    MemoryRichText document = Document("title", 0, 5);
    WrapInTag(document, HeadingEntries()[2], tagCase);
    ExpectState(document, "<H3>title</H3>", 4, 5);
    // The selection still covers title alone, so the second pair goes inside the first: 4 plus the
    // 7 characters of the SMALL tag gives 11.
    WrapInTag(document, "SMALL", tagCase);
    ExpectState(document, "<H3><SMALL>title</SMALL></H3>", 11, 5);
}

// The size is written with its sign and in quotes, and the attribute name follows the tag case
// too. The opening tag is 16 characters long, which moves the caret from 1 to 17.
TEST_F(TagWrapTest, FontSizeListWritesARelativeSize) {
    MemoryRichText document = Document("ab", 1);
    ChooseFontSize(document, -2, tagCase);
    ExpectState(document, "a<FONT SIZE=\"-2\"></FONT>b", 17, 0);

    tagCase = "lower";
    document = Document("big", 0, 3);
    ChooseFontSize(document, 3, tagCase);
    ExpectState(document, "<font size=\"+3\">big</font>", 16, 3);
}

// Delta is added to the size found in the tag: 3 and +1 give +4, with a sign even where the old
// number had none, and with quotes only if they were there. A sum of 0 removes the attribute and a
// blank beside it. A missing SIZE is put in right after the tag's name, in the case given by
// tagCase and not in that of the tag.
TEST_F(TagWrapTest, FontSizeStepEditsTheTagAroundTheCaret) {
    struct Case {
        const char* text;
        long caret;
        int delta;
        const char* expected;
    };
    const Case cases[] = {
        {"<FONT SIZE=\"+1\" COLOR=red>x</FONT>", 3, 1, "<FONT SIZE=\"+2\" COLOR=red>x</FONT>"},
        {"<FONT SIZE=1>x</FONT>", 3, -1, "<FONT>x</FONT>"},
        {"<FONT SIZE=3>", 2, 1, "<FONT SIZE=+4>"},
        {"<FONT SIZE=-2>", 2, 1, "<FONT SIZE=-1>"},
        {"<FONT SIZE=\"-1\">", 2, 1, "<FONT>"},
        {"<FONT SIZE=\"+1\" FACE=\"A\">", 2, -1, "<FONT FACE=\"A\">"},
        {"<FONT COLOR=red SIZE=1>", 2, -1, "<FONT COLOR=red>"},
        {"<FONT SIZE=1 COLOR=red>", 2, -1, "<FONT COLOR=red>"},
        {"<FONT SIZE=\"\">", 2, 1, "<FONT SIZE=\"+1\">"},  // an empty size counts 0
        {"<FONT size=2>", 2, -1, "<FONT size=+1>"},
        {"<font color=red>", 2, 1, "<font SIZE=\"+1\" color=red>"},
        {"<font color=red>", 2, -1, "<font SIZE=\"-1\" color=red>"},
        {"<FONT SIZE=1>x", 13, 1, "<FONT SIZE=+2>x"},    // just after ">" counts for +1
        {"<FONT SIZE=2>", 12, -1, "<FONT SIZE=+1>"},     // just before ">" counts for -1
        {"<FONT SIZE=big>", 2, 1, "<FONT SIZE=big>"},    // not a whole number: left alone
        {"<FONT\tSIZE=1>", 2, 1, "<FONT\tSIZE=+2>"},       // any blank ends the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryRichText document = Document(c.text, c.caret);
        StepFontSize(document, c.delta, tagCase);
        EXPECT_EQ(document.Text(), c.expected);
    }
}

// Where no FONT tag is found around the caret or selection, delta itself becomes the size of a new
// pair, and the start moves by the 16 characters of its opening tag, as from 3 to 19 after abc.
TEST_F(TagWrapTest, FontSizeStepWritesANewPairOutsideAFontTag) {
    struct Case {
        const char* text;
        long start, length;
        int delta;
        const char* expected;
        long expectedStart, expectedLength;
    };
    const Case cases[] = {
        // -1 just after the ">" is outside the tag.
        {"<FONT SIZE=1>x", 13, 0, -1, "<FONT SIZE=1><FONT SIZE=\"-1\"></FONT>x", 29, 0},
        {"abc", 3, 0, 1, "abc<FONT SIZE=\"+1\"></FONT>", 19, 0},
        {"word", 0, 4, -1, "<FONT SIZE=\"-1\">word</FONT>", 16, 4},
        {"<B>x</B>", 4, 0, 1, "<B>x<FONT SIZE=\"+1\"></FONT></B>", 20, 0},
        {"<FONT SIZE=1> far away", 20, 0, 1, "<FONT SIZE=1> far aw<FONT SIZE=\"+1\"></FONT>ay", 36, 0},
        // A tag whose name only begins with "font" is another tag.
        {"<FONTX SIZE=1>", 2, 0, 1, "<F<FONT SIZE=\"+1\"></FONT>ONTX SIZE=1>", 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryRichText document = Document(c.text, c.start, c.length);
        StepFontSize(document, c.delta, tagCase);
        ExpectState(document, c.expected, c.expectedStart, c.expectedLength);
    }
    tagCase = "lower";
    MemoryRichText document = Document("", 0);
    StepFontSize(document, 1, tagCase);
    ExpectState(document, "<font size=\"+1\"></font>", 16, 0);
}

// At 13 the caret is just after the closing bracket, where +1 still reaches the tag. Writing +2
// for 1 lengthens the tag by one character while the caret stays, so it is then just before the
// bracket. That is why the final -1 finds the tag too instead of writing a new pair.
TEST_F(TagWrapTest, FontSizeStepCanBeRepeatedInPlace) {
    MemoryRichText document = Document("<FONT SIZE=1>x</FONT>", 13);
    StepFontSize(document, 1, tagCase);
    StepFontSize(document, 1, tagCase);
    EXPECT_EQ(document.Text(), "<FONT SIZE=+3>x</FONT>");
    EXPECT_EQ(document.SelStart(), 13);
    StepFontSize(document, -1, tagCase);
    EXPECT_EQ(document.Text(), "<FONT SIZE=+2>x</FONT>");
}

}  // namespace
