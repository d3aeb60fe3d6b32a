/*
 * Expands a search list into files, takes each file from its bytes on disk to a finished rewrite,
 * and words the message that closes a replace run. ScanFileDeferred reads, scans, replaces and
 * encodes in memory and leaves what is to be written in a PendingRewrite; CommitRewrite then makes
 * the backup and the write. ScanFile runs the two back to back, while RewriteQueue runs the second
 * on worker threads. Backup names are taken in the first half, from a BackupRun that has no lock,
 * so scans sharing one must not run at the same time.
 */
#include "editor/search/SearchFiles.h"

#include "editor/documents/FileNames.h"
#include "editor/documents/TextFile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdio>
#include <strings.h>

namespace {

bool GlobMatches(std::string_view name, std::string_view pattern) {
    // Iterative "*" and "?" match with one back-tracking point; ASCII letters without case.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // The latest "*" takes one more character and the rest of the pattern is tried again
            // behind it. "a.txt.txt" against "*.txt" first uses up the pattern at the first
            // ".txt", then comes back here until the star covers "a.txt".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, so "a" matches "a**".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Names equal but for case are ordered by their bytes, so "A.txt" and "a.txt" come out the same
// way whatever order the folder lists them in.
bool LessWithoutCase(const std::string& a, const std::string& b) {
    int order = strcasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
}

// An inode number is unique only within its device, so it takes both to identify a file.
struct FileId {
    dev_t device;
    ino_t inode;
    bool operator<(const FileId& other) const {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

class Expander {
public:
    Expander(std::string_view patterns, std::vector<std::string>& out) : patterns_(patterns), out_(out) {}

    void AddFile(const std::string& path) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        // stat follows links, so a link and its target, like two hard links, give one id, and only
        // the first path to arrive is kept.
        if (seen_.insert({info.st_dev, info.st_ino}).second)
            out_.push_back(path);
    }

    // The folder's files, then (with recurse, above the depth limit) its subfolders.
    void Walk(const std::string& folder, bool recurse, int level) {
        std::vector<std::string> files, folders;
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // This also drops "." and "..", which would lead the walk back into itself or up to
            // its parent.
            if (name.empty() || name[0] == '.')
                continue;
            std::string path = JoinPath(folder, name);
            struct stat link;
            // lstat reports a link as a link. With stat a link to a folder would pass as a folder,
            // and one pointing upwards would make the walk circle.
            if (lstat(path.c_str(), &link) != 0)
                continue;
            if (S_ISDIR(link.st_mode)) {
                folders.push_back(name);
                continue;
            }
            struct stat target;  // a link to a file counts as the file; a link to a folder is not followed
            if (S_ISLNK(link.st_mode) && (stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)))
                continue;
            if (!S_ISREG(link.st_mode) && !S_ISLNK(link.st_mode))
                continue;
            // The pattern is applied only to names found in a folder; a file listed by itself goes
            // straight to AddFile and needs no match.
            if (MatchesFilePattern(name, patterns_))
                files.push_back(name);
        }
        // Closed before the recursion, so a walk twenty levels deep still holds one directory open
        // at a time.
        closedir(dir);
        std::sort(files.begin(), files.end(), LessWithoutCase);
        for (const std::string& name : files)
            AddFile(JoinPath(folder, name));
        // A folder at level 20 still gives its files; its subfolders, which would be level 21, are
        // not entered.
        if (!recurse || level >= kDeepestSearchLevel)
            return;
        std::sort(folders.begin(), folders.end(), LessWithoutCase);
        for (const std::string& name : folders)
            Walk(JoinPath(folder, name) + "/", true, level + 1);
    }

private:
    // The patterns and the output list belong to the caller and must outlive the Expander.
    std::string_view patterns_;
    std::vector<std::string>& out_;
    // Kept across all entries of the list, so a file listed by itself and met again in a folder is
    // recognized.
    std::set<FileId> seen_;
};

}  // namespace

