// Files changed by other programs while they are open, one window per file,
// and text that another program sends while a dialog is open.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/SystemTopic.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Another program's atomic save: a new file renamed over the old name.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    const QString fresh = path + ".new";
    QFile file(fresh);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

// Another program writing into the file in place.
void WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Lines(int count, const char* word) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += QByteArray(word) + " " + QByteArray::number(i) + "\r\n";
    return text;
}

std::string Text(frmEntry* window) { return window->rtbEntry()->Text(); }

void Type(frmEntry* window, const char* text) {
    window->rtbEntry()->SetSelStart(0);
    window->rtbEntry()->SetSelText(text);
}

long CaretLine(ScintillaRichText* field) { return field->GetLineFromChar(field->SelStart()); }
long FirstVisibleLine(ScintillaRichText* field) {
    return field->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
}

}  // namespace

// A document without changes follows its file as soon as the watcher sees the
// write; the caret keeps its line and column, the view its scroll position.
TEST(OutsideChanges, UnchangedDocumentIsReloadedKeepingCaretLineAndScroll) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "page.html", Lines(200, "old"));
    frmEntry* window = documents.OpenDocument(path, "page.html");
    ASSERT_NE(window, nullptr);
    ScintillaRichText* field = window->rtbEntry();
    field->SetSelStart(field->LineStart(120) + 3);
    field->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 110);
    ASSERT_EQ(FirstVisibleLine(field), 110);

    WriteInPlace(path, "inserted\r\n" + Lines(200, "new"));
    ASSERT_TRUE(WaitUntil([&] { return Text(window) == ("inserted\r\n" + Lines(200, "new")).toStdString(); }));
    EXPECT_TRUE(documents.Record(window->slot()).Saved);
    EXPECT_EQ(CaretLine(field), 120);
    EXPECT_EQ(field->SelStart() - field->LineStart(120), 3);
    EXPECT_EQ(FirstVisibleLine(field), 110);
    EXPECT_FALSE(field->SendScintilla(QsciScintillaBase::SCI_CANUNDO)) << "the reload is no edit";
    EXPECT_TRUE(editor.main->statusBar()->currentMessage().contains("page.html"));
    EXPECT_TRUE(editor.main->statusBar()->currentMessage().contains("reloaded"));
    // The word has room: the clipboard panel gives way while it shows.
    QWidget* clipboardPanel = Child<QWidget>(editor.main, "StatusPanel5");
    EXPECT_TRUE(clipboardPanel->isHidden());
    editor.main->statusBar()->clearMessage();
    EXPECT_FALSE(clipboardPanel->isHidden());
    EXPECT_TRUE(prompter.choices.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A shorter file: the caret goes to the last line there is.
    WriteInPlace(path, "one\r\ntwo");
    ASSERT_TRUE(WaitUntil([&] { return Text(window) == "one\r\ntwo"; }));
    EXPECT_EQ(CaretLine(field), 1);
    EXPECT_EQ(field->SelStart(), 8) << "the column, cut at the end of the shorter line";
}

// Atomic saves put a new file under the name each time; the watch follows
// the name, so the second and later saves are seen too, also when the old
// file lives on under another name (a backup kept as a hard link), which
// leaves a watch on it in place.
TEST(OutsideChanges, FileReplacedByRenameIsStillWatched) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "page.html", "first");
    frmEntry* window = documents.OpenDocument(path, "page.html");
    ASSERT_NE(window, nullptr);
    const struct {
        const char* text;
        bool oldFileKept;
    } saves[] = {{"second", false}, {"third", true}, {"fourth", true}, {"fifth", false}};
    for (const auto& [text, oldFileKept] : saves) {
        SCOPED_TRACE(text);
        const QString kept = path + "." + text + ".old";
        if (oldFileKept) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()), 0);
        }
        ReplaceByRename(path, text);
        ASSERT_TRUE(WaitUntil([&] { return Text(window) == text; }));
        EXPECT_TRUE(documents.Record(window->slot()).Saved);
    }
    EXPECT_TRUE(documents.WatchedPaths().contains(path));
    EXPECT_TRUE(prompter.choices.isEmpty());

    // Our own save is no outside change; closing stops the watch.
    Type(window, "mine ");
    ASSERT_TRUE(documents.SaveDocument(window->slot()));
    documents.CheckOutsideChanges();
    EXPECT_EQ(Text(window), "mine fifth");
    EXPECT_TRUE(prompter.choices.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
    window->close();
    EXPECT_FALSE(documents.WatchedPaths().contains(path));
}

