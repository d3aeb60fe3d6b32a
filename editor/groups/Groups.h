#pragma once
// Groups: named lists of files and folders (the pages of one web site),
// kept in the settings store under the application "Groups". Everything here
// works on plain records; the windows only call it.
#include "common/SettingsStore.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kGroupsApp = "Groups";
inline constexpr const char* kGroupsSection = "Groups";
inline constexpr const char* kGroupDefaultsSection = "Defaults";
inline constexpr const char* kGroupDirectoryKey = "Directory";
inline constexpr const char* kKnownTypesKey = "OK";
inline constexpr const char* kExcludedTypesKey = "Exclusions";

// A file entry: the file's name and its full path. A folder entry: name and
// path are both the folder's full path followed by "/".
struct GroupEntry {
    std::string name;
    std::string path;
    bool operator==(const GroupEntry&) const = default;
};
bool IsFolderEntry(const GroupEntry& entry);
// The entry of a file chosen in a folder: its name, and folder and name
// joined by one "/" (no doubled separator at the root).
GroupEntry FileEntryFor(const std::string& folder, const std::string& name);
// The entry of a folder: its path with one "/" at the end, as name and path.
GroupEntry FolderEntryFor(const std::string& folder);

struct Group {
    std::string name;
    std::vector<GroupEntry> entries;
    bool operator==(const Group&) const = default;
};

// The known and the excluded file types: texts of ";*" + extension entries.
struct FileTypes {
    std::string known;
    std::string excluded;
};

struct GroupTable {
    std::vector<Group> groups;
    FileTypes types;
};

// ---- The store ----
// The groups from the pairs of section "Groups", in stored order: a key
// beginning with "SiteName" starts a group, "FileName" adds an entry to the
// latest group, "FilePath" sets the path of its latest entry. The numbers in
// the keys are not used. A FileName before any group and a FilePath before
// any entry have nothing to attach to and are ignored.
std::vector<Group> GroupsFromPairs(const SettingsStore::Pairs& pairs);
// The pairs that store the groups: "SiteName n" for every group (an unnamed
// one too, with an empty value, so its entries never join the group before
// it), then "FileName n,e" and "FilePath n,e" for each entry with a name.
SettingsStore::Pairs PairsFromGroups(const std::vector<Group>& groups);
// Reads the groups and both type lists in one transaction.
GroupTable LoadGroupTable(SettingsStore& store);
// Deletes section "Groups" and writes the table and both type lists in one
// transaction: a failure leaves the stored groups as they were. False then.
bool SaveGroupTable(SettingsStore& store, const GroupTable& table);
// Only the two type lists (after a folder entry was opened).
bool SaveFileTypes(SettingsStore& store, const FileTypes& types);

// The group names in order, and a group's entry paths in order (what the
// Search window's pickers list).
std::vector<std::string> GroupNames(const std::vector<Group>& groups);
std::vector<std::string> EntryPaths(const Group& group);

// ---- File types ----
// The extension of a file name, taken from its last five characters:
// ".????" all five, "?.???" the last four, "??.??" the last three, "???.?"
// the last two, a name of four characters none, anything else the last five
// (the whole name when it is shorter).
std::string ExtensionOf(const std::string& fileName);
// Whether the list holds "*" + extension, compared without regard to case
// (the list's last entry counts too).
bool TypeListed(const std::string& list, const std::string& extension);
// Appends ";*" + extension.
void AddType(std::string& list, const std::string& extension);

// The question for a type neither list holds: the one of opening a folder
// entry, and the one of the folder entries of Open Group.
std::string FolderTypeQuestion(const std::string& extension);
std::string GroupTypeQuestion(const std::string& extension);

// The regular files of a folder (never FIFOs, sockets or devices; a link to
// a regular file counts), dot-files left out, sorted without regard to case.
std::vector<std::string> RegularFilesIn(const std::string& folder);

// What the folder walks call. ask gets the question and answers Yes (true)
// or No; take gets a file's path and name and returns false to stop the
// walk (no more documents can be opened).
struct FolderWalkHooks {
    std::function<bool(const std::string& question)> ask;
    std::function<bool(const std::string& path, const std::string& name)> take;
};
// Walks a folder's regular files: a known type is taken, an excluded one
// skipped, and a new one asked about once (with question): Yes lists it as
// known and takes the file, No lists it as excluded and skips it; the files
// of that type that follow go the same way without asking. False when take
// stopped the walk.
bool WalkFolderEntry(const std::string& folder, FileTypes& types,
                     const std::function<std::string(const std::string&)>& question, const FolderWalkHooks& hooks);

// Open Group over one group's entries, in order: an entry without a name is
// skipped; a folder entry is walked (GroupTypeQuestion); a missing file or
// folder is reported through missing and skipped; any other file is taken
// with its entry name. False when take stopped it.
struct GroupOpenHooks {
    FolderWalkHooks walk;
    std::function<void(const std::string& path, bool folder)> missing;
};
bool OpenGroupEntries(const Group& group, FileTypes& types, const GroupOpenHooks& hooks);

// The messages about missing entries.
std::string MissingFileInGroupMessage(const std::string& path);     // Open Group
std::string MissingFolderInGroupMessage(const std::string& path);   // Open Group
std::string MissingFileAskRemoveMessage(const std::string& path);   // the Groups window's pop-up
inline constexpr const char* kMissingFileOnBar = "This file has been deleted or renamed.\nPlease remove it from the list.";
inline constexpr const char* kMissingFolderOnBar =
    "This folder has been deleted or renamed.\nPlease remove it from the list.";
inline constexpr const char* kFileNotFoundTitle = "File Not Found";
inline constexpr const char* kTooManyDocumentsMessage =
    "No more documents can be opened: 200 are open already.\nThe rest of the group was not opened.";

// Close Group and Save Group: the open documents (slot and window caption,
// in opening order) whose caption equals one of the group's file entry
// paths, compared exactly, or that lie in one of its folder entries' folders
// (directly: a folder entry takes no subfolders). The result is a snapshot
// the caller walks.
struct OpenDocumentCaption {
    int slot;
    std::string caption;
};
std::vector<int> GroupMembers(const std::vector<OpenDocumentCaption>& openDocuments, const Group& group);
