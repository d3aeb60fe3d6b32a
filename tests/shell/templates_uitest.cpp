#include "common/Folders.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/Templates.h"
#include "editor/documents/frmDelTemplate.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/Menus.h"
#include "editor/shell/TemplateCommands.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The program folder belongs to the test process, so every test starts and
// ends with an empty Templates folder.
class Templates : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Reset();
    }
    void Reset() const {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QString Add(const QString& fileName, const QByteArray& text) const {
        QFile file(QDir(folder).filePath(fileName));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }
    QString folder = QString::fromStdString(TemplateFolder(ProgramFolder()));
};

struct ShownTemplates {
    QStringList captions;
    QList<bool> enabled;
    bool operator==(const ShownTemplates&) const = default;
};

ShownTemplates Shown(const QList<QMenu*>& menus) {
    ShownTemplates shown;
    for (QAction* entry : MenuListEntries(menus, kTemplatesList)) {
        shown.captions << entry->text();
        shown.enabled << entry->isEnabled();
    }
    return shown;
}

ShownTemplates Expected(const QStringList& names) {
    if (names.isEmpty())
        return {{"<Empty>"}, {false}};
    return {names, QList<bool>(names.size(), true)};
}

QStringList ListEntries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Both menu sets and the file page's list show exactly these names; the list
// has its first entry selected.
void ExpectTemplatesEverywhere(frmMain* main, const QStringList& names) {
    EXPECT_EQ(Shown(main->MainMenus()), Expected(names)) << "main window's File > New";
    EXPECT_EQ(Shown(main->DocumentMenus()), Expected(names)) << "document window's File > New";
    QComboBox* list = Child<QComboBox>(main, "cmbTemplates");
    EXPECT_EQ(ListEntries(list), names) << "cmbTemplates";
    EXPECT_EQ(list->currentIndex(), names.isEmpty() ? -1 : 0);
}

QAction* Entry(const QList<QMenu*>& menus, const QString& name) {
    for (QAction* entry : MenuListEntries(menus, kTemplatesList))
        if (entry->objectName() == name)
            return entry;
    throw MissingControl(("no template entry " + name).toStdString());
}

void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

TEST_F(Templates, TwoTemplatesShowEverywhereAndOpenAsUntitledDocuments) {
    Add("b.tpl", "text of b");
    Add("a.tpl", "text of a");
    StartedEditor editor;
    ExpectTemplatesEverywhere(editor.main, {"a", "b"});
    EXPECT_EQ(Entry(editor.main->MainMenus(), "mnuFileNewTemplate1")->text(), "b");

    Entry(editor.main->MainMenus(), "mnuFileNewTemplate1")->trigger();
    frmEntry* fromMenu = editor.documents().ActiveDocument();
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(fromMenu->windowTitle(), "Untitled1");
    EXPECT_EQ(fromMenu->rtbEntry()->Text(), "text of b");
    EXPECT_TRUE(editor.documents().Record(fromMenu->slot()).Saved);

    // The list opens on every choice, the selected entry chosen again too.
    QComboBox* list = Child<QComboBox>(editor.main, "cmbTemplates");
    Choose(list, 0);
    Choose(list, 0);
    EXPECT_EQ(editor.documents().Count(), 3);
    frmEntry* fromList = editor.documents().ActiveDocument();
    EXPECT_EQ(fromList->windowTitle(), "Untitled3");
    EXPECT_EQ(fromList->rtbEntry()->Text(), "text of a");

    // No template enters the recent-file list.
    EXPECT_TRUE(editor.main->RecentFiles().Empty());
}