bool MatchesFilePattern(std::string_view name, std::string_view patterns) {
    size_t start = 0;
    // For "*.txt;*.htm" start runs 0, 6, 12 and the loop ends, as 12 is past the size of 11. An
    // empty list makes one round with an empty pattern, which is skipped, and so matches nothing.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && GlobMatches(name, pattern))
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> ExpandSearchList(const std::vector<std::string>& entries, bool recurse,
                                          std::string_view patterns) {
    std::vector<std::string> files;
    Expander expander(patterns, files);
    for (const std::string& entry : entries) {
        // back() must not be called on an empty string.
        if (entry.empty())
            continue;
        if (entry.back() == '/')
            expander.Walk(entry, recurse, 0);
        else
            expander.AddFile(entry);
    }
    return files;
}

std::string BackupRunFolderName(std::time_t started) {
    std::tm local{};
    localtime_r(&started, &local);
    // The name takes 19 characters and its terminator.
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d %H.%M.%S", &local);
    return name;
}

void BackupRun::MakeFolder() {
    // Set before anything can fail, so the folder is tried once per run and not again for each
    // file.
    made_ = true;
    const std::string parent = LocalFolder(option_);
    if (parent.empty())
        return;  // no backup folder: every backup fails and its file stays as it was
    std::error_code ignored;  // a parent that cannot be made shows when the first backup fails
    std::filesystem::create_directories(parent, ignored);
    const std::string base = BackupRunFolderName(started_);
    // mkdir either makes the folder or finds the name taken: two runs never share one.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        const std::string path = JoinPath(parent, name);
        // Only a taken name is worth another number. After a different error, such as a missing
        // parent, the loop stops and folder_ still gets the path, though no folder was made there.
        if (mkdir(path.c_str(), 0777) == 0 || (errno != EEXIST) || n >= 1000) {
            folder_ = path + "/";
            return;
        }
    }
}

std::string BackupRun::TakeName(const std::string& fileName) {
    if (!made_)
        MakeFolder();
    // The first file of a name keeps it unchanged.
    if (taken_.insert(fileName).second)
        return fileName;
    size_t dot = fileName.rfind('.');
    // Only the last dot splits the name: "a.tar.gz" becomes "a.tar~2.gz". A name whose only dot
    // comes first has no suffix, so ".profile" becomes ".profile~2".
    std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string suffix = dot == std::string::npos || dot == 0 ? std::string() : fileName.substr(dot);
    for (int n = 2;; ++n) {
        std::string name = stem + "~" + std::to_string(n) + suffix;
        // The numbered name is checked as well: if a file really called "index~2.html" came
        // earlier, the second "index.html" gets "index~3.html".
        if (taken_.insert(name).second)
            return name;
    }
}

namespace {

std::string UnencodableReason(const EncodedText& encoded, TextEncoding encoding) {
    char code[16];
    // Names just the first character that does not fit, so the list must not be empty. The code is
    // padded to four digits, as in U+20AC.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(encoded.Unencodable.front().Code));
    return "the file's encoding (" + EncodingName(encoding) + ") cannot hold the character " + code;
}

}  // namespace

FileScanResult ScanFile(const std::string& path, const FileScanRequest& request) {
    PendingRewrite pending;
    FileScanResult result = ScanFileDeferred(path, request, pending);
    // For any other status pending was not filled in, and there is nothing to commit.
    if (result.Status == FileScanStatus::Replaced)
        result = CommitRewrite(pending, std::move(result));
    return result;
}

