/*
 * Tests how tags are found, judged, recased and coloured, first in a plain text and then in an
 * in-memory rich text control. The fixture owns the options, dictionary and checking flag, and
 * builds a new setup from them for each check. Walk runs ColourTags over a whole text and is the
 * reference that the document checks must equal in text and colours. Colours are compared as masks
 * with one letter per character, so an expected result lines up with its text. Other cases cover
 * what a check must leave alone, such as text outside the selection or a document whose check was
 * stopped.
 */
#include "common/SettingsStore.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

namespace {

// These three and kBlack are case labels in Letter, so their values must be constants and differ
// from each other.
constexpr Colour kTag = 8404992;
constexpr Colour kErr = 255;
constexpr Colour kRem = 8421440;
// Must stay different from the four colours Letter knows: it is painted over a document before a
// check, and a "?" in the mask afterwards shows a position the check did not touch.
constexpr Colour kOther = 0x123456;

// One letter per position: T tag, E error, R comment, . black, ? anything else.
char Letter(Colour c) {
    switch (c) {
    case kTag: return 'T';
    case kErr: return 'E';
    case kRem: return 'R';
    case kBlack: return '.';
    default: return '?';
    }
}

std::string Mask(const std::vector<Colour>& colours) {
    std::string mask;
    for (Colour c : colours)
        mask += Letter(c);
    return mask;
}

// Checks that runs cover the text exactly and merge equal neighbours.
std::string Mask(const RichContent& content) {
    std::string mask;
    long total = 0;
    // Each run must have a length above zero and a colour other than its predecessor's. An empty
    // text passes with no runs, as the total is then 0.
    for (std::size_t i = 0; i < content.runs.size(); ++i) {
        EXPECT_GT(content.runs[i].length, 0);
        if (i > 0) {
            EXPECT_NE(content.runs[i].colour, content.runs[i - 1].colour);
        }
        mask.append(content.runs[i].length, Letter(content.runs[i].colour));
        total += content.runs[i].length;
    }
    EXPECT_EQ(total, static_cast<long>(content.text.size()));
    return mask;
}

// The options, the dictionary and the checking switch of one run, and a store
// of its own. The dictionary counts as loaded, so Check Tags never reads the
// (empty) store: were it read, every tag would come out an error.
class TagWalk : public testing::Test {
protected:
    TagWalk() {
        options.TagColour = static_cast<int32_t>(kTag);
        options.ErrColour = static_cast<int32_t>(kErr);
        options.RemColour = static_cast<int32_t>(kRem);
        options.TagCase = "UPPER";
        // Tags are entered in upper case and attributes in lower case together with their tag; a
        // trailing "=" marks an attribute that needs a value. BLINK, Q, ZZ and the NAME of A are
        // left out, so the cases can use them as errors.
        TagDictionary& d = checking.dictionary;
        for (const char* tag : {"<A>", "<B>", "<HR>", "<TD>", "<P>"})
            d.KnownTags.Add(tag);
        for (const char* attribute : {"<a href=>", "<hr noshade>", "<td nowrap>"})
            d.KnownAttributes.Add(attribute);
        // Has to be set before RunCheckTags is used, since the store behind it holds no
        // dictionary.
        d.Loaded = true;
    }

    // What one check works with, taken from the options as they are now.
    TagCheckSetup Setup() const { return TagCheckSetupFor(checking.dictionary, options); }

    // The content starts without runs and ColourTags fills them in, changing the text in place
    // where a correct tag is recased. The case mode comes from the scanner, so a test picks it by
    // setting options.TagCase before the call.
    RichContent Walk(const std::string& text) const {
        RichContent content{text, {}};
        const TagCheckSetup setup = Setup();
        EXPECT_TRUE(ColourTags(content, setup.scanner, setup.colours, setup.scanner.Mode()));
        return content;
    }

    CheckTagsScope RunCheckTags(RichText& doc, const TagProgress& progress = {}) {
        return CheckTags(doc, checking, store, options, progress);
    }

