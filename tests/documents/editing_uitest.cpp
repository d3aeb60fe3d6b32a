/*
 * Drives a started editor through synthetic key events, menu commands and the Go To dialog, then
 * checks the text, caret, selection, saved flag, signals and status panels that result. Most tests
 * build a Document, put text in with SetSelText, place the caret, send keys and read the field
 * back. Two ways of sending keys are used: the local Key and Type helpers build the events
 * themselves, while the tests on selection and user keys go through QTest. Steps within a test
 * build on each other, so an early change of text shifts the offsets expected later.
 */
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/documents/frmGoTo.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends a real key press and release to the edit field, as the keyboard would.
void Key(ScintillaRichText* text, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& typed = {}) {
    // sendEvent delivers synchronously and takes no ownership, so the events can live on the stack
    // and a test can check the text on the line after the call.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QApplication::sendEvent(text, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, typed);
    QApplication::sendEvent(text, &release);
}

// Letters are sent with the key code Qt gives them, whatever their case: 'c' is upper-cased, lies
// 2 past 'A' and becomes Key_C. Other characters except the tab carry key 0, so the field has just
// the event's text to go by. The arithmetic fits A to Z alone.
void Type(ScintillaRichText* text, const QString& characters) {
    for (QChar c : characters) {
        int key = c == '\t' ? Qt::Key_Tab : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0;
        Key(text, key, Qt::NoModifier, QString(c));
    }
}

// Members are initialised in the order they are declared, and each one here is obtained from an
// earlier one, so the order must stay. The editor goes first because the reference and both
// pointers lead into what it started.
struct Document {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    frmEntry* window = documents.NewDocument("Text");
    ScintillaRichText* text = window->rtbEntry();
};

QLabel* Panel(frmMain* main, const char* name) { return Child<QLabel>(main, name); }

}  // namespace

TEST(EditingWindow, TypingMarksTheDocumentChangedAndAutoIndentRepeatsTabs) {
    Document doc;
    doc.editor.main->options().AutoIndent = true;
    EXPECT_TRUE(doc.documents.Record(doc.window->slot()).Saved);
    Type(doc.text, "\t\tab");
    EXPECT_FALSE(doc.documents.Record(doc.window->slot()).Saved);
    // The key brings a bare "\r", yet the text must gain "\r\n" followed by the two tabs that open
    // the line being left.
    Key(doc.text, Qt::Key_Return, Qt::NoModifier, "\r");
    Type(doc.text, "c");
    EXPECT_EQ(doc.text->Text(), "\t\tab\r\n\t\tc");
}

// Far down a long page a typed key and its Undo each mark the document
// changed again and are heard by the main window (which starts autosave).
TEST(EditingWindow, TypingAndUndoNearTheEndOfALongPageMarkTheDocumentChanged) {
    Document doc;
    std::string page;
    // The line is 27 characters long, so the loop stops after 7408 copies, at 200016 characters.
    while (page.size() < 200000)
        page += "<p>a line of the page</p>\r\n";
    doc.text->SetSelText(page);
    const int slot = doc.window->slot();
    int heard = 0;
    QObject::connect(&doc.documents, &DocumentManager::textChanged, [&] { ++heard; });
    // The page is inserted before the signal is connected and the flag is set afterwards, so
    // neither the count nor the flag can owe anything to the insertion.
    doc.documents.SetSaved(slot, true);
    // Ten characters from the end is just before "page</p>\r\n" of the last line.
    doc.text->SetSelStart(doc.text->Length() - 10);
    Type(doc.text, "x");
    EXPECT_FALSE(doc.documents.Record(slot).Saved);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(doc.text->Length(), static_cast<long>(page.size()) + 1);
    // Set back to saved so that the undo has to clear the flag by itself; otherwise the typed key
    // would already have done it.
    doc.documents.SetSaved(slot, true);
    doc.text->undo();
    EXPECT_FALSE(doc.documents.Record(slot).Saved);
    EXPECT_EQ(heard, 2);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 200000 characters.
    EXPECT_TRUE(doc.text->Text() == page);
}

