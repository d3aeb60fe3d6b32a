// Groups in the running editor: the group bar, the Groups window, Open Group,
// folder entries, Close Group and Save Group.
#include "common/CommandRegistry.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/groups/GroupSession.h"
#include "editor/groups/GroupsCommands.h"
#include "editor/groups/frmGroups.h"
#include "editor/search/frmSearch.h"
#include "editor/shell/frmMain.h"
#include "editor/state/AppState.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Writes a fresh table that holds just these groups, with *.html as the one known file type, so
// .html files raise no question about their type. The tests call it before they build a
// StartedEditor, which then finds the groups in the settings. A failed ASSERT here ends this
// helper only; the calling test runs on.
void StoreGroups(const std::vector<Group>& groups) {
    GroupTable table;
    table.groups = groups;
    table.types.known = ";*.html";
    ASSERT_TRUE(SaveGroupTable(Settings(), table));
}

// Captions come in the order of OpenDocuments(), and the tests compare whole lists, so both the
// set of open documents and their order are checked. For a document opened from a file the caption
// is its full path.
QStringList OpenCaptions(StartedEditor& editor) {
    QStringList captions;
    const DocumentManager& documents = editor.documents();
    for (int slot : documents.Table().OpenDocuments())
        captions << QString::fromStdString(documents.Record(slot).Caption);
    return captions;
}

std::string Path(const QString& path) { return path.toStdString(); }

// A list of the main window's group bar (the Search window has lists of the same names).
QComboBox* BarList(StartedEditor& editor, const char* name) {
    return Child<QComboBox>(Child<QWidget>(editor.main, "picFile"), name);
}

// The command runs first and the window is then looked up by name below the main window. The
// pointer is borrowed from the editor and must not be used after the StartedEditor has gone.
frmGroups* ShowGroupsWindow(StartedEditor& editor) {
    editor.main->commands().Run("GroupsManager");
    return Child<frmGroups>(editor.main, "frmGroups");
}

}  // namespace

TEST(GroupBar, ListsTheGroupsOrSaysThereAreNone) {
    {
        // This editor lives in a block of its own, so it is gone before groups are stored and the
        // second one starts.
        StartedEditor editor;
        ASSERT_TRUE(editor.started);
        RefillGroupBar(editor.main);
        auto* groups = BarList(editor, "cmbGroups");
        auto* files = BarList(editor, "cmbGroupFiles");
        EXPECT_EQ(groups->currentText(), "No Groups");
        EXPECT_EQ(files->currentText(), "No Files");
        EXPECT_FALSE(groups->isEnabled());
        EXPECT_FALSE(files->isEnabled());
        EXPECT_FALSE(editor.main->commands().IsEnabled("OpenGroup"));
    }
    // "Two" has no entries, to show the empty state of the file list beside a filled group list.
    // The ampersand in the second file name must come back from the list neither dropped nor
    // doubled.
    StoreGroups({{"One", {{"a.html", "/w/a.html"}, {"b&c.html", "/w/b&c.html"}}}, {"Two", {}}});
    StartedEditor editor;
    RefillGroupBar(editor.main);
    auto* groups = BarList(editor, "cmbGroups");
    auto* files = BarList(editor, "cmbGroupFiles");
    ASSERT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->currentText(), "One");
    ASSERT_EQ(files->count(), 2);
    // The full path travels as item data, apart from the text shown.
    EXPECT_EQ(files->itemData(1).toString(), "/w/b&c.html");
    EXPECT_EQ(editor.documents().Count(), 0);  // filling opens nothing
    // Choosing a group lists its entries; activating the main window without a
    // change keeps that choice.
    groups->setCurrentIndex(1);
    // Qt emits activated() only for a choice by the user, not for setCurrentIndex(), so the test
    // emits it to run the code behind the list.
    emit groups->activated(1);
    EXPECT_EQ(files->currentText(), "No Files");
    // Sent straight to the window, the event is handled before sendEvent() returns and needs no
    // help from a window manager.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(editor.main, &activation);
    // A refill that went back to the first group would show "One" here.
    EXPECT_EQ(groups->currentText(), "Two");
}

