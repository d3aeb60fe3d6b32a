/*
 * Holds the recent paths in a vector, latest first, and moves them to and from the settings store.
 * ReadRecentFiles passes the stored values through Assign, and WriteRecentFiles replaces the
 * stored section from Paths(). The maximum a caller gives goes through RecentFileLimit wherever it
 * is applied, so a raw option value such as 0 still leaves room for one path.
 */
#include "editor/shell/RecentFiles.h"

#include "common/MenuCaption.h"
#include "common/SettingsStore.h"
#include "editor/state/Options.h"

#include <algorithm>

int RecentFileLimit(int maxMru) { return std::clamp(maxMru, kMinRecentFiles, kMaxRecentFiles); }

bool RecentFileList::Add(const std::string& path, int maxEntries) {
    if (path.empty())
        return false;
    auto found = std::find(paths_.begin(), paths_.end(), path);
    // The path is on top already, so the list changes only if it is now over the maximum.
    if (found != paths_.end() && found == paths_.begin())
        return Shorten(maxEntries);
    // With a, b, c listed, adding c gives c, a, b: the length stays the same.
    if (found != paths_.end())
        std::rotate(paths_.begin(), found, found + 1);  // the ones above move down one
    else
        paths_.insert(paths_.begin(), path);
    Shorten(maxEntries);
    return true;
}

bool RecentFileList::Shorten(int maxEntries) {
    const auto limit = static_cast<size_t>(RecentFileLimit(maxEntries));
    if (paths_.size() <= limit)
        return false;
    paths_.resize(limit);
    return true;
}

void RecentFileList::Assign(const std::vector<std::string>& paths, int maxEntries) {
    paths_.clear();
    const auto limit = static_cast<size_t>(RecentFileLimit(maxEntries));
    for (const std::string& path : paths) {
        if (paths_.size() == limit)
            break;
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }
}

std::string RecentFileCaption(int number, const std::string& path) {
    return "&" + std::to_string(number) + " " + LiteralMenuCaption(path);
}

RecentFileList ReadRecentFiles(const SettingsStore& store, int maxEntries) {
    std::vector<std::string> paths;
    // The keys are ignored: an entry's rank is its place in the order GetAll returns, not the
    // number in its key.
    for (auto& [key, value] : store.GetAll(kAppPellux, kSectionRecentFiles))
        paths.push_back(std::move(value));
    RecentFileList list;
    list.Assign(paths, maxEntries);
    return list;
}

bool WriteRecentFiles(SettingsStore& store, const RecentFileList& list, int maxEntries) {
    // One batch: a write that fails undoes the whole rewrite, so the stored
    // list is either the new one or the old one.
    store.Begin();
    bool ok = store.DeleteSection(kAppPellux, kSectionRecentFiles);
    const int count = std::min(list.Size(), RecentFileLimit(maxEntries));
    for (int i = 0; ok && i < count; ++i)
        ok = store.Save(kAppPellux, kSectionRecentFiles, "File " + std::to_string(i + 1), list.Paths()[i]);
    // Commit stands first so that the batch is ended even when ok is already false.
    return store.Commit() && ok;
}

bool DeleteRecentFiles(SettingsStore& store) { return store.DeleteSection(kAppPellux, kSectionRecentFiles); }
