#pragma once
// Files on disk, read whole and replaced whole. A write goes to a temporary
// file beside the target, is flushed to disk and renamed over the target,
// which keeps its permissions: a failure at any point leaves the old file as
// it was. A temporary that a killed save left behind carries a name of its
// own, and the next successful save in that folder removes it.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

struct FileWriteResult {
    bool Ok = true;
    std::string Reason;  // the system's reason when not Ok
    explicit operator bool() const { return Ok; }
};

// ---- Reading ----

// Our own error number for something that is neither a file nor a folder (a
// pipe, a device): the system has none for it.
inline constexpr int kNotRegularFile = -1;
// The system's text for an error number ("Permission denied"), or ours.
std::string FileErrorText(int error);

// The raw bytes of a regular file, read in one piece; 0 or the error number
// (ENOENT for a missing file, EISDIR, kNotRegularFile, ENOMEM, ...). A named
// pipe is refused without waiting for a writer.
int ReadFileBytes(const std::string& path, std::string& bytes);

// The size of the regular file at the path (links followed); nothing for a
// missing path, a folder or anything else.
std::optional<uint64_t> RegularFileSize(const std::string& path);

// Something (a file, a folder, ...) exists at the path.
bool PathExists(const std::string& path);

// A file is read-only when it exists and either carries no write permission
// for anyone (chmod a-w: the read-only mark, which binds even the
// administrator) or the current user may not write it.
bool IsReadOnlyFile(const std::string& path);

// ---- Writing ----

// Replaces the file at path as a whole with the pieces, one after the other.
// A symbolic link is followed, so the link stays and its target gets the
// text. The file keeps its permissions (and, where allowed, its owner and
// group); a new file gets the usual ones (0666 less the umask). A read-only
// file (see IsReadOnlyFile) is refused. On any failure the target is
// untouched and the temporary removed. After a successful write, stale
// temporaries of ours in the target's folder are removed (see below).
FileWriteResult WritePiecesAtomically(const std::string& path, std::initializer_list<std::string_view> pieces);
// The same with one piece.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// ---- Temporaries ----

// The temporary's name for a target named targetName: "." + the name (cut to
// 200 bytes, never inside a character) + ".pellux-save-" + the writing
// process's id + "-" + a token of 12 lower-case hexadecimal digits. Hidden,
// beside the target, and recognisable as ours.
std::string SaveTemporaryName(std::string_view targetName, long pid, std::string_view token);
// Whether a folder entry's name has that form; gives the writer's process id.
bool ParseSaveTemporaryName(std::string_view name, long& pid);

// The moment the running program started (taken while it loads).
std::chrono::system_clock::time_point ProgramStartTime();

// Removes from the folder every temporary a killed save left: a name of the
// form above, a regular file (not a link) owned by the effective user, last
// written before `before` (the program's start: no save of this run is that
// old), and a writer that no longer runs. Returns how many were removed.
size_t RemoveStaleSaveTemporaries(const std::string& folder, std::chrono::system_clock::time_point before);