// Open Group opens what exists, tells once about the missing file, and
// leaves the recent-file list alone; the Groups window's pop-up "Open Group"
// records its files.
TEST(OpenGroup, OpensTheRestTellsOnceAboutAMissingFileAndRecordsOnlyFromThePopup) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    const QString c = WriteTestFile(dir, "c.html", "c");
    // gone.html is never written. It stands between two files that exist, so c.html opening proves
    // that the walk goes on after the missing one.
    StoreGroups({{"Site", {{"a.html", Path(a)}, {"gone.html", Path(dir.path() + "/gone.html")}, {"c.html", Path(c)}}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    RefillGroupBar(editor.main);
    ASSERT_TRUE(editor.main->commands().Run("OpenGroup"));
    EXPECT_EQ(OpenCaptions(editor), (QStringList{a, c}));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("This file has been deleted or renamed.\n" + dir.path() + "/gone.html"));
    EXPECT_TRUE(editor.main->RecentFiles().Paths().empty());
    // Both flags hold only while a group is being opened; left switched, they would affect every
    // later opening.
    EXPECT_FALSE(editor.main->state().OpeningGroup);
    EXPECT_TRUE(editor.main->state().RecordRecentFiles);  // switched back on

    // The second half needs an empty start: documents left open from the first half would hide
    // what the pop-up opens.
    editor.documents().CloseAllDocuments();
    frmGroups* groups = ShowGroupsWindow(editor);
    prompter.messages.clear();
    groups->OpenGroupFromPopup();  // no checks: every entry goes to OpenDocument as it stands
    const QString gone = dir.path() + "/gone.html";
    // The missing file gets a document here too, in its place between the others, and no message
    // is shown for it.
    EXPECT_EQ(OpenCaptions(editor), (QStringList{a, gone, c}));
    // The newest comes first: the files were opened as a, gone, c and are listed as c, gone, a.
    EXPECT_EQ(editor.main->RecentFiles().Paths(), (std::vector<std::string>{Path(c), Path(gone), Path(a)}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_FALSE(groups->isVisible());
}

// A folder entry asks once about a new type; Yes opens all three files, No
// skips them and stores the exclusion. A FIFO in the folder is skipped.
TEST(OpenGroup, FolderEntryAsksOnceSkipsAFifoAndStoresTheAnswer) {
    // Each answer gets its own folder, editor and prompter. StoreGroups also resets the known
    // types; without that, the .new type accepted in the Yes round would still be known in the No
    // round and no question would come.
    for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("site");
        const QString site = dir.path() + "/site";
        for (const char* name : {"a.new", "b.new", "c.new"})
            WriteTestFile(dir, QString("site/") + name, "x");
        // The pipe is named .html, a known type, so the type check alone would let it through.
        // Opening a FIFO for reading normally blocks until a writer appears, so an attempt to load
        // it could hang the test.
        ASSERT_EQ(mkfifo((site + "/pipe.html").toUtf8().constData(), 0600), 0);
        StoreGroups({{"Folder", {FolderEntryFor(Path(site))}}});
        StartedEditor editor;
        ScriptedPrompter prompter;
        // One answer is scripted for three files of the same new type, so the answer to a.new has
        // to serve b.new and c.new as well.
        prompter.messageAnswers = {answer};
        RefillGroupBar(editor.main);
        auto* files = BarList(editor, "cmbGroupFiles");
        emit files->activated(0);  // the group bar opens the folder entry
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0],
                  "A file of this type - \".new\" has not been seen by Pellux before. Is it ok to search ?");
        // Loaded from the settings again, to prove that the answer was stored and not just
        // remembered by the running editor.
        const GroupTable stored = LoadGroupTable(Settings());
        if (answer == QMessageBox::Yes) {
            EXPECT_EQ(OpenCaptions(editor), (QStringList{site + "/a.new", site + "/b.new", site + "/c.new"}));
            // The new pattern is appended with its own leading semicolon: ";*.html" plus ";*.new".
            EXPECT_EQ(stored.types.known, ";*.html;*.new");
        } else {
            EXPECT_TRUE(OpenCaptions(editor).isEmpty());
            EXPECT_EQ(stored.types.excluded, ";*.new");
        }
        EXPECT_TRUE(editor.main->RecentFiles().Paths().empty());
    }
}

