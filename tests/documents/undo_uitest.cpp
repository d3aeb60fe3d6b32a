// Undo and Redo of the commands that rewrite a document's text, on real
// document windows opened from files: one Undo takes a whole command back,
// text and selection, and saving then writes the file as it was.
#include "common/CommandRegistry.h"
#include "common/UserSettings.h"
#include "editor/builders/frmForms.h"
#include "editor/builders/frmFrames.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The selection as the user sees it: its start and length, and the end the
// caret is at.
struct Shown {
    long start;
    long length;
    // Start and length are the same whichever way a selection was made. Without the caret, an Undo
    // that gave the range back but turned its direction round would pass.
    long caret;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through the type's namespace and prints both sides of a failed comparison
// with it, instead of raw bytes.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{start " << s.start << ", length " << s.length << ", caret " << s.caret << "}";
}

Shown ShownSelection(const ScintillaRichText& text) {
    return {text.SelStart(), text.SelLength(), text.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)};
}

// One row of the table: the page to open, the selection to make in it, and the command to run once
// that selection stands.
struct Command {
    const char* name;
    std::string page;
    long selStart;
    long selLength;  // negative: selected backward, the caret at the start
    std::function<void(StartedEditor&)> run;
};

// The lambda keeps the pointer, not a copy of the text, and runs later, so the key must outlive
// it. The string literals in the table do.
std::function<void(StartedEditor&)> Key(const char* key) {
    return [key](StartedEditor& editor) { EXPECT_TRUE(editor.main->commands().Run(key)) << key; };
}

// The command goes in through a DdePeer and not through the command registry, so the editor
// argument is unused. Each run makes its own peer, which is gone when the run ends.
std::function<void(StartedEditor&)> Dde(const char* command) {
    return [command](StartedEditor&) {
        DdePeer tiler("TextInsert");
        EXPECT_TRUE(tiler.Execute(command)) << command;
    };
}

}  // namespace

