/*
 * Derives the programs' folders from environment variables, and makes or checks them on disk. The
 * path functions build on EnvOr and on each other, so HOME moves both settings and program data
 * unless the XDG variables are set. The environment is read again at each call. Most failures show
 * in the returned value, but ProgramFolder returns its path even when the folder could not be
 * made.
 */
#include "common/Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::string(value) : fallback;
}
}  // namespace

std::string HomeFolder() { return EnvOr("HOME", "/"); }

std::string ConfigFolder() { return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/pellux"; }

std::string DefaultSettingsPath() { return ConfigFolder() + "/settings.sqlite"; }

std::string ProgramFolderPath() { return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/pellux"; }

std::string ProgramFolder() {
    std::string folder = ProgramFolderPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

bool CreateProgramFolders() {
    const std::string folder = ProgramFolder();
    bool allMade = true;
    for (const char* sub : {"Templates", "CGI", "Backup", "Autosave"}) {
        // A fresh error code for each subfolder: one failure is remembered in allMade but does not
        // stop the rest. A folder that already exists is no error.
        std::error_code ec;
        fs::create_directories(fs::path(folder) / sub, ec);
        allMade = allMade && !ec;
    }
    return allMade;
}

std::string ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string DdeSocketFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/pellux-dde";
    return "/tmp/pellux-dde-" + std::to_string(getuid());
}

std::string PrivateFolderProblem(const std::string& path, bool create) {
    if (create) {
        // An existing path is not yet a success: EEXIST falls through, so a folder found there
        // passes the same checks as one just made.
        if (mkdir(path.c_str(), 0700) == 0)
            chmod(path.c_str(), 0700);  // the umask may have taken bits away
        else if (errno != EEXIST)
            return "The folder " + path + " cannot be created (" + std::strerror(errno) + ").";
    }
    // lstat: a symbolic link is judged as itself, never by what it points to.
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return "The folder " + path + " cannot be found (" + std::strerror(errno) + ").";
    if (S_ISLNK(status.st_mode))
        return path + " is a symbolic link, not a folder of its own.";
    if (!S_ISDIR(status.st_mode))
        return path + " is not a folder.";
    if (status.st_uid != geteuid())
        return "The folder " + path + " belongs to another user (user id " + std::to_string(status.st_uid) + ").";
    // The mask takes in the set-id and sticky bits too, so 02700 is refused just like 0755. Four
    // octal digits and the end mark fit the buffer.
    if ((status.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return "The folder " + path + " has mode " + mode + "; only its owner may use it (mode 0700).";
    }
    return {};
}

std::string ProgramSearchPath() { return EnvOr("PATH", "/usr/local/bin:/usr/bin:/bin"); }

std::string FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    std::stringstream dirs(ProgramSearchPath());
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH, as between the colons of "/bin::/usr/bin", means the current
        // folder.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        // On a folder, X_OK means that it may be entered, so folders of the program's name have to
        // be ruled out separately.
        if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate))
            return candidate;
    }
    return {};
}

std::string WithTrailingSlash(std::string path) {
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}
