#pragma once
// The group table of a run and the operations on it that open, close and
// save documents: Open Group, opening a folder entry, Close Group and Save
// Group. One session lives under the main window (found with Of), made when
// the groups' commands are registered; the Groups window, the main window's
// group bar and the Search window all use it.
#include "editor/groups/Groups.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentManager;
class QWidget;

class GroupSession : public QObject {
    Q_OBJECT
public:
    // enableFileCommands: the main window's menus and buttons that need open files.
    GroupSession(DocumentManager& documents, std::function<void()> enableFileCommands, QWidget* owner);
    // The session under the main window; null when the groups are not registered.
    static GroupSession* Of(QObject* mainWindow);

    DocumentManager& documents() const { return documents_; }

    // The table, read from the store at the first need of the run.
    GroupTable& Table();
    // "Restore Groups": the table read again from the store.
    void Reload();
    // Writes the table (one transaction); every change is saved at once.
    bool Save();
    // A change of the table: saved, GroupsChanged set, groupsChanged emitted.
    void Changed();
    // Removes a group, closing the gap (the current group follows its group,
    // and is none when that one goes), then Changed.
    void RemoveGroup(int group);

    // For the pickers of other windows: the group names, and the entry paths
    // of a group (empty for a number out of range).
    QStringList Names();
    QStringList FilePaths(int group);

    // The group most recently opened or added to a search list; -1 for none.
    int Current() const { return current_; }

    // Open Group: makes the group current and opens its entries (see
    // OpenGroupEntries). With addToSearchList, each file goes to that list
    // instead and no document opens; the list lets events run as it fills.
    // recordRecent says whether the files go into the recent-file list.
    void OpenGroup(int group, bool recordRecent,
                   const std::function<void(const QString& path)>& addToSearchList = {});
    // The Groups window's pop-up "Open Group": every entry with a name passed
    // to OpenDocument in order, without the checks (the recent-file list
    // takes them).
    void OpenGroupUnchecked(int group);
    // Opens a folder entry's files (asking about new types), not recorded.
    void OpenFolder(const QString& folder);
    // Opens one file; false when no document slot is free (said once).
    bool OpenFile(const QString& path, const QString& title, bool recordRecent);

    // Close Group and Save Group on the current group's open documents.
    void CloseGroup();
    void SaveGroup();

signals:
    void groupsChanged();

private:
    // Focuses each open document of the current group in turn and acts on it.
    void ForEachOpenMember(const std::function<void(int slot)>& action);
    bool TakeFile(const QString& path, const QString& title);

    DocumentManager& documents_;
    std::function<void()> enableFileCommands_;
    GroupTable table_;
    bool loaded_ = false;
    int current_ = -1;
};

// Clears a flag of the run for a scope and puts back what it was, however
// the scope is left.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};
