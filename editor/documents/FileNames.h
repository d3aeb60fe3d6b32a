#pragma once
// Names and fixed texts around opening and saving documents: file titles,
// the Open and Save As dialog settings, templates, the backup and preview
// paths, stored folders, and the autosave count. No file-system access here
// except the program and home folders.
#include <string>
#include <vector>

// The part of a path after its last "/", or the whole path when it has none.
std::string FileTitleOf(const std::string& path);
// The part of a path up to and including its last "/"; "" when it has none.
std::string FolderOf(const std::string& path);

// A folder as the settings store holds it (it may have been typed or carried
// over with Windows separators and drive letters), as a folder of this
// desktop ending in "/": every "\" becomes "/", and a leading "c:" (either
// case) stands for the home folder, so "c:\" is the home folder and
// "C:\site\" is ~/site/. Other drive letters are left as they stand.
// Empty stays empty.
std::string LocalFolder(const std::string& stored);
// folder + name with exactly one "/" between them; the name alone when the
// folder is empty.
std::string JoinPath(const std::string& folder, const std::string& name);

// ---- The Open dialog ----
inline constexpr const char* kOpenDialogTitle = "Select File(s) to Open...";
// Set by File > Open before it opens the dialog. Qt takes the suffix without
// its dot.
inline constexpr const char* kOpenDefaultSuffix = "html";
// The nine file types in their order, as Qt name filters.
const std::vector<std::string>& OpenDialogFilters();
// Where the dialog starts: the caller's initial folder when it is not empty,
// otherwise the DefaultPath option; both as LocalFolder gives them.
std::string OpenDialogFolder(const std::string& initialFolder, const std::string& defaultPath);

// ---- The Save As dialog ----
inline constexpr const char* kSaveAsDialogTitle = "Please enter the file name to save under...";
// The eight file types in their order, as Qt name filters.
const std::vector<std::string>& SaveAsDialogFilters();
// The file name the dialog starts with: the window caption, or empty when the
// caption ends in "tpl". The dialog starts in OpenDialogFolder("", DefaultPath),
// asks before replacing a file and needs an existing folder.
std::string SaveAsFileName(const std::string& caption);

// ---- Documents opened from files ----
// A template: a path whose last three characters are "tpl", compared with
// case ("page.TPL" is an ordinary file).
bool IsTemplatePath(const std::string& path);
// Window caption of a document opened from this path into this slot: the
// path, or "Untitled" + (slot + 1) for a template.
std::string OpenedWindowCaption(const std::string& path, int slot);
// Tab caption: the given title, or "Untitled" + (slot + 1) for a template.
std::string OpenedTabCaption(const std::string& path, const std::string& title, int slot);
// Whether opening this path goes into the recent-file list (templates do not).
bool RecordsRecentFile(const std::string& path);
// Save of a document goes through Save As when it has no name: its caption
// begins with "Untitled" (new documents and templates) or it has no path.
bool NeedsSaveAs(const std::string& caption, const std::string& filePath);

// ---- Backup and preview copies ----
// Where the backup of this file goes: the BackupPath folder (as stored) and
// the file's name. Files of the same name from different folders share it.
std::string BackupCopyPath(const std::string& filePath, const std::string& backupPathOption);

inline constexpr const char* kPreviewFileName = "PellPreview.html";
// The preview copy of the document with this window caption: beside the
// document's file, so its relative links work, or in the program folder for
// a document without a name; "PellPreview.html" alone (the current folder)
// when the caption has no folder.
std::string PreviewPath(const std::string& caption);

// ---- Save All and autosave ----
enum class SaveAllStep {
    Write,   // write the document to its own file
    SaveAs,  // bring the document to the front, then Save As on it
    Skip,    // leave it alone (the autosave and documents without a name)
};
// What Save All does with one document; the autosave never asks for a name.
SaveAllStep SaveAllStepFor(const std::string& caption, const std::string& filePath, bool autosave);

// The count of Timer1's ticks. Tick is called once per tick with the
// AutoSave option (minutes, 0 is off) as it is at that moment and returns
// whether Save All runs now: with AutoSave = N, on every N-th tick. The count
// is not reset when the option changes.
class AutoSaveCounter {
public:
    bool Tick(int autoSaveMinutes);
    int Count() const { return count_; }

private:
    int count_ = 0;
};
