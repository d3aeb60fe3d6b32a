#include "editor/search/SearchFiles.h"

#include "editor/documents/FileNames.h"
#include "editor/documents/TextFile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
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
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
    int order = strcasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
}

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
            if (name.empty() || name[0] == '.')
                continue;
            std::string path = JoinPath(folder, name);
            struct stat link;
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
            if (MatchesFilePattern(name, patterns_))
                files.push_back(name);
        }
        closedir(dir);
        std::sort(files.begin(), files.end(), LessWithoutCase);
        for (const std::string& name : files)
            AddFile(JoinPath(folder, name));
        if (!recurse || level >= kDeepestSearchLevel)
            return;
        std::sort(folders.begin(), folders.end(), LessWithoutCase);
        for (const std::string& name : folders)
            Walk(JoinPath(folder, name) + "/", true, level + 1);
    }

private:
    std::string_view patterns_;
    std::vector<std::string>& out_;
    std::set<FileId> seen_;
};

}  // namespace

bool MatchesFilePattern(std::string_view name, std::string_view patterns) {
    size_t start = 0;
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
        if (entry.empty())
            continue;
        if (entry.back() == '/')
            expander.Walk(entry, recurse, 0);
        else
            expander.AddFile(entry);
    }
    return files;
}

std::string BackupRun::TakeName(const std::string& fileName) {
    if (taken_.insert(fileName).second)
        return fileName;
    size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string suffix = dot == std::string::npos || dot == 0 ? std::string() : fileName.substr(dot);
    for (int n = 2;; ++n) {
        std::string name = stem + "~" + std::to_string(n) + suffix;
        if (taken_.insert(name).second)
            return name;
    }
}

namespace {

std::string UnencodableReason(const EncodedText& encoded, TextEncoding encoding) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(encoded.Unencodable.front().Code));
    return "the file's encoding (" + EncodingName(encoding) + ") cannot hold the character " + code;
}

}  // namespace

FileScanResult ScanFile(const std::string& path, const FileScanRequest& request) {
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
        if (raw.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            raw.remove_prefix(kUtf8Bom.size());
        PairScanner scanner(raw, pairs, request.Options);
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
    if (IsReadOnlyFile(path))
        return notRewritten("the file is read-only");
    if (request.Backups) {
        std::string name = request.Backups->TakeName(FileTitleOf(path));
        FileWriteResult backup = MakeBackupCopy(path, request.Backups->Folder(), name);
        if (!backup)
            return notRewritten("its backup could not be written: " + backup.Reason);
        result.BackupPath = JoinPath(LocalFolder(request.Backups->Folder()), name);
    }
    FileWriteResult written = WriteFileAtomically(path, encoded.Bytes);
    if (!written)
        return notRewritten(written.Reason);
    result.Status = FileScanStatus::Replaced;
    return result;
}

std::string NotRewrittenMessage(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string message = files.size() == 1 ? "This file was not rewritten and is unchanged:\r"
                                             : std::to_string(files.size()) +
                                                   " files were not rewritten and are unchanged:\r";
    for (const auto& [path, reason] : files)
        message += path + " : " + reason + "\r";
    return message;
}