    Options options;
    TagChecking checking;
    // Declared before the store because the store's path is made from it; members are destroyed in
    // reverse, so the store goes before its folder.
    TestFolder folder;
    SettingsStore store{folder.File("settings.sqlite")};
};

}  // namespace

TEST_F(TagWalk, ColoursTagsCommentsAndErrors) {
    struct WalkCase {
        const char* text;
        const char* result;
        const char* mask;
    };
    // Each mask has one letter per character of the text. In "a < b and c > d" the "<" at 2 pairs
    // with the ">" at 12, which gives eleven E between two dots on each side. In "<!-->x" the
    // dashes of the opening also serve the closing "-->", so the comment is five characters long.
    const WalkCase cases[] = {
        {"", "", ""},
        {"plain text", "plain text", ".........."},
        {"a < b and c > d", "a < b and c > d", "..EEEEEEEEEEE.."},
        {"<>x>", "<>x>", "EEEE"},  // the ">" is looked for from two past the "<"
        {"<!-- <b> -->", "<!-- <b> -->", "RRRRRRRRRRRR"},
        {"<!-->x", "<!-->x", "RRRRR."},
        {"<!-- a -->x<b>", "<!-- a -->x<B>", "RRRRRRRRRR.TTT"},
        {"x</b>y", "x</B>y", ".TTTT."},
        {"<td> <blink>", "<TD> <blink>", "TTTT.EEEEEEE"},
        {"<td nowrap> <a href=\"Page.HTM\">", "<TD NOWRAP> <A HREF=\"Page.HTM\">", "TTTTTTTTTTT.TTTTTTTTTTTTTTTTTTT"},
        {"<b>\r\n<q>", "<B>\r\n<q>", "TTT..EEE"},
        {"x<b>y<a", "x<B>y<a", ".TTT..."},  // a "<" without ">" ends the walk
        {"<b", "<b", ".."},
        {"<A HREF=\"a>b\">", "<A HREF=\"a>b\">", "EEEEEEEEEEE..."},  // cut at the first ">"
        {"<b<>x>y<b>", "<b<>x>y<B>", "EEEEEE.TTT"},  // the second "<" starts a tag inside the first
        {"a<!-- open > <b>", "a<!-- open > <b>", ".RRRRRRRRRRRRRRR"},  // unclosed comment: to the end
        {"a<!-- open <b", "a<!-- open <b", "............."},         // and no ">" at all: walk ends
    };
    for (const WalkCase& c : cases) {
        RichContent content = Walk(c.text);
        EXPECT_EQ(content.text, c.result) << c.text;
        EXPECT_EQ(Mask(content), c.mask) << c.text;
    }
}

TEST_F(TagWalk, RecasesOnlyCorrectTags) {
    // With lower case asked for, the upper-case BLINK and A NAME=X show that errors keep their
    // letters, as does the tag inside the comment. The value Page.HTM keeps its case although its
    // tag is recased.
    options.TagCase = "lower";
    RichContent content = Walk("<TD NOWRAP><BLINK><A HREF=Page.HTM><A NAME=X><!-- <B> -->");
    EXPECT_EQ(content.text, "<td nowrap><BLINK><a href=Page.HTM><A NAME=X><!-- <B> -->");
}

TEST_F(TagWalk, LongTextIsColouredAsIfShort) {
    // Tags straddling position 32000 of a 70000-character text come out
    // exactly as the same tags in a short text.
    const std::string tags = "<td nowrap> <blink> <!-- <b> --> </b> a < b <hr noshade>";
    // The tags are 56 characters long, so at offset 31960 they reach to 32015 and at 32000 they
    // begin right there. The steps of 4 put position 32000 at eleven different places within them.
    for (long offset = 31960; offset <= 32000; offset += 4) {
        std::string longText(offset, 'x');
        longText += tags;
        longText.append(70000 - longText.size(), 'y');
        RichContent longDone = Walk(longText);
        // Two characters of filler on each side keep the tags off the ends of the short text,
        // which is why the comparison starts at 2.
        RichContent shortDone = Walk("xx" + tags + "yy");
        ASSERT_EQ(longDone.text.size(), 70000u);
        EXPECT_EQ(longDone.text.substr(offset, tags.size()), shortDone.text.substr(2, tags.size()));
        std::string longMask = Mask(longDone);
        std::string shortMask = Mask(shortDone);
        EXPECT_EQ(longMask.substr(offset, tags.size()), shortMask.substr(2, tags.size())) << offset;
        EXPECT_EQ(longMask.substr(0, offset), std::string(offset, '.'));
        EXPECT_EQ(longMask.substr(offset + tags.size()), std::string(70000 - offset - tags.size(), '.'));
    }
}

