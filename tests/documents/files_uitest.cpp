/*
 * Opens and saves real files through a running editor and compares the window text, the tabs, the
 * Saved flag and the bytes on disk. Some tests call DocumentManager directly, others run a command
 * of the main window, and both routes end in the same documents, found by slot. ScriptedPrompter
 * stands in for the message boxes and file dialogs: it takes its answers from lists and keeps what
 * was asked, so a test queues the answers before the action and counts the questions after it.
 */
#include "common/Folders.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/SystemTopic.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// With the start set to the text's length nothing is selected, so SetSelText appends instead of
// replacing, and the document counts as changed.
void Edit(frmEntry* window, const char* text) {
    window->rtbEntry()->SetSelStart(window->rtbEntry()->Length());
    window->rtbEntry()->SetSelText(text);
}

QTabBar* Tabs(frmMain* main) { return Child<QTabBar>(main, "tbsMain"); }

}  // namespace

TEST(Opening, GivenPathTemplateAndMissingFile) {
    // Declared before the editor, so it is destroyed after it: the folder still exists while the
    // editor shuts down.
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    QString page = WriteTestFile(dir, "page.html", "<P>page</P>");
    QString tpl = WriteTestFile(dir, "letter.tpl", "template text");
    QString upper = WriteTestFile(dir, "other.TPL", "plain");
    QString missing = dir.filePath("gone.html");

    frmEntry* a = documents.OpenDocument(page, "page.html");
    EXPECT_EQ(a->windowTitle(), page);
    EXPECT_EQ(a->rtbEntry()->Text(), "<P>page</P>");
    EXPECT_TRUE(documents.Record(a->slot()).Saved);

    frmEntry* b = documents.OpenDocument(tpl, "letter.tpl");
    // The number comes from the slot, not from a count of untitled documents: this is the second
    // document, so it is Untitled2 without an Untitled1.
    EXPECT_EQ(b->windowTitle(), "Untitled2");
    EXPECT_EQ(b->rtbEntry()->Text(), "template text");

    frmEntry* c = documents.OpenDocument(upper, "other.TPL");
    EXPECT_EQ(c->windowTitle(), upper);

    frmEntry* d = documents.OpenDocument(missing, "gone.html");
    // A missing file is no failure: it opens as an empty window under that name. The check is an
    // ASSERT because d is used next.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rtbEntry()->Text(), "");
    QStringList tabs;
    for (int i = 0; i < Tabs(editor.main)->count(); ++i)
        tabs << Tabs(editor.main)->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"page.html", "Untitled2", "other.TPL", "gone.html"}));
    EXPECT_EQ(Tabs(editor.main)->tabToolTip(1), tpl);
}

// A file longer than one reading comes into the control whole, a character
// cut by a reading's end included, and loading it is no step to undo.
TEST(Opening, FileLongerThanAReadingOpensWholeAndCannotBeUndone) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    const size_t reading = TextFileReader::kPieceBytes;
    // With reading - 1 letters in front, the euro's first byte ends the first piece and its other
    // two begin the second, so a decoder that treats the pieces one by one would damage it.
    QByteArray utf8(static_cast<int>(reading - 1), 'a');
    utf8 += "\xE2\x82\xAC tail\r\n";  // the euro sign straddles the first reading's end
    // The first piece is plain ASCII here, which fits both encodings; the bytes that are not UTF-8
    // come after it, so the choice of encoding cannot rest on the first piece.
    QByteArray cp1252(static_cast<int>(reading + 10), 'b');
    cp1252 += "\x80\xE9\r\n";
    // The control holds UTF-8: 0x80 is the euro in Windows-1252 and becomes three bytes, 0xE9
    // becomes two.
    const std::string cp1252Text = std::string(reading + 10, 'b') + "\xE2\x82\xAC\xC3\xA9\r\n";
    const std::pair<QByteArray, std::string> files[] = {{utf8, utf8.toStdString()}, {cp1252, cp1252Text}};
    int n = 0;
    for (const auto& [bytes, text] : files) {
        SCOPED_TRACE(n);
        QString path = WriteTestFile(dir, QString("long%1.html").arg(n++), bytes);
        frmEntry* window = documents.OpenDocument(path, "long");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->rtbEntry()->Text(), text);
        // If the load could be undone, one Undo would take the file's text out of the window.
        EXPECT_FALSE(window->rtbEntry()->SendScintilla(QsciScintillaBase::SCI_CANUNDO));
        EXPECT_TRUE(documents.SaveDocument(window->slot()));
        EXPECT_EQ(ReadTestFile(path), bytes);
    }
}