TEST(UndoSteps, EachCommandThatRewritesTheTextIsOneUndoAndOneRedo) {
    TagLists lists;
    lists.StandardTags = {"<B>", "<I>"};
    TagDictionary scratch;
    // Stored before the editor is constructed, so these lists are already in the settings when it
    // starts.
    SaveTagDictionary(Settings(), lists, scratch);
    // Declared before the editor and therefore destroyed after it, so the files outlast the
    // windows opened from them.
    QTemporaryDir dir;
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    DocumentManager& documents = editor.documents();

    const Command commands[] = {
        {"to entities", "<P>Caf\xC3\xA9 \xC3\x96l & more</P>\r\nend", 3, 4, Key("ToEntity")},
        {"from entities", "<P>Caf&eacute; &amp;lt; &#214;</P>\r\n", 5, 2, Key("FromEntity")},
        {"replace slashes", "<A HREF=\"a\\b\\c.html\">\\</A>\r\n", 4, -6, Key("ReplaceSlashes")},
        {"remove tabs", "\t\t<P>a\tb</P>\r\n\tend", 2, 3, Key("RemoveTabs")},
        {"remove tags", "<B>bold</B> <!-- note --> <BLINK>x</BLINK>", 13, 4, Key("RemoveTags")},
        {"ordered list", "before\r\none\r\ntwo\r\nafter", 8, 8, Key("OrderedList")},
        {"unordered list", "before\r\none\r\ntwo\r\nafter", 8, -8, Key("UnorderedList")},
        {"quick table", "x\r\na\tb\r\nc\r\ny", 3, 8, Key("QuickTable")},
        {"indent", "a\r\nb\r\nc", 4, 2, Key("Indent")},
        {"table cell", "a\r\nb", 3, 1, Key("TD")},
        {"font size in a tag", "<FONT SIZE=1>x</FONT>", 6, 0, Key("FontPlus")},
        {"font dialog", "<P>big words</P>", 7, -4,
         [](StartedEditor& e) {
             EXPECT_TRUE(RunWithDialog(e, "Font", [](QWidget* dialog) {
                 Child<QPushButton>(dialog, "cmdOK")->click();
             }));
         }},
        {"colour picker", "<html>\r\n<body bgcolor=\"#FFFFFF\">\r\ntext\r\n</body></html>", 37, 3,
         [](StartedEditor& e) {
             EXPECT_TRUE(RunWithDialog(e, "ColourPicker", [](QWidget* dialog) {
                 Child<QPushButton>(dialog, "cmdOK")->click();
             }));
         }},
        {"forms editor", "<P>one</P>\r\n<P>two</P>", 12, 0,
         [](StartedEditor& e) {
             // A failed ASSERT in here leaves only this lambda, not the test. The loop then stops
             // at its own check that the text has changed.
             ASSERT_TRUE(e.main->commands().Run("FormsEditor"));
             Child<QPushButton>(Child<frmForms>(e.main, "frmForms"), "cmdInsert")->click();
         }},
        {"frames editor", "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>", 10, 0,
         [](StartedEditor& e) {
             ASSERT_TRUE(e.main->commands().Run("FramesEditor"));
             Child<QPushButton>(Child<frmFrames>(e.main, "frmFrames"), "cmdOK")->click();
         }},
        {"background of a body tag", "<html><body text=\"#000000\">x</body></html>", 29, 1,
         Dde(R"([Background("tile.gif")])")},
        {"text from the tiler", "one two three", 4, 3, Dde(R"([Text("<img src="2.gif">")])")},
        // Last: a whole-document check also turns tag checking on.
        {"check tags", "<b>bold</b>\r\n<i>x</i>", 5, 0, Key("CheckTags")},
    };

    int n = 0;
    // All rows run in one editor and no window is closed in between, so a setting that one command
    // changes is still in force for the rows after it. That makes their order matter.
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray::fromStdString(c.page);
        // Each row gets its own file, page0.html for the first and page1.html for the second, so
        // no row saves over the page of another.
        const QString path = WriteTestFile(dir, QString("page%1.html").arg(n++), bytes);
        frmEntry* window = documents.OpenDocument(path, "page.html");
        ASSERT_NE(window, nullptr);
        ScintillaRichText* text = window->rtbEntry();
        // SCI_SETSEL takes the anchor first and the caret second: start 4 with length -6 gives
        // anchor 10 and caret 4. Its positions count bytes, so a row with a negative length needs
        // a page in plain ASCII.
        if (c.selLength >= 0)
            text->Select(c.selStart, c.selLength);
        else
            text->SendScintilla(QsciScintillaBase::SCI_SETSEL, c.selStart - c.selLength, c.selStart);
        // Read back from the control instead of taken from the row, so that the comparisons after
        // Undo use the same units and include the caret.
        const Shown before = ShownSelection(*text);

        c.run(editor);
        const std::string changed = text->Text();
        // A command that changed nothing would leave no step of its own to undo, and the checks
        // below would prove nothing about it.
        ASSERT_NE(changed, c.page);
        const Shown after = ShownSelection(*text);
        // The changed text is saved, so the file holds something else than
        // what the Undo below gives back.
        EXPECT_TRUE(editor.main->commands().Run("Save"));
        EXPECT_EQ(ReadTestFile(path).toStdString(), changed);

        // A single key press has to be enough, even for a command that makes several edits, such
        // as one that rewrites every line of a list.
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text->Text(), c.page);
        EXPECT_EQ(ShownSelection(*text), before);
        // The text equals the page as first opened, but the file now holds the changed text, so
        // the document must count as unsaved.
        EXPECT_FALSE(documents.Record(window->slot()).Saved);
        EXPECT_TRUE(editor.main->commands().Run("Save"));
        EXPECT_EQ(ReadTestFile(path), bytes);

        // The Save in between must not have cut off the redo history.
        QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(text->Text(), changed);
        EXPECT_EQ(ShownSelection(*text), after);

        // The Edit menu's Undo does the same as the key.
        EXPECT_TRUE(editor.main->commands().Run("Undo"));
        EXPECT_EQ(text->Text(), c.page);
        EXPECT_EQ(ShownSelection(*text), before);
    }
}
