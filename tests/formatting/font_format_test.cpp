/*
 * Checks the logic behind the font dialog without opening a window. PrepareFontFormat reads the
 * document around the caret into a FontDialogFields and decides whether an existing FONT tag is
 * edited or a new one written. The size and colour rules correct what is typed in between, and
 * ApplyFontFormat writes the result back. The editingTag flag carries the decision from the first
 * step to the last, so both must get the same fields and an unmoved caret.
 */
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/FontFormat.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so a changed tagCase does not reach the next test.
class FontFormatTest : public testing::Test {
protected:
    // The options' tag case the writers are handed; a test may change it.
    std::string tagCase = "UPPER";

    // The document comes back with its selection set; a length of 0 is a bare caret.
    static MemoryRichText Document(const std::string& text, long start, long length = 0) {
        MemoryRichText document;
        document.SetText(text);
        document.Select(start, length);
        return document;
    }

    static FontDialogFields AllTicked(const std::string& size, const std::string& colour, const std::string& face) {
        FontDialogFields fields;
        fields.sizeChecked = fields.colourChecked = fields.faceChecked = true;
        fields.size = size;
        fields.colour = colour;
        fields.face = face;
        return fields;
    }
};

TEST_F(FontFormatTest, FieldsStartAsTheDialogDoes) {
    FontDialogFields fields;
    EXPECT_FALSE(fields.sizeChecked || fields.colourChecked || fields.faceChecked);
    EXPECT_EQ(fields.size, "+1");
    // The spin value is -30000 minus the size, so +1 is -30001. The two starting values must
    // agree, which the next check confirms.
    EXPECT_EQ(fields.sizeSpin, -30001);
    EXPECT_EQ(SizeTextFromSpin(fields.sizeSpin), fields.size);
    EXPECT_EQ(fields.colour, "#000000");
    EXPECT_EQ(fields.face, "");
    EXPECT_FALSE(fields.editingTag);
}

TEST_F(FontFormatTest, NewTagWithAllThreeAttributes) {
    MemoryRichText document = Document("", 0);
    ApplyFontFormat(document, AllTicked("+1", "#000000", "Arial"), tagCase);
    EXPECT_EQ(document.Text(), "<FONT SIZE=\"+1\" COLOR=\"#000000\" FACE=\"Arial\"></FONT>");
    // "</FONT>" is 7 characters long, so the caret stands between the two tags, ready for typing.
    EXPECT_EQ(document.SelStart(), document.Length() - 7);
    EXPECT_EQ(document.SelLength(), 0);

    // The tag case changes tag and attribute names only; the colour and the face keep their
    // spelling.
    tagCase = "lower";
    document = Document("", 0);
    ApplyFontFormat(document, AllTicked("-1", "#FF0000", "Times New Roman"), tagCase);
    EXPECT_EQ(document.Text(), "<font size=\"-1\" color=\"#FF0000\" face=\"Times New Roman\"></font>");
}

