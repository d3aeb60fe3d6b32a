/*
 * Works out what a folder chooser shows, as plain strings with no widgets involved. SystemDrives
 * feeds the live mount table to DriveRoots, and DriveOf searches a list of that kind for the drive
 * holding a folder. Paths are compared as text, so links and ".." are not resolved first. No state
 * is kept between calls, and a folder or table that cannot be read simply gives a shorter list.
 */
#include "common/DirSelect.h"

#include "common/AsciiText.h"
#include "common/Folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Mount points in the table escape blanks and the like as \ooo.
std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The bound keeps all three digits inside the field. "\040" gives 0 * 64 + 4 * 8 + 0 = 32,
        // a blank; a backslash without three digits after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Strictly inside: "/mnt/usb" is under "/mnt", but "/mnt" itself and "/mnt2" are not.
bool Under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

std::vector<std::string> DriveRoots(std::string_view mountTable, const std::string& home) {
    std::vector<std::string> drives{"/"};
    auto add = [&drives](const std::string& path) {
        if (!path.empty() && std::find(drives.begin(), drives.end(), path) == drives.end())
            drives.push_back(path);
    };
    std::string homeFolder = home;
    // Under expects the "/" right after the folder, so a home of "/home/u/" must lose its last
    // slash. A home of "/" stays and is then dropped as a duplicate.
    while (homeFolder.size() > 1 && homeFolder.back() == '/')
        homeFolder.pop_back();
    add(homeFolder);
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint))
            continue;
        // Decoded only after the split, since a blank in the name would otherwise cut it in two.
        mountPoint = Unescape(mountPoint);
        if (Under(mountPoint, "/media") || Under(mountPoint, "/mnt") || Under(mountPoint, "/run/media"))
            add(mountPoint);
    }
    return drives;
}

std::vector<std::string> SystemDrives() {
    std::ifstream mounts("/proc/self/mounts", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
    return DriveRoots(table, HomeFolder());
}

std::string DriveOf(const std::string& folder, const std::vector<std::string>& drives) {
    // Under does not match "/home" against "/", as it looks for a second slash there, so the root
    // is the starting answer.
    std::string best = "/";
    for (const std::string& drive : drives)
        if ((folder == drive || Under(folder, drive)) && drive.size() > best.size())
            best = drive;
    return best;
}

std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error while opening or advancing ends the loop; the names found so far are still
    // returned.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // A separate error code, so that one entry whose type cannot be read is left out without
        // ending the loop.
        std::error_code typeError;
        if (fs::is_directory(it->path(), typeError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = LowerAscii(a), lb = LowerAscii(b);
        // Names that differ only in case fall back to byte order, which gives "Docs" and "docs" a
        // fixed order.
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::vector<std::string> FolderChain(const std::string& folder) {
    std::vector<std::string> chain{"/"};
    std::string path;
    std::istringstream parts(folder);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        // "/usr//lib/" gives "/", "/usr" and "/usr/lib"; the empty parts were skipped above.
        path += "/" + part;
        chain.push_back(path);
    }
    return chain;
}

std::string ChildFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool CreateChildFolder(const std::string& folder, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    // Makes one level only, with the umask applied to the mode; a name that already exists counts
    // as failure.
    return mkdir(ChildFolder(folder, name).c_str(), 0777) == 0;
}
