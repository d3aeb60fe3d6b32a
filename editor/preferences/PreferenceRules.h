#pragma once
// What the Preferences dialog decides on plain values: the tab size typed in
// its box, the folder boxes' checks and folder creation, the browser checks
// and the names derived from a browser's path, and the lists that must offer
// the value an option holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// In absolute units the table height default stops at 768.
inline constexpr int kPreferencesTableHeightMax = 768;

// The tab size box: the number typed, brought into 0 to 10. Nothing for text
// that is no whole number (an empty box, a lone sign, letters), which leaves
// the option as it was. Digits beyond any sensible length still clamp.
inline constexpr int kMinTabSize = 0;
inline constexpr int kMaxTabSize = 10;
struct TabSizeEntry {
    int value = 0;
    bool clamped = false;  // the typed number lay outside 0 to 10: the box shows value
};
std::optional<TabSizeEntry> TabSizeFromText(std::string_view text);

// A folder box's text as it is checked: one trailing "/" removed, except
// from the root, which stays "/".
std::string FolderBoxPath(std::string_view text);

// The "Backup" folder that the first start makes in the program folder: the
// Backup Path when Backup is turned on with none given.
std::string FirstStartBackupFolder();

// Makes one folder (its parent must exist). On failure, errorNumber and
// errorText hold the system's error.
struct FolderCreation {
    bool ok = false;
    int errorNumber = 0;
    std::string errorText;
};
FolderCreation CreateOneFolder(const std::string& path);

// The question asked for a missing folder, and the report of a failure.
std::string MissingFolderQuestion(const std::string& path);
std::string FolderCreationFailure(const FolderCreation& failure);

// A browser setting that names a program: an executable regular file at the
// path as typed (case kept), or, for a bare name, one found on PATH; the
// options the user may add after the program are not checked.
bool IsBrowserProgram(const std::string& setting);
// "Netscape does not exist at this location - " and the like.
std::string MissingBrowserMessage(const std::string& browser, const std::string& path);

// The default name of custom browser i (0 to 4): "Custom 1" to "Custom 5".
std::string DefaultCustomBrowserName(int index);
// The name derived from a browser's path: the part after the last "/",
// without a final ".exe" (any case) when there is one, its first letter in
// capitals and the rest in small letters (ASCII letters change; others stay).
// Empty when the path names no file.
std::string BrowserNameFromPath(std::string_view path);

// The entries of the autosave list: 5, 10, 15 and 30 minutes, and the value
// the option holds when it is another whole number of minutes, in order.
std::vector<int> AutoSaveChoices(int current);
