// The Search window driven by its menu bar and controls: documents waiting
// at matches, replace-all in documents, and runs over files.
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/groups/Groups.h"
#include "editor/search/frmSearch.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The name may hold subfolders, as in "site/a/page0.html", so the parent folders are made before
// the bytes are written. mkpath also succeeds when the folder already exists, which lets several
// calls fill the same one. The result is the path the tests add to the search list or read back.
QString MakeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
    return WriteTestFile(dir, name, bytes);
}

// The one folder a replace run made for its backups inside the backup folder
// ("" when there is not exactly one).
QString RunBackupFolder(const QString& backupFolder) {
    // entryList gives bare names, so the backup folder is put in front again. Files lying loose in
    // the folder are not counted, and a folder that does not exist gives an empty list and so "".
    const QStringList runs = QDir(backupFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return runs.size() == 1 ? backupFolder + "/" + runs.front() : QString();
}

// Shared set-up for the tests: temporary folder, scripted answers, a started editor with
// documents, and the Search window. docs and search are plain pointers to widgets of the editor
// and are not deleted here.
struct SearchOpen {
    // Opens each text as a file of its own; the Search window then holds the pairs.
    SearchOpen(const std::vector<QByteArray>& texts, const std::vector<std::pair<std::string, std::string>>& pairs) {
        // docs[k] is the window of "doc<k>.html", so Text(k), Saved(k) and the file on disk share
        // one number. An empty list starts the window with no document opened here.
        for (size_t k = 0; k < texts.size(); ++k) {
            QString path = WriteTestFile(dir, QString("doc%1.html").arg(k), texts[k]);
            docs.push_back(editor.documents().OpenDocument(path, path));
        }
        // The window is opened after the documents, because the scope it starts with depends on
        // one being open: PairListAndScopeControls expects optMultiSearch0 to be chosen.
        editor.main->commands().Run("MultiFileSearch");
        search = Child<frmSearch>(editor.main, "frmSearch");
        // AddPair takes its pair from the two text fields, so both are set before each call.
        for (const auto& [find, replace] : pairs) {
            search->txtFind->SetText(find);
            search->txtReplace->SetText(replace);
            search->AddPair();
        }
    }
    ScintillaRichText* Text(int k) const { return docs[k]->rtbEntry(); }
    // The record is looked up anew on each call, so the answer is the state at that moment. It
    // needs docs[k] to be open still, because the slot is read from the window.
    bool Saved(int k) const { return editor.documents().Record(docs[k]->slot()).Saved; }

    // Members are built in this order and destroyed in reverse: the editor goes first, while the
    // prompter that answers its questions and the folder that holds its files still exist.
    QTemporaryDir dir;
    ScriptedPrompter prompts;
    StartedEditor editor;
    std::vector<frmEntry*> docs;
    frmSearch* search = nullptr;
};

}  // namespace

