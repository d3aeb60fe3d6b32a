/*
 * Keeps one group table in memory, loaded at first need, and opens, saves and closes documents by
 * group through the DocumentManager. Opening hands hooks to the walkers OpenGroupEntries and
 * WalkFolderEntry, which call back into TakeFile for a file to open; a false from it travels back
 * and ends the walk. Edits to the table end in Changed, which saves and notifies. Methods that use
 * table_ directly call Table() first, since before that it is empty. current_ is an index into the
 * groups, so it must be adjusted when they shift.
 */
#include "editor/groups/GroupSession.h"

#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QWidget>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Any answer other than Yes counts as no.
bool AskYes(const std::string& question) {
    return MsgBox(Q(question), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) == QMessageBox::Yes;
}

}  // namespace

// The owner becomes the QObject parent and deletes the session. The object name set here is what
// Of searches for.
GroupSession::GroupSession(DocumentManager& documents, std::function<void()> enableFileCommands, QWidget* owner)
    : QObject(owner), documents_(documents), enableFileCommands_(std::move(enableFileCommands)) {
    setObjectName("GroupSession");
}

// Looks at direct children only, so the session must be parented to the main window itself.
GroupSession* GroupSession::Of(QObject* mainWindow) {
    return mainWindow ? mainWindow->findChild<GroupSession*>("GroupSession", Qt::FindDirectChildrenOnly) : nullptr;
}

// A separate flag marks the load, so a store without groups is not read again at each call.
GroupTable& GroupSession::Table() {
    if (!loaded_) {
        table_ = LoadGroupTable(Settings());
        loaded_ = true;
    }
    return table_;
}

// The current group is dropped because its number may mean another group in the table just read.
void GroupSession::Reload() {
    loaded_ = false;
    current_ = -1;
    Table();
    documents_.state().GroupsChanged = true;
    emit groupsChanged();
}

// Goes through Table(), so a save before the first use loads the stored groups first instead of
// writing an empty table over them.
bool GroupSession::Save() { return SaveGroupTable(Settings(), Table()); }

void GroupSession::Changed() {
    Save();
    // A caller may have shortened the table itself: with current_ at 2 and two groups left, the
    // current group becomes none.
    if (current_ >= static_cast<int>(table_.groups.size()))
        current_ = -1;
    documents_.state().GroupsChanged = true;
    emit groupsChanged();
}

void GroupSession::RemoveGroup(int group) {
    auto& groups = Table().groups;
    if (group < 0 || group >= static_cast<int>(groups.size()))
        return;
    groups.erase(groups.begin() + group);
    // With group 3 current, removing group 1 makes it 2. This precedes Changed, so listeners
    // already see the new numbering.
    if (current_ == group)
        current_ = -1;
    else if (current_ > group)
        --current_;
    Changed();
}

QStringList GroupSession::Names() {
    QStringList names;
    for (const std::string& name : GroupNames(Table().groups))
        names << Q(name);
    return names;
}

QStringList GroupSession::FilePaths(int group) {
    QStringList paths;
    if (group < 0 || group >= static_cast<int>(Table().groups.size()))
        return paths;
    for (const std::string& path : EntryPaths(table_.groups[group]))
        paths << Q(path);
    return paths;
}