// Bytes above 0x7F read as Windows-1252 take two or three bytes each: such a
// file opens without colours, and saves back to its own bytes. The window's
// next document, a page, has colours again.
TEST(Opening, FileOfHighBytesOpensWithoutColours) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    QByteArray high;
    // Runs through 0x80 to 0xFF again and again: 2000 bytes are 15 full rounds of 128 and 80 more.
    for (int i = 0; i < 2000; ++i)
        high += static_cast<char>(0x80 + i % 128);
    high += "\r\n";
    QString path = WriteTestFile(dir, "high.txt", high);
    frmEntry* window = documents.OpenDocument(path, "high.txt");
    ASSERT_NE(window, nullptr);
    const int slot = window->slot();
    EXPECT_FALSE(window->rtbEntry()->KeepsColours());
    // Length counts UTF-8 bytes, so it is compared with the converted text and not with the 2002
    // bytes of the file.
    EXPECT_EQ(window->rtbEntry()->Length(), static_cast<long>(Windows1252ToUtf8(high.toStdString()).size()));
    EXPECT_TRUE(documents.SaveDocument(slot));
    EXPECT_EQ(ReadTestFile(path), high);
    // Closing frees the slot, so the next document gets the same window; a switched-off colour
    // state left in it would show below.
    window->close();

    QString page = WriteTestFile(dir, "page.html", "<B>caf\xE9</B>");
    frmEntry* next = documents.OpenDocument(page, "page.html");
    ASSERT_EQ(next, window);  // the same window, kept for the slot
    EXPECT_TRUE(next->rtbEntry()->KeepsColours());
    next->rtbEntry()->SetColour(0, 3, 255);
    EXPECT_EQ(next->rtbEntry()->ColourAt(1), 255);
}

TEST(Opening, WithAllSlotsInUseNothingOpensAndNothingIsSaid) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    QString page = WriteTestFile(dir, "page.html", "x");
    QString other = WriteTestFile(dir, "other.html", "y");
    // Fills 199 of the 200 slots, so the page takes the last one and the next file finds none.
    for (int i = 0; i < kMaxDocuments - 1; ++i)
        documents.NewDocument("Text");
    frmEntry* last = documents.OpenDocument(page, "page.html");  // the 200th
    EXPECT_NE(last, nullptr);
    EXPECT_EQ(documents.OpenDocument(other, "other.html"), nullptr);
    EXPECT_EQ(documents.Count(), kMaxDocuments);
    EXPECT_TRUE(prompter.messages.isEmpty());
    // A file already open is still brought to the front.
    EXPECT_EQ(documents.OpenDocument(page, "page.html"), last);
    // No slot was needed: the search for an open file must come before the test for a free one, or
    // the call above would give nullptr.
    EXPECT_EQ(documents.Count(), kMaxDocuments);
}

TEST(Opening, AFolderIsReportedAndOpensNothing) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    // Unlike a missing file, which opens as an empty window, a folder gives a message and no
    // window.
    EXPECT_EQ(documents.OpenDocument(dir.path(), "folder"), nullptr);
    EXPECT_EQ(documents.Count(), 0);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(dir.path()));
}

TEST(Opening, SeveralFilesFromTheDialogOpenInItsOrder) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    // The names are not in alphabetical order, so a sorted result would fail the tab checks below.
    QString one = WriteTestFile(dir, "c.html", "3"), two = WriteTestFile(dir, "a.html", "1"), three = WriteTestFile(dir, "b&c.txt", "2");
    prompter.openAnswers = {{one, two, three}};
    editor.main->commands().Run("Open");
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    const FileDialogRequest& request = prompter.fileDialogs[0];
    EXPECT_EQ(request.title, "Select File(s) to Open...");
    EXPECT_TRUE(request.multiple);
    EXPECT_EQ(request.filters.size(), 9);
    EXPECT_EQ(request.defaultSuffix, "html");
    EXPECT_EQ(request.folder, QDir::homePath() + "/");
    ASSERT_EQ(Tabs(editor.main)->count(), 3);
    EXPECT_EQ(Tabs(editor.main)->tabText(0), "c.html");
    EXPECT_EQ(Tabs(editor.main)->tabText(2), "b&&c.txt") << "a literal \"&\", not a mnemonic";
    EXPECT_EQ(documents.Window(documents.Table().OpenDocuments()[1])->windowTitle(), two);

    editor.main->options().BackupPath = dir.path().toStdString() + "/backups/";
    editor.main->commands().Run("OpenBackup");
    EXPECT_EQ(prompter.fileDialogs.back().folder, dir.path() + "/backups/");
}