// Walks one pair through add, select, modify and remove, then switches the scope and checks which
// controls follow it. The two lists must stay equally long, as entry k of one belongs to entry k
// of the other.
TEST(SearchWindow, PairListAndScopeControls) {
    SearchOpen s({"x"}, {{"cat", ""}});
    frmSearch* w = s.search;
    EXPECT_EQ(w->lstFind->count(), 1);
    EXPECT_EQ(w->lstReplace->item(0)->text(), "");  // an empty replacement stays in the list
    w->txtFind->SetText("");
    w->AddPair();  // nothing to add
    EXPECT_EQ(w->lstFind->count(), 1);
    // The search field was emptied above, so finding "cat" in it afterwards proves that selecting
    // a pair loads it back into the fields.
    w->SelectPair(0);
    EXPECT_TRUE(w->cmdModify->isEnabled());
    EXPECT_EQ(w->txtFind->Text(), "cat");
    w->txtFind->SetText("");
    w->ModifyPair();  // an empty search text never replaces a pair
    EXPECT_EQ(w->lstFind->item(0)->text(), "cat");
    w->txtFind->SetText("car");
    w->txtReplace->SetText("van");
    w->ModifyPair();
    EXPECT_EQ(w->lstFind->item(0)->text(), "car");
    EXPECT_EQ(w->lstReplace->item(0)->text(), "van");

    EXPECT_TRUE(w->optMultiSearch0->isChecked());  // a document is open
    // Scope 2 searches files. Stepwise Replace and the start in optSearch1 need a document with a
    // caret, so they go off and optSearch2 takes over, while the backup box, which concerns files,
    // comes on.
    w->optMultiSearch2->click();
    EXPECT_FALSE(w->mnuReplace->isEnabled());
    EXPECT_TRUE(w->chkBackup->isEnabled());
    EXPECT_FALSE(w->optSearch1->isEnabled());
    EXPECT_TRUE(w->optSearch2->isChecked());
    // Nothing is stored for this test, so both lists show their placeholder entries. Compare the
    // group test further down, where a saved group takes the place of "No Groups".
    EXPECT_EQ(w->cmbGroups->currentText(), "No Groups");
    EXPECT_FALSE(w->cmbGroups->isEnabled());
    EXPECT_EQ(w->cmbFiles->currentText(), "No Files");
    // Going back to the document scope must undo the enabling in both directions, not just switch
    // more controls on.
    w->optMultiSearch0->click();
    EXPECT_TRUE(w->mnuReplace->isEnabled());
    EXPECT_TRUE(w->optSearch1->isEnabled());
    EXPECT_FALSE(w->chkBackup->isEnabled());

    w->RemovePair();
    EXPECT_EQ(w->lstFind->count(), 0);
    EXPECT_EQ(w->lstReplace->count(), 0);
}

// The matches lie at 0 (car), 4 (cat), 9 (cat) and 13 (car). The run goes by position in the text
// and not by the order of the pairs, so "car" is found first although "cat" heads the list.
TEST(SearchWindow, WaitsAtEachMatchAndReplacesOnlyTheMatchAfterTheCaretMoved) {
    SearchOpen s({"car cat. cat car"}, {{"cat", "dog"}, {"car", "van"}});
    frmSearch* w = s.search;
    w->mnuFind->trigger();
    EXPECT_TRUE(w->Running());
    EXPECT_EQ(w->mnuFind->text(), "&Find Next");
    EXPECT_EQ(w->mnuClose->text(), "&Stop");
    EXPECT_EQ(s.Text(0)->SelStart(), 0);  // "car", the second pair, is found
    EXPECT_EQ(s.Text(0)->SelText(), "car");
    w->mnuFind->trigger();
    EXPECT_EQ(s.Text(0)->SelStart(), 4);

    // Offsets 13 and 14 are the "ca" of the last word. Replace must act on the match remembered at
    // 4 and not on this selection, giving "car dog. cat car"; "dog" is as long as "cat", so the
    // next match is still at 9.
    s.Text(0)->Select(13, 2);  // the user moves the caret and selects something else
    w->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "car dog. cat car");
    EXPECT_EQ(s.Text(0)->SelStart(), 9);  // waiting at the next match

    s.Text(0)->SetSelStart(0);
    // Two characters inserted at the front push the awaited "cat" from 9 to 11, so the remembered
    // place no longer holds the match. The caret is now at 2, just where "car" begins, and that
    // becomes the next stop.
    s.Text(0)->SetSelText("XX");  // an edit moves the match away: Replace replaces nothing
    w->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "XXcar dog. cat car");
    EXPECT_EQ(s.Text(0)->SelStart(), 2);  // on from the caret: the next match is waited at

    // Replace All finishes the waiting run from its present match: "car" at 2, "cat" at 11 and
    // "car" at 15 are changed. The "dog" made earlier stays as it is. With no match left the run
    // ends and both menu captions go back.
    w->mnuReplaceAll->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "XXvan dog. dog van");
    EXPECT_FALSE(w->Running());
    EXPECT_EQ(w->mnuFind->text(), "&Find");
    EXPECT_EQ(w->mnuClose->text(), "&Close");
}