TEST(EditingWindow, CtrlLetterWithoutUserTextLeavesTheTextAlone) {
    Document doc;
    doc.text->SetSelText("keep this\r\nline two");
    doc.text->Select(2, 4);
    // The event text is the control character a keyboard gives with Ctrl, for example 12 for L and
    // 4 for D. Scintilla's default keys would cut, duplicate, transpose or lower-case with L, D, T
    // and U. The selection makes a stray insertion show as well, since typed text replaces it.
    for (int letter : {Qt::Key_L, Qt::Key_D, Qt::Key_T, Qt::Key_U, Qt::Key_B, Qt::Key_E})
        Key(doc.text, letter, Qt::ControlModifier, QString(QChar(letter - Qt::Key_A + 1)));
    EXPECT_EQ(doc.text->Text(), "keep this\r\nline two");
}

TEST(EditingWindow, TabAndShiftTabOnASelectionIndentAndUnindent) {
    Document doc;
    doc.text->SetSelText("one\r\ntwo\r\nthree");
    // The third line starts at offset 10, so ten characters from offset 1 end one character inside
    // it. All three lines must be indented as a whole, by two tabs for one key press, instead of
    // the selection being replaced by a tab.
    doc.text->Select(1, 10);  // from the middle of the first line into the third
    Key(doc.text, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(doc.text->Text(), "\t\tone\r\n\t\ttwo\r\n\t\tthree");
    doc.text->Select(0, doc.text->Length());
    Key(doc.text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(doc.text->Text(), "one\r\ntwo\r\nthree");
}

TEST(EditingWindow, LinePanelFollowsTheCaretAndTheLeftLineIsColoured) {
    TagLists lists;
    lists.StandardTags = {"<B>"};
    Document doc;
    TagChecking& checking = doc.editor.main->tagChecking();
    // The dictionary belongs to the main window's tag checking, so the Document has to exist
    // before the lists can be stored for it.
    SaveTagDictionary(Settings(), lists, checking.dictionary);
    checking.active = true;
    doc.text->SetSelText("\r\nsecond");
    // The text begins with an empty line, and the tag is typed there so that Down has a second
    // line to move to.
    doc.text->SetSelStart(0);
    doc.text->setFocus();
    Type(doc.text, "<b>x");
    // Moving down leaves the typed line, after which the known tag must read "<B>" and have the
    // tag colour, while the x at offset 3 stays black.
    Key(doc.text, Qt::Key_Down);
    EXPECT_EQ(Panel(doc.editor.main, "StatusPanel6")->text(), "Line: 2");
    EXPECT_EQ(doc.text->TextRange(0, 4), "<B>x");
    EXPECT_EQ(doc.text->ColourAt(0), static_cast<Colour>(doc.editor.main->options().TagColour));
    EXPECT_EQ(doc.text->ColourAt(3), kBlack);
}

TEST(EditingWindow, GoToMovesTheCaretOrExplainsABadNumber) {
    Document doc;
    ScriptedPrompter prompter;
    doc.text->SetSelText("first\r\nsecond\r\nthird");
    // The dialog as Go To makes it, driven without its modal loop.
    frmGoTo goTo(doc.documents, doc.editor.main);
    frmGoTo* dialog = &goTo;
    // A number with a letter in it is refused with one message, which the prompter records.
    dialog->txtLine->setText("x3");
    EXPECT_FALSE(dialog->GoTo(doc.text));
    EXPECT_EQ(prompter.messages.size(), 1);
    dialog->txtLine->setText("1");
    EXPECT_TRUE(dialog->GoTo(doc.text));
    EXPECT_EQ(doc.text->SelStart(), 0);
    dialog->txtLine->setText("3");
    EXPECT_TRUE(dialog->GoTo(doc.text));
    EXPECT_EQ(doc.text->GetLineFromChar(doc.text->SelStart()), 2);
    long caret = doc.text->SelStart();
    dialog->txtLine->setText("9");
    EXPECT_FALSE(dialog->GoTo(doc.text));  // past the last line: nothing moves
    EXPECT_EQ(doc.text->SelStart(), caret);
}

TEST(EditingWindow, EditMenuCutPasteDeleteAndSelectAll) {
    Document doc;
    doc.text->SetSelText("alpha beta");
    doc.text->Select(0, 6);
    doc.editor.main->commands().Run("Cut");
    EXPECT_EQ(doc.text->Text(), "beta");
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha ");
    EXPECT_EQ(Panel(doc.editor.main, "StatusPanel5")->text(), "alpha ");  // the panel's value is the whole text
    // Offset 4 is the end of "beta". Pasting the six characters there, trailing space included,
    // gives the length of 10 that SelectAll must report.
    doc.text->SetSelStart(4);
    doc.editor.main->commands().Run("Paste");
    EXPECT_EQ(doc.text->Text(), "betaalpha ");
    doc.editor.main->commands().Run("SelectAll");
    EXPECT_EQ(doc.text->SelLength(), 10);
    doc.editor.main->commands().Run("Delete");
    EXPECT_EQ(doc.text->Text(), "");
    // One Undo must bring back the deleted text and leave the earlier paste in place.
    doc.editor.main->commands().Run("Undo");
    EXPECT_EQ(doc.text->Text(), "betaalpha ");
}

// Ctrl+N, "one", Enter, "two", Shift+Up, Shift+Home, typed as real keys: both
// lines are selected whether the line left is coloured or not.
TEST(EditingWindow, ShiftUpThenShiftHomeSelectsBothLinesWithCheckingOnOrOff) {
    // The editor is started anew in each round, so no text or selection carries over from the
    // round before.
    for (bool checking : {true, false}) {
        SCOPED_TRACE(checking ? "tag checking on" : "tag checking off");
        StartedEditor editor;
        frmMain* main = editor.main;
        main->tagChecking().active = checking;
        main->show();
        main->activateWindow();
        // A widget has keyboard focus only while its window is active, so the focus wait further
        // down depends on this one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 5000));
        QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.documents().ActiveText() != nullptr; }, 5000));
        ScintillaRichText* text = editor.documents().ActiveText();
        text->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 5000));
        QTest::keyClicks(text, "one");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "two");
        ASSERT_EQ(text->Text(), "one\r\ntwo");
        // The caret starts at offset 8, column 3 of "two". Going up keeps the column and lands at
        // offset 3, the end of "one", so the selection takes in the line break. The first of the
        // two ends is the fixed one: it stays 8 while the second goes to 3 and then to 0.
        QTest::keyClick(text, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(text->SelText(), "\r\ntwo");
        EXPECT_EQ(text->Selection(), (SelectionEnds{8, 3}));
        QTest::keyClick(text, Qt::Key_Home, Qt::ShiftModifier);
        EXPECT_EQ(text->SelText(), "one\r\ntwo");
        EXPECT_EQ(text->Selection(), (SelectionEnds{8, 0}));
    }
}