// The result says whether a slot was free, not whether the document opened, so one file that fails
// to open does not end a walk.
bool GroupSession::TakeFile(const QString& path, const QString& title) {
    if (documents_.Table().FindFreeSlot() < 0) {
        // Every slot is taken: one message, and nothing more is asked or opened.
        MsgBox(kTooManyDocumentsMessage, QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    documents_.OpenDocument(path, title, {}, documents_.options().OpenState == 1);
    return true;
}

bool GroupSession::OpenFile(const QString& path, const QString& title, bool recordRecent) {
    AppState& state = documents_.state();
    // Combined with the present value, so a call can switch recording off but not on when an outer
    // scope has it off.
    FlagScope recording(state.RecordRecentFiles, recordRecent && state.RecordRecentFiles);
    return TakeFile(path, title);
}

void GroupSession::OpenGroup(int group, bool recordRecent,
                             const std::function<void(const QString& path)>& addToSearchList) {
    if (group < 0 || group >= static_cast<int>(Table().groups.size()))
        return;
    AppState& state = documents_.state();
    FlagScope opening(state.OpeningGroup, true);
    FlagScope recording(state.RecordRecentFiles, recordRecent && state.RecordRecentFiles);
    current_ = group;
    const Group chosen = table_.groups[group];  // a copy: the walk may run events
    const bool toSearchList = static_cast<bool>(addToSearchList);
    GroupOpenHooks hooks;
    hooks.walk.ask = AskYes;
    // False ends the whole walk. Files for the search list need no document slot, so that branch
    // does not stop it.
    hooks.walk.take = [&](const std::string& path, const std::string& name) {
        if (toSearchList) {
            // A path costs next to nothing: the list takes them in chunks and
            // lets the windows paint between chunks, not after every file.
            addToSearchList(Q(path));
            return true;
        }
        const bool goOn = TakeFile(Q(path), Q(name));
        QApplication::processEvents();  // the window keeps painting between files
        return goOn;
    };
    hooks.missing = [](const std::string& path, bool folder) {
        MsgBox(Q(folder ? MissingFolderInGroupMessage(path) : MissingFileInGroupMessage(path)), QMessageBox::Ok,
               QMessageBox::NoIcon, kFileNotFoundTitle);
    };
    // The walk adds newly answered types to table_.types by reference. Comparing before and after
    // avoids a write when nothing was asked, and the answers are saved even when the walk stopped
    // early.
    const std::string typesBefore = table_.types.known + '\n' + table_.types.excluded;
    OpenGroupEntries(chosen, table_.types, hooks);
    if (table_.types.known + '\n' + table_.types.excluded != typesBefore)
        SaveFileTypes(Settings(), table_.types);
    if (!toSearchList && documents_.Count() > 0 && enableFileCommands_)
        enableFileCommands_();
}

// Leaves current_ alone and stops at the first file for which no slot is free.
void GroupSession::OpenGroupUnchecked(int group) {
    if (group < 0 || group >= static_cast<int>(Table().groups.size()))
        return;
    const Group chosen = table_.groups[group];
    for (const GroupEntry& entry : chosen.entries)
        if (!entry.name.empty() && !OpenFile(Q(entry.path), Q(entry.name), true))
            break;
}

void GroupSession::OpenFolder(const QString& folder) {
    AppState& state = documents_.state();
    {
        // The inner block puts both flags back before the file commands are enabled and the types
        // saved.
        FlagScope opening(state.OpeningGroup, true);
        FlagScope recording(state.RecordRecentFiles, false);
        FolderWalkHooks hooks;
        hooks.ask = AskYes;
        hooks.take = [&](const std::string& path, const std::string& name) {
            bool goOn = TakeFile(Q(path), Q(name));
            QApplication::processEvents();
            return goOn;
        };
        WalkFolderEntry(folder.toStdString(), Table().types, FolderTypeQuestion, hooks);
    }
    if (enableFileCommands_ && documents_.Count() > 0)
        enableFileCommands_();
    SaveFileTypes(Settings(), table_.types);
}

namespace {

// The open documents of a group, taken before the first of them is touched.
std::vector<int> MembersOf(const DocumentManager& documents, const Group& group) {
    std::vector<OpenDocumentCaption> open;
    for (int slot : documents.Table().OpenDocuments())
        open.push_back({slot, documents.Record(slot).Caption});
    return GroupMembers(open, group);
}

void Focus(DocumentManager& documents, int slot) {
    frmEntry* window = documents.Window(slot);
    if (!window)
        return;
    documents.frame().Activate(window);
}

}  // namespace

// Acts on a list of slots made beforehand, so closing documents does not disturb the loop. Each
// one is focused before the action, which CloseGroup relies on when it compares against the active
// document.
void GroupSession::ForEachOpenMember(const std::function<void(int slot)>& action) {
    if (current_ < 0 || current_ >= static_cast<int>(Table().groups.size()))
        return;
    // The members found before the walk: a document closed on the way is skipped.
    for (int slot : MembersOf(documents_, table_.groups[current_])) {
        if (!documents_.Record(slot).InUse)
            continue;
        Focus(documents_, slot);
        action(slot);
    }
}

void GroupSession::CloseGroup() {
    ForEachOpenMember([this](int slot) {
        // A Cancel in the close query keeps the document open; the walk goes on.
        if (documents_.ActiveDocument() == documents_.Window(slot))
            documents_.CloseActiveDocument();
        else if (frmEntry* window = documents_.Window(slot))
            window->close();
    });
}

void GroupSession::SaveGroup() {
    ForEachOpenMember([this](int slot) { documents_.SaveDocument(slot); });
}
