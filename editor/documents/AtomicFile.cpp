#include "editor/documents/AtomicFile.h"

#include "common/Utf8.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/LargeBuffer.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Taken while the program loads; never changes afterwards.
const std::chrono::system_clock::time_point kProgramStart = std::chrono::system_clock::now();

constexpr std::string_view kTemporaryMark = ".pellux-save-";
constexpr size_t kTokenDigits = 12;
// A temporary's name stays well short of NAME_MAX (255) with the longest
// process id and the token.
constexpr size_t kMaxNameInTemporary = 200;

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Follows symbolic links (also a link to a file not yet there) so that a
// save replaces the file the link points at, not the link itself.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return current;
        std::string target(buffer.data(), static_cast<size_t>(n));
        current = target[0] == '/' ? target : FolderOf(current) + target;
    }
    return current;
}

// errno of a refused write to an existing file, 0 when it may be written.
int ReadOnlyError(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return errno;
    return 0;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The longest start of the name that fits in max bytes without cutting a
// character in two.
std::string_view FitName(std::string_view name, size_t max) {
    size_t end = 0;
    while (end < name.size()) {
        size_t length = DecodeUtf8(name, end).Length;
        if (end + length > max)
            break;
        end += length;
    }
    return name.substr(0, end);
}

// Twelve hexadecimal digits from the system's random source; where that is
// missing, from the clock (the exclusive create still keeps names apart).
std::string RandomToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t value = 0;
    try {
        std::random_device device;
        value = (uint64_t(device()) << 32) ^ device();
    } catch (...) {
        value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ULL;
    }
    std::string token;
    for (size_t i = 0; i < kTokenDigits; ++i, value >>= 4)
        token += kDigits[value & 0xF];
    return token;
}

// Creates a new temporary beside the target (mode 0600 until the target's
// permissions are copied); sets its path. -1 and errno on failure.
int CreateTemporary(const std::string& folder, const std::string& targetName, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + SaveTemporaryName(targetName, static_cast<long>(::getpid()), RandomToken());
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A process with this id runs (or may run: one of another user counts too).
bool ProcessRuns(long pid) {
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::chrono::system_clock::time_point ModificationTime(const struct stat& st) {
    auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

}  // namespace

std::string FileErrorText(int error) {
    return error == kNotRegularFile ? std::string("Not a regular file") : std::generic_category().message(error);
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    if (path.empty())
        return ENOENT;
    Fd file;
    // Non-blocking, so that a named pipe does not hang the open; a regular
    // file reads the same either way.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0)
        return errno;
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegularFile;
    try {
        // One byte of room beyond the size: the read that finds the end then
        // needs no second buffer (a grown string would copy the whole file).
        SizeLargeBuffer(bytes, static_cast<size_t>(st.st_size) + 1);
        size_t filled = 0;
        for (;;) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() + 65536);  // the file grew meanwhile
            ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                break;
            filled += static_cast<size_t>(n);
        }
        bytes.resize(filled);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return EFBIG;
    }
    return 0;
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool PathExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsReadOnlyFile(const std::string& path) { return !path.empty() && ReadOnlyError(path) != 0; }

FileWriteResult WritePiecesAtomically(const std::string& path, std::initializer_list<std::string_view> pieces) {
    auto fail = [](int error) { return FileWriteResult{false, FileErrorText(error)}; };
    if (path.empty())
        return fail(ENOENT);
    const std::string target = ResolveLinks(path);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return fail(kNotRegularFile);
    if (int error = ReadOnlyError(target))
        return fail(error);

    // The temporary sits in the target's folder so that the rename stays on
    // one file system and is atomic.
    const std::string folder = FolderOf(target);
    std::string temporary;
    Fd file;
    file.fd = CreateTemporary(folder, FileTitleOf(target), temporary);
    if (file.fd < 0)
        return fail(errno);

    auto abandon = [&](int error) {
        if (file.fd >= 0)
            ::close(file.release());
        ::unlink(temporary.c_str());
        return fail(error);
    };

    int error = 0;
    for (std::string_view piece : pieces)
        if (!WriteAll(file.fd, piece, error))
            return abandon(error);

    if (exists) {
        // The owner first: a change of owner may clear the set-id bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            if (::fchown(file.fd, old.st_uid, old.st_gid) != 0)
                (void)::fchown(file.fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(file.fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    } else if (::fchmod(file.fd, 0666 & ~CurrentUmask()) != 0) {
        return abandon(errno);
    }

    if (::fsync(file.fd) != 0)
        return abandon(errno);
    if (::close(file.release()) != 0)
        return abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno);

    // Make the rename itself durable; the file is in place either way.
    Fd dir;
    dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0)
        (void)::fsync(dir.fd);

    RemoveStaleSaveTemporaries(folder, ProgramStartTime());
    return {};
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return WritePiecesAtomically(path, {bytes});
}

std::string SaveTemporaryName(std::string_view targetName, long pid, std::string_view token) {
    std::string name = ".";
    name += FitName(targetName, kMaxNameInTemporary);
    name += kTemporaryMark;
    name += std::to_string(pid);
    name += '-';
    name += token;
    return name;
}

bool ParseSaveTemporaryName(std::string_view name, long& pid) {
    const size_t mark = name.rfind(kTemporaryMark);
    // A dot, at least one byte of the target's name, the mark.
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return false;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 10)
        return false;
    long value = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    std::string_view token = rest.substr(dash + 1);
    if (token.size() != kTokenDigits)
        return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    pid = value;
    return true;
}

std::chrono::system_clock::time_point ProgramStartTime() { return kProgramStart; }

size_t RemoveStaleSaveTemporaries(const std::string& folder, std::chrono::system_clock::time_point before) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    const uid_t user = ::geteuid();
    size_t removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!ParseSaveTemporaryName(entry->d_name, pid))
            continue;
        const std::string path = JoinPath(folder, entry->d_name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != user)
            continue;
        if (ModificationTime(st) >= before || ProcessRuns(pid))
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