// Alt+Q defined as "<b><!></b>" types the two tags and nothing of the key.
TEST(EditingWindow, AnAltUserKeyTypesOnlyItsText) {
    // The entry's name joins the first two numbers of its value, the second padded to four digits:
    // 4 and 81 give 40081. Both entries are stored before the Document starts its editor, so they
    // are there however early they are read.
    Settings().Save(kAppPellux, "DefKeys", "40081", "4,81,4,<b></b>");  // Alt+Q, caret 4 from the end
    Settings().Save(kAppPellux, "DefKeys", "20068", "2,68,0,<hr>");     // Ctrl+D, a key the field knows
    Document doc;
    doc.text->SetSelText("ab");
    doc.text->SetSelStart(1);
    doc.text->setFocus();
    QTest::keyClick(doc.text, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(doc.text->Text(), "a<b></b>b");
    // Seven characters went in at offset 1, and 4 back from their end is 1 + 7 - 4 = 4, between
    // the two tags. The next key's text therefore lands inside them.
    EXPECT_EQ(doc.text->SelStart(), 4);
    QTest::keyClick(doc.text, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(doc.text->Text(), "a<b><hr></b>b");
    // Without a user text Alt+W types nothing either.
    QTest::keyClick(doc.text, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(doc.text->Text(), "a<b><hr></b>b");
}