// The replacement contains the search text, so a search resumed too early would find its own
// output.
TEST(SearchWindow, ReplaceWithNoSearchRunningReplacesTheFirstMatchAtOnce) {
    SearchOpen s({"a-a-a"}, {{"a", "aa"}});
    s.search->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "aa-a-a");
    // "aa" fills offsets 0 and 1 and "-" is at 2, so the next original "a" is at 3. Going on from
    // offset 1 would stop inside the replacement and could repeat without end.
    EXPECT_EQ(s.Text(0)->SelStart(), 3);  // waiting after the replacement, not inside it
    s.search->mnuClose->trigger();        // Stop
    EXPECT_FALSE(s.search->Running());
    EXPECT_EQ(s.Text(0)->Text(), "aa-a-a");
}

// Scope 1 runs through the open documents in turn. Replace changes the first "cat" and waits at
// the second one in the same document, so Stop comes before the other document is reached, and
// that one must not even be marked as changed.
TEST(SearchWindow, StopInAllOpenDocumentsLeavesTheLaterOnesUntouched) {
    SearchOpen s({"cat cat", "cat"}, {{"cat", "dog"}});
    s.search->optMultiSearch1->click();
    s.search->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "dog cat");
    s.search->mnuClose->trigger();
    EXPECT_FALSE(s.search->Running());
    EXPECT_EQ(s.Text(1)->Text(), "cat");
    EXPECT_TRUE(s.Saved(1));
}

// The run is waiting inside a document that disappears. It has to let go of that window and carry
// on in the next one, so s.docs[0] must not be used after the close.
TEST(SearchWindow, ClosingTheDocumentDuringTheWaitGoesOnWithTheNext) {
    SearchOpen s({"cat one", "two cat"}, {{"cat", "dog"}});
    s.search->optMultiSearch1->click();
    s.search->mnuFind->trigger();
    ASSERT_EQ(s.Text(0)->SelText(), "cat");
    s.editor.documents().QueryCloseDocument(s.docs[0]->slot());
    // Pending events are handled here; after them the run must be waiting in the second document,
    // where "cat" starts at offset 4 of "two cat".
    Pump();
    EXPECT_TRUE(s.search->Running());
    EXPECT_EQ(s.Text(1)->SelStart(), 4);
    s.search->mnuReplace->trigger();
    EXPECT_EQ(s.Text(1)->Text(), "two dog");
    // That was the last match of the last document, so the run ends by itself, without Stop.
    EXPECT_FALSE(s.search->Running());
}

// Replace All from the caret must leave the text before it alone and count as one step for undo.
TEST(SearchWindow, ReplaceAllFromTheCursorKeepsThePrefixAsOneUndoableEdit) {
    SearchOpen s({"cat\r\ncat cat"}, {{"cat", "dog"}});
    s.search->optSearch1->click();
    // Offset 4 is past the first "cat" and still in the line break, so the matches at 5 and 9 are
    // replaced and the one at 0 is kept.
    s.Text(0)->SetSelStart(4);
    EXPECT_TRUE(s.Saved(0));
    s.search->mnuReplaceAll->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "cat\r\ndog dog");
    EXPECT_FALSE(s.Saved(0));
    // A single undo has to bring back both words; two separate edits would leave one "dog" behind.
    s.Text(0)->undo();
    EXPECT_EQ(s.Text(0)->Text(), "cat\r\ncat cat");
}

// A run without matches must not write the same text back: that would mark the document as changed
// and leave an empty undo step.
TEST(SearchWindow, ReplaceAllWithNothingToReplaceLeavesTheDocumentUnchanged) {
    SearchOpen none({"abc"}, {{"zzz", "y"}});
    none.search->mnuReplaceAll->trigger();
    EXPECT_TRUE(none.Saved(0));
    EXPECT_FALSE(none.Text(0)->isUndoAvailable());
}