TEST_F(TagWalk, CheckSelectionTouchesOnlyTheSelection) {
    MemoryRichText doc;
    const std::string before = "<p>one</b> two ";
    const std::string selected = "<b>x</b> <blink>";
    const std::string after = " three<b>";
    doc.SetText(before + selected + after);
    doc.SetColour(0, doc.Length(), kOther);
    // The selection starts at 15 and is 16 long. The lower-case tags on both sides would turn to
    // upper case if the check went past it.
    doc.Select(static_cast<long>(before.size()), static_cast<long>(selected.size()));
    CheckSelectionTags(doc, Setup());

    EXPECT_EQ(doc.text(), before + "<B>x</B> <blink>" + after);
    EXPECT_EQ(Mask(doc.colours()), std::string(before.size(), '?') + "TTT.TTTT.EEEEEEE" + std::string(after.size(), '?'));
    // Unlike the document and range checks, this one leaves the caret at the end of the checked
    // text, here 15 + 16 = 31.
    EXPECT_EQ(doc.SelStart(), static_cast<long>(before.size() + selected.size()));
}

TEST_F(TagWalk, CheckDocumentColoursAll) {
    MemoryRichText doc;
    doc.SetText("<p>para</p>\r\n<!-- note -->\r\n<blink>");
    doc.SetColour(0, doc.Length(), kOther);
    EXPECT_TRUE(CheckDocumentTags(doc, Setup()));
    EXPECT_EQ(doc.text(), "<P>para</P>\r\n<!-- note -->\r\n<blink>");
    // The text between the tags was painted kOther and comes out black, so a check also resets the
    // colour of plain text.
    EXPECT_EQ(Mask(doc.colours()), "TTT....TTTT..RRRRRRRRRRRRR..EEEEEEE");
}

TEST_F(TagWalk, ColoursAreReadAtEachCheck) {
    MemoryRichText doc;
    doc.SetText("<b> <b>");
    doc.Select(0, 3);
    RunCheckTags(doc);
    // The second check must use the new colour, which Letter shows as "?", while the first tag
    // keeps the colour it was given.
    options.TagColour = static_cast<int32_t>(kOther);
    doc.Select(4, 3);
    RunCheckTags(doc);
    EXPECT_EQ(Mask(doc.colours()), "TTT.???");
}

// A selection is checked alone and leaves checking while typing as it was; a
// whole-document check switches it on, and a second one does not switch it off.
TEST_F(TagWalk, CheckTagsPicksSelectionOrDocument) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "checking on" : "checking off");
        checking.active = active;
        MemoryRichText doc;
        doc.SetText("<b> <b>");
        doc.Select(0, 3);
        EXPECT_EQ(RunCheckTags(doc), CheckTagsScope::Selection);
        EXPECT_EQ(doc.text(), "<B> <b>");
        EXPECT_EQ(Mask(doc.colours()), "TTT....");
        EXPECT_EQ(checking.active, active);
    }
    checking.active = false;
    MemoryRichText doc;
    doc.SetText("<b> <b>");
    // Leaves nothing selected, which is what makes the next check take the whole document.
    doc.SetSelStart(0);
    EXPECT_EQ(RunCheckTags(doc), CheckTagsScope::Document);
    EXPECT_EQ(doc.text(), "<B> <B>");
    EXPECT_EQ(Mask(doc.colours()), "TTT.TTT");
    EXPECT_TRUE(checking.active);
    EXPECT_EQ(RunCheckTags(doc), CheckTagsScope::Document);
    EXPECT_TRUE(checking.active) << "a second check does not switch it off";
}