// A document with unsaved changes asks; Reload takes the file, Keep Mine
// keeps the text, and saving over the other program's file then asks first.
TEST(OutsideChanges, ChangedDocumentAsksReloadOrKeepMineAndSaveAsksBeforeOverwriting) {
    struct Case {
        const char* what;
        int choice;                               // 0 Reload, 1 Keep Mine
        QMessageBox::StandardButton overwrite;    // the answer when Save asks
        bool savedAfterChoice;
        const char* textAfterChoice;
        const char* diskAfterSave;
    } cases[] = {
        {"Reload", 0, QMessageBox::NoButton, true, "theirs", "theirs"},
        {"Keep Mine, then Save and No", 1, QMessageBox::No, false, "mine base", "theirs"},
        {"Keep Mine, then Save and Yes", 1, QMessageBox::Yes, false, "mine base", "mine base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        StartedEditor editor;
        ScriptedPrompter prompter;
        DocumentManager& documents = editor.documents();
        const QString path = WriteTestFile(dir, "page.html", "base");
        frmEntry* window = documents.OpenDocument(path, "page.html");
        ASSERT_NE(window, nullptr);
        Type(window, "mine ");
        ASSERT_FALSE(documents.Record(window->slot()).Saved);

        ReplaceByRename(path, "theirs");
        prompter.choiceAnswers = {c.choice};
        documents.CheckOutsideChanges();  // as when the user comes back to the editor
        ASSERT_EQ(prompter.choices.size(), 1);
        EXPECT_EQ(prompter.choices[0].text.split('\n')[0], path + " has been changed by another program.");
        EXPECT_EQ(prompter.choices[0].buttons, (QStringList{"&Reload", "&Keep Mine"}));
        EXPECT_EQ(prompter.choices[0].defaultButton, 1) << "Keep Mine is the default";
        EXPECT_EQ(Text(window), c.textAfterChoice);
        EXPECT_EQ(documents.Record(window->slot()).Saved, c.savedAfterChoice);

        // Coming back again asks nothing more about the same change.
        documents.CheckOutsideChanges();
        EXPECT_EQ(prompter.choices.size(), 1);

        if (c.overwrite != QMessageBox::NoButton)
            prompter.messageAnswers = {c.overwrite};
        const bool saved = documents.SaveDocument(window->slot());
        EXPECT_EQ(ReadTestFile(path), c.diskAfterSave);
        EXPECT_EQ(saved, c.overwrite != QMessageBox::No);
        EXPECT_EQ(documents.Record(window->slot()).Saved, saved);
        if (c.overwrite == QMessageBox::NoButton) {
            EXPECT_TRUE(prompter.messages.isEmpty()) << "after a reload the file is the document's own";
        } else {
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].startsWith(path + " has been changed by another program since"));
        }
        if (saved) {  // what it wrote is the document's own file now
            EXPECT_TRUE(documents.SaveDocument(window->slot()));
            EXPECT_EQ(prompter.messages.size(), c.overwrite == QMessageBox::NoButton ? 0 : 1);
        }
    }
}

// While the other program keeps writing, the user is asked once: not again
// while the question is open, not again for writes made before the answer,
// and once more only for a change after it.
TEST(OutsideChanges, NoSecondQuestionWhileTheFileKeepsChanging) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "log.txt", "0");
    frmEntry* window = documents.OpenDocument(path, "log.txt");
    ASSERT_NE(window, nullptr);
    Type(window, "edit ");

    int writes = 0;
    prompter.duringQuestion = [&] {
        for (int i = 0; i < 3; ++i) {
            ReplaceByRename(path, QByteArray::number(++writes) + " more");
            documents.CheckOutsideChanges();  // the editor activated while the question is open
        }
    };
    ReplaceByRename(path, "changed");
    prompter.choiceAnswers = {1};
    documents.CheckOutsideChanges();
    prompter.duringQuestion = nullptr;
    EXPECT_EQ(prompter.choices.size(), 1);
    EXPECT_EQ(writes, 3);
    QApplication::processEvents();  // the checks that came during the question run now
    documents.CheckOutsideChanges();
    EXPECT_EQ(prompter.choices.size(), 1);
    EXPECT_EQ(Text(window), "edit 0");

    ReplaceByRename(path, "after the answer");
    prompter.choiceAnswers = {1};
    documents.CheckOutsideChanges();
    EXPECT_EQ(prompter.choices.size(), 2);
    EXPECT_EQ(Text(window), "edit 0");
}