// Checks that the offset of a match found in a file still fits once the file is open in the
// editor, where its text is held in another encoding.
TEST(SearchFilesWindow, FoundFileOpensWithTheMatchSelectedInItsDecodedText) {
    SearchOpen s({}, {{"cat", ""}});
    QString page = MakeFile(s.dir, "site/accents.html", "\xE9\xE9\xE9 <b>cat</b> cat");
    MakeFile(s.dir, "site/none.html", "nothing");
    MakeFile(s.dir, "site/later.html", "cat");
    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    w->lstSearchFiles->addItem(s.dir.filePath("site") + "/");
    // Answers are used up in order: Yes opens the first file found, Cancel at the second question
    // ends the run. A third question would show in the message count.
    s.prompts.messageAnswers = {QMessageBox::Yes, QMessageBox::Cancel};
    w->mnuFind->trigger();
    EXPECT_FALSE(w->Running());
    ASSERT_EQ(s.prompts.messages.size(), 2);  // Cancel ended the run
    EXPECT_EQ(s.prompts.messages[0], "Text found in file\r" + page + "\rWould you like to open it ?");
    ScintillaRichText* opened = s.editor.documents().ActiveText();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->SelText(), "cat");
    // In the file the three accented letters are one byte each, which puts "cat" at byte 7. The
    // editor holds them as two bytes each in UTF-8: 6 for the letters, 1 for the space and 3 for
    // "<b>" make 10.
    EXPECT_EQ(opened->SelStart(), 10);
    // Opening the page must not write it back: the file keeps its single-byte letters.
    EXPECT_EQ(ReadTestFile(page), QByteArray("\xE9\xE9\xE9 <b>cat</b> cat"));
}

// Two pages share the name page0.html in different folders and a third page cannot be written, so
// one run covers the naming of backups as well as the report of failures.
TEST(SearchFilesWindow, ReplaceAllRewritesFilesAndListsThoseItCouldNotInOneMessage) {
    SearchOpen s({}, {{"cat", "dog"}});
    QString a = MakeFile(s.dir, "site/a/page0.html", "cat");
    QString b = MakeFile(s.dir, "site/b/page0.html", "a cat");
    QString ro = MakeFile(s.dir, "site/ro.html", "cat");
    // Mode 0444 takes the write permission from everyone. The run must go on past this file and
    // name it in the summary.
    chmod(ro.toLocal8Bit().constData(), 0444);
    s.editor.documents().options().BackupPath = s.dir.filePath("backup").toStdString() + "/";
    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    // b/page0.html is not listed by itself, so going into the subfolders is the one way the run
    // can reach it.
    w->chkRecurse->setChecked(true);
    w->chkBackup->setChecked(true);
    w->lstSearchFiles->addItem(s.dir.filePath("site") + "/");
    w->lstSearchFiles->addItem(a);  // listed again: replaced once
    w->mnuReplaceAll->trigger();
    EXPECT_EQ(ReadTestFile(a), "dog");
    EXPECT_EQ(ReadTestFile(b), "a dog");
    EXPECT_EQ(ReadTestFile(ro), "cat");
    const QString run = RunBackupFolder(s.dir.filePath("backup"));
    EXPECT_EQ(ReadTestFile(run + "/page0.html"), "cat");
    // All backups of a run lie in one flat folder. The second page0.html therefore gets "~2"
    // before its extension instead of overwriting the first copy.
    EXPECT_EQ(ReadTestFile(run + "/page0~2.html"), "a cat");
    ASSERT_EQ(s.prompts.messages.size(), 1);
    EXPECT_TRUE(s.prompts.messages[0].contains(ro + " : the file is read-only")) << s.prompts.messages[0].toStdString();
}

