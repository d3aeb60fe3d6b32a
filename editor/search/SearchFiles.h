#pragma once
// The files of a search run: expanding the search list's folders into files,
// and the read -> backup -> scan -> rewrite of one file. Files are read and
// written through the documents' file layer, so a file is decoded as opening
// it would decode it, written back in its own encoding, atomically, and kept
// as it was whenever it cannot be rewritten whole.
#include "editor/search/SearchScan.h"

#include <cstdint>
#include <ctime>
#include <map>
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

// The backups of one run go into a folder of their own inside the backup
// folder, named after the date and time the run began
// ("2024-05-01 14.03.22"), so that no later run (one started after an
// interrupted run, or two in the same second: " (2)", " (3)", ...) replaces
// them. The folder is made with the run's first backup: a run that rewrites
// nothing leaves none behind. Within the run no backup replaces another: a
// second file of the same name gets a numbered name ("index.html",
// "index~2.html", ...).
class BackupRun {
public:
    explicit BackupRun(std::string backupPathOption, std::time_t started = std::time(nullptr))
        : option_(std::move(backupPathOption)), started_(started) {}
    // The name the next backup of a file with this name takes (and reserve
    // it); the first call makes the run's folder.
    std::string TakeName(const std::string& fileName);
    // The run's folder, ending in "/"; empty until the first backup is taken,
    // and when the backup folder option is empty.
    const std::string& Folder() const { return folder_; }

private:
    void MakeFolder();
    std::string option_;
    std::time_t started_;
    bool made_ = false;
    std::string folder_;
    std::set<std::string> taken_;
};

// The name of a run's backup folder: its start in local time, "YYYY-MM-DD HH.MM.SS".
std::string BackupRunFolderName(std::time_t started);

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

// ---- Open documents ----

// The files of the open documents, to find the document that holds a file a
// run is about to rewrite: the same file by device and inode (a link or a
// second path to it counts), or, where a file cannot be examined, the same
// absolute path.
class OpenFileIndex {
public:
    void Clear();
    void Add(int slot, const std::string& path);
    // The slot of the document that holds the file, or -1.
    int Find(const std::string& path) const;

private:
    std::map<std::pair<uint64_t, uint64_t>, int> byIdentity_;
    std::map<std::string, int> byPath_;
};

// ---- The end of a replace run ----

struct SkippedFile {
    std::string Path;
    std::string Reason;
};

// What a replace-all run over files did, for the message at its end.
struct ReplaceRunSummary {
    size_t Listed = 0;    // the files the search list expanded to
    size_t Searched = 0;  // the files the run went through (fewer when stopped)
    size_t Changed = 0;   // files rewritten
    size_t Replaced = 0;  // matches replaced in them
    std::vector<SkippedFile> Skipped;  // files with matches (or unreadable) left as they were, in run order
    std::vector<SkippedFile> Notes;    // rewritten files that need a word more (an open window)
    bool BackupsAsked = false;
    std::string BackupFolder;  // where this run's backups are; empty when it made none
};

// At most this many skipped files are named one by one; the rest are counted.
inline constexpr size_t kSummaryListedFiles = 40;

// The message: whether the run ended or was stopped, the numbers, each
// skipped file with its reason, and where the backups are. Lines end in CR.
std::string ReplaceSummaryMessage(const ReplaceRunSummary& summary);
