#pragma once
// The files of a search run: expanding the search list's folders into files,
// and the read -> backup -> scan -> rewrite of one file. Files are read and
// written through the documents' file layer, so a file is decoded as opening
// it would decode it, written back in its own encoding, atomically, and kept
// as it was whenever it cannot be rewritten whole.
#include "editor/search/SearchScan.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pattern of the Search window's file lists.
inline constexpr const char* kSearchFilePattern = "*.txt;*.htm;*.html;*.bat;*.sys";

// A name matches one of the ";"-separated patterns ("*" any run, "?" one
// character), without regard to case.
bool MatchesFilePattern(std::string_view name, std::string_view patterns);

// How deep a recursive walk goes below a listed folder: the folder itself is
// level 0, and subfolders down to level 20 are searched.
inline constexpr int kDeepestSearchLevel = 20;

// The files a run searches, in order. An entry ending in "/" is a folder:
// its regular files matching the pattern, names sorted without regard to
// case, dot-files skipped; with recurse, then each subfolder (dot-folders and
// symbolic links to folders skipped) walked the same way, depth first, down
// to kDeepestSearchLevel. Any other entry is one file. A file reached twice
// (listed twice, through a link, or listed and inside a listed folder) is
// taken once, where it first comes. Entries that do not exist yield nothing.
std::vector<std::string> ExpandSearchList(const std::vector<std::string>& entries, bool recurse,
                                          std::string_view patterns = kSearchFilePattern);

// ---- One file ----

// The backups of one run. A file is backed up only when it is about to be
// rewritten; within the run no backup replaces another: a second file of the
// same name gets a numbered name ("index.html", "index~2.html", ...).
class BackupRun {
public:
    explicit BackupRun(std::string backupPathOption) : folder_(std::move(backupPathOption)) {}
    // The name the next backup of a file with this name takes (and reserve it).
    std::string TakeName(const std::string& fileName);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::set<std::string> taken_;
};

enum class FileScanStatus {
    Unreadable,    // skipped: the file could not be read
    NoMatch,       // nothing found; the file is untouched
    Found,         // find only: the first match (decoded position) is in Match
    Replaced,      // the file was rewritten with Count replacements
    NotRewritten,  // there were matches but the file was kept as it was: Reason says why
};

struct FileScanResult {
    FileScanStatus Status = FileScanStatus::NoMatch;
    ScanMatch Match;     // when Found: position and length in the decoded text
    size_t Count = 0;    // when Replaced (or NotRewritten: replacements that were not written)
    std::string Reason;  // when NotRewritten or Unreadable
    std::string BackupPath;  // the backup written for this file, if any
};

struct FileScanRequest {
    const std::vector<SearchPair>* Pairs = nullptr;
    ScanOptions Options;
    bool ReplaceAll = false;
    BackupRun* Backups = nullptr;  // null: no backups
};

// Reads the file, scans it and, in replace-all mode, rewrites it when
// something was replaced: backup first (when asked; a failed backup keeps
// the file as it was), then the text in the file's own encoding, atomically.
// A file with no match is never written, so it keeps its time stamp.
FileScanResult ScanFile(const std::string& path, const FileScanRequest& request);

// The write a replace still has to make: the new bytes and the backup.
struct PendingRewrite {
    std::string Path;
    std::string Bytes;
    std::string BackupFolder;  // the BackupPath option; empty: no backup
    std::string BackupName;
};
// ScanFile up to the write: a Replaced result means "to be written" and
// fills pending (the backup name is taken already, so names follow the
// order of the files); every other result is final.
FileScanResult ScanFileDeferred(const std::string& path, const FileScanRequest& request, PendingRewrite& pending);
// The backup and the write of a deferred replace: Replaced, or NotRewritten
// with the reason.
FileScanResult CommitRewrite(const PendingRewrite& pending, FileScanResult prepared);

// Writes deferred replaces on a few threads of their own, so that the waits
// for the disk of many small files overlap (each write is still flushed and
// renamed into place on its own). The scan goes on meanwhile; at most
// maxQueued writes wait at any time, and Submit waits while that many do.
class RewriteQueue {
public:
    explicit RewriteQueue(unsigned threads = 12, size_t maxQueued = 32);
    ~RewriteQueue();
    RewriteQueue(const RewriteQueue&) = delete;
    RewriteQueue& operator=(const RewriteQueue&) = delete;

    void Submit(PendingRewrite pending, FileScanResult prepared);
    // Waits for every write submitted; their results in the order submitted.
    std::vector<std::pair<std::string, FileScanResult>> Finish();

private:
    struct State;
    void Work();
    unsigned threads_;
    size_t maxQueued_;
    std::unique_ptr<State> state_;
};

// The one message at the end of a run that lists the files not rewritten:
// each path and its reason on a line of its own (lines end in CR).
std::string NotRewrittenMessage(const std::vector<std::pair<std::string, std::string>>& files);