TEST_F(TagWalk, StoppedCheckLeavesDocumentAndFlagAlone) {
    MemoryRichText doc;
    std::string text;
    // Twelve characters a turn up to 3 MiB, enough for the progress function to be called at least
    // twice.
    while (text.size() < 3u << 20)
        text += "<b>bold</b> ";
    doc.SetText(text);
    std::vector<long> reports;
    EXPECT_EQ(RunCheckTags(doc,
                           [&](long done, long total) {
                               EXPECT_EQ(total, static_cast<long>(text.size()));
                               reports.push_back(done);
                               // True for the first report and false for the second, so the check
                               // stops partway. Nothing may have been written by then: the text
                               // and all its colours must be as before.
                               return reports.size() < 2;
                           }),
              CheckTagsScope::Stopped);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_LT(reports[0], reports[1]);
    EXPECT_EQ(doc.text(), text);
    EXPECT_EQ(Mask(doc.colours()), std::string(text.size(), '.'));
    EXPECT_FALSE(checking.active);

    EXPECT_EQ(RunCheckTags(doc, [](long, long) { return true; }), CheckTagsScope::Document);
    EXPECT_EQ(doc.text().substr(0, 12), "<B>bold</B> ");
    EXPECT_TRUE(checking.active);
}

// A control that keeps its text in pieces offers no whole text to read in
// place; the check then works on a copy.
class PiecewiseText : public MemoryRichText {
public:
    const char* TextData() const override { return nullptr; }
};

TEST_F(TagWalk, DocumentCheckEqualsTheWalkOverTheWholeText) {
    const char* texts[] = {
        "",
        "plain text",
        "<p>para</p>\r\n<!-- note -->\r\n<blink>",
        "<b<>x>y<b>",                   // a tag beginning inside the one before
        "<td nowrap>x</td><a href=y>",  // recased, with attributes
        "<B> <b> <TD> <blink> <b",      // recased among others, a "<" without ">"
        "a<!-- open > <b>",             // unclosed comment
        "<!-- <b> --><b>",
    };
    for (const char* text : texts) {
        RichContent walked = Walk(text);
        for (bool inPlace : {true, false}) {
            PiecewiseText piecewise;
            MemoryRichText direct;
            // A reference, so that the TextData override of PiecewiseText stays in effect; a copy
            // would be cut down to MemoryRichText.
            MemoryRichText& doc = inPlace ? direct : piecewise;
            doc.SetText(text);
            doc.SetColour(0, doc.Length(), kOther);
            doc.SetSelStart(doc.Length() / 2);
            EXPECT_TRUE(CheckDocumentTags(doc, Setup())) << text;
            EXPECT_EQ(doc.text(), walked.text) << text;
            EXPECT_EQ(Mask(doc.colours()), Mask(walked)) << text;
            EXPECT_EQ(doc.SelStart(), doc.Length() / 2) << "the caret stays: " << text;
        }
    }
}

TEST_F(TagWalk, DocumentCheckOfSeveralMegabytesEqualsTheWalk) {
    // Colours go back a megabyte at a time: tags, a comment and a recased
    // tag lie across the boundaries.
    std::string text;
    const std::string pieces[] = {"<b>bold</b> ", "<td nowrap>", "<blink>x</blink> ", "<!-- c <b> --> ",
                                  "a < b ", "<P>", "<b<>x> "};
    // With seven pieces the index comes to i / 3 modulo 7, so each piece is added three times
    // running: i = 0 to 2 give the bold text, 3 to 5 the td tag.
    for (std::size_t i = 0; text.size() < (5u << 19); ++i)
        text += pieces[(i * 7 + i / 3) % std::size(pieces)];
    for (std::size_t boundary : {std::size_t{1} << 20, std::size_t{2} << 20}) {
        // The "<!--" begins one character before the boundary, so a comment run crosses it, and
        // the "-->" of the next insertion ends it. Nine characters replace ten here, which
        // shortens the text by one; the reference walk therefore has to come after this loop.
        text.replace(boundary - 5, 10, "<td><!--x");
        text.replace(boundary + 40, 14, "<!--  -->x<hr>");
    }
    RichContent walked = Walk(text);
    MemoryRichText doc;
    doc.SetText(text);
    ASSERT_TRUE(CheckDocumentTags(doc, Setup()));
    EXPECT_EQ(doc.text(), walked.text);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both masks, over two million
    // letters each, on a failure.
    EXPECT_TRUE(Mask(doc.colours()) == Mask(walked));
}