// Compares the editor's replace over a large page with ReplaceAllMatches run once over the whole
// string. The two must agree byte for byte, also where a word lies across the border of two
// pieces.
TEST(SearchWindow, ReplaceAllInALargeDocumentAgreesWithTheOnePassResult) {
    // Several pieces of the in-place rewrite, whole words meeting their borders.
    std::string page;
    // One repeat is 46 bytes, so 119,566 repeats are needed to pass 5,500,000. Each holds four
    // "cat" standing as a word of its own, about 478,000 in all, which is why the count below must
    // exceed 400,000.
    while (page.size() < 5'500'000)
        page += "cat concat cat,cat\r\n<b>cat</b> Cat_ catalogue ";
    SearchOpen s({QByteArray::fromStdString(page)}, {{"cat", "feline"}, {"Cat", "x"}});
    s.search->chkTweak0->setChecked(true);
    s.search->chkTweak1->setChecked(true);
    s.search->mnuReplaceAll->trigger();
    const std::vector<SearchPair> pairs{{"cat", "feline"}, {"Cat", "x"}};
    ReplaceResult expected = ReplaceAllMatches(page, pairs, {true, true});
    EXPECT_GT(expected.Count, 400'000u);
    // EXPECT_TRUE with == is used instead of EXPECT_EQ, which would print both texts of several
    // megabytes on a failure.
    EXPECT_TRUE(s.Text(0)->Text() == expected.Text);
    // However many pieces the rewrite used, one undo must restore the whole page.
    s.Text(0)->undo();
    EXPECT_TRUE(s.Text(0)->Text() == page);
}

namespace {

// Answers No to every question and, at the first one, chooses Stop from the
// Search window's menu bar, as a user would while a file run goes on.
class StoppingPrompter : public ScriptedPrompter {
public:
    // Stays null until the test has opened the Search window, since the prompter is made before
    // the editor. Message checks it for that reason.
    frmSearch* search = nullptr;
    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, QMessageBox::Icon icon) override {
        // The base class records the text first, so the count is already 1 at the first question.
        // Its own answer is dropped in favour of the No below.
        ScriptedPrompter::Message(text, buttons, title, icon);
        if (messages.size() == 1 && search) {
            search->mnuFind->trigger();  // waits for the run: a file run does not stop at matches
            // Both commands are chosen while the run is still inside this call, waiting for its
            // answer. Stop can therefore only be noted here and takes effect once Message has
            // returned.
            search->mnuClose->trigger();
        }
        // No leaves the file unopened and would normally send the run on to the next file, so it
        // is Stop, not the answer, that ends it.
        return QMessageBox::No;
    }
};

}  // namespace

// SearchOpen brings its own prompter, so this test builds the same set-up by hand around
// StoppingPrompter. All three files match: without Stop there would be three questions, with it
// there is one.
TEST(SearchFilesWindow, StopEndsAFileRunAndCommandsWaitForIt) {
    StoppingPrompter prompts;
    QTemporaryDir dir;
    StartedEditor editor;
    for (const char* name : {"a.html", "b.html", "c.html"})
        MakeFile(dir, QString("site/") + name, "cat");
    editor.main->commands().Run("MultiFileSearch");
    auto* search = Child<frmSearch>(editor.main, "frmSearch");
    prompts.search = search;
    search->txtFind->SetText("cat");
    search->AddPair();
    search->optMultiSearch2->click();
    search->lstSearchFiles->addItem(dir.filePath("site") + "/");
    search->mnuFind->trigger();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(search->Running());
    EXPECT_EQ(search->mnuClose->text(), "&Close");
    EXPECT_TRUE(search->isVisible());  // Stop ends the run; the window stays
}

// Closing has to stop a waiting search before it asks about changed documents. The search stays
// stopped even when the user then cancels the close.
TEST(SearchWindow, ClosingTheMainWindowStopsTheSearchFirst) {
    SearchOpen s({"cat cat"}, {{"cat", "dog"}});
    s.search->mnuFind->trigger();
    ASSERT_TRUE(s.search->Running());
    s.Text(0)->SetSelText("X");  // a change, so that the close asks, and Cancel keeps the editor
    s.prompts.closeAnswers = {-1};
    s.editor.main->close();
    EXPECT_FALSE(s.search->Running());
    EXPECT_EQ(s.search->mnuFind->text(), "&Find");
    EXPECT_TRUE(s.editor.main->isVisible());
}

