/*
 * Works out the paths, captions and save decisions for opening, saving, backing up and previewing
 * documents, from strings alone and without touching the disk. Stored folders pass through
 * LocalFolder, which turns Windows-style paths into local ones before JoinPath adds a file name.
 * Template files are opened under an untitled caption, which is what later steers saving and
 * previewing away from the template itself. AutoSaveCounter is the one piece that keeps state
 * between calls.
 */
#include "editor/documents/FileNames.h"

#include "common/Folders.h"
#include "editor/documents/DocumentTable.h"

#include <algorithm>

std::string FileTitleOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // The slash stays on, so a name can be appended directly: "/a/b.txt" gives "/a/", and a bare
    // name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LocalFolder(const std::string& stored) {
    if (stored.empty())
        return {};
    std::string folder = stored;
    // Done before the drive test, which looks only for a forward slash after the colon.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // "c:" alone or followed by a separator is the home folder; "c:x" is not.
    if (folder.size() >= 2 && (folder[0] == 'c' || folder[0] == 'C') && folder[1] == ':' &&
        (folder.size() == 2 || folder[2] == '/')) {
        std::string home = HomeFolder();
        // The rest of the stored path brings its own slash: home "/home/u/" with "c:\docs" becomes
        // "/home/u" plus "/docs".
        while (!home.empty() && home.back() == '/')
            home.pop_back();
        folder = home + folder.substr(2);
    }
    return WithTrailingSlash(folder);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    // Leading slashes of the name are dropped so that the join doesn't double them; a name made
    // only of slashes yields just the folder.
    size_t start = name.find_first_not_of('/');
    std::string tail = start == std::string::npos ? std::string() : name.substr(start);
    return WithTrailingSlash(folder) + tail;
}

// The captions stay as the user knows them; the patterns inside the brackets
// are Qt's: separated by blanks, and "*" for every file (Qt's "*.*" would
// only match names with a dot).
const std::vector<std::string>& OpenDialogFilters() {
    static const std::vector<std::string> filters{
        "HTML files (*.html *.htm)",
        "Text files (*.txt)",
        "Batch files(*.bat)",
        "System files (*.sys)",
        "Ini files (*.ini)",
        "NC Machine files (*.nc)",
        "Caddsman Application source (*.app)",
        "Pearl files (*.pl)",
        "All files (*)",
    };
    return filters;
}

const std::vector<std::string>& SaveAsDialogFilters() {
    static const std::vector<std::string> filters{
        "HTML files (*.html *.htm)",
        "Text files (*.txt)",
        "Batch files(*.bat)",
        "System files (*.sys)",
        "Pellux template files (*.tpl)",
        "NC Machine files (*.nc)",
        "Caddsman Application source (*.app)",
        "All files (*)",
    };
    return filters;
}

std::string OpenDialogFolder(const std::string& initialFolder, const std::string& defaultPath) {
    return LocalFolder(initialFolder.empty() ? defaultPath : initialFolder);
}

std::string SaveAsFileName(const std::string& caption) { return IsTemplatePath(caption) ? std::string() : caption; }

// Compares the last three characters, and case counts.
bool IsTemplatePath(const std::string& path) { return path.ends_with("tpl"); }

std::string OpenedWindowCaption(const std::string& path, int slot) {
    return IsTemplatePath(path) ? UntitledCaption(slot) : path;
}

std::string OpenedTabCaption(const std::string& path, const std::string& title, int slot) {
    return IsTemplatePath(path) ? UntitledCaption(slot) : title;
}

bool RecordsRecentFile(const std::string& path) { return !IsTemplatePath(path); }

bool NeedsSaveAs(const std::string& caption, const std::string& filePath) {
    // The caption is tested as well as the path, because a document opened from a template is
    // captioned as untitled even if it has a file path.
    return IsUntitledCaption(caption) || filePath.empty();
}

std::string BackupCopyPath(const std::string& filePath, const std::string& backupPathOption) {
    // Only the file's title is kept: "/a/x.html" with backup folder "/bak" goes to "/bak/x.html".
    return JoinPath(LocalFolder(backupPathOption), FileTitleOf(filePath));
}

std::string PreviewPath(const std::string& caption) {
    if (IsUntitledCaption(caption))
        return JoinPath(ProgramFolder(), kPreviewFileName);
    return FolderOf(caption) + kPreviewFileName;
}

SaveAllStep SaveAllStepFor(const std::string& caption, const std::string& filePath, bool autosave) {
    if (!NeedsSaveAs(caption, filePath))
        return SaveAllStep::Write;
    // A timer must never put a dialog in front of the user, nor write a
    // template's text back over the template it came from.
    return autosave ? SaveAllStep::Skip : SaveAllStep::SaveAs;
}

bool AutoSaveCounter::Tick(int autoSaveMinutes) {
    if (autoSaveMinutes == 0)
        return false;
    // With a setting of 3, two ticks raise the count to 2 and the third resets it and returns
    // true; with 1, every tick does. If the setting is lowered below the count already reached,
    // the next tick fires.
    if (count_ < autoSaveMinutes - 1) {
        ++count_;
        return false;
    }
    count_ = 0;
    return true;
}
