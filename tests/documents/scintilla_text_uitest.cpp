#include "editor/documents/ScintillaRichText.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

constexpr Colour kTag = 8404992;
constexpr Colour kErr = 255;

// A minified page: one line of about 6 KB, then a short line.
std::string MinifiedPage() {
    std::string line;
    for (int i = 0; line.size() < 6000; ++i)
        line += "<td nowrap>cell " + std::to_string(i) + "</td><a href=\"p" + std::to_string(i) +
                ".html\">a rather long link text</a> M\u00fcller; ";
    return line + "\r\n<b>short</b>";
}

// The longest stretch of bytes with one style number in [start, end).
long LongestStyleStretch(const ScintillaRichText& text, long start, long end) {
    long longest = 0;
    long stretch = 0;
    long previous = -1;
    for (long i = start; i < end; ++i) {
        long style = text.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, i);
        stretch = style == previous ? stretch + 1 : 1;
        previous = style;
        longest = std::max(longest, stretch);
    }
    return longest;
}

}  // namespace

// A long line is styled in pieces short enough for Scintilla to remember their
// widths (under 30 bytes), so a key typed into it does not measure the whole
// line again; the colours read back are exactly the ones set.
TEST(ScintillaText, LongLinesKeepTheirColoursInShortPieces) {
    ScintillaRichText text;
    const std::string page = MinifiedPage();
    text.LoadText(page);
    const long lineEnd = text.LineStart(1);
    ASSERT_GT(lineEnd, 6000);
    EXPECT_LT(LongestStyleStretch(text, 0, lineEnd - 2), 30);
    EXPECT_EQ(text.ColourRuns(0, text.Length()), UniformRuns(text.Length(), kBlack));

    const std::vector<ColourRun> runs = {{11, kTag}, {3000, kBlack}, {2500, kErr}, {lineEnd - 5511, kTag}};
    text.SetColours(0, runs);
    EXPECT_EQ(text.ColourRuns(0, lineEnd), runs);
    EXPECT_LT(LongestStyleStretch(text, 0, lineEnd - 2), 30);
    text.SetColour(100, 2000, kErr);
    EXPECT_EQ(text.ColourRuns(90, 2020), (std::vector<ColourRun>{{10, kBlack}, {2000, kErr}, {10, kBlack}}));
    EXPECT_LT(LongestStyleStretch(text, 0, lineEnd - 2), 30);

    // Text pasted into the short line makes it long: it is broken up too, in
    // the colour the typing has.
    const long shortLine = text.LineStart(1);
    text.SetSelStart(shortLine + 3);
    text.SetSelColor(kTag);
    text.SetSelText(std::string(3000, 'x') + " " + std::string(2000, 'y'));
    EXPECT_EQ(text.ColourRuns(shortLine + 3, 5001), UniformRuns(5001, kTag));
    EXPECT_LT(LongestStyleStretch(text, shortLine + 3, shortLine + 5004), 30);
    // The short line's text around it kept its colours.
    EXPECT_EQ(text.ColourRuns(shortLine, 3), UniformRuns(3, kBlack));
    EXPECT_EQ(text.Text(), page.substr(0, shortLine + 3) + std::string(3000, 'x') + " " + std::string(2000, 'y') +
                               page.substr(shortLine + 3));
}

// Check Tags on a minified page gives what the walk gives on its text.
TEST(ScintillaText, DocumentCheckOfAMinifiedPageEqualsTheWalk) {
    TagDictionary dictionary;
    for (const char* tag : {"<TD>", "<A>", "<B>"})
        dictionary.KnownTags.Add(tag);
    dictionary.KnownAttributes.Add("<td nowrap>");
    dictionary.Loaded = true;
    Options options;
    options.TagColour = static_cast<int32_t>(kTag);
    options.ErrColour = static_cast<int32_t>(kErr);
    options.TagCase = "UPPER";
    const TagCheckSetup setup = TagCheckSetupFor(dictionary, options);

    const std::string page = MinifiedPage();
    RichContent walked{page, {}};
    ColourTags(walked, setup.scanner, setup.colours, setup.scanner.Mode());
    ScintillaRichText text;
    text.LoadText(page);
    text.SetSelStart(40);
    ASSERT_TRUE(CheckDocumentTags(text, setup));
    EXPECT_EQ(text.Text(), walked.text);
    EXPECT_NE(text.Text(), page) << "the tags are put into the tag case";
    EXPECT_EQ(text.ColourRuns(0, text.Length()), walked.runs);
    EXPECT_EQ(text.SelStart(), 40);
}

TEST(ScintillaText, ReplacingARangeKeepsTheSelection) {
    ScintillaRichText text;
    text.LoadText("<b>one</b> two");
    text.Select(11, 3);
    text.ReplaceRange(0, 10, "<B>one</B>");
    EXPECT_EQ(text.Text(), "<B>one</B> two");
    EXPECT_EQ(std::string(text.TextData(), text.Length()), text.Text());
    EXPECT_EQ(text.SelStart(), 11);
    EXPECT_EQ(text.SelLength(), 3);
}