// The search list takes files and folders alike. A folder is told from a file by its slash at the
// end.
TEST(SearchFilesWindow, DroppingFilesAndAFolderOnTheSearchList) {
    SearchOpen s({}, {});
    MakeFile(s.dir, "site/b.html", "x");
    MakeFile(s.dir, "site/A.HTM", "x");
    MakeFile(s.dir, "site/style.css", "x");
    MakeFile(s.dir, "site/sub/c.html", "x");
    frmSearch* w = s.search;
    w->ShowFolder(s.dir.filePath("site"));
    // site holds three files of its own: style.css does not fit the pattern, and c.html lies one
    // level down, so A.HTM and b.html remain.
    ASSERT_EQ(w->filSearch->count(), 2);  // only the pattern's files, sorted without case
    EXPECT_EQ(w->filSearch->item(0)->text(), "A.HTM");
    w->filSearch->selectAll();
    w->DropOnSearchList(w->filSearch);
    const QList<QListWidgetItem*> sub = w->dirSearch->findItems("sub", Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    w->dirSearch->setCurrentItem(sub.front());
    // The same call takes either list as its source: selected files from filSearch, the current
    // folder from dirSearch.
    w->DropOnSearchList(w->dirSearch);
    QStringList entries;
    for (int k = 0; k < w->lstSearchFiles->count(); ++k)
        entries << w->lstSearchFiles->item(k)->text();
    const QString site = s.dir.filePath("site");
    EXPECT_EQ(entries, (QStringList{site + "/A.HTM", site + "/b.html", site + "/sub/"}));
    w->cmdClearAll->click();
    EXPECT_EQ(w->lstSearchFiles->count(), 0);
}

// Replace All over files that are open: a window without unsaved changes gets
// the rewritten file (caret line kept, still saved, so a later save keeps the
// replace); a window with unsaved changes keeps its text and its file is not
// touched, and the summary lists it with the reason.
TEST(SearchFilesWindow, ReplaceAllReloadsAnOpenSavedPageAndSkipsAnOpenChangedOne) {
    // doc0 stays saved and doc1 gets an unsaved change. Together with closed.html and none.html
    // the folder then holds one file for each way the run can treat a page.
    SearchOpen s({"cat one\r\ncat two\r\ncat three\r\n", "cat changed"}, {{"cat", "dog"}});
    const QString saved = s.dir.filePath("doc0.html"), changed = s.dir.filePath("doc1.html");
    const QString closed = MakeFile(s.dir, "closed.html", "cat cat");
    MakeFile(s.dir, "none.html", "nothing");
    // No slash at the end here, while other tests set the path with one. The run's folder must
    // come out directly below it either way.
    s.editor.documents().options().BackupPath = s.dir.filePath("backup").toStdString();
    ScintillaRichText* savedText = s.Text(0);
    // Lines count from 0, so this is the start of "cat three", offset 18 after two lines of 9
    // bytes each.
    savedText->SetSelStart(savedText->LineStart(2));
    s.Text(1)->SetSelStart(0);
    s.Text(1)->SetSelText("X");
    ASSERT_FALSE(s.Saved(1));

    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    w->chkBackup->setChecked(true);
    w->lstSearchFiles->addItem(s.dir.path() + "/");
    w->mnuReplaceAll->trigger();

    EXPECT_EQ(ReadTestFile(saved), "dog one\r\ndog two\r\ndog three\r\n");
    EXPECT_EQ(savedText->Text(), "dog one\r\ndog two\r\ndog three\r\n");
    EXPECT_TRUE(s.Saved(0));
    // The caret is still on the third line, so the reload did not throw the user back to the top
    // of the page.
    EXPECT_EQ(savedText->GetLineFromChar(savedText->SelStart()), 2);
    EXPECT_EQ(ReadTestFile(changed), QByteArray("cat changed"));  // byte for byte
    EXPECT_EQ(s.Text(1)->Text(), "Xcat changed");
    EXPECT_FALSE(s.Saved(1));
    EXPECT_EQ(ReadTestFile(closed), "dog dog");

    const QString run = RunBackupFolder(s.dir.filePath("backup"));
    ASSERT_FALSE(run.isEmpty());
    EXPECT_EQ(ReadTestFile(run + "/doc0.html"), "cat one\r\ncat two\r\ncat three\r\n");
    EXPECT_EQ(ReadTestFile(run + "/closed.html"), "cat cat");
    // A skipped file is not rewritten and so gets no backup either.
    EXPECT_FALSE(QFileInfo::exists(run + "/doc1.html"));
    ASSERT_EQ(s.prompts.messages.size(), 1);
    const QString summary = s.prompts.messages[0];
    // Searched are doc0, doc1, closed and none, the skipped one included. Three matches in doc0
    // and two in closed make 5. Whole lines are compared, so a count of 20 could not pass for 2.
    for (const QString& line : {QString("Replace All has finished."), QString("Files searched : 4"),
                                QString("Files changed : 2"), QString("Matches replaced : 5"),
                                QString("Files skipped : 1"), changed + " : it is open in a window with unsaved changes",
                                "Backups : " + run + "/"})
        EXPECT_TRUE(summary.split('\n').contains(line)) << line.toStdString() << " in\n" << summary.toStdString();

    // Saving the reloaded window keeps the replace.
    savedText->SetSelText("!");
    ASSERT_TRUE(s.editor.documents().SaveDocument(s.docs[0]->slot()));
    // The "!" lands right before "dog three", which shows that the caret kept its column as well
    // as its line.
    EXPECT_EQ(ReadTestFile(saved), "dog one\r\ndog two\r\n!dog three\r\n");
}

// Two runs over the same pages, the second as a user would start it after an
// interrupted first: each keeps its own backups, and the second's summary
// names its own folder.
TEST(SearchFilesWindow, ASecondRunKeepsTheFirstRunsBackups) {
    // The pairs are applied in one pass, so the first run turns "cat" into "dog" and does not go
    // on to "bird". That leaves the second run a match of its own, with a different text to back
    // up.
    SearchOpen s({}, {{"cat", "dog"}, {"dog", "bird"}});
    const QString page = MakeFile(s.dir, "site/index.html", "cat");
    const QString backup = s.dir.filePath("backup");
    s.editor.documents().options().BackupPath = backup.toStdString() + "/";
    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    w->chkBackup->setChecked(true);
    w->lstSearchFiles->addItem(page);
    w->mnuReplaceAll->trigger();
    ASSERT_EQ(ReadTestFile(page), "dog");
    const QString first = RunBackupFolder(backup);
    ASSERT_FALSE(first.isEmpty());
    w->mnuReplaceAll->trigger();
    ASSERT_EQ(ReadTestFile(page), "bird");

    const QStringList runs = QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(runs.size(), 2);
    // Sorting by name need not give the order of the runs, so the second folder is found as the
    // one that is not the first.
    const QString second = backup + "/" + (runs[0] == QFileInfo(first).fileName() ? runs[1] : runs[0]);
    EXPECT_EQ(ReadTestFile(first + "/index.html"), "cat");
    EXPECT_EQ(ReadTestFile(second + "/index.html"), "dog");
    ASSERT_EQ(s.prompts.messages.size(), 2);
    EXPECT_TRUE(s.prompts.messages[1].split('\n').contains("Backups : " + second + "/"))
        << s.prompts.messages[1].toStdString();
}

// Replace All chosen while a group of 2,000 pages is still filling the search
// list does nothing (the commands that run over the list are disabled until
// it is complete); chosen afterwards it rewrites every page.
TEST(SearchFilesWindow, ReplaceAllRightAfterChoosingALargeGroupCoversAllOfIt) {
    constexpr int kPages = 2000;
    QTemporaryDir dir;
    GroupTable table;
    table.groups.push_back({"Site", {}});
    QStringList pages;
    for (int k = 0; k < kPages; ++k) {
        // Numbers are padded to four digits, page0000.html to page1999.html, which gives all names
        // the same length.
        const QString name = QString("page%1.html").arg(k, 4, 10, QChar('0'));
        pages << WriteTestFile(dir, name, "cat");
        table.groups[0].entries.push_back(FileEntryFor(dir.path().toStdString(), name.toStdString()));
    }
    // The group is stored before the editor starts, so that the Search window offers "Site" when
    // it fills its list of groups.
    ASSERT_TRUE(SaveGroupTable(Settings(), table));
    ScriptedPrompter prompts;
    StartedEditor editor;
    editor.main->commands().Run("MultiFileSearch");
    auto* w = Child<frmSearch>(editor.main, "frmSearch");
    w->txtFind->SetText("cat");
    w->txtReplace->SetText("dog");
    w->AddPair();
    w->optMultiSearch2->click();
    ASSERT_EQ(w->cmbGroups->currentText(), "Site");

    // Several defaults are the failing values, such as anyEnabled and firstChanged being true, so
    // a callback that never ran cannot look like a success.
    struct {
        bool seen = false, filling = false, anyEnabled = true, ran = false, firstChanged = true;
        int listed = 0;
    } during;
    // The timer is set before the click because cmdOpenGroup returns only when the list is
    // complete. It fires as soon as events are handled, which here means in the middle of the
    // filling.
    QTimer::singleShot(0, w, [&] {
        during.seen = true;
        during.filling = w->Filling();
        during.listed = w->lstSearchFiles->count();
        during.anyEnabled = w->mnuReplaceAll->isEnabled() || w->mnuFind->isEnabled() ||
                            w->cmdOpenGroup->isEnabled() || w->cmdClearAll->isEnabled() || w->Command1->isEnabled();
        // Triggering a disabled action does nothing in Qt. The direct call in the next line goes
        // past that, so ReplaceAllCommand has to check for the filling itself.
        w->mnuReplaceAll->trigger();
        w->ReplaceAllCommand();  // even when called directly
        during.ran = w->Running() || !prompts.messages.isEmpty();
        during.firstChanged = ReadTestFile(pages.front()) != "cat";
    });
    w->cmdOpenGroup->click();

    ASSERT_TRUE(during.seen);  // the windows got events while the list filled
    EXPECT_TRUE(during.filling);
    // A count strictly between 0 and 2000 proves that the callback ran halfway and not before the
    // first or after the last entry.
    EXPECT_GT(during.listed, 0);
    EXPECT_LT(during.listed, kPages);
    EXPECT_FALSE(during.anyEnabled);
    EXPECT_FALSE(during.ran);
    EXPECT_FALSE(during.firstChanged);
    EXPECT_FALSE(w->Filling());
    ASSERT_EQ(w->lstSearchFiles->count(), kPages);
    EXPECT_TRUE(w->mnuReplaceAll->isEnabled());
    EXPECT_TRUE(w->mnuFind->isEnabled());
    EXPECT_FALSE(w->mnuReplace->isEnabled());  // still scope 2
    EXPECT_TRUE(w->cmdOpenGroup->isEnabled());

    w->mnuReplaceAll->trigger();
    // A true comparison adds 1, so the sum is the number of pages whose whole content is now
    // "dog".
    int rewritten = 0;
    for (const QString& page : pages)
        rewritten += ReadTestFile(page) == "dog";
    EXPECT_EQ(rewritten, kPages);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QStringList summary = prompts.messages[0].split('\n');
    for (const char* line : {"Files searched : 2000", "Files changed : 2000", "Matches replaced : 2000",
                             "Files skipped : 0"})
        EXPECT_TRUE(summary.contains(line)) << line << " in\n" << prompts.messages[0].toStdString();
}
