#pragma once
// The recent-file list: the paths of the files opened or saved under a new
// name most recently, the latest first, at most MaxMRU of them. The File
// menus of both menu sets show it; the settings store keeps it between runs
// in section "Recent File List" ("File 1" is the latest).
#include "editor/state/Options.h"

#include <string>
#include <vector>

class SettingsStore;

inline constexpr const char* kSectionRecentFiles = "Recent File List";

class RecentFileList {
public:
    const std::vector<std::string>& Paths() const { return paths_; }
    bool Empty() const { return paths_.empty(); }
    int Size() const { return static_cast<int>(paths_.size()); }

    // Puts the path at the top. A path already listed (compared exactly, case
    // included) moves up from where it was; a new one pushes the others down
    // and the last falls off when the list would be longer than maxEntries.
    // An empty path is ignored. Returns whether the list changed.
    bool Add(const std::string& path, int maxEntries);
    // Drops the entries beyond maxEntries; returns whether any went.
    bool Shorten(int maxEntries);
    void Clear() { paths_.clear(); }
    // Replaces the list: empty paths and repeats are skipped, at most
    // maxEntries are kept, in the order given.
    void Assign(const std::vector<std::string>& paths, int maxEntries);

private:
    std::vector<std::string> paths_;
};

// The option brought into its range: the list is never shorter than one entry
// nor longer than twenty.
int RecentFileLimit(int maxMru);

// The menu caption of entry number (from 1): "&1 " + the path, "&10 " + the
// path from ten on. An "&" in the path is doubled so that the menu shows it
// as it is; a tab (which a menu takes for the start of a shortcut) shows as a
// blank. The path itself is kept apart from the caption.
std::string RecentFileCaption(int number, const std::string& path);
// The caption of the one disabled entry of an empty list.
inline constexpr const char* kEmptyMenuCaption = "<Empty>";

// The stored list, read in stored order: empty values and repeats are
// skipped and at most maxEntries are taken.
RecentFileList ReadRecentFiles(const SettingsStore& store, int maxEntries);
// Rewrites the section whole in one transaction: deleted, then "File 1" to
// "File n" for the first maxEntries paths (nothing for an empty list).
// Returns false when the store did not take it.
bool WriteRecentFiles(SettingsStore& store, const RecentFileList& list, int maxEntries);
// Deletes the stored list (the Purge button).
bool DeleteRecentFiles(SettingsStore& store);
