// The Search window driven by its menu bar and controls: documents waiting
// at matches, replace-all in documents, and runs over files.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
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
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString MakeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
    return WriteTestFile(dir, name, bytes);
}

struct SearchOpen {
    // Opens each text as a file of its own; the Search window then holds the pairs.
    SearchOpen(const std::vector<QByteArray>& texts, const std::vector<std::pair<std::string, std::string>>& pairs) {
        for (size_t k = 0; k < texts.size(); ++k) {
            QString path = WriteTestFile(dir, QString("doc%1.html").arg(k), texts[k]);
            docs.push_back(editor.documents().OpenDocument(path, path));
        }
        editor.main->commands().Run("MultiFileSearch");
        search = Child<frmSearch>(editor.main, "frmSearch");
        for (const auto& [find, replace] : pairs) {
            search->txtFind->SetText(find);
            search->txtReplace->SetText(replace);
            search->AddPair();
        }
    }
    ScintillaRichText* Text(int k) const { return docs[k]->rtbEntry(); }
    bool Saved(int k) const { return editor.documents().Record(docs[k]->slot()).Saved; }

    QTemporaryDir dir;
    ScriptedPrompter prompts;
    StartedEditor editor;
    std::vector<frmEntry*> docs;
    frmSearch* search = nullptr;
};

}  // namespace

TEST(SearchWindow, PairListAndScopeControls) {
    SearchOpen s({"x"}, {{"cat", ""}});
    frmSearch* w = s.search;
    EXPECT_EQ(w->lstFind->count(), 1);
    EXPECT_EQ(w->lstReplace->item(0)->text(), "");  // an empty replacement stays in the list
    w->txtFind->SetText("");
    w->AddPair();  // nothing to add
    EXPECT_EQ(w->lstFind->count(), 1);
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
    w->optMultiSearch2->click();
    EXPECT_FALSE(w->mnuReplace->isEnabled());
    EXPECT_TRUE(w->chkBackup->isEnabled());
    EXPECT_FALSE(w->optSearch1->isEnabled());
    EXPECT_TRUE(w->optSearch2->isChecked());
    EXPECT_EQ(w->cmbGroups->currentText(), "No Groups");
    EXPECT_FALSE(w->cmbGroups->isEnabled());
    EXPECT_EQ(w->cmbFiles->currentText(), "No Files");
    w->optMultiSearch0->click();
    EXPECT_TRUE(w->mnuReplace->isEnabled());
    EXPECT_TRUE(w->optSearch1->isEnabled());
    EXPECT_FALSE(w->chkBackup->isEnabled());

    w->RemovePair();
    EXPECT_EQ(w->lstFind->count(), 0);
    EXPECT_EQ(w->lstReplace->count(), 0);
}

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

    s.Text(0)->Select(13, 2);  // the user moves the caret and selects something else
    w->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "car dog. cat car");
    EXPECT_EQ(s.Text(0)->SelStart(), 9);  // waiting at the next match

    s.Text(0)->SetSelStart(0);
    s.Text(0)->SetSelText("XX");  // an edit moves the match away: Replace replaces nothing
    w->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "XXcar dog. cat car");
    EXPECT_EQ(s.Text(0)->SelStart(), 2);  // on from the caret: the next match is waited at

    w->mnuReplaceAll->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "XXvan dog. dog van");
    EXPECT_FALSE(w->Running());
    EXPECT_EQ(w->mnuFind->text(), "&Find");
    EXPECT_EQ(w->mnuClose->text(), "&Close");
}

TEST(SearchWindow, ReplaceWithNoSearchRunningReplacesTheFirstMatchAtOnce) {
    SearchOpen s({"a-a-a"}, {{"a", "aa"}});
    s.search->mnuReplace->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "aa-a-a");
    EXPECT_EQ(s.Text(0)->SelStart(), 3);  // waiting after the replacement, not inside it
    s.search->mnuClose->trigger();        // Stop
    EXPECT_FALSE(s.search->Running());
    EXPECT_EQ(s.Text(0)->Text(), "aa-a-a");
}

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

TEST(SearchWindow, ClosingTheDocumentDuringTheWaitGoesOnWithTheNext) {
    SearchOpen s({"cat one", "two cat"}, {{"cat", "dog"}});
    s.search->optMultiSearch1->click();
    s.search->mnuFind->trigger();
    ASSERT_EQ(s.Text(0)->SelText(), "cat");
    s.editor.documents().QueryCloseDocument(s.docs[0]->slot());
    Pump();
    EXPECT_TRUE(s.search->Running());
    EXPECT_EQ(s.Text(1)->SelStart(), 4);
    s.search->mnuReplace->trigger();
    EXPECT_EQ(s.Text(1)->Text(), "two dog");
    EXPECT_FALSE(s.search->Running());
}

TEST(SearchWindow, ReplaceAllFromTheCursorKeepsThePrefixAsOneUndoableEdit) {
    SearchOpen s({"cat\r\ncat cat"}, {{"cat", "dog"}});
    s.search->optSearch1->click();
    s.Text(0)->SetSelStart(4);
    EXPECT_TRUE(s.Saved(0));
    s.search->mnuReplaceAll->trigger();
    EXPECT_EQ(s.Text(0)->Text(), "cat\r\ndog dog");
    EXPECT_FALSE(s.Saved(0));
    s.Text(0)->undo();
    EXPECT_EQ(s.Text(0)->Text(), "cat\r\ncat cat");
}

TEST(SearchWindow, ReplaceAllWithNothingToReplaceLeavesTheDocumentUnchanged) {
    SearchOpen none({"abc"}, {{"zzz", "y"}});
    none.search->mnuReplaceAll->trigger();
    EXPECT_TRUE(none.Saved(0));
    EXPECT_FALSE(none.Text(0)->isUndoAvailable());
}