FileScanResult ScanFileDeferred(const std::string& path, const FileScanRequest& request, PendingRewrite& pending) {
    FileScanResult result;
    const std::vector<SearchPair>& pairs = *request.Pairs;
    std::string bytes;
    if (int error = ReadFileBytes(path, bytes)) {
        result.Status = FileScanStatus::Unreadable;
        result.Reason = FileErrorText(error);
        return result;
    }

    // ASCII search texts match the same bytes in either encoding: a file
    // without a match is settled without decoding it.
    if (AllSearchTextsAscii(pairs)) {
        std::string_view raw = bytes;
        // Left in place, the mark would put the byte 0xBF before the first word; that is no
        // delimiter, so a whole-word match at the very start would be missed.
        if (raw.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            raw.remove_prefix(kUtf8Bom.size());
        PairScanner scanner(raw, pairs, request.Options);
        // A hit only sends the file on to decoding. Its position is dropped, because it counts raw
        // bytes and results give positions in the decoded text.
        if (!scanner.Next(0))
            return result;
    }

    DecodedText decoded = DecodeTextBytes(std::move(bytes));
    if (!request.ReplaceAll) {
        PairScanner scanner(decoded.Text, pairs, request.Options);
        if (auto match = scanner.Next(0)) {
            result.Status = FileScanStatus::Found;
            result.Match = *match;
        }
        return result;
    }

    ReplaceResult replaced = ReplaceAllMatches(decoded.Text, pairs, request.Options);
    if (replaced.Count == 0)
        return result;
    // Set before it is known whether the file can be written, so a NotRewritten result also tells
    // how many replacements were lost.
    result.Count = replaced.Count;
    decoded.Text = std::string();  // the old text is no longer needed
    EncodedText encoded = EncodeForFile(replaced.Text, decoded.Encoding, decoded.Bom);
    replaced.Text = std::string();
    auto notRewritten = [&](std::string reason) {
        result.Status = FileScanStatus::NotRewritten;
        result.Reason = std::move(reason);
        return result;
    };
    if (!encoded.Ok)
        return notRewritten(UnencodableReason(encoded, decoded.Encoding));
    // Checked before a backup name is taken, so a file that stays as it is uses up no name and
    // does not cause the run's folder to be made.
    if (IsReadOnlyFile(path))
        return notRewritten("the file is read-only");
    pending.Path = path;
    pending.Bytes = std::move(encoded.Bytes);
    // The caller may pass the same pending again, and an old backup name would make CommitRewrite
    // back up a file for which none was asked.
    pending.BackupFolder.clear();
    pending.BackupName.clear();
    if (request.Backups) {
        // TakeName must come before Folder(): the first call makes the folder, and until then
        // Folder() is empty.
        pending.BackupName = request.Backups->TakeName(FileTitleOf(path));
        pending.BackupFolder = request.Backups->Folder();
    }
    result.Status = FileScanStatus::Replaced;
    return result;
}

FileScanResult CommitRewrite(const PendingRewrite& pending, FileScanResult result) {
    auto notRewritten = [&](std::string reason) {
        result.Status = FileScanStatus::NotRewritten;
        result.Reason = std::move(reason);
        return result;
    };
    // The name decides, not the folder. When no backup folder is set the folder is empty but the
    // name is not, and the copy must still be tried so that its failure keeps the file unwritten.
    if (!pending.BackupName.empty()) {
        FileWriteResult backup = MakeBackupCopy(pending.Path, pending.BackupFolder, pending.BackupName);
        if (!backup)
            return notRewritten("its backup could not be written: " + backup.Reason);
        // Recorded before the write, so the backup is still reported if the write then fails.
        result.BackupPath = JoinPath(LocalFolder(pending.BackupFolder), pending.BackupName);
    }
    FileWriteResult written = WriteFileAtomically(pending.Path, pending.Bytes);
    if (!written)
        return notRewritten(written.Reason);
    result.Status = FileScanStatus::Replaced;
    return result;
}

// ---- The queue of writes ----

struct RewriteQueue::State {
    // Guards the queue, the jobs, the results and the counters. It is released during the disk
    // work, or the writes could not overlap.
    std::mutex mutex;
    std::condition_variable wake;     // a job is queued, or the queue ends
    std::condition_variable changed;  // a job was taken or finished
    std::deque<size_t> queued;        // indices into jobs
    // Runs parallel to results: one index serves both, and entries stay in place until Finish
    // clears them.
    std::vector<PendingRewrite> jobs;
    std::vector<std::pair<std::string, FileScanResult>> results;
    // Counts jobs waiting and jobs being written; queued holds only the former.
    size_t unfinished = 0;
    bool ending = false;
    std::vector<std::thread> workers;
};

RewriteQueue::RewriteQueue(unsigned threads, size_t maxQueued)
    : threads_(std::max(1u, threads)), maxQueued_(std::max<size_t>(1, maxQueued)), state_(std::make_unique<State>()) {}

RewriteQueue::~RewriteQueue() {
    // Waits out the remaining writes and drops their results, so a caller who wants them must call
    // Finish first.
    Finish();
    {
        std::lock_guard lock(state_->mutex);
        // Set under the lock, so a worker that has just tested its condition cannot fall asleep
        // and miss the notification.
        state_->ending = true;
    }
    state_->wake.notify_all();
    for (std::thread& worker : state_->workers)
        worker.join();
}

void RewriteQueue::Submit(PendingRewrite pending, FileScanResult prepared) {
    std::unique_lock lock(state_->mutex);
    if (state_->workers.empty())  // threads only for a run that writes
        for (unsigned k = 0; k < threads_; ++k)
            state_->workers.emplace_back([this] { Work(); });
    // Only untaken jobs count. With the defaults, 32 can wait while 12 are being written, so up to
    // 44 rewrites are unfinished at once.
    state_->changed.wait(lock, [&] { return state_->queued.size() < maxQueued_; });
    state_->jobs.push_back(std::move(pending));
    // The path is read from the stored job, since pending has been moved from.
    state_->results.push_back({state_->jobs.back().Path, std::move(prepared)});
    state_->queued.push_back(state_->jobs.size() - 1);
    ++state_->unfinished;
    state_->wake.notify_one();
}

void RewriteQueue::Work() {
    std::unique_lock lock(state_->mutex);
    for (;;) {
        state_->wake.wait(lock, [&] { return state_->ending || !state_->queued.empty(); });
        // Reached with an empty queue only when the queue is ending, so jobs still waiting at that
        // point are done first.
        if (state_->queued.empty())
            return;
        size_t index = state_->queued.front();
        state_->queued.pop_front();
        // Moved out under the lock, because a Submit during the write may grow the vectors and
        // move their elements.
        PendingRewrite job = std::move(state_->jobs[index]);
        FileScanResult prepared = std::move(state_->results[index].second);
        // A place in the queue is free. Submit and Finish both wait on changed, so all are woken.
        state_->changed.notify_all();
        lock.unlock();
        FileScanResult done = CommitRewrite(job, std::move(prepared));
        lock.lock();
        state_->results[index].second = std::move(done);
        // Lowered only after the result is stored, so Finish cannot see zero while one is missing.
        --state_->unfinished;
        state_->changed.notify_all();
    }
}

std::vector<std::pair<std::string, FileScanResult>> RewriteQueue::Finish() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->unfinished == 0; });
    std::vector<std::pair<std::string, FileScanResult>> results = std::move(state_->results);
    state_->results.clear();
    // Cleared together with the results, so indices start from 0 again. The workers stay, and more
    // jobs can be submitted.
    state_->jobs.clear();
    return results;
}