TEST_F(FontFormatTest, NewTagAroundTheSelection) {
    struct Case {
        FontDialogFields fields;
        const char* expected;
    };
    // Only ticked fields are written, so the default size and face here must not show up in the
    // tag.
    FontDialogFields colourOnly;
    colourOnly.colourChecked = true;
    colourOnly.colour = "#FF0000";
    // A size of "0" writes no SIZE attribute even though its box is ticked.
    FontDialogFields sizeZero = AllTicked("0", "#000000", "Arial");
    sizeZero.colourChecked = false;
    const Case cases[] = {
        {colourOnly, "a <FONT COLOR=\"#FF0000\">Hello</FONT> b"},
        {sizeZero, "a <FONT FACE=\"Arial\">Hello</FONT> b"},
        {FontDialogFields{}, "a <FONT>Hello</FONT> b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The closing tag and " b" take 7 + 2 characters, hence the caret at 9 before the end.
        MemoryRichText document = Document("a Hello b", 2, 5);
        ApplyFontFormat(document, c.fields, tagCase);
        EXPECT_EQ(document.Text(), c.expected);
        // The caret ends just before the closing tag, nothing selected.
        EXPECT_EQ(document.SelStart(), document.Length() - 9);
        EXPECT_EQ(document.SelLength(), 0);
    }
}

TEST_F(FontFormatTest, SizeTextRules) {
    struct Case {
        const char* typed;
        bool handled;
        const char* becomes;
        int points;
    };
    // The sample is 10 points plus 3 for each size step, but at least 1: "+2" gives 16, "-2" gives
    // 4, and "-4" would give -2 and is held at 1. Sizes above 4 turn into "+4" and "-7" into "-2",
    // while "-3" and "-4" stay as typed. Texts that are not a whole number are not handled.
    const Case cases[] = {
        {"9", true, "+4", 22},  {"-7", true, "-2", 4},  {"-3", true, "-3", 1},  {"+2", true, "+2", 16},
        {"4", true, "4", 22},   {"5", true, "+4", 22},  {"0", true, "0", 10},   {"-4", true, "-4", 1},
        {"", false, "", 0},     {"+", false, "", 0},    {"-", false, "", 0},    {"2a", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::optional<SizeTextChange> change = OnSizeTextChanged(c.typed);
        ASSERT_EQ(change.has_value(), c.handled);
        // Rows that are not handled have no change to look into; their last two columns are
        // fillers.
        if (change) {
            EXPECT_EQ(change->text, c.becomes);
            EXPECT_EQ(change->samplePoints, c.points);
        }
    }
}

TEST_F(FontFormatTest, SizeSpinMapsToRelativeSizes) {
    EXPECT_EQ(SizeTextFromSpin(-30004), "+4");
    EXPECT_EQ(SizeTextFromSpin(-30001), "+1");
    EXPECT_EQ(SizeTextFromSpin(-30000), "0");
    EXPECT_EQ(SizeTextFromSpin(-29998), "-2");
    EXPECT_EQ(SpinFromSize(2), -30002);
    EXPECT_EQ(SpinFromSize(-2), -29998);
    // The sign is reversed, so a size that is too large stops at the smallest spin value and one
    // that is too small at the largest.
    EXPECT_EQ(SpinFromSize(9), kSizeSpinMin);
    EXPECT_EQ(SpinFromSize(-7), kSizeSpinMax);
}

TEST_F(FontFormatTest, ColourTextRules) {
    // Texts this short are left alone, so the user can go on typing. From six characters on there
    // is an answer: a missing "#" is added, and a colour comes with it only once all six digits
    // are there.
    EXPECT_FALSE(OnColourTextChanged("#12"));
    EXPECT_FALSE(OnColourTextChanged("FF00"));
    auto added = OnColourTextChanged("FF0000");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, "#FF0000");
    // A Colour holds red in its lowest byte, the reverse of the HTML order, so #FF0000 is
    // 0x0000FF.
    EXPECT_EQ(added->sampleColour, 0x0000FFu);
    auto green = OnColourTextChanged("#00ff00");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->text, "#00ff00");
    EXPECT_EQ(green->sampleColour, 0x00FF00u);
    auto partial = OnColourTextChanged("#FF000");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->text, "#FF000");
    EXPECT_FALSE(partial->sampleColour);

    // The bytes swap in both directions: blue FF, green 80 and red 00 are written as #0080FF.
    EXPECT_EQ(ColourText(0xFF8000), "#0080FF");
    EXPECT_EQ(ColourOfText("#0080FF"), 0xFF8000u);
}