TEST(SearchFilesWindow, FoundFileOpensWithTheMatchSelectedInItsDecodedText) {
    SearchOpen s({}, {{"cat", ""}});
    QString page = MakeFile(s.dir, "site/accents.html", "\xE9\xE9\xE9 <b>cat</b> cat");
    MakeFile(s.dir, "site/none.html", "nothing");
    MakeFile(s.dir, "site/later.html", "cat");
    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    w->lstSearchFiles->addItem(s.dir.filePath("site") + "/");
    s.prompts.messageAnswers = {QMessageBox::Yes, QMessageBox::Cancel};
    w->mnuFind->trigger();
    EXPECT_FALSE(w->Running());
    ASSERT_EQ(s.prompts.messages.size(), 2);  // Cancel ended the run
    EXPECT_EQ(s.prompts.messages[0], "Text found in file\r" + page + "\rWould you like to open it ?");
    ScintillaRichText* opened = s.editor.documents().ActiveText();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->SelText(), "cat");
    EXPECT_EQ(opened->SelStart(), 10);
    EXPECT_EQ(ReadTestFile(page), QByteArray("\xE9\xE9\xE9 <b>cat</b> cat"));
}

TEST(SearchFilesWindow, ReplaceAllRewritesFilesAndListsThoseItCouldNotInOneMessage) {
    SearchOpen s({}, {{"cat", "dog"}});
    QString a = MakeFile(s.dir, "site/a/page0.html", "cat");
    QString b = MakeFile(s.dir, "site/b/page0.html", "a cat");
    QString ro = MakeFile(s.dir, "site/ro.html", "cat");
    chmod(ro.toLocal8Bit().constData(), 0444);
    s.editor.documents().options().BackupPath = s.dir.filePath("backup").toStdString() + "/";
    frmSearch* w = s.search;
    w->optMultiSearch2->click();
    w->chkRecurse->setChecked(true);
    w->chkBackup->setChecked(true);
    w->lstSearchFiles->addItem(s.dir.filePath("site") + "/");
    w->lstSearchFiles->addItem(a);  // listed again: replaced once
    w->mnuReplaceAll->trigger();
    EXPECT_EQ(ReadTestFile(a), "dog");
    EXPECT_EQ(ReadTestFile(b), "a dog");
    EXPECT_EQ(ReadTestFile(ro), "cat");
    EXPECT_EQ(ReadTestFile(s.dir.filePath("backup/page0.html")), "cat");
    EXPECT_EQ(ReadTestFile(s.dir.filePath("backup/page0~2.html")), "a cat");
    ASSERT_EQ(s.prompts.messages.size(), 1);
    EXPECT_TRUE(s.prompts.messages[0].contains(ro + " : the file is read-only")) << s.prompts.messages[0].toStdString();
}

TEST(SearchWindow, ReplaceAllInALargeDocumentAgreesWithTheOnePassResult) {
    // Several pieces of the in-place rewrite, whole words meeting their borders.
    std::string page;
    while (page.size() < 5'500'000)
        page += "cat concat cat,cat\r\n<b>cat</b> Cat_ catalogue ";
    SearchOpen s({QByteArray::fromStdString(page)}, {{"cat", "feline"}, {"Cat", "x"}});
    s.search->chkTweak0->setChecked(true);
    s.search->chkTweak1->setChecked(true);
    s.search->mnuReplaceAll->trigger();
    const std::vector<SearchPair> pairs{{"cat", "feline"}, {"Cat", "x"}};
    ReplaceResult expected = ReplaceAllMatches(page, pairs, {true, true});
    EXPECT_GT(expected.Count, 400'000u);
    EXPECT_TRUE(s.Text(0)->Text() == expected.Text);
    s.Text(0)->undo();
    EXPECT_TRUE(s.Text(0)->Text() == page);
}

namespace {

// Answers No to every question and, at the first one, chooses Stop from the
// Search window's menu bar, as a user would while a file run goes on.
class StoppingPrompter : public ScriptedPrompter {
public:
    frmSearch* search = nullptr;
    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, QMessageBox::Icon icon) override {
        ScriptedPrompter::Message(text, buttons, title, icon);
        if (messages.size() == 1 && search) {
            search->mnuFind->trigger();  // waits for the run: a file run does not stop at matches
            search->mnuClose->trigger();
        }
        return QMessageBox::No;
    }
};

}  // namespace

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

TEST(SearchFilesWindow, DroppingFilesAndAFolderOnTheSearchList) {
    SearchOpen s({}, {});
    MakeFile(s.dir, "site/b.html", "x");
    MakeFile(s.dir, "site/A.HTM", "x");
    MakeFile(s.dir, "site/style.css", "x");
    MakeFile(s.dir, "site/sub/c.html", "x");
    frmSearch* w = s.search;
    w->ShowFolder(s.dir.filePath("site"));
    ASSERT_EQ(w->filSearch->count(), 2);  // only the pattern's files, sorted without case
    EXPECT_EQ(w->filSearch->item(0)->text(), "A.HTM");
    w->filSearch->selectAll();
    w->DropOnSearchList(w->filSearch);
    const QList<QListWidgetItem*> sub = w->dirSearch->findItems("sub", Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    w->dirSearch->setCurrentItem(sub.front());
    w->DropOnSearchList(w->dirSearch);
    QStringList entries;
    for (int k = 0; k < w->lstSearchFiles->count(); ++k)
        entries << w->lstSearchFiles->item(k)->text();
    const QString site = s.dir.filePath("site");
    EXPECT_EQ(entries, (QStringList{site + "/A.HTM", site + "/b.html", site + "/sub/"}));
    w->cmdClearAll->click();
    EXPECT_EQ(w->lstSearchFiles->count(), 0);
}