// A file deleted or moved away: the document is marked changed, the user is
// told once, and Save writes the file anew.
TEST(OutsideChanges, DeletedFileMarksTheDocumentChangedOnceAndSaveWritesItAnew) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "page.html", "kept text");
    const QString moved = dir.filePath("elsewhere.html");
    frmEntry* window = documents.OpenDocument(path, "page.html");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QFile::rename(path, moved));

    documents.CheckOutsideChanges();
    EXPECT_FALSE(documents.Record(window->slot()).Saved);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(path + " has been deleted or moved by another program."));
    documents.CheckOutsideChanges();
    EXPECT_EQ(prompter.messages.size(), 1) << "told once";
    EXPECT_EQ(Text(window), "kept text");
    EXPECT_FALSE(documents.ReloadFromDisk(window->slot())) << "nothing to read";
    EXPECT_EQ(Text(window), "kept text");

    EXPECT_TRUE(documents.SaveDocument(window->slot()));
    EXPECT_EQ(ReadTestFile(path), "kept text");
    EXPECT_EQ(ReadTestFile(moved), "kept text");
    EXPECT_TRUE(documents.Record(window->slot()).Saved);
    EXPECT_EQ(prompter.messages.size(), 1) << "writing it anew asks nothing";
    EXPECT_TRUE(prompter.choices.isEmpty());

    // Written anew, the file is watched again.
    ReplaceByRename(path, "back");
    ASSERT_TRUE(WaitUntil([&] { return Text(window) == "back"; }));
}

// The autosave writes every document, changed or not; it never writes over
// a file another program changed, and asks nothing: the question comes when
// the user is back.
TEST(OutsideChanges, AutosaveSkipsADocumentWhoseFileChanged) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString changed = WriteTestFile(dir, "changed.html", "base");
    const QString gone = WriteTestFile(dir, "gone.html", "gone base");
    const QString plain = WriteTestFile(dir, "plain.html", "plain");
    frmEntry* changedWindow = documents.OpenDocument(changed, "changed.html");
    frmEntry* goneWindow = documents.OpenDocument(gone, "gone.html");
    frmEntry* plainWindow = documents.OpenDocument(plain, "plain.html");
    Type(changedWindow, "mine ");
    Type(goneWindow, "mine ");
    Type(plainWindow, "mine ");
    ReplaceByRename(changed, "theirs");
    ASSERT_TRUE(QFile::remove(gone));

    documents.SaveAllDocuments(true);
    EXPECT_EQ(ReadTestFile(changed), "theirs");
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(ReadTestFile(plain), "mine plain");
    EXPECT_FALSE(documents.Record(changedWindow->slot()).Saved);
    EXPECT_FALSE(documents.Record(goneWindow->slot()).Saved);
    EXPECT_TRUE(documents.Record(plainWindow->slot()).Saved);
    EXPECT_TRUE(prompter.choices.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());

    documents.CheckOutsideChanges();
    EXPECT_EQ(prompter.choices.size(), 1);
    EXPECT_EQ(prompter.messages.size(), 1);

    // Save All (not the autosave) asks before writing over the changed file.
    prompter.messageAnswers = {QMessageBox::No};
    documents.SaveAllDocuments();
    EXPECT_EQ(ReadTestFile(changed), "theirs");
    EXPECT_EQ(ReadTestFile(gone), "mine gone base");
    EXPECT_EQ(prompter.messages.size(), 2);
}

// Save As takes the new file: its changes are followed, the old name's not.
TEST(OutsideChanges, SaveAsMovesTheWatchToTheNewFile) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString first = WriteTestFile(dir, "first.html", "text");
    const QString second = dir.filePath("second.html");
    frmEntry* window = documents.OpenDocument(first, "first.html");
    prompter.saveAnswers = {second};
    ASSERT_TRUE(documents.SaveDocumentAs(window->slot()));
    EXPECT_FALSE(documents.WatchedPaths().contains(first));
    EXPECT_TRUE(documents.WatchedPaths().contains(second));

    WriteInPlace(first, "old name");
    ReplaceByRename(second, "new name");
    ASSERT_TRUE(WaitUntil([&] { return Text(window) == "new name"; }));
}