// ---- Open documents ----

namespace {

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalizes the text of the path only: "/a/./b/../c" becomes "/a/c". Links are not resolved,
    // and the file need not exist.
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace

void OpenFileIndex::Clear() {
    byIdentity_.clear();
    byPath_.clear();
}

void OpenFileIndex::Add(int slot, const std::string& path) {
    if (path.empty())
        return;
    struct stat info;
    // emplace keeps an existing entry, so when two documents hold the same file the slot added
    // first is the one found.
    if (stat(path.c_str(), &info) == 0)
        byIdentity_.emplace(std::pair<uint64_t, uint64_t>(info.st_dev, info.st_ino), slot);
    byPath_.emplace(AbsolutePath(path), slot);
}

int OpenFileIndex::Find(const std::string& path) const {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        auto same = byIdentity_.find({info.st_dev, info.st_ino});
        if (same != byIdentity_.end())
            return same->second;
    }
    // Also reached when the file exists but its identity is unknown, as after a rename put a new
    // file, with a new inode, under the same path.
    auto samePath = byPath_.find(AbsolutePath(path));
    return samePath != byPath_.end() ? samePath->second : -1;
}

// ---- The end of a replace run ----

std::string ReplaceSummaryMessage(const ReplaceRunSummary& summary) {
    std::string message = summary.Searched < summary.Listed
                              ? "Replace All was stopped after " + std::to_string(summary.Searched) + " of " +
                                    std::to_string(summary.Listed) + " files.\r"
                              : std::string("Replace All has finished.\r");
    message += "Files searched : " + std::to_string(summary.Searched) + "\r";
    message += "Files changed : " + std::to_string(summary.Changed) + "\r";
    message += "Matches replaced : " + std::to_string(summary.Replaced) + "\r";
    message += "Files skipped : " + std::to_string(summary.Skipped.size()) + "\r";
    auto list = [&message](const std::vector<SkippedFile>& files) {
        // With 43 files, 40 are named and the last line says "... and 3 more". Skipped files and
        // notes each have this limit to themselves.
        const size_t shown = std::min(files.size(), kSummaryListedFiles);
        for (size_t k = 0; k < shown; ++k)
            message += files[k].Path + " : " + files[k].Reason + "\r";
        if (files.size() > shown)
            message += "... and " + std::to_string(files.size() - shown) + " more\r";
    };
    list(summary.Skipped);
    list(summary.Notes);
    if (!summary.BackupFolder.empty())
        message += "Backups : " + summary.BackupFolder + "\r";
    else if (summary.BackupsAsked)
        message += "Backups : none were made\r";
    else
        message += "Backups : not asked for\r";
    return message;
}