TEST(Opening, OpenCommandFromAnotherProgramWithAnEmptyPathShowsTheDialog) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    EXPECT_TRUE(ExecuteSystemCommand(documents, "[Open(\"\")]"));
    // The command is answered first; the dialog comes from the event loop.
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());
    Pump(20);
    EXPECT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_FALSE(ExecuteSystemCommand(documents, "[Close(\"x\")]"));
    Pump(20);
    // A refused command leaves nothing in the queue, so the count stays at one.
    EXPECT_EQ(prompter.fileDialogs.size(), 1);
}

TEST(Saving, UnchangedFilesSaveToTheSameBytes) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    // The samples mix line endings, a byte order mark, 0x81, which Windows-1252 leaves unassigned,
    // and a zero byte. The mark is a literal of its own because \xbf would take the b of bom as
    // another hex digit. The last sample gives its length because a QByteArray made from a bare
    // pointer ends at the first zero byte.
    const QByteArray samples[] = {
        QByteArray("caf\xc3\xa9\r\nline\nend\r"),
        QByteArray("\xef\xbb\xbf" "bom text\r\n"),
        QByteArray("M\xfcller \x80 \x81\r\n"),  // Windows-1252
        QByteArray("nul\0inside\r\n", 13),
    };
    int n = 0;
    for (const QByteArray& bytes : samples) {
        QString path = WriteTestFile(dir, QString("f%1.txt").arg(n++), bytes);
        frmEntry* window = documents.OpenDocument(path, "f");
        EXPECT_TRUE(documents.SaveDocument(window->slot()));
        // n has moved on by now, so a failure that prints 1 is about f0.txt.
        EXPECT_EQ(ReadTestFile(path), bytes) << n;
    }
}

TEST(Saving, BackupHoldsThePreviousTextAndTheDocumentIsMarkedSaved) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    QString path = WriteTestFile(dir, "index.html", "first");
    editor.main->options().Backup = true;
    // Nothing in the test creates this folder, so the save has to.
    editor.main->options().BackupPath = dir.path().toStdString() + "/backup/";
    frmEntry* window = documents.OpenDocument(path, "index.html");
    Edit(window, " second");
    EXPECT_FALSE(documents.Record(window->slot()).Saved);
    editor.main->commands().Run("Save");
    EXPECT_TRUE(documents.Record(window->slot()).Saved);
    Edit(window, " third");
    editor.main->commands().Run("Save");
    EXPECT_EQ(ReadTestFile(path), "first second third");
    // The first save backs up "first", the second replaces that with "first second": the backup is
    // one save behind the file.
    EXPECT_EQ(ReadTestFile(dir.path() + "/backup/index.html"), "first second");
}

