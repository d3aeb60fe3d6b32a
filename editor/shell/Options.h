#pragma once
// The options record: every user preference of the editor, read directly by
// the rest of the program, and its place in the settings store.
#include <array>
#include <cstdint>
#include <string>

class SettingsStore;

inline constexpr const char* kAppPellux = "Orv\\Pellux";

struct BrowserEntry {
    std::string Path;
    std::string Name;
};

struct EditorFontInfo {
    std::string Name;
    int16_t Size = 0;  // points
    bool Bold = false;
    bool Italic = false;
};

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
    int16_t MaxMRU = 0;
    int16_t Tabs = 0;
    bool WrapText = false;
    bool XWin = false;
    int32_t TagColour = 0;
    int32_t ErrColour = 0;
    int32_t RemColour = 0;
    std::string TagCase;
    bool AutoScan = false;
    int16_t OpenState = 0;
    std::string NetscapePath;
    std::string IExplorerPath;
    BrowserEntry DefaultBrowser;
    std::array<BrowserEntry, 5> CustomBrowsers;
    int16_t DefaultBrowserIndex = 0;
    bool ConvertEntities = false;
};

// The one record of the running program.
Options& GlobalOptions();

// Reads every field with its default, in the stored order. A value that does
// not convert leaves the field as it was.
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
std::string DefaultFirstBrowser();    // firefox
std::string DefaultSecondBrowser();   // chromium