// A template whose name ends in capitals is listed as found and still opens
// as a new document, leaving its file alone.
TEST_F(Templates, ATemplateNamedInCapitalsOpensAsATemplate) {
    const QString path = Add("Page.TPL", "page text");
    StartedEditor editor;
    ExpectTemplatesEverywhere(editor.main, {"Page"});
    Entry(editor.main->DocumentMenus(), "mnuFileNewTemplate0")->trigger();
    frmEntry* window = editor.documents().ActiveDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Untitled1");
    EXPECT_EQ(window->rtbEntry()->Text(), "page text");
    EXPECT_TRUE(editor.main->RecentFiles().Empty());
    // Saving it asks for a new name; the template stays as it was.
    ScriptedPrompter prompter;
    window->rtbEntry()->SetSelText("more ");
    editor.main->commands().Run("Save");
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(ReadTestFile(path), "page text");
}

TEST_F(Templates, TheFirstTemplateReplacesEmptyAndDeletingTheLastBringsItBack) {
    ScriptedPrompter prompter;
    StartedEditor editor;
    ExpectTemplatesEverywhere(editor.main, {});
    frmEntry* window = editor.documents().NewDocument("Text");
    window->rtbEntry()->SetSelText("<P>letter</P>");
    window->rtbEntry()->SetSelStart(0);
    prompter.inputAnswers.push_back(QString("letter"));
    editor.main->commands().Run("SaveTemplate");
    ASSERT_EQ(prompter.messages, QStringList{"Please enter  a name for the template..."});
    ExpectTemplatesEverywhere(editor.main, {"letter"});
    EXPECT_EQ(ReadTestFile(QDir(folder).filePath("letter.tpl")), "<P>letter</P>");
    // The document keeps its name and saved state.
    EXPECT_EQ(window->windowTitle(), "Untitled1");
    EXPECT_FALSE(editor.documents().Record(window->slot()).Saved);

    editor.main->commands().Run("DeleteTemplate");
    auto* dialog = Child<frmDelTemplate>(editor.main, "frmDelTemplate");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Delete Template");
    QListWidget* files = Child<QListWidget>(dialog, "File1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "letter.tpl");
    Child<QPushButton>(dialog, "cmdDelete")->click();  // nothing selected: nothing happens
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("letter.tpl")));
    files->setCurrentRow(0);
    Child<QPushButton>(dialog, "cmdDelete")->click();
    EXPECT_EQ(files->count(), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("letter.tpl")));
    ExpectTemplatesEverywhere(editor.main, {});
    Child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
}

// Saving under a name already listed replaces that template's text and adds
// no second entry; a new name takes its place in the order.
TEST_F(Templates, SavingUnderAnExistingNameAddsNoSecondEntry) {
    Add("b.tpl", "old b");
    ScriptedPrompter prompter;
    StartedEditor editor;
    frmEntry* window = editor.documents().NewDocument("Text");
    window->rtbEntry()->SetSelText("new b");
    prompter.inputAnswers.push_back(QString("b"));
    editor.main->commands().Run("SaveTemplate");
    ExpectTemplatesEverywhere(editor.main, {"b"});
    EXPECT_EQ(ReadTestFile(QDir(folder).filePath("b.tpl")), "new b");
    prompter.inputAnswers.push_back(QString("A"));
    editor.main->commands().Run("SaveTemplate");
    ExpectTemplatesEverywhere(editor.main, {"A", "b"});
}

// Names that would write outside the folder, or a hidden ".tpl", are refused
// and asked again; Cancel writes nothing.
TEST_F(Templates, RefusedNamesAndCancelWriteNothing) {
    ScriptedPrompter prompter;
    StartedEditor editor;
    frmEntry* window = editor.documents().NewDocument("Text");
    window->rtbEntry()->SetSelText("text");
    const QString program = QString::fromStdString(ProgramFolder());
    for (const char* name : {"../x", "a/b", "", ".."}) {
        SCOPED_TRACE(name);
        prompter.messages.clear();
        prompter.inputAnswers.push_back(QString(name));  // refused, then asked again and cancelled
        editor.main->commands().Run("SaveTemplate");
        ASSERT_EQ(prompter.messages.size(), 3);  // the question, why not, the question again
        EXPECT_EQ(prompter.messages[0], prompter.messages[2]);
        EXPECT_NE(prompter.messages[1], prompter.messages[0]);
    }
    editor.main->commands().Run("SaveTemplate");  // Cancel at once
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(program).filePath("x.tpl")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("a/b.tpl")));
    ExpectTemplatesEverywhere(editor.main, {});
}