// Opening a file that is already open, under any spelling of its path and
// from any caller, brings its window to the front instead of a second one.
TEST(OneWindowPerFile, OpeningAnOpenFileActivatesItsWindow) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "page.html", "page");
    const QString other = WriteTestFile(dir, "other.html", "other");
    QDir(dir.path()).mkdir("sub");
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.html")));
    frmEntry* window = documents.OpenDocument(path, "page.html");
    ASSERT_NE(window, nullptr);
    Type(window, "unsaved ");

    const QString spellings[] = {path, dir.path() + "/./page.html", dir.path() + "//page.html",
                                 dir.path() + "/sub/../page.html", dir.filePath("link.html")};
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        ASSERT_EQ(documents.OpenDocument(other, "other.html")->windowTitle(), other);
        EXPECT_EQ(documents.OpenDocument(spelling, "page.html"), window);
        EXPECT_EQ(documents.ActiveDocument(), window);
        EXPECT_EQ(documents.Count(), 2);
    }
    EXPECT_EQ(Text(window), "unsaved page") << "the open text stays as it is";

    // A minimised window comes back; the dialog, even with the file chosen
    // twice, and another program's Open command open no second window.
    window->showMinimized();
    prompter.openAnswers = {{path, other, path}};
    editor.main->commands().Run("Open");
    EXPECT_EQ(documents.Count(), 2);
    EXPECT_FALSE(window->isMinimized());
    documents.OpenDocument(other, "other.html");
    ASSERT_NE(documents.ActiveDocument(), window);
    EXPECT_TRUE(ExecuteSystemCommand(documents, "[Open(\"" + path + "\")]"));
    ASSERT_TRUE(WaitUntil([&] { return documents.ActiveDocument() == window; }));
    EXPECT_EQ(documents.Count(), 2);

    // A template always gives a new document, and never counts as the file.
    const QString letter = WriteTestFile(dir, "letter.tpl", "template");
    frmEntry* one = documents.OpenDocument(letter, "letter.tpl");
    frmEntry* two = documents.OpenDocument(letter, "letter.tpl");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(documents.Count(), 4);
}

// Text another program sends while the Open dialog is up lands in the page
// and marks it changed, so Close asks before discarding it.
TEST(TextDuringDialog, TextSentWhileTheOpenDialogRunsMarksThePageChanged) {
    QTemporaryDir dir;
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    ScriptedPrompter prompter;
    DocumentManager& documents = editor.documents();
    const QString path = WriteTestFile(dir, "page.html", "<P>page</P>");
    const QString chosen = WriteTestFile(dir, "chosen.html", "chosen");
    frmEntry* page = documents.OpenDocument(path, "page.html");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(documents.Record(page->slot()).Saved);

    DdePeer tiler("TextInsert");
    ASSERT_TRUE(tiler.connected());
    prompter.duringQuestion = [&] { EXPECT_TRUE(tiler.Execute(R"([Text("<img src="tile.gif">")])")); };
    struct Case {
        const char* what;
        QStringList answer;
    } cases[] = {{"the dialog cancelled", {}}, {"a file chosen", {chosen}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        documents.SetSaved(page->slot(), true);
        documents.frame().Activate(page);
        prompter.openAnswers = {c.answer};
        editor.main->commands().Run("Open");
        EXPECT_EQ(Text(page).find("<img src=\"tile.gif\">"), 0u);
        EXPECT_FALSE(documents.Record(page->slot()).Saved);
    }
    prompter.duringQuestion = nullptr;
    frmEntry* opened = documents.ActiveDocument();
    ASSERT_NE(opened, page);
    EXPECT_TRUE(documents.Record(opened->slot()).Saved) << "the file opened is as on disk";

    EXPECT_EQ(Text(opened), "chosen");

    prompter.closeAnswers = {kNo};
    page->close();
    ASSERT_EQ(prompter.closeQueries.size(), 1) << "the text sent is not discarded without a word";
    EXPECT_TRUE(prompter.closeQueries[0].first.contains(path));
}
