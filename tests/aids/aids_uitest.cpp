/*
 * Exercises the typing keys, function keys, code library and clipboard viewer through the editor's
 * own windows, commands and settings store. A test first saves the settings it needs, then builds
 * a StartedEditor or a Document, because the aids take their records from the store as they start.
 * It then sends key events, runs commands by name or calls dialog methods, and compares the
 * document text, the dialog fields, the in-memory records and the store. The last two are checked
 * apart, since a change can be in use without being saved.
 */
#include "common/UserSettings.h"
#include "editor/aids/AidsRecords.h"
#include "editor/aids/frmClipView.h"
#include "editor/aids/frmCodeLibrary.h"
#include "editor/aids/frmDefKeys.h"
#include "editor/aids/frmUserKeys.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/StatusBar.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Delivers the event straight to the widget before returning, so the event can live on the stack.
// It passes by the shortcut handling that QTest::keyClick goes through; tests about shortcuts
// therefore use keyClick instead.
void Send(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& typed = {}) {
    QKeyEvent event(type, key, modifiers, typed);
    QApplication::sendEvent(target, &event);
}

// Sends both halves of a keystroke. The key field of frmDefKeys ignores a release whose press it
// did not see, so a test that needs a captured key must send the pair.
void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& typed = {}) {
    Send(target, QEvent::KeyPress, key, modifiers, typed);
    Send(target, QEvent::KeyRelease, key, modifiers, typed);
}