// A write that fails is reported and adds no entry.
TEST_F(Templates, AFailedWriteIsReportedAndAddsNoEntry) {
    ASSERT_TRUE(QDir(folder).mkdir("blocked.tpl"));  // a folder where the file would go
    ScriptedPrompter prompter;
    StartedEditor editor;
    frmEntry* window = editor.documents().NewDocument("Text");
    window->rtbEntry()->SetSelText("text");
    prompter.inputAnswers.push_back(QString("blocked"));
    editor.main->commands().Run("SaveTemplate");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains("could not be saved")) << prompter.messages[1].toStdString();
    ExpectTemplatesEverywhere(editor.main, {});
}

TEST_F(Templates, AReadOnlyTemplatesFolderIsReportedAndAddsNoEntry) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the administrator writes into a read-only folder";
    ScriptedPrompter prompter;
    StartedEditor editor;
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    frmEntry* window = editor.documents().NewDocument("Text");
    window->rtbEntry()->SetSelText("text");
    prompter.inputAnswers.push_back(QString("letter"));
    editor.main->commands().Run("SaveTemplate");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains("could not be saved"));
    ExpectTemplatesEverywhere(editor.main, {});
}

// A template deleted behind the editor's back is reported where it was
// chosen, and the menus are rebuilt from the folder.
TEST_F(Templates, ATemplateDeletedBehindTheEditorsBackIsReported) {
    const QString a = Add("a.tpl", "a");
    const QString b = Add("b.tpl", "b");
    ScriptedPrompter prompter;
    StartedEditor editor;
    QFile::remove(b);
    Entry(editor.main->MainMenus(), "mnuFileNewTemplate1")->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"This template has been deleted or renamed."});
    EXPECT_EQ(editor.documents().Count(), 0);
    ExpectTemplatesEverywhere(editor.main, {"a"});

    QFile::remove(a);
    Choose(Child<QComboBox>(editor.main, "cmbTemplates"), 0);
    EXPECT_EQ(prompter.messages.last(), "This templates has been deleted or renamed.");
    ExpectTemplatesEverywhere(editor.main, {});
}

// A Templates folder removed while the editor runs is offered to be made again.
TEST_F(Templates, AMissingFolderIsOfferedToBeMade) {
    ScriptedPrompter prompter;
    StartedEditor editor;
    QDir(folder).removeRecursively();
    prompter.messageAnswers.push_back(QMessageBox::No);
    editor.main->FillTemplateMenus();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].toStdString(), "This folder has been deleted or renamed.\nWould you like to create it ?");
    EXPECT_FALSE(QDir(folder).exists());
    ExpectTemplatesEverywhere(editor.main, {});
    prompter.messageAnswers.push_back(QMessageBox::Yes);
    editor.main->FillTemplateMenus();
    EXPECT_TRUE(QDir(folder).exists());
}

// The first start makes the program folder's subfolders, so nobody is asked.
TEST_F(Templates, TheFirstStartMakesTheFoldersWithoutAQuestion) {
    const QString program = QString::fromStdString(ProgramFolder());
    for (const char* sub : {"Templates", "CGI", "Backup", "Autosave"})
        QDir(QDir(program).filePath(sub)).removeRecursively();
    ScriptedPrompter prompter;
    StartedEditor editor;
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    for (const char* sub : {"Templates", "CGI", "Backup", "Autosave"})
        EXPECT_TRUE(QDir(QDir(program).filePath(sub)).exists()) << sub;
}
