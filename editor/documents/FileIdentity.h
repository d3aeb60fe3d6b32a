#pragma once
// What a document knows of its file on disk, so that a change made by another
// program (a build step, git, another editor) is seen before it is lost: the
// file's identity at the last load or save, compared with the file as it is
// now, and the rule that asks the user once per change rather than once per
// write of the other program.
#include <cstdint>
#include <optional>
#include <string>

// A file as stat() sees it (links followed). Two identities are equal exactly
// when nothing about the file visibly changed: a rename over the file (a new
// inode), a write (size, modification time) or a removal all differ.
struct FileIdentity {
    bool Exists = false;  // a regular file is at the path
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Size = 0;
    int64_t ModifiedNs = 0;  // modification time, nanoseconds since the epoch

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path now; a missing path, a folder or anything
// but a regular file counts as no file.
FileIdentity ReadFileIdentity(const std::string& path);

// Whether two paths name the same file: by device and inode when both exist,
// otherwise by their absolute, lexically cleaned forms ("a/./b", "a//b" and
// "a/c/../b" are one path).
bool SameFile(const std::string& a, const std::string& b);
// The absolute, lexically cleaned form of a path (no symbolic links resolved).
std::string CleanAbsolutePath(const std::string& path);

enum class DiskChange {
    None,     // the file is as the document last knew it
    Changed,  // written, replaced, or created where there was none
    Gone,     // deleted or moved away
};
DiskChange CompareIdentity(const FileIdentity& known, const FileIdentity& now);

// What a document does about its file when it is checked.
enum class DiskStep {
    Nothing,
    Reload,    // unchanged document, changed file: read the file again now
    Ask,       // changed document, changed file: ask Reload or Keep Mine
    TellGone,  // the file went: mark the document changed and tell the user
};

// A document's side of its file: the identity it took at its last load or
// save, and the outside identity the user was last asked or told about.
struct DiskState {
    FileIdentity Known;
    std::optional<FileIdentity> Noticed;

    // The step for the file as it is now, given whether the document has
    // unsaved changes. A file that is back to what the document knows clears
    // the notice; a file the user has already heard about in this very state
    // asks nothing again. An Ask or TellGone is noted at once, so a check that
    // comes while the question is still open asks nothing.
    DiskStep Check(const FileIdentity& now, bool documentSaved);
    // The user answered about the file: only a change after this moment asks
    // again (the other program may have written more while the question was
    // open). `now` is the file as it is after the answer.
    void Answered(const FileIdentity& now) { Noticed = now; }
    // The document took the file's text or wrote it: this is what it knows.
    void Took(const FileIdentity& now) {
        Known = now;
        Noticed.reset();
    }
};

// Whether saving over the file at this state needs the user's word first:
// the file was changed by someone else since the document last knew it. A
// file that went is written anew without a question.
bool SaveOverwritesOutsideChange(const DiskState& state, const FileIdentity& now);

// ---- Messages (lines separated by character 13, like the close query) ----

// "<name> has been changed by another program." and what the answers do.
std::string ChangedOnDiskQuestion(const std::string& path);
inline constexpr const char* kReloadButton = "&Reload";
inline constexpr const char* kKeepMineButton = "&Keep Mine";
// The file went away: the document keeps its text and is marked changed.
std::string GoneFromDiskMessage(const std::string& path);
// Saving would overwrite what another program wrote: Yes writes, No leaves
// the document unsaved and the file as it is.
std::string OverwriteOutsideChangeQuestion(const std::string& path);
// The status bar's word after a document was read again; title is the
// file's name without its folder.
std::string ReloadedStatusText(const std::string& title);
