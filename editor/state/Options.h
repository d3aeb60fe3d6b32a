#pragma once
// The options record: every user preference of the editor and its place in the
// settings store. The main window owns the record of the run and hands it in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SettingsStore;

inline constexpr const char* kAppPellux = "Orv\\Pellux";

struct BrowserEntry {
    std::string Path;
    std::string Name;
};

// A browser setting (the Netscape or Internet Explorer path, a custom
// browser's path) is a program, or a program followed by options of the
// browser's own that the user added, such as a remote-control option. A
// setting that names an executable file whole (blanks and all) is that
// program alone; otherwise it is split into words at blanks, a pair of double
// quotes keeping blanks inside a word, and the first word is the program.
struct BrowserCommand {
    std::string program;
    std::vector<std::string> options;
};
BrowserCommand SplitBrowserSetting(const std::string& setting);

struct EditorFontInfo {
    std::string Name;
    int16_t Size = 0;  // points
    bool Bold = false;
    bool Italic = false;
};

// The range of the MaxMRU option: how many files the recent-file list keeps.
inline constexpr int kMinRecentFiles = 1;
inline constexpr int kMaxRecentFiles = 20;

struct Options {
    EditorFontInfo EditorFont;
    bool AutoIndent = false;
    int16_t AutoSave = 0;  // minutes; 0 is off
    std::string AutoSavePath;
    bool Backup = false;
    std::string BackupPath;
    std::string DefaultPath;
    bool fBarVisible = false;
    int16_t fBarAlign = 0;  // 1 top, 2 bottom
    bool sBarVisible = false;
    bool tBarVisible = false;
    int16_t tBarAlign = 0;  // 1 top, 2 bottom, 3 left, 4 right
    bool tBar2Visible = false;
    int16_t tBar2Align = 0;  // 1 top, 2 bottom
    bool LineUpdate = false;
    int16_t MaxMRU = 0;  // kMinRecentFiles to kMaxRecentFiles
    int16_t Tabs = 0;
    bool WrapText = false;
    bool XWin = false;
    int32_t TagColour = 0;
    int32_t ErrColour = 0;
    int32_t RemColour = 0;
    std::string TagCase = "UPPER";  // "UPPER", "lower", or anything else: as written
    bool AutoScan = false;
    int16_t OpenState = 0;
    std::string NetscapePath;
    std::string IExplorerPath;
    BrowserEntry DefaultBrowser;
    std::array<BrowserEntry, 5> CustomBrowsers;
    int16_t DefaultBrowserIndex = 0;
    bool ConvertEntities = false;
};

// Reads every field with its default, in the stored order. A value that does
// not convert leaves the field as it was; an empty tag case becomes "UPPER".
// Values outside what the Preferences dialog can show (a bar alignment of 0,
// a recent-file length of 50, a colour beyond 24 bits, a negative autosave
// interval) take their defaults, so that the dialog shows every value and an
// unchanged OK writes it back as it is.
void ReadOptions(const SettingsStore& store, Options& options);
// Deletes section "Startup" and writes every field back, in one transaction.
void WriteOptions(SettingsStore& store, const Options& options);

// The thickness of the main tool bar, in twips, for its alignment.
inline constexpr int kToolbarThicknessTwips = 265;

int BoolToCheck(bool value);
bool CheckToBool(int value);

// Defaults that depend on this desktop.
std::string DefaultProgramFolder();   // the program folder, ending in "/"
std::string DefaultDocumentFolder();  // the home folder, ending in "/"
std::string DefaultFirstBrowser();    // x-www-browser, else xdg-open, else firefox, as found on PATH
std::string DefaultSecondBrowser();   // chromium

// What the Preferences dialog hands to ApplyPreferences: its controls' values.
struct PreferenceValues {
    std::string fontName;      // lblFontName
    int16_t fontSize = 10;     // lblFontSize
    bool bold = false;         // chkBold
    bool italics = false;      // chkItalics
    bool wrapText = false;     // chkWrapText
    bool convertEntities = false;
    bool openMinimized = false;  // chkOpenState
    bool autoIndent = false;
    int32_t tagColour = 0;     // swatches shpTag, shpError, shpRemark
    int32_t errColour = 0;
    int32_t remColour = 0;
    std::string tagCase = "UPPER";  // the word of the cmbTagCase entry selected: "UPPER", "lower" or the stored one
    bool autoScan = false;
    bool xWin = false;
    bool autoSaveActive = false;
    int16_t autoSaveMinutes = 5;  // cmbAutoSave: 5, 10, 15 or 30
    std::string autoSavePath;
    bool backup = false;
    std::string backupPath;
    bool autoLine = true;      // chkAutoLine
    bool statusBar = true;     // chkStatus
    bool fileBar = true;       // chkFile
    int fileAlignIndex = 1;    // selection in cmbFileAlign, 0-based
    bool toolbar = true;       // chkToolbar(0)
    bool toolbar2 = true;      // chkToolbar(1)
    int16_t toolbarAlign = 1;  // item data of cmbAlignToolbar(0): 1 top, 2 bottom, 3 left, 4 right
    int16_t toolbar2Align = 1; // item data of cmbAlignToolbar(1): 1 top, 2 bottom
    int16_t maxFiles = 5;      // cmbMaxFiles
    std::string defaultDir;
    std::string netscape;
    std::string iexplorer;
};

struct PreferenceChanges {
    bool fontOrWrap = false;   // the active document must be re-formatted
    bool bars = false;         // a bar setting differs from before
    bool recentListShorter = false;
};

// Copies the dialog's values into the options (custom browsers, the default
// browser and Tabs are written by the dialog itself) and says what changed.
PreferenceChanges CopyPreferences(const PreferenceValues& values, Options& options);