// A text loaded without colours keeps no colour beside its bytes: colouring
// it leaves it black, while it reads, edits and lays out its tabs and line
// ends as usual; the next text loaded with colours has them again.
TEST(ScintillaText, TextLoadedWithoutColoursStaysBlackUntilTheNextLoad) {
    ScintillaRichText text;
    text.SetTabWidthBlanks(3);
    const std::string body = "<b>caf\xC3\xA9</b>\r\n\tline";
    text.BeginLoading(body.size(), false);
    text.AppendLoaded(std::string_view(body).substr(0, 7));
    text.AppendLoaded(std::string_view(body).substr(7));
    text.EndLoading();
    EXPECT_FALSE(text.KeepsColours());
    EXPECT_EQ(text.Text(), body);
    text.SetColour(0, 3, kTag);
    EXPECT_EQ(text.ColourRuns(0, text.Length()), (std::vector<ColourRun>{{text.Length(), kBlack}}));
    text.Select(text.Length(), 0);
    text.SetSelText("\xC3\xA8");
    EXPECT_EQ(text.Text(), body + "\xC3\xA8");
    EXPECT_EQ(text.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE), QsciScintillaBase::SC_CP_UTF8);
    EXPECT_EQ(text.SendScintilla(QsciScintillaBase::SCI_GETEOLMODE), QsciScintillaBase::SC_EOL_CRLF);
    EXPECT_EQ(text.tabWidth(), 3);
    EXPECT_EQ(text.LineCount(), 2);

    text.LoadText("<b>x</b>");
    EXPECT_TRUE(text.KeepsColours());
    text.SetColour(0, 3, kTag);
    EXPECT_EQ(text.ColourRuns(0, text.Length()), (std::vector<ColourRun>{{3, kTag}, {5, kBlack}}));
    EXPECT_EQ(text.tabWidth(), 3);
}

// Scintilla's own accessible interface counts the characters up to the caret
// at every update of the window (a quarter of a second at the end of a 50 MB
// page); while no assistive tool listens, the field presents itself as a
// plain editable widget. (The offscreen platform has no assistive tools, so
// the switch to Scintilla's interface when one starts is not tested here.)
TEST(ScintillaText, PlainAccessibleInterfaceWhileNoToolListens) {
    ASSERT_FALSE(QAccessible::isActive());
    ScintillaRichText text;
    text.LoadText("some text");
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&text);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->role(), QAccessible::EditableText);
    EXPECT_EQ(plain->textInterface(), nullptr);
}

// A large edit in pieces is heard as one change of the text at its end, and
// not at all when no piece changed a byte.
TEST(ScintillaText, QuietEditsReportOneChangeAtTheEnd) {
    ScintillaRichText text;
    text.LoadText("cat cat cat");
    int changes = 0;
    int pieces = 0;
    QObject::connect(&text, &QsciScintilla::textChanged, [&] { ++changes; });
    QObject::connect(&text, &QsciScintillaBase::SCN_MODIFIED, [&] { ++pieces; });
    text.BeginQuietEdits();
    text.ReplaceRange(0, 3, "dog");
    text.ReplaceRange(8, 3, "dog");
    EXPECT_EQ(changes, 0);
    text.EndQuietEdits();
    EXPECT_EQ(text.Text(), "dog cat dog");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pieces, 0);
    text.BeginQuietEdits();
    text.ReplaceRange(4, 3, "cat");
    text.EndQuietEdits();
    EXPECT_EQ(changes, 1);
    text.ReplaceRange(4, 3, "cow");  // heard again as it happens
    EXPECT_GT(changes, 1);
    EXPECT_GT(pieces, 0);
}

// A change made straight through Scintilla, past the field's own calls and
// events, is heard all the same by the next turn of the event loop, with
// the typing colour.
TEST(ScintillaText, AChangeMadeStraightThroughScintillaIsHeardOnTheNextTurn) {
    ScintillaRichText text;
    text.LoadText("0123456789");
    int changes = 0;
    QObject::connect(&text, &QsciScintilla::textChanged, [&] { ++changes; });
    text.SetSelStart(5);
    text.SetSelColor(kErr);
    text.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 5UL, "ab");
    QApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text.Text(), "01234ab56789");
    EXPECT_EQ(text.ColourAt(5), kErr);
    EXPECT_EQ(text.ColourAt(6), kErr);
    EXPECT_EQ(text.ColourAt(7), kBlack);
}

// Once an assistive tool listens, every change is heard as it is made, from
// Scintilla's notice after it, which carries the text the tool reads.
TEST(ScintillaText, ChangesAreHeardAsMadeWhileAnAssistiveToolListens) {
    ScintillaRichText text;
    text.LoadText("0123456789");
    int changes = 0;
    QObject::connect(&text, &QsciScintilla::textChanged, [&] { ++changes; });
    QAccessible::setActive(true);
    text.SetSelStart(5);
    text.SetSelColor(kErr);
    text.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 5UL, "ab");
    const int heardAtOnce = changes;
    QAccessible::setActive(false);
    EXPECT_EQ(heardAtOnce, 1);
    EXPECT_EQ(text.ColourAt(6), kErr);
}

