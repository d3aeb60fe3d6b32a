/*
 * Takes a snapshot of a file's state on disk and turns the difference between two snapshots into
 * what a document should do. ReadFileIdentity supplies the snapshots, CompareIdentity classes the
 * difference, and DiskState::Check picks the step from that class, the saved flag and the state
 * last noticed. Known moves only through Took, so a caller has to call it after a load or save, or
 * the document's own write would count as an outside change.
 */
#include "editor/documents/FileIdentity.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

FileIdentity ReadFileIdentity(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    FileIdentity identity;
    identity.Exists = true;
    identity.Device = static_cast<uint64_t>(info.st_dev);
    identity.Inode = static_cast<uint64_t>(info.st_ino);
    identity.Size = static_cast<uint64_t>(info.st_size);
    // The cast to 64 bits comes before the multiplication, so the product is computed in 64 bits:
    // 5 s and 20 ns give 5000000020.
    identity.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return identity;
}

std::string CleanAbsolutePath(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::string clean = absolute.lexically_normal().string();
    // Normalising keeps a trailing slash, so "/a/b/" and "/a/b" would differ without this; the
    // size test leaves the root "/" whole.
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (!a.empty() && !b.empty() && stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // Testing a alone is enough: an empty b cleans to an empty string, which the cleaned form of a
    // non-empty a doesn't equal.
    return !a.empty() && CleanAbsolutePath(a) == CleanAbsolutePath(b);
}

DiskChange CompareIdentity(const FileIdentity& known, const FileIdentity& now) {
    // A file that was absent before and still is counts as no change, so a document without a file
    // is never told it went.
    if (!now.Exists)
        return known.Exists ? DiskChange::Gone : DiskChange::None;
    return known == now ? DiskChange::None : DiskChange::Changed;
}

DiskStep DiskState::Check(const FileIdentity& now, bool documentSaved) {
    const DiskChange change = CompareIdentity(Known, now);
    if (change == DiskChange::None) {
        Noticed.reset();
        return DiskStep::Nothing;
    }
    // A further write gives a different identity and passes this test, so it is reported again.
    if (Noticed && *Noticed == now)
        return DiskStep::Nothing;
    // Noted before anything is done about it: a reload that fails, or a
    // question still open, does not come back for the same state of the file.
    Noticed = now;
    if (change == DiskChange::Gone)
        return DiskStep::TellGone;
    return documentSaved ? DiskStep::Reload : DiskStep::Ask;
}

bool SaveOverwritesOutsideChange(const DiskState& state, const FileIdentity& now) {
    return CompareIdentity(state.Known, now) == DiskChange::Changed;
}

std::string ChangedOnDiskQuestion(const std::string& path) {
    return path + " has been changed by another program.\r"
                  "Reload reads the file again and loses your unsaved changes; Keep Mine keeps your text.";
}

std::string GoneFromDiskMessage(const std::string& path) {
    return path + " has been deleted or moved by another program.\r"
                  "The document keeps its text and is marked changed; saving it writes the file anew.";
}

std::string OverwriteOutsideChangeQuestion(const std::string& path) {
    return path + " has been changed by another program since it was opened or last saved.\r"
                  "Do you want to overwrite it with your version ?";
}

std::string ReloadedStatusText(const std::string& title) {
    return title + " was changed by another program and has been reloaded.";
}