TEST(Saving, ReadOnlyFileAndFailedWriteAreReportedAndTheDocumentStaysChanged) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    QString path = WriteTestFile(dir, "locked.html", "old");
    frmEntry* window = documents.OpenDocument(path, "locked.html");
    // The mode changes after the file is open. A save puts a new file under the name, which the
    // old file's mode alone would not stop, so the refusal has to come from a check made
    // beforehand.
    chmod(path.toLocal8Bit().constData(), 0444);
    Edit(window, " new");
    EXPECT_FALSE(documents.SaveDocument(window->slot()));
    EXPECT_FALSE(documents.Record(window->slot()).Saved);
    EXPECT_EQ(ReadTestFile(path), "old");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("read-only"));

    // A Save As into a folder that does not exist fails and keeps the old name.
    prompter.saveAnswers = {dir.filePath("no/such/folder/x.html")};
    EXPECT_FALSE(documents.SaveDocumentAs(window->slot()));
    EXPECT_EQ(window->windowTitle(), path);
    EXPECT_FALSE(documents.Record(window->slot()).Saved);
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST(Saving, CharacterTheFileCannotHoldAsksBeforeSavingAsUtf8) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    QString path = WriteTestFile(dir, "old.html", "M\xfcller");
    frmEntry* window = documents.OpenDocument(path, "old.html");
    Edit(window, " \xe2\x82\xac\xc4\x80");  // the euro fits Windows-1252, A with macron does not
    prompter.messageAnswers = {QMessageBox::Cancel};
    EXPECT_FALSE(documents.SaveDocument(window->slot()));
    EXPECT_EQ(ReadTestFile(path), "M\xfcller");
    prompter.messageAnswers = {QMessageBox::Yes};
    EXPECT_TRUE(documents.SaveDocument(window->slot()));
    // The whole file changes encoding, not just the new characters: the u with umlaut goes from
    // the one byte FC to C3 BC.
    EXPECT_EQ(ReadTestFile(path), "M\xc3\xbcller \xe2\x82\xac\xc4\x80");
}

TEST(Saving, SaveAsRenamesTheDocumentAndItsTab) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    frmEntry* window = documents.NewDocument("HTML");
    QString target = dir.filePath("new page.html");
    prompter.saveAnswers = {target};
    editor.main->commands().Run("Save");  // no name yet: Save As
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, "Please enter the file name to save under...");
    EXPECT_EQ(prompter.fileDialogs[0].fileName, "Untitled1");
    EXPECT_EQ(prompter.fileDialogs[0].filters.size(), 8);
    EXPECT_EQ(window->windowTitle(), target);
    EXPECT_EQ(Tabs(editor.main)->tabText(0), "new page.html");
    EXPECT_EQ(Tabs(editor.main)->tabToolTip(0), target);
    EXPECT_TRUE(ReadTestFile(target).startsWith("<HTML>\r\n"));
}

TEST(Saving, PreviewCopyBesideTheDocumentOrInTheProgramFolder) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    documents.NewDocument("Text")->rtbEntry()->SetSelText("draft");
    // Takes no slot: it works on the active document, here the one just made and further down the
    // page opened after it.
    QString untitled = documents.SavePreviewCopy();
    EXPECT_EQ(untitled, QString::fromStdString(ProgramFolder()) + "/PellPreview.html");
    EXPECT_EQ(ReadTestFile(untitled), "draft");
    frmEntry* named = documents.OpenDocument(WriteTestFile(dir, "page.html", "page"), "page.html");
    named->rtbEntry()->SetSelText("changed ");
    EXPECT_EQ(documents.SavePreviewCopy(), dir.filePath("PellPreview.html"));
    EXPECT_FALSE(documents.Record(named->slot()).Saved);  // the preview is no save
}

TEST(Saving, SaveAllWritesUnchangedDocumentsAndAutosaveSkipsUntitledOnes) {
    QTemporaryDir dir;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    QString a = WriteTestFile(dir, "a.html", "a");
    documents.OpenDocument(a, "a.html");
    // Save All writes it again even without changes: a save puts a new file
    // (a new inode) under the name. (A file another program removed is not
    // brought back by the autosave: see the outside-change tests.)
    auto inode = [&a] {
        struct stat info {};
        return stat(QFile::encodeName(a).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const auto opened = inode();
    frmEntry* untitled = documents.NewDocument("Text");
    untitled->rtbEntry()->SetSelText("unnamed");
    editor.main->options().AutoSave = 2;
    documents.AutoSaveTick();
    // With an interval of 2 the first tick just counts, so the file is still the one that was
    // opened.
    EXPECT_EQ(inode(), opened);
    documents.AutoSaveTick();  // every second tick
    EXPECT_NE(inode(), opened);
    EXPECT_EQ(ReadTestFile(a), "a");
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());  // the autosave asks for no name
    EXPECT_FALSE(documents.Record(untitled->slot()).Saved);

    prompter.saveAnswers = {dir.filePath("named.txt")};
    editor.main->commands().Run("SaveAll");
    // a.html already has a name and is written without a dialog; the one request is for the
    // untitled document.
    EXPECT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(ReadTestFile(dir.filePath("named.txt")), "unnamed");
}