// The whole text in one piece is right wherever the last edit left
// Scintilla's gap, and stays in place while the text does not change.
TEST(ScintillaText, WholeTextInOnePieceAfterEditsAnywhere) {
    std::string expected(100000, 'a');
    ScintillaRichText text;
    text.LoadText(expected);
    for (long at : {5L, 99990L, 50000L, 0L, 100003L}) {
        text.SetSelStart(at);
        text.SetSelText("<b>");
        expected.insert(static_cast<size_t>(at), "<b>");
        const char* data = text.TextData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(std::string_view(data, text.Length()) == expected) << at;
        EXPECT_EQ(text.TextData(), data);
        EXPECT_TRUE(text.Text() == expected);
    }
}

// Far down a long text every change is heard once it is made, once each: a
// key, its erasure, Undo and Redo; inserted text takes the typing colour, and
// the modified flag follows the edits back to the loaded text.
TEST(ScintillaText, ChangesFarDownAreHeardOnceEach) {
    std::string page;
    while (page.size() < 300000)
        page += "<p>a line of the page</p>\r\n";
    ScintillaRichText text;
    text.LoadText(page);
    int changes = 0;
    QObject::connect(&text, &QsciScintilla::textChanged, [&] { ++changes; });
    const long near = text.Length() - 10;
    text.SetSelStart(near);
    text.SetSelColor(kErr);
    text.SetSelText("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text.TextRange(near, 3), "abc");
    EXPECT_EQ(text.ColourAt(near), kErr);
    EXPECT_EQ(text.ColourAt(near + 2), kErr);
    EXPECT_TRUE(text.isModified());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&text, &press);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(text.TextRange(near, 3), "ab" + page.substr(static_cast<size_t>(near), 1));
    text.undo();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(text.TextRange(near, 3), "abc");
    text.undo();
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(text.Text() == page);
    EXPECT_FALSE(text.isModified());
    text.redo();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(text.TextRange(near, 3), "abc");
    EXPECT_TRUE(text.isModified());
}

namespace {

struct Anchored {
    long anchor;
    long caret;
    bool operator==(const Anchored&) const = default;
};

void PrintTo(const Anchored& s, std::ostream* out) { *out << "{anchor " << s.anchor << ", caret " << s.caret << "}"; }

Anchored SelectionOf(const ScintillaRichText& text) {
    return {text.SendScintilla(QsciScintillaBase::SCI_GETANCHOR),
            text.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)};
}

}  // namespace

// Undo steps, heard both ways the field hears changes: nested steps are one
// step; Undo puts back the selection a step began with (a backward one
// backward), Redo the one it ended with; a step that changes nothing is
// none; a step made after an Undo takes the undone one's place.
TEST(ScintillaText, UndoStepsPutBackTheirSelections) {
    for (bool toolListens : {false, true}) {
        SCOPED_TRACE(toolListens ? "an assistive tool listens" : "no tool listens");
        ScintillaRichText text;
        text.ChooseChangeNotices(toolListens);
        text.LoadText("one two three");

        text.Select(4, 3);
        {
            UndoStep moveOnly(text);
            text.SetSelStart(0);
        }
        EXPECT_FALSE(text.isUndoAvailable());

        text.Select(4, 3);
        {
            UndoStep outer(text);
            text.SetSelText("2");
            text.Select(0, 3);
            text.SetSelText("1");
            text.Select(2, 1);
        }
        ASSERT_EQ(text.Text(), "1 2 three");
        text.undo();
        EXPECT_EQ(text.Text(), "one two three");
        EXPECT_EQ(SelectionOf(text), (Anchored{4, 7}));
        EXPECT_FALSE(text.isUndoAvailable());
        text.redo();
        EXPECT_EQ(text.Text(), "1 2 three");
        EXPECT_EQ(SelectionOf(text), (Anchored{2, 3}));

        text.undo();
        text.SendScintilla(QsciScintillaBase::SCI_SETSEL, 7UL, 4L);  // "two", selected backward
        text.SetSelText("TWO");
        text.undo();
        EXPECT_EQ(text.Text(), "one two three");
        EXPECT_EQ(SelectionOf(text), (Anchored{7, 4}));
        EXPECT_FALSE(text.isUndoAvailable());
        text.redo();
        EXPECT_EQ(text.Text(), "one TWO three");
        EXPECT_EQ(SelectionOf(text), (Anchored{7, 7}));
    }
}

// An Undo sent to Scintilla by another way than a key or undo() shows the
// step's selection on the next turn of the event loop.
TEST(ScintillaText, AnUndoFromElsewhereShowsTheStepSelectionOnTheNextTurn) {
    ScintillaRichText text;
    text.LoadText("C:\\web\\page.html");
    text.Select(3, 5);
    text.SetText("C:/web/page.html");
    text.SendScintilla(QsciScintillaBase::SCI_UNDO);
    EXPECT_EQ(text.Text(), "C:\\web\\page.html");
    EXPECT_TRUE(WaitUntil([&] { return SelectionOf(text) == Anchored{3, 8}; }))
        << "anchor " << SelectionOf(text).anchor << ", caret " << SelectionOf(text).caret;
}
