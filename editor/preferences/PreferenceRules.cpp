/*
 * Holds the plain-value rules behind the Preferences dialog: text, paths and numbers go in, and
 * results or message texts come out, with no widget involved. Only folder creation changes
 * anything outside, through mkdir; the rest computes or looks at the file system. Browser checking
 * and naming both work on the program part of a setting, which the dialog splits off before it
 * asks for a name.
 */
#include "editor/preferences/PreferenceRules.h"

#include "common/Folders.h"
#include "editor/state/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

std::optional<TabSizeEntry> TabSizeFromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Held at 1000 at most, so that a long row of digits cannot overflow: "99999" goes 9, 99, 999,
    // 1000, 1000 and then clamps to 10.
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Past the top of the range the number only needs to stay past it.
        number = std::min<long>(number * 10 + (c - '0'), 1000);
    }
    if (negative)
        number = -number;
    const long value = std::clamp<long>(number, kMinTabSize, kMaxTabSize);
    // The flag is judged on the signed number: "-3" gives 0 and true, "-0" gives 0 and false.
    return TabSizeEntry{static_cast<int>(value), value != number};
}

std::string FolderBoxPath(std::string_view text) {
    std::string path(text);
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string FirstStartBackupFolder() { return ProgramFolder() + "/Backup"; }

FolderCreation CreateOneFolder(const std::string& path) {
    FolderCreation result;
    if (path.empty()) {
        result.errorNumber = ENOENT;
        result.errorText = std::strerror(ENOENT);
        return result;
    }
    if (mkdir(path.c_str(), 0777) == 0) {
        result.ok = true;
        return result;
    }
    // errno is copied before another call can overwrite it. A folder that already exists also ends
    // here, with EEXIST.
    result.errorNumber = errno;
    result.errorText = std::strerror(result.errorNumber);
    return result;
}

std::string MissingFolderQuestion(const std::string& path) {
    return "This directory does not exist - \n" + path + "\nWould you like to create it ?";
}

std::string FolderCreationFailure(const FolderCreation& failure) {
    return "An error occurred creating the directory\n" + std::to_string(failure.errorNumber) + " - " +
           failure.errorText;
}

namespace {

bool ExecutableFile(const std::string& path) {
    struct stat info {};
    // S_ISREG is needed because folders usually carry execute permission too. stat follows links,
    // so a link to a program passes.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool IsBrowserProgram(const std::string& setting) {
    if (setting.empty())
        return false;
    const std::string path = SplitBrowserSetting(setting).program;
    // Any slash makes it a path, relative ones included, and PATH is not searched.
    if (path.find('/') != std::string::npos)
        return ExecutableFile(path);
    std::string found = FindOnPath(path);
    return !found.empty() && ExecutableFile(found);
}

std::string MissingBrowserMessage(const std::string& browser, const std::string& path) {
    return browser + " does not exist at this location - \n" + path;
}

std::string DefaultCustomBrowserName(int index) { return "Custom " + std::to_string(index + 1); }

std::string BrowserNameFromPath(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // "/opt/NETSCAPE.EXE" is cut to "NETSCAPE" here and becomes "Netscape" below.
    if (name.size() >= 4) {
        std::string tail = name.substr(name.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(), lower);
        if (tail == ".exe")
            name.resize(name.size() - 4);
    }
    std::transform(name.begin(), name.end(), name.begin(), lower);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::vector<int> AutoSaveChoices(int current) {
    std::vector<int> choices{5, 10, 15, 30};
    // 0 or less adds no entry; 20 gives 5, 10, 15, 20, 30.
    if (current > 0 && std::find(choices.begin(), choices.end(), current) == choices.end()) {
        choices.push_back(current);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}