TEST(OpenGroup, SearchListTakesTheFilesAndNoDocumentOpens) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    QDir(dir.path()).mkdir("sub");
    const QString b = WriteTestFile(dir, "sub/b.html", "b");
    // The empty group comes first so that "Site" has index 1. Code that fell back to index 0 would
    // deliver no files.
    StoreGroups({{"Other", {}}, {"Site", {{"a.html", Path(a)}, FolderEntryFor(Path(dir.path() + "/sub"))}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    GroupSession* session = GroupSession::Of(editor.main);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Names(), (QStringList{"Other", "Site"}));
    QStringList searchList;
    // With a callback given, each path is handed to it instead of being opened. The folder entry
    // is expanded on the way, so the callback gets sub/b.html and not the folder.
    session->OpenGroup(1, false, [&](const QString& path) { searchList << path; });
    EXPECT_EQ(searchList, (QStringList{a, b}));
    EXPECT_EQ(editor.documents().Count(), 0);
    // The group becomes the current one even though no document was opened.
    EXPECT_EQ(session->Current(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Close Group and Save Group reach every member, the last opened too; a
// Cancel keeps that document and the walk goes on.
TEST(CloseAndSaveGroup, ReachEveryMemberAndACancelKeepsOnlyThatOne) {
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"a.html", "b.html", "c.html"})
        paths << WriteTestFile(dir, name, "old");
    // Belongs to no group. It is opened and changed like the members, to show that both commands
    // leave it alone.
    const QString other = WriteTestFile(dir, "other.html", "other");
    StoreGroups({{"Site", {{"a.html", Path(paths[0])}, {"b.html", Path(paths[1])}, {"c.html", Path(paths[2])}}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    RefillGroupBar(editor.main);
    // Opened before the group, so it comes first in the captions compared at the end.
    editor.documents().OpenDocument(other, "other.html");
    editor.main->commands().Run("OpenGroup");
    // One document from outside plus three members. The steps below rely on all of them being
    // open.
    ASSERT_EQ(editor.documents().Count(), 4);
    // Changes the outside document too; otherwise its unchanged file would prove nothing about
    // Save Group.
    for (int slot : editor.documents().Table().OpenDocuments())
        editor.documents().Window(slot)->rtbEntry()->SetText("new " + std::to_string(slot));

    editor.main->commands().Run("SaveGroup");
    for (const QString& path : paths)
        EXPECT_TRUE(ReadTestFile(path).startsWith("new ")) << path.toStdString();
    EXPECT_EQ(ReadTestFile(other), "other");

    // Changed again: b's close query is cancelled, the others are not saved.
    for (int slot : editor.documents().Table().OpenDocuments())
        editor.documents().Window(slot)->rtbEntry()->SetText("again");
    // One answer per member in closing order: a No, b Cancel, c No. The third is used only if the
    // walk goes on after the Cancel.
    prompter.closeAnswers = {kNo, kCancel, kNo};
    editor.main->commands().Run("CloseGroup");
    EXPECT_EQ(prompter.closeQueries.size(), 3);
    // b stays because of the Cancel. The outside document stays with its changes and was never
    // asked about, since the three queries belong to the three members.
    EXPECT_EQ(OpenCaptions(editor), (QStringList{other, paths[1]}));
}

// Drives the window through its own methods and reads the table back from the settings after each
// change, which shows that adding, removing and deleting are stored at once and need no closing of
// the window.
TEST(GroupsWindow, AddsAndRemovesEntriesAndDeletingTheLastGroupDisablesItsCommands) {
    QTemporaryDir dir;
    WriteTestFile(dir, "one.html", "1");
    WriteTestFile(dir, "two.txt", "2");
    StartedEditor editor;
    ScriptedPrompter prompter;
    frmGroups* window = ShowGroupsWindow(editor);
    EXPECT_FALSE(window->mnuOpenGroup->isEnabled());
    // The comma and the blank are part of the name and must survive being stored and loaded.
    prompter.inputAnswers = {QString("My, Site")};
    window->AddGroup();
    EXPECT_TRUE(window->mnuOpenGroup->isEnabled());
    EXPECT_TRUE(window->mnuDeleteGroup->isEnabled());
    ASSERT_TRUE(window->SetFolder(dir.path()));
    window->File1->selectAll();
    window->AddSelectedFiles();
    window->AddFolder(dir.path());
    // Entries keep the order in which they were added: the two selected files in list order, then
    // the folder.
    std::vector<GroupEntry> expected = {FileEntryFor(Path(dir.path()), "one.html"),
                                        FileEntryFor(Path(dir.path()), "two.txt"), FolderEntryFor(Path(dir.path()))};
    EXPECT_EQ(LoadGroupTable(Settings()).groups, (std::vector<Group>{{"My, Site", expected}}));
    // Row 1 is two.txt, so one.html and the folder entry remain, the same as erasing index 1 from
    // the expected list.
    window->lstFiles->item(1)->setSelected(true);
    window->RemoveSelectedEntries();
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(LoadGroupTable(Settings()).groups.at(0).entries, expected);
    EXPECT_TRUE(editor.main->state().GroupsChanged);

    window->DeleteGroup(false);
    EXPECT_TRUE(LoadGroupTable(Settings()).groups.empty());
    EXPECT_FALSE(window->mnuOpenGroup->isEnabled());
    EXPECT_FALSE(window->mnuDeleteGroup->isEnabled());
    EXPECT_EQ(window->lstFiles->count(), 0);
    // The bar is refilled by hand before the check, as the state of the OpenGroup command is
    // brought up to date with the bar.
    RefillGroupBar(editor.main);
    EXPECT_FALSE(editor.main->commands().IsEnabled("OpenGroup"));
}

// A right-button press on the file list drags its selected files at once;
// with Shift or Ctrl held it only takes part in the selection.
TEST(GroupsWindow, RightPressOnTheFileListDragsTheSelectedFiles) {
    QTemporaryDir dir;
    WriteTestFile(dir, "one.html", "1");
    StartedEditor editor;
    frmGroups* window = ShowGroupsWindow(editor);
    ASSERT_TRUE(window->SetFolder(dir.path()));
    window->File1->selectAll();
    // Mouse events of a Qt scroll area arrive at its viewport, so the press has to be sent there
    // and not to the list itself.
    QWidget* list = window->File1->viewport();
    // The first round holds no key and must start a drag; the second holds Ctrl and must not.
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        bool dragging = false;
        // Runs inside the drag's own loop when one started, else after the press.
        QTimer::singleShot(0, [&] {
            // The drag object is a child of the list for as long as the drag runs, so finding one
            // means that a drag is under way.
            dragging = window->File1->findChild<QDrag*>() != nullptr;
            // The release ends the drag; without it the drag's loop could keep the press from
            // returning.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)),
                                Qt::RightButton, Qt::NoButton, keys);
            QApplication::sendEvent(list, &release);
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                          Qt::RightButton, keys);
        // When a drag starts, this call returns only after the drag has ended. That is why the
        // timer is set before the press.
        QApplication::sendEvent(list, &press);
        // In the Ctrl round no loop has run the timer yet, so it fires here. It must do so within
        // the round, because it refers to the round's local variables.
        QApplication::processEvents();
        EXPECT_EQ(dragging, keys == Qt::NoModifier);
    }
}

// The window hides when it loses the activation, but not to its own input box.
TEST(GroupsWindow, StaysShownWhileItsOwnQuestionIsOpen) {
    StartedEditor editor;
    frmGroups* window = ShowGroupsWindow(editor);
    // Stands in for the user's input box: while the question is open it sends the window an
    // activation change, notes whether the window is still shown, then lets the scripted prompter
    // answer.
    struct Losing : ScriptedPrompter {
        frmGroups* window = nullptr;
        bool shownDuringQuestion = false;
        std::optional<QString> Input(const QString& prompt, const QString& title, const QString& initial) override {
            QEvent lost(QEvent::ActivationChange);
            QApplication::sendEvent(window, &lost);
            shownDuringQuestion = window->isVisible();
            return ScriptedPrompter::Input(prompt, title, initial);
        }
    } prompter;
    // Must be set before AddGroup(), whose question makes Input() use the pointer.
    prompter.window = window;
    window->show();
    window->AddGroup();
    EXPECT_TRUE(prompter.shownDuringQuestion);
    // The second half holds only for an inactive window. The event is the same as the one sent
    // during the question; the difference is that no question is open now.
    ASSERT_FALSE(window->isActiveWindow());
    QEvent lost(QEvent::ActivationChange);
    QApplication::sendEvent(window, &lost);
    EXPECT_FALSE(window->isVisible());
}

// Which ways of opening a group's files go into the recent-file list.
TEST(OpenGroup, OnlyThePopupEntriesRecordRecentFiles) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    QDir(dir.path()).mkdir("sub");
    WriteTestFile(dir, "sub/b.html", "b");
    StoreGroups({{"Site", {{"a.html", Path(a)}, FolderEntryFor(Path(dir.path() + "/sub"))}}});
    // "way" names the case in a failure message, "open" performs it, and "recorded" tells whether
    // the recent-file list must have entries afterwards.
    struct Case {
        const char* way;
        std::function<void(StartedEditor&, frmGroups&)> open;
        bool recorded;
    };
    const Case cases[] = {
        {"group bar O", [](StartedEditor& e, frmGroups&) { e.main->commands().Run("OpenGroup"); }, false},
        {"group bar entry",
         [](StartedEditor& e, frmGroups&) { emit BarList(e, "cmbGroupFiles")->activated(0); }, false},
        {"group bar folder",
         [](StartedEditor& e, frmGroups&) { emit BarList(e, "cmbGroupFiles")->activated(1); }, false},
        {"window Open Group", [](StartedEditor&, frmGroups& w) { w.OpenGroupFromMenu(); }, false},
        {"window Open File",
         [](StartedEditor&, frmGroups& w) {
             // The menu's Open File works on the selected entries, while the pop-up's further down
             // works on the current row, so each case prepares the list in its own way.
             w.lstFiles->item(0)->setSelected(true);
             w.OpenSelectedEntries();
         },
         false},
        {"pop-up Open Group", [](StartedEditor&, frmGroups& w) { w.OpenGroupFromPopup(); }, true},
        {"pop-up Open File",
         [](StartedEditor&, frmGroups& w) {
             w.lstFiles->setCurrentRow(0);
             w.OpenShownEntry();
         },
         true},
    };
    for (const Case& c : cases) {
        // A new editor for each way, so documents and flags left by one case cannot pass for the
        // result of the next.
        StartedEditor editor;
        ScriptedPrompter prompter;
        RefillGroupBar(editor.main);
        frmGroups* window = ShowGroupsWindow(editor);
        c.open(editor, *window);
        // Guards the next check: an empty recent-file list says something only if a document was
        // really opened.
        EXPECT_GT(editor.documents().Count(), 0) << c.way;
        EXPECT_EQ(!editor.main->RecentFiles().Paths().empty(), c.recorded) << c.way;
        // Checked after every way, so one that switches recording off must have switched it on
        // again by the time it returns.
        EXPECT_TRUE(editor.main->state().RecordRecentFiles) << c.way;
        EXPECT_FALSE(editor.main->state().OpeningGroup) << c.way;
    }
}

// With every document slot taken, Open Group says so once and asks nothing
// about the files that would not open.
TEST(OpenGroup, StopsWithOneMessageWhenNoDocumentCanOpen) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    const QString b = WriteTestFile(dir, "b.html", "b");
    QDir(dir.path()).mkdir("sub");
    // A file of an unknown type in the folder entry: reaching it would raise the question about
    // new types, which the message check at the end would catch.
    WriteTestFile(dir, "sub/c.new", "c");
    StoreGroups({{"Site", {{"a.html", Path(a)}, {"b.html", Path(b)}, FolderEntryFor(Path(dir.path() + "/sub"))}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    RefillGroupBar(editor.main);
    // Leaves exactly one free slot of 200. a.html takes it, b.html is the first to fail, and the
    // folder entry after it must not be looked at.
    for (int i = 0; i < 199; ++i)
        editor.documents().NewDocument("Text");
    editor.main->commands().Run("OpenGroup");
    EXPECT_EQ(editor.documents().Count(), 200);
    EXPECT_EQ(OpenCaptions(editor).last(), a);
    // Comparing the whole list proves both halves: the message came once, and no question came
    // with it.
    EXPECT_EQ(prompter.messages, (QStringList{kTooManyDocumentsMessage}));
}

// The current group stays the group that was opened when an earlier group is
// deleted, and is none once its own group goes.
TEST(CloseAndSaveGroup, FollowTheOpenedGroupWhenAnotherIsDeleted) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    const QString b = WriteTestFile(dir, "b.html", "b");
    StoreGroups({{"First", {{"a.html", Path(a)}}}, {"Second", {{"b.html", Path(b)}}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    GroupSession* session = GroupSession::Of(editor.main);
    // Opened on its own, not through its group. It belongs to "First", so a Close Group that acted
    // on the wrong group would close it.
    editor.documents().OpenDocument(a, "a.html");
    session->OpenGroup(1, false);
    // Removing "First" moves "Second" from index 1 to 0, and the current index has to move along.
    // Left at 1 it would point past the end of a table with one group.
    session->RemoveGroup(0);
    EXPECT_EQ(session->Current(), 0);
    editor.main->commands().Run("CloseGroup");
    EXPECT_EQ(OpenCaptions(editor), (QStringList{a}));

    // "Second" now has index 0. Opening it again brings b.html back for the last check.
    session->OpenGroup(0, false);
    // This time the current group itself goes, so the index becomes -1 instead of naming some
    // other group.
    session->RemoveGroup(0);
    EXPECT_EQ(session->Current(), -1);
    editor.main->commands().Run("CloseGroup");  // no current group: nothing closes
    EXPECT_EQ(OpenCaptions(editor), (QStringList{a, b}));
}

// The Search window's pickers list the groups; its arrow adds the group's
// files to the search list and opens no document.
TEST(SearchWindowGroups, PickersListTheGroupsAndTheArrowFillsTheSearchList) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    QDir(dir.path()).mkdir("sub");
    const QString b = WriteTestFile(dir, "sub/b.html", "b");
    {
        StartedEditor editor;
        editor.main->commands().Run("MultiFileSearch");
        auto* search = Child<frmSearch>(editor.main, "frmSearch");
        EXPECT_EQ(search->cmbGroups->currentText(), "No Groups");
        EXPECT_FALSE(search->cmbGroups->isEnabled());
        EXPECT_EQ(search->cmbFiles->currentText(), "No Files");
        EXPECT_FALSE(search->cmdOpenGroup->isEnabled());
    }
    StoreGroups({{"Empty", {}}, {"Site", {{"a.html", Path(a)}, FolderEntryFor(Path(dir.path() + "/sub"))}}});
    // Started after the groups were stored, so that it loads them; the editor without groups has
    // gone with its block.
    StartedEditor editor;
    ScriptedPrompter prompter;
    editor.main->commands().Run("MultiFileSearch");
    auto* search = Child<frmSearch>(editor.main, "frmSearch");
    ASSERT_EQ(search->cmbGroups->count(), 2);
    // The first group is chosen at the start and has no entries.
    EXPECT_EQ(search->cmbFiles->currentText(), "No Files");
    search->cmbGroups->setCurrentIndex(1);
    emit search->cmbGroups->activated(1);
    // The picker shows the group's entries as they stand, so the folder counts as one. It is
    // expanded only when the arrow is pressed.
    EXPECT_EQ(search->cmbFiles->count(), 2);
    EXPECT_EQ(search->cmbFiles->itemText(0), a);
    // Empties the search list first, so the rows read below come from the arrow alone.
    search->lstSearchFiles->clear();
    search->cmdOpenGroup->click();
    QStringList listed;
    for (int row = 0; row < search->lstSearchFiles->count(); ++row)
        listed << search->lstSearchFiles->item(row)->text();
    EXPECT_EQ(listed, (QStringList{a, b}));
    EXPECT_EQ(editor.documents().Count(), 0);
    EXPECT_EQ(GroupSession::Of(editor.main)->Current(), 1);

    // A group made meanwhile (as in the Groups window) shows when the window is activated again.
    GroupSession::Of(editor.main)->Table().groups.push_back({"Later", {}});
    // Going to the main window and back makes the Search window gain the activation anew, which is
    // what refreshes its pickers.
    QApplication::setActiveWindow(editor.main);
    QApplication::setActiveWindow(search);
    EXPECT_EQ(search->cmbGroups->count(), 3);
    EXPECT_EQ(search->cmbGroups->itemText(2), "Later");
}

// Save Group and Close Group reach the open documents that lie in a folder
// entry's folder, and leave those in its subfolders (deeper than the entry
// goes) and elsewhere alone.
TEST(CloseAndSaveGroup, IncludeTheDocumentsOfAFolderEntryButNotThoseBelowIt) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("site/sub");
    const QString a = WriteTestFile(dir, "site/a.html", "old");
    const QString b = WriteTestFile(dir, "site/b.html", "old");
    const QString deep = WriteTestFile(dir, "site/sub/deep.html", "old");
    const QString outside = WriteTestFile(dir, "outside.html", "old");
    // The group holds a single folder entry and names no file, so a member can be recognised only
    // by the folder its path lies in.
    StoreGroups({{"Site", {FolderEntryFor(Path(dir.filePath("site")))}}});
    StartedEditor editor;
    ScriptedPrompter prompter;
    GroupSession* session = GroupSession::Of(editor.main);
    ASSERT_NE(session, nullptr);
    session->OpenGroup(0, false);  // a.html and b.html
    // These two are opened by hand, as the group does not open them. They have to be open to show
    // that the commands pass them by.
    editor.documents().OpenDocument(deep, deep);
    editor.documents().OpenDocument(outside, outside);
    ASSERT_EQ(OpenCaptions(editor), (QStringList{a, b, deep, outside}));
    // All four documents are changed, so a file that still reads "old" was left out by Save Group.
    for (int slot : editor.documents().Table().OpenDocuments())
        editor.documents().Window(slot)->rtbEntry()->SetText("new");

    editor.main->commands().Run("SaveGroup");
    EXPECT_EQ(ReadTestFile(a), "new");
    EXPECT_EQ(ReadTestFile(b), "new");
    EXPECT_EQ(ReadTestFile(deep), "old");
    EXPECT_EQ(ReadTestFile(outside), "old");

    editor.main->commands().Run("CloseGroup");  // a and b are saved: nothing to ask
    // deep and outside still hold unsaved changes, so reaching either of them would have raised a
    // close query.
    EXPECT_TRUE(prompter.closeQueries.isEmpty());
    EXPECT_EQ(OpenCaptions(editor), (QStringList{deep, outside}));
}