TEST_F(FontFormatTest, SampleColoursFromTheBody) {
    struct Case {
        const char* page;
        bool colourTicked;
        const char* colourText;
        std::optional<Colour> background;
        std::optional<Colour> text;
    };
    // A page without a body gets a white background, whereas a body with no BGCOLOR from there on
    // gives none. The text colour comes from the dialog when its box is ticked, else from the
    // body's TEXT. BGCOLOR may lack the "#".
    const Case cases[] = {
        {"<p>no body</p>", false, "#000000", 0xFFFFFF, std::nullopt},
        {"<p>no body</p>", true, "#0000FF", 0xFFFFFF, 0xFF0000},
        {"<BODY BGCOLOR=\"#FF0000\" TEXT=#0000FF>", false, "", 0x0000FF, 0xFF0000},
        {"<body bgcolor=\"00FF00\">", true, "#FFFFFF", 0x00FF00, 0xFFFFFF},
        {"<body bgcolor=\"00FF00\">", true, "#FFFFF", 0x00FF00, std::nullopt},  // 6 characters: not a colour yet
        {"<BODY>\r\n<TABLE BGCOLOR=#808080>", false, "", 0x808080, std::nullopt},  // anywhere after the body
        {"<TABLE BGCOLOR=#808080><BODY>", false, "", std::nullopt, std::nullopt},  // not before it
        // A tag whose name only begins with "body" is none: the page has no body.
        {"<bodyx bgcolor=#808080 text=#0000FF>", false, "", 0xFFFFFF, std::nullopt},
        {"<bodyx>\n<BODY\tbgcolor=#0000FF>", false, "", 0xFF0000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        FontDialogFields fields;
        fields.colourChecked = c.colourTicked;
        fields.colour = c.colourText;
        FontSampleColours colours = ReadFontSampleColours(c.page, fields);
        EXPECT_EQ(colours.background, c.background);
        EXPECT_EQ(colours.text, c.text);
    }
}

TEST_F(FontFormatTest, PrepareFillsTheFieldsFromTheFontTagBeforeTheCaret) {
    const std::string page =
        "<BODY BGCOLOR=#000000>a<FONT SIZE = \"+2\" COLOR=\"#FF0000\" FACE=\"Times New Roman\">b</FONT>";
    // The BODY tag takes 22 characters and "a" one more, so the FONT tag starts at 23. It is 57
    // long, which puts the caret behind "b" at offset 58.
    const long tagStart = 23;
    for (long caret : {tagStart + 3, tagStart + 58}) {  // in the tag; after its text "b"
        SCOPED_TRACE(caret);
        MemoryRichText document = Document(page, caret);
        FontDialogFields fields;
        // Ticked beforehand to show that Prepare fills in the values but leaves the boxes as they
        // were: this one stays on and the other two stay off.
        fields.colourChecked = true;
        FontSampleColours colours = PrepareFontFormat(document, fields);
        EXPECT_TRUE(fields.editingTag);
        EXPECT_EQ(fields.size, "+2");
        EXPECT_EQ(fields.sizeSpin, -30002);
        EXPECT_EQ(fields.colour, "#FF0000");
        EXPECT_EQ(fields.face, "Times New Roman");
        EXPECT_FALSE(fields.sizeChecked);
        EXPECT_TRUE(fields.colourChecked);
        EXPECT_FALSE(fields.faceChecked);
        EXPECT_EQ(colours.background, 0u);
        // Preparing only reads; the caret and the text must be as before when the dialog opens.
        EXPECT_EQ(document.SelStart(), caret);
        EXPECT_EQ(document.Text(), page);
    }
}

TEST_F(FontFormatTest, PrepareWritesANewTagElsewhere) {
    struct Case {
        const char* text;
        long start, length;
    };
    // With no selection, the tag nearest before the caret must be named exactly FONT. FONTX and
    // FONT-X do not count, and neither does a tag that starts at the caret itself.
    const Case cases[] = {
        {"<FONT SIZE=1>x</FONT>", 3, 2},   // a selection always makes a new tag
        {"<B>x</B>", 4, 0},
        {"<FONTX SIZE=1>x", 5, 0},
        {"<FONT-X SIZE=1>x", 5, 0},
        {"plain", 2, 0},
        {"<FONT SIZE=1>x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryRichText document = Document(c.text, c.start, c.length);
        FontDialogFields fields;
        fields.editingTag = true;  // left from the dialog's last round
        PrepareFontFormat(document, fields);
        EXPECT_FALSE(fields.editingTag);
        // The SIZE=1 in the text was not read, or the field would now hold "1".
        EXPECT_EQ(fields.size, "+1");
    }
}

TEST_F(FontFormatTest, RewriteExistingTag) {
    FontDialogFields all = AllTicked("+3", "#00FF00", "Arial");
    FontDialogFields sizeZero;
    sizeZero.sizeChecked = true;
    sizeZero.size = "0";
    FontDialogFields colourOnly;
    colourOnly.colourChecked = true;
    colourOnly.colour = "#123456";
    FontDialogFields faceOnly;
    faceOnly.faceChecked = true;
    faceOnly.face = "New Face";
    struct Case {
        const char* tag;
        // Held by reference, so the field sets above must outlive the table.
        const FontDialogFields& fields;
        const char* expected;
    };
    // An attribute already in the tag is replaced where it stands; a missing one goes in directly
    // after the tag name. They are handled as size, face, colour, so a bare <FONT> ends up in the
    // reverse order. Size "0" removes SIZE, and blanks around "=" are closed up even for
    // attributes that are not ticked.
    const Case cases[] = {
        {"<FONT SIZE=1 COLOR=red>", all, "<FONT FACE=\"Arial\" SIZE=\"+3\" COLOR=\"#00FF00\">"},
        {"<FONT>", all, "<FONT COLOR=\"#00FF00\" FACE=\"Arial\" SIZE=\"+3\">"},
        {"<FONT SIZE=2 COLOR=red>", sizeZero, "<FONT COLOR=red>"},
        {"<FONT COLOR=red>", sizeZero, "<FONT COLOR=red>"},
        {"<FONT SIZE=\"+2\" COLOR=red>", colourOnly, "<FONT SIZE=\"+2\" COLOR=\"#123456\">"},
        {"<FONT SIZE = 2 FACE= \"Old Face\">", faceOnly, "<FONT SIZE=2 FACE=\"New Face\">"},
        {"<FONT FACE=Arial SIZE=2>", faceOnly, "<FONT FACE=\"New Face\" SIZE=2>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteFontTag(c.tag, c.fields, tagCase), c.expected) << c.tag;

    tagCase = "lower";
    FontDialogFields size;
    size.sizeChecked = true;
    size.size = "+1";
    EXPECT_EQ(RewriteFontTag("<font size=2>", size, tagCase), "<font size=\"+1\">");
    EXPECT_EQ(RewriteFontTag("<font>", size, tagCase), "<font size=\"+1\">");
}

TEST_F(FontFormatTest, DialogRoundOnAnExistingTag) {
    // Offset 26 is just behind "b", so the caret is in the tag's text and not in the tag.
    MemoryRichText document = Document("a<FONT SIZE=1 FACE=\"Old\">b</FONT>c", 26);
    FontDialogFields fields;
    PrepareFontFormat(document, fields);
    ASSERT_TRUE(fields.editingTag);
    EXPECT_EQ(fields.size, "1");
    EXPECT_EQ(fields.face, "Old");
    // Only the size is ticked, so FACE keeps its old value although the field for it was filled.
    fields.sizeChecked = true;
    fields.size = "+2";
    ApplyFontFormat(document, fields, tagCase);
    EXPECT_EQ(document.Text(), "a<FONT SIZE=\"+2\" FACE=\"Old\">b</FONT>c");
}

}  // namespace