// A key pressed with modifiers held, as the keyboard sends it: the modifiers
// go down first and come up last.
void Chord(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& typed = {}) {
    if (modifiers & Qt::ControlModifier)
        Send(target, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    if (modifiers & Qt::AltModifier)
        Send(target, QEvent::KeyPress, Qt::Key_Alt, modifiers & (Qt::ControlModifier | Qt::AltModifier));
    Key(target, key, modifiers, typed);
    if (modifiers & Qt::AltModifier)
        Send(target, QEvent::KeyRelease, Qt::Key_Alt, modifiers & Qt::ControlModifier);
    if (modifiers & Qt::ControlModifier)
        Send(target, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
}

// Returns the text with a bar at the start of the selection, or at the caret when nothing is
// selected. SelStart() is used as a byte index into UTF-8 text: in "<i>é|</i>" the bar goes in at
// 5, because "é" takes two bytes.
std::string WithCaret(const ScintillaRichText* text) {
    std::string shown = text->Text();
    shown.insert(static_cast<size_t>(text->SelStart()), "|");
    return shown;
}

// Must be the name under which the editor reads its settings, or the seeded values would have no
// effect. The doubled backslash is a single one in the string.
const char* const kApp = "Orv\\Pellux";

// A running editor with one open text document. The members are initialised in the order they are
// declared and each builds on an earlier one, so editor has to stay first; it is also destroyed
// last, after the references and pointers into it are out of use.
struct Document {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    frmEntry* window = documents.NewDocument("Text");
    ScintillaRichText* text = window->rtbEntry();
    EditingAids& aids = editor.main->aids();
};

// Reads the value the status bar holds, which may be longer than what its panel has room to show.
QString PanelValue(frmMain* main) { return Child<MainStatusBar>(main, "StatusBar1")->clipboardText(); }

}  // namespace

// Keys typed in a document

TEST(EditingAids, UserKeysFromTheStoreAreTypedWithTheCaretAtTheMarker) {
    // The value holds shift state, key code, caret offset and text. The setting's name is the
    // shift state followed by the code in four digits, so state 2 and code 66 give "20066". In the
    // state Shift counts 1, Ctrl 2 and Alt 4, which makes Ctrl+Alt 6.
    Settings().Save(kApp, "DefKeys", "20066", "2,66,4,<b></b>");         // Ctrl+B
    // The offset counts characters, not bytes: "<i>é" is 4 characters but 5 bytes in UTF-8, and
    // the caret has to land behind the whole "é".
    Settings().Save(kApp, "DefKeys", "60073", "6,73,4,<i>é</i>");        // Ctrl+Alt+I, "é" before the marker
    Settings().Save(kApp, "DefKeys", "20097", "2,97,0,<hr>");            // Ctrl+Numpad 1
    Settings().Save(kApp, "DefKeys", "20068", "2,68,99,<div></div>");    // offset beyond the text
    Settings().Save(kApp, "DefKeys", "90065", "9,65,0,<never typed>");   // no such shift state
    Document doc;
    // Ctrl+B arrives with the control character 2 as its typed text. The exact comparison below
    // also proves that this character does not get into the document.
    Chord(doc.text, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
    EXPECT_EQ(WithCaret(doc.text), "<b>|</b>");

    doc.text->SetText("");
    Chord(doc.text, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(WithCaret(doc.text), "<i>é|</i>");

    // With a selection the text goes around it and the selection stays.
    doc.text->SetText("word");
    doc.text->Select(0, 4);
    Chord(doc.text, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
    EXPECT_EQ(doc.text->Text(), "<b>word</b>");
    EXPECT_EQ(doc.text->SelText(), "word");

    doc.text->SetText("");
    // Qt uses Key_1 for both digit keys; only the keypad modifier leads to code 97 rather than 49.
    Chord(doc.text, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(WithCaret(doc.text), "<hr>|");
    doc.text->SetText("");
    Chord(doc.text, Qt::Key_D, Qt::ControlModifier, QString(QChar(4)));
    EXPECT_EQ(WithCaret(doc.text), "|<div></div>");  // the offset clamped to the text
    // Get() takes the code first and then the shift state. State 9 cut down to the Shift, Ctrl and
    // Alt bits would be 1, so an empty text here shows that the record was not filed under a
    // trimmed state.
    EXPECT_TRUE(doc.aids.userKeys.Get(65, 1).text.empty());
}

// Follows texts from the "User Keys" section into the records, the menu captions and the document.
// KeyN holds the text and EntryN the caret offset; Key1 is left without an offset on purpose, to
// cover the default.
TEST(EditingAids, FunctionKeysTypeTheirTextsAndTheMenuShowsThemLiterally) {
    Settings().Save(kApp, "User Keys", "Key0", "<strong></strong>");
    Settings().Save(kApp, "User Keys", "Entry0", "8");
    Settings().Save(kApp, "User Keys", "Key1", "Q & A\r\nline two");
    Document doc;
    QList<QAction*> f1 = doc.editor.main->commands().Actions("FunctionKey0");
    ASSERT_FALSE(f1.isEmpty());
    EXPECT_EQ(f1.first()->text(), "<strong></strong>");
    // A single "&" in an action's text marks an access key, so it is doubled to be shown as typed.
    // The line break turns into one space, which keeps the caption on one line.
    EXPECT_EQ(doc.editor.main->commands().Actions("FunctionKey1").first()->text(), "Q && A line two");
    // No text was stored for index 2, so its caption falls back to the name of the key.
    EXPECT_EQ(doc.editor.main->commands().Actions("FunctionKey2").first()->text(), "F4");
    EXPECT_EQ(doc.aids.functionKeys[1].text, "Q & A\r\nline two");  // the stored text is kept
    // "Q & A" is 5 characters, the line break 2 and "line two" 8, which gives 15.
    EXPECT_EQ(doc.aids.functionKeys[1].caretOffset, 15);            // no offset stored: after the text

    doc.text->SetText("a word b");
    // Select() takes a start and a length, so this marks "word", characters 2 to 5.
    doc.text->Select(2, 4);
    ASSERT_TRUE(doc.editor.main->commands().Run("FunctionKey0"));
    // The selection is wrapped, but unlike with the user keys the caret ends up behind it with
    // nothing selected: 2 + 8 for "<strong>" + 4 for "word" = 14. The next function key therefore
    // inserts at that point and wraps nothing.
    EXPECT_EQ(WithCaret(doc.text), "a <strong>word|</strong> b");
    ASSERT_TRUE(doc.editor.main->commands().Run("FunctionKey1"));
    EXPECT_EQ(WithCaret(doc.text), "a <strong>wordQ & A\r\nline two|</strong> b");
}

// Covers the way between records and dialog fields. A field shows the caret offset as the marker
// "<!>" inside the text, and OK takes the marker out again and turns its position back into an
// offset.
TEST(EditingAids, FunctionKeyDialogShowsMarkersAndOkAppliesAndStores) {
    Settings().Save(kApp, "User Keys", "Key0", "<strong></strong>");
    Settings().Save(kApp, "User Keys", "Entry0", "8");
    Settings().Save(kApp, "User Keys", "Key1", "<hr>");
    Document doc;
    ASSERT_TRUE(doc.editor.main->commands().Run("FKeys"));
    auto* dialog = Child<frmUserKeys>(doc.editor.main, "frmUserKeys");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(Child<ScintillaRichText>(dialog, "rtbUserKey0")->Text(), "<strong><!></strong>");
    // No offset was stored, so the caret belongs after the text, and the field shows no marker for
    // that.
    EXPECT_EQ(Child<ScintillaRichText>(dialog, "rtbUserKey1")->Text(), "<hr>");

    // Cancel changes nothing.
    Child<ScintillaRichText>(dialog, "rtbUserKey2")->SetText("<em><!></em>");
    Child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(doc.aids.functionKeys[2].text.empty());

    // Closing only hid the dialog, so the same pointer is good again. Opening has to refill the
    // fields from the records, otherwise the text dropped by Cancel would still be there.
    ASSERT_TRUE(doc.editor.main->commands().Run("FKeys"));
    EXPECT_EQ(Child<ScintillaRichText>(dialog, "rtbUserKey2")->Text(), "");
    Child<ScintillaRichText>(dialog, "rtbUserKey2")->SetText("é<!>&amp;");
    Child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The marker stood behind "é", one character in, so the offset is 1 although "é" fills two
    // bytes. The text itself is kept literally, with "&amp;" left undecoded.
    EXPECT_EQ(doc.aids.functionKeys[2], (FunctionKeyEntry{"é&amp;", 1}));
    EXPECT_EQ(Settings().Get(kApp, "User Keys", "Key2"), "é&amp;");
    EXPECT_EQ(Settings().Get(kApp, "User Keys", "Entry2"), "1");
    EXPECT_EQ(Settings().Get(kApp, "User Keys", "Entry0"), "8");
    EXPECT_EQ(doc.editor.main->commands().Actions("FunctionKey2").first()->text(), "é&&amp;");
}

// The "User Definable Keys" dialog

TEST(EditingAids, KeyFieldKeepsTheCapturedCodeAndShowsKeysAsTheDialogSays) {
    StartedEditor editor;
    ASSERT_TRUE(editor.main->commands().Run("UserKeys"));
    auto* dialog = Child<frmDefKeys>(editor.main, "frmDefKeys");
    EXPECT_TRUE(dialog->isVisible());
    auto* key = Child<QLineEdit>(dialog, "rtbKey");
    auto* text = Child<ScintillaRichText>(dialog, "rtbInsertText");

    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
        int code;
        int shift;
        const char* option;
    };
    // The rows run in order on one dialog, and the F5 row relies on the one before it: without
    // Ctrl or Alt it keeps state 3 and optShift1 from Ctrl+Shift+A. The option's number is the
    // state less 2, so 2 selects optShift0 and 7 selects optShift5. The field shows the character
    // with the captured code, as "a" for 97 and "º" for 186, while F5, Tab and Enter show a name;
    // code 116 would otherwise read "t".
    const Case cases[] = {
        {Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, "a", 97, 2, "optShift0"},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "A", 65, 3, "optShift1"},
        {Qt::Key_F5, Qt::NoModifier, "F5", 116, 3, "optShift1"},  // no Ctrl or Alt: the option stays
        {Qt::Key_Tab, Qt::ControlModifier, "<TAB>", 9, 2, "optShift0"},
        {Qt::Key_Return, Qt::AltModifier, "<ENTER>", 13, 4, "optShift2"},
        {Qt::Key_S, Qt::AltModifier, "S", 83, 4, "optShift2"},  // before any access key
        {Qt::Key_Exclam, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "1", 49, 7, "optShift5"},
        {Qt::Key_Semicolon, Qt::ControlModifier, "º", 186, 2, "optShift0"},
    };
    for (const Case& c : cases) {
        Chord(key, c.qtKey, c.modifiers);
        EXPECT_EQ(key->text(), QString::fromUtf8(c.shown)) << c.shown;
        EXPECT_EQ(dialog->KeyCode(), c.code) << c.shown;
        EXPECT_EQ(dialog->Shift(), c.shift) << c.shown;
        EXPECT_TRUE(Child<QRadioButton>(dialog, c.option)->isChecked()) << c.shown;
        EXPECT_TRUE(dialog->isVisible()) << c.shown;  // Enter and Escape are keys here too
    }
    // Typed for real (shortcuts and the dialog's own keys see them first),
    // Tab, Enter and Escape are captured: the focus and the dialog stay.
    dialog->activateWindow();
    // The focus checks below mean something only if the field has the focus to begin with; Pump()
    // lets the activation be processed first.
    key->setFocus();
    Pump(20);
    for (auto [qtKey, shown] : {std::pair{Qt::Key_Tab, "<TAB>"}, std::pair{Qt::Key_Return, "<ENTER>"},
                                std::pair{Qt::Key_Escape, "<ESC>"}, std::pair{Qt::Key_Semicolon, "º"}}) {
        // Ctrl is held so that each key is one that can be defined. If the dialog handled Tab,
        // Enter or Escape in its usual way, the focus would move or the dialog would close.
        QTest::keyClick(key, qtKey, Qt::ControlModifier);
        EXPECT_EQ(key->text(), QString::fromUtf8(shown));
        EXPECT_TRUE(dialog->isVisible()) << shown;
        EXPECT_EQ(QApplication::focusWidget(), key) << shown;
    }
    // A key that comes up without having gone down here (the Shift+F1 that
    // opened the dialog) is not taken.
    Send(key, QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(key->text(), QString::fromUtf8("º"));
    // A key that cannot be defined empties both fields.
    text->SetText("something");
    Key(key, Qt::Key_Backspace);
    EXPECT_EQ(key->text(), "");
    // Code 0 stands for no key, so the text field is emptied along with the key field rather than
    // left showing a text that belongs to nothing.
    EXPECT_EQ(dialog->KeyCode(), 0);
    EXPECT_EQ(text->Text(), "");
}

// Follows definitions from the store through the dialog to the records, the document and back to
// the store. The "!.!" pair around the second text makes it a reserved one, which has to come back
// from the save unchanged.
TEST(EditingAids, DefinedKeysAreStoredWithTheirOwnCodeAndShownInTheList) {
    Settings().Save(kApp, "DefKeys", "20065", "2,65,4,<b></b>");
    Settings().Save(kApp, "DefKeys", "40066", "4,66,0,!.!reserved!.!");
    Document doc;
    ASSERT_TRUE(doc.editor.main->commands().Run("UserKeys"));
    auto* dialog = Child<frmDefKeys>(doc.editor.main, "frmDefKeys");
    EXPECT_TRUE(dialog->isModal());
    auto* key = Child<QLineEdit>(dialog, "rtbKey");
    auto* text = Child<ScintillaRichText>(dialog, "rtbInsertText");
    auto* list = Child<QTreeWidget>(dialog, "lsvText");
    ASSERT_EQ(list->topLevelItemCount(), 2);

    Chord(key, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(text->Text(), "<b><!></b>");
    EXPECT_TRUE(text->isEnabled());
    // Position 3 is the first character of the marker in "<b><!></b>", and position 0 belongs to
    // the ordinary text.
    EXPECT_NE(text->ColourAt(3), text->ColourAt(0));  // the marker stands out

    // A reserved text is shown whole and cannot be edited.
    Chord(key, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(text->Text(), "!.!reserved!.!");
    EXPECT_FALSE(text->isEnabled());

    // Ctrl+Numpad 1 with a text: stored under 97, not under "A".
    Chord(key, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    // The previous key left the field disabled, so capturing a key with no reserved text has to
    // enable it again.
    EXPECT_TRUE(text->isEnabled());
    text->SetText("<td>é<!></td>");
    // Takes the field into the records that the documents type from. The store is not written
    // until Save and Close.
    dialog->StoreText();
    EXPECT_EQ(doc.aids.userKeys.Get(97, 2).text, "<td>é</td>");
    // "<td>é" is 5 characters, so the offset is 5 once the marker has been taken out.
    EXPECT_EQ(doc.aids.userKeys.Get(97, 2).caretOffset, 5);
    EXPECT_EQ(doc.aids.userKeys.Get(65, 2).text, "<b></b>");
    // The two seeded definitions, the reserved one included, plus the new one.
    EXPECT_EQ(list->topLevelItemCount(), 3);

    // Choosing another option loads that state's text for the key shown.
    Child<QRadioButton>(dialog, "optShift1")->click();
    EXPECT_EQ(dialog->Shift(), 3);
    // Code 97 has no text under state 3, and an empty definition shows just the marker, ready to
    // be typed around.
    EXPECT_EQ(text->Text(), "<!>");

    // The text is in use at once: the document types it.
    Chord(doc.text, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(WithCaret(doc.text), "<td>é|</td>");

    Child<QPushButton>(dialog, "cmdClose")->click();  // Save and Close
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Settings().Get(kApp, "DefKeys", "20097"), "2,97,5,<td>é</td>");
    EXPECT_EQ(Settings().Get(kApp, "DefKeys", "20065"), "2,65,4,<b></b>");
    EXPECT_EQ(Settings().Get(kApp, "DefKeys", "40066"), "4,66,0,!.!reserved!.!");

    // Clicking a list item shows its key, state and text.
    ASSERT_TRUE(doc.editor.main->commands().Run("UserKeys"));
    QTreeWidgetItem* item = nullptr;
    // An item carries "LI", the state and the code as its data. Searching for that keeps the test
    // independent of the order of the rows.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == "LI2,97")
            item = list->topLevelItem(i);
    ASSERT_NE(item, nullptr);
    dialog->ListItemClicked(item);
    EXPECT_EQ(key->text(), "a");
    EXPECT_EQ(dialog->KeyCode(), 97);
    EXPECT_EQ(text->Text(), "<td>é<!></td>");
}

// Separates the two lifetimes of a definition: StoreText() changes the records at once, while
// cmdCancel closes without writing them to the store. The next new document reloads the records
// and so brings the stored text back.
TEST(EditingAids, ChangesLeftWithCloseAreInUseUntilANewWindowReadsTheStore) {
    Settings().Save(kApp, "DefKeys", "20066", "2,66,4,<b></b>");
    Document doc;
    ASSERT_TRUE(doc.editor.main->commands().Run("UserKeys"));
    auto* dialog = Child<frmDefKeys>(doc.editor.main, "frmDefKeys");
    Chord(Child<QLineEdit>(dialog, "rtbKey"), Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
    Child<ScintillaRichText>(dialog, "rtbInsertText")->SetText("<strong><!></strong>");
    dialog->StoreText();
    Child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(doc.aids.userKeys.Get(66, 2).text, "<strong></strong>");
    doc.documents.NewDocument("Text");  // a new window reads the store again
    EXPECT_EQ(doc.aids.userKeys.Get(66, 2).text, "<b></b>");
}

TEST(EditingAids, ShiftF1OpensTheUserKeysFromTheMainWindow) {
    StartedEditor editor;
    editor.main->show();
    editor.main->activateWindow();
    Pump(20);
    // Qt matches a window's shortcuts only while that window is active, so the rest would prove
    // nothing without this.
    ASSERT_TRUE(editor.main->isActiveWindow());
    // The entry stays out of sight; its shortcut is alive.
    auto* entry = editor.main->findChild<QAction*>("mnuUserKeys");
    ASSERT_NE(entry, nullptr);
    // The action is looked up by name because it is hidden in the menu; hiding must not disable
    // it, or its shortcut would go dead.
    EXPECT_FALSE(entry->isVisible());
    QTest::keyClick(editor.main, Qt::Key_F1, Qt::ShiftModifier);  // through the shortcuts, as typed
    Pump(20);
    auto* dialog = editor.main->findChild<frmDefKeys*>("frmDefKeys");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    Child<QPushButton>(dialog, "cmdCancel")->click();

    // With a document open, its own Tools entry has the key, and only it.
    frmEntry* window = editor.documents().NewDocument("Text");
    // Two entries now share the key. If both answered to it, Qt would treat the shortcut as
    // ambiguous and trigger neither, so the main window's entry has to give way while a document
    // is open.
    editor.main->activateWindow();
    window->rtbEntry()->setFocus();
    Pump(20);
    // The dialog must be closed at this point, otherwise the last check would pass without the key
    // having done anything.
    ASSERT_FALSE(dialog->isVisible());
    QTest::keyClick(window->rtbEntry(), Qt::Key_F1, Qt::ShiftModifier);
    Pump(20);
    EXPECT_TRUE(dialog->isVisible());
}

// The code library

TEST(EditingAids, CodeLibraryKeepsFragmentsByteForByteAndRefusesANameUsedInAnotherCase) {
    // Declared outside the block, so it outlives the first editor and can still answer while that
    // editor closes.
    ScriptedPrompter prompter;
    {
        // The block ends the first editor before the second one starts, so what the second one
        // shows can only have come through the store.
        Document doc;
        // The blank line at the end is deliberate: a store that trimmed or normalised line ends
        // would lose it.
        doc.text->SetText("<table>\r\n<tr>\r\n</table>\r\n\r\n");
        doc.text->Select(0, doc.text->Length());
        ASSERT_TRUE(doc.editor.main->commands().Run("CodeLibrary"));
        auto* library = Child<frmCodeLibrary>(doc.editor.main, "frmCodeLibrary");
        auto* names = Child<QComboBox>(library, "cmbCodeFrags");
        auto* code = Child<ScintillaRichText>(library, "txtCode");
        EXPECT_FALSE(names->isEnabled());
        // The answers are used up in order, one for each call of NewFragment(): "Table" is added,
        // "table" refused, the empty name ignored and "lf" added.
        prompter.inputAnswers = {QString("Table"), QString("table"), QString(""), QString("lf")};
        library->NewFragment();
        EXPECT_EQ(code->Text(), "<table>\r\n<tr>\r\n</table>\r\n\r\n");
        library->NewFragment();  // "table" is taken: refused with a message
        ASSERT_EQ(prompter.messages.size(), 3);  // two names asked, one refusal
        EXPECT_TRUE(prompter.messages.last().contains("\"table\" is already"));
        library->NewFragment();  // no name: nothing added
        ASSERT_EQ(names->count(), 1);
        // Drops the selection that supplied the first fragment's text; the text of "lf" is set in
        // the window instead.
        doc.text->SetSelStart(0);
        library->NewFragment();
        ASSERT_EQ(names->count(), 2);
        EXPECT_EQ(names->currentText(), "lf");
        // Plain line feeds this time, so a conversion to the line ends of the first fragment would
        // show up in the checks that follow.
        code->SetText("<ul>\n<li>\n</ul>\n");  // typed into the window
        library->CopyToClipboard();
        EXPECT_EQ(QApplication::clipboard()->text(), "<ul>\n<li>\n</ul>\n");
        EXPECT_EQ(doc.aids.clipboardHistory.Entry(0), "<ul>\n<li>\n</ul>\n");
        // Moves away from "lf" right after its text was typed. The edit has to be kept at this
        // switch, which the check on the second editor confirms.
        names->setCurrentIndex(0);
        doc.text->SetText("x");
        doc.text->SetSelStart(1);
        library->InsertInCode();
        EXPECT_EQ(doc.text->Text(), "x<table>\r\n<tr>\r\n</table>\r\n\r\n");
        Child<QPushButton>(library, "cmdSaveClose")->click();
        EXPECT_FALSE(library->isVisible());
    }
    StartedEditor again;
    ASSERT_TRUE(again.main->commands().Run("CodeLibrary"));
    auto* library = Child<frmCodeLibrary>(again.main, "frmCodeLibrary");
    auto* names = Child<QComboBox>(library, "cmbCodeFrags");
    ASSERT_EQ(names->count(), 2);
    // Both the order and the spelling of the names are compared, along with the exact line ends of
    // each text.
    EXPECT_EQ(again.main->aids().codeLibrary.fragments,
              (std::vector<CodeFragment>{{"Table", "<table>\r\n<tr>\r\n</table>\r\n\r\n"}, {"lf", "<ul>\n<li>\n</ul>\n"}}));
    EXPECT_EQ(Child<ScintillaRichText>(library, "txtCode")->Text(), "<table>\r\n<tr>\r\n</table>\r\n\r\n");
    // Removing every fragment disables the list and the field; saving leaves the section empty.
    library->RemoveFragment();
    library->RemoveFragment();
    library->RemoveFragment();  // nothing left: nothing happens
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(Child<ScintillaRichText>(library, "txtCode")->isEnabled());
    library->SaveAndClose();
    EXPECT_TRUE(Settings().GetAll(kApp, "CodeLib").empty());
}

// The clipboard history and its viewer

TEST(EditingAids, ViewerShowsATextCopiedElsewhereAsEntryOneAndLeavesItThere) {
    StartedEditor editor;
    EditingAids& aids = editor.main->aids();
    // Fills the history beforehand, so the text from the clipboard has to push this entry down to
    // the second row.
    aids.clipboardHistory.Add("older");
    QApplication::clipboard()->setText("copied in another program");
    ASSERT_TRUE(editor.main->commands().Run("ClipboardViewer"));
    auto* viewer = Child<frmClipView>(editor.main, "frmClipView");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isModal());
    auto* list = Child<QListWidget>(viewer, "lstClipView");
    // The list has a row for each of the ten places in the history, whether filled or not; only
    // two hold a text here.
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(0)->text(), "copied in another program");
    EXPECT_EQ(list->item(1)->text(), "older");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Child<ScintillaRichText>(viewer, "rtbClipView")->Text(), "copied in another program");
    EXPECT_EQ(QApplication::clipboard()->text(), "copied in another program");
    EXPECT_EQ(aids.clipboardHistory.Entry(0), "copied in another program");

    // Edit the older entry and put it on the clipboard.
    list->setCurrentRow(1);
    // Changing the current row in code does not send itemClicked, so the signal is sent by hand to
    // make the viewer load the entry.
    viewer->findChild<QListWidget*>("lstClipView")->itemClicked(list->item(1));
    auto* field = Child<ScintillaRichText>(viewer, "rtbClipView");
    EXPECT_EQ(field->Text(), "older");
    field->SetText("older, edited\r\nsecond line");
    auto* update = viewer->findChild<QAction*>("mnuUpdate");
    EXPECT_TRUE(update->isEnabled());
    viewer->Update();
    EXPECT_FALSE(update->isEnabled());
    EXPECT_EQ(QApplication::clipboard()->text(), "older, edited\r\nsecond line");
    // The whole text, line break included, is kept in the item's data and not just in its caption.
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toString(), "older, edited\r\nsecond line");
    // Update() changes the clipboard and the row, but the record behind the row keeps the old
    // text.
    EXPECT_EQ(aids.clipboardHistory.Entry(1), "older");  // the history takes it when next added

    // Close shows 20 characters; Update And Close the whole text.
    field->SetText("1234567890123456789012345");
    viewer->CloseViewer();
    EXPECT_FALSE(viewer->isVisible());
    // The field holds 25 characters; the panel gets the first 20 followed by " -->".
    EXPECT_EQ(PanelValue(editor.main), "12345678901234567890 -->");
    ASSERT_TRUE(editor.main->commands().Run("ClipboardViewer"));
    field->SetText("1234567890123456789012345");
    viewer->UpdateAndClose();
    EXPECT_EQ(PanelValue(editor.main), "1234567890123456789012345");
    EXPECT_EQ(QApplication::clipboard()->text(), "1234567890123456789012345");
}

// The viewer takes the clipboard's text into the history when it opens. With a picture there is no
// text to take, and both opening and closing must leave the picture in place instead of replacing
// it with an old entry.
TEST(EditingAids, APictureOnTheClipboardSurvivesTheViewer) {
    StartedEditor editor;
    editor.main->aids().clipboardHistory.Add("a text");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    ASSERT_TRUE(editor.main->commands().Run("ClipboardViewer"));
    auto* viewer = Child<frmClipView>(editor.main, "frmClipView");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_EQ(QApplication::clipboard()->image(), picture);
    EXPECT_EQ(Child<QListWidget>(viewer, "lstClipView")->item(0)->text(), "a text");
    viewer->CloseViewer();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    // Entry 0 is still "a text", so an extra entry would show up here, even an empty one pushed in
    // front of it.
    EXPECT_EQ(editor.main->aids().clipboardHistory.Entry(1), "");  // the picture added nothing
}

// Covers the two ways into the history: a copy or cut made in the editor, and the activation of
// the main window, which picks up what was put on the clipboard elsewhere.
TEST(EditingAids, CopiesInTheEditorAndActivationFillTheHistory) {
    Document doc;
    doc.text->SetText("alpha beta");
    doc.text->Select(0, 5);
    doc.window->Editing().Copy();
    EXPECT_EQ(doc.aids.clipboardHistory.Entry(0), "alpha");
    doc.text->Select(6, 4);
    doc.window->Editing().Cut();
    EXPECT_EQ(doc.aids.clipboardHistory.Entry(0), "beta");
    // The newest text is entry 0, so the earlier copy has moved down by one.
    EXPECT_EQ(doc.aids.clipboardHistory.Entry(1), "alpha");
    doc.text->Select(0, 5);
    // A text already in the history is neither added twice nor moved to the front, so "beta" stays
    // first.
    doc.window->Editing().Copy();  // copied again: keeps its place
    EXPECT_EQ(doc.aids.clipboardHistory.Entry(0), "beta");

    // A long, multi-line text: the panel shows its start on one line, its value is whole.
    QString big = QString("line\r\n").repeated(20000);
    // Set directly on the clipboard rather than by the editor's Copy, so the history can learn of
    // it only from the activation below. The text is 20000 lines of 6 characters, 120000 in all.
    QApplication::clipboard()->setText(big);
    // Another window takes the activation first; activating a main window that is already active
    // would change nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    Pump(20);
    doc.editor.main->activateWindow();
    Pump(20);
    ASSERT_TRUE(doc.editor.main->isActiveWindow());
    EXPECT_EQ(QString::fromStdString(doc.aids.clipboardHistory.Entry(0)), big);
    EXPECT_EQ(PanelValue(doc.editor.main), big);
    auto* panel = Child<QWidget>(doc.editor.main, "StatusPanel5");
    // A panel laid out over several lines would ask for more height than its neighbour and stretch
    // the status bar.
    EXPECT_EQ(panel->sizeHint().height(), Child<QWidget>(doc.editor.main, "StatusPanel6")->sizeHint().height());
}