TEST_F(TagWalk, DocumentCheckStopsWhenTheTextChangesWhileEventsRun) {
    MemoryRichText doc;
    std::string text;
    while (text.size() < 3u << 20)
        text += "<b>bold</b> ";
    doc.SetText(text);
    bool typed = false;
    // The progress function agrees to go on each time, so the false result comes from the changed
    // text alone. The typed "x" must survive: results worked out for the old text would lie one
    // position off.
    EXPECT_FALSE(CheckDocumentTags(doc, Setup(), [&](long, long) {
        if (!typed) {
            doc.SetSelStart(0);
            doc.SetSelText("x");  // a command that ran meanwhile
            typed = true;
        }
        return true;
    }));
    EXPECT_EQ(doc.text(), "x" + text);
    EXPECT_EQ(Mask(doc.colours()), std::string(text.size() + 1, '.'));
    EXPECT_FALSE(checking.active);
}

TEST_F(TagWalk, RangeCheckEqualsSelectionCheckAndKeepsTheRest) {
    const std::string text = "<b>first</b>\r\n<td nowrap>x</td> <a href=y><!-- c --> <zz>\r\n<p>last";
    // The first line has 12 characters and its CR LF two more, so the second starts at 14. The
    // assertion below checks that the 43 characters end just before the next CR LF.
    const long lineStart = 14;
    const long lineLength = 43;
    ASSERT_EQ(text.substr(lineStart + lineLength, 2), "\r\n");

    MemoryRichText bySelection;
    bySelection.SetText(text);
    bySelection.SetColour(0, bySelection.Length(), kOther);
    bySelection.Select(lineStart, lineLength);
    CheckSelectionTags(bySelection, Setup());

    MemoryRichText byRange;
    byRange.SetText(text);
    byRange.SetColour(0, byRange.Length(), kOther);
    // Selects "first", which lies outside the checked range; the same selection must still be
    // there afterwards.
    byRange.Select(3, 5);
    CheckRangeTags(byRange, lineStart, lineLength, Setup());

    EXPECT_EQ(byRange.text(), bySelection.text());
    EXPECT_EQ(byRange.colours(), bySelection.colours());
    EXPECT_EQ(byRange.text().substr(0, lineStart), text.substr(0, lineStart));
    EXPECT_EQ(Mask(byRange.colours()).substr(0, lineStart), std::string(lineStart, '?'));
    EXPECT_EQ(Mask(byRange.colours()).substr(lineStart + lineLength), std::string(text.size() - lineStart - lineLength, '?'));
    EXPECT_EQ(byRange.SelStart(), 3);
    EXPECT_EQ(byRange.SelLength(), 5);
}

TEST_F(TagWalk, TogglesFlipTheFlag) {
    // The flag starts off and the toggle returns its new state. The tool tip names what the next
    // click would do, so it says "Disable" while checking is on.
    EXPECT_TRUE(ToggleTagChecking(checking));
    EXPECT_TRUE(checking.active);
    EXPECT_STREQ(TagCheckToolTip(checking.active), "Disable Tag Checking...");
    EXPECT_FALSE(ToggleTagChecking(checking));
    EXPECT_FALSE(checking.active);
    EXPECT_STREQ(TagCheckToolTip(checking.active), "Enable Tag Checking...");
}
