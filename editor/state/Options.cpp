/*
 * Carries the options record between the settings store, memory and the Preferences values.
 * Reading gives each key a default in text form, converts it into its field, and then replaces
 * numbers outside their range. Writing puts the same section and key names back, so a key renamed
 * on one side must be renamed on the other. Copying from the dialog overwrites the record in
 * memory and reports which groups of settings differ; it does not touch the store. Helpers supply
 * defaults from the desktop and split a browser setting into a program and its options.
 */
#include "editor/state/Options.h"

#include "common/Folders.h"
#include "common/SettingsStore.h"
#include "common/ValueText.h"

namespace {

// One reader per field type; each leaves the field alone when the stored text
// (or the default, for a missing key) does not convert.
struct Reader {
    // Held by reference, so a Reader must not outlive the store it was made from.
    const SettingsStore& store;
    void text(const char* section, const char* key, const std::string& fallback, std::string& field) const {
        field = store.Get(kAppPellux, section, key, fallback);
    }
    void flag(const char* section, const char* key, const std::string& fallback, bool& field) const {
        TextToBool(store.Get(kAppPellux, section, key, fallback), field);
    }
    void int16(const char* section, const char* key, const std::string& fallback, int16_t& field) const {
        TextToInt16(store.Get(kAppPellux, section, key, fallback), field);
    }
    void int32(const char* section, const char* key, const std::string& fallback, int32_t& field) const {
        TextToInt32(store.Get(kAppPellux, section, key, fallback), field);
    }
};

// Sections count from 0, "Other0" to "Other4", while the default names shown to the user count
// from 1.
std::string OtherSection(int i) { return "Other" + std::to_string(i); }

// A number that one of the Preferences lists offers: a stored value outside
// the list's range (typed into the store, or left by a damaged file) would
// break the menus and bars that follow it, and would be written back. It
// takes the default instead.
void KeepInRange(int16_t& field, int low, int high, int16_t fallback) {
    // Both bounds are allowed values. A bad value is not moved to the nearest bound: a stored
    // MaxMRU of 50 becomes 5, not 20.
    if (field < low || field > high)
        field = fallback;
}

}  // namespace

std::string DefaultProgramFolder() { return WithTrailingSlash(ProgramFolder()); }
std::string DefaultDocumentFolder() { return WithTrailingSlash(HomeFolder()); }

// The desktop's browser: Debian's alternative x-www-browser names a browser
// for certain; xdg-open hands a page to whatever the desktop opens HTML
// with, which may be an editor (this one registers for HTML), so it comes
// second.
std::string DefaultFirstBrowser() {
    for (const char* program : {"x-www-browser", "xdg-open", "firefox"})
        if (std::string found = FindOnPath(program); !found.empty())
            return found;
    // With none of the three found, the bare name is returned, so that the default is never empty.
    return "firefox";
}

std::string DefaultSecondBrowser() {
    std::string found = FindOnPath("chromium");
    return found.empty() ? "chromium" : found;
}

BrowserCommand SplitBrowserSetting(const std::string& setting) {
    // This test comes before any splitting, so that a program whose path holds blanks stays whole
    // without quotes. An empty setting gives an empty program and no options.
    if (setting.empty() || !FindOnPath(setting).empty())
        return {setting, {}};
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : setting) {
        // The quote itself is dropped and may stand in the middle of a word: a"b c"d gives the one
        // word ab cd. Without a closing quote, the blanks up to the end of the setting stay in the
        // word.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (c == ' ' && !quoted) {
            // Several blanks in a row, or blanks at the start, add no empty words, because inWord
            // is still false at each further blank.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it, so it is added here.
    if (inWord)
        words.push_back(word);
    // A setting of nothing but blanks yields no words; it is returned whole, since front() needs
    // at least one.
    if (words.empty())
        return {setting, {}};
    return {words.front(), std::vector<std::string>(words.begin() + 1, words.end())};
}

// Works in two steps: every field is read first, then the values are checked together. The checks
// therefore also catch a bad number that was in the record before the call and stayed because the
// stored text did not convert. Repairs reach the record alone; the store keeps its old text until
// WriteOptions runs.
void ReadOptions(const SettingsStore& store, Options& o) {
    Reader r{store};
    const std::string programFolder = DefaultProgramFolder();
    r.flag("Startup", "ConvertEntities", "False", o.ConvertEntities);
    r.int16("Startup", "OpenState", "0", o.OpenState);
    r.flag("Startup", "AutoIndent", "False", o.AutoIndent);
    r.text("Tags", "TagCase", "UPPER", o.TagCase);
    r.flag("Tags", "AutoScan", "False", o.AutoScan);
    r.int16("Startup", "AutoSave", "0", o.AutoSave);
    r.text("Startup", "AutoSavePath", programFolder, o.AutoSavePath);
    r.flag("Startup", "Backup", "False", o.Backup);
    r.text("Startup", "BackupPath", programFolder, o.BackupPath);
    r.text("Startup", "DefaultPath", DefaultDocumentFolder(), o.DefaultPath);
    r.flag("Startup", "fBarVisible", "True", o.fBarVisible);
    r.int16("Startup", "fBarAlign", "2", o.fBarAlign);
    r.flag("Startup", "sBarVisible", "True", o.sBarVisible);
    r.flag("Startup", "tBarVisible", "True", o.tBarVisible);
    r.int16("Startup", "tBarAlign", "1", o.tBarAlign);
    r.flag("Startup", "tBar2Visible", "True", o.tBar2Visible);
    r.int16("Startup", "tBar2Align", "1", o.tBar2Align);
    r.flag("Startup", "LineUpdate", "True", o.LineUpdate);
    r.int16("Startup", "MaxMRU", "5", o.MaxMRU);
    r.int16("Startup", "Tabs", "4", o.Tabs);
    r.flag("Startup", "WrapText", "0", o.WrapText);
    r.flag("Startup", "XWin", "False", o.XWin);
    r.int32("Tags", "TagColour", "8404992", o.TagColour);
    r.int32("Tags", "ErrColour", "255", o.ErrColour);
    r.int32("Tags", "RemColour", "8421440", o.RemColour);
    r.text("Startup", "Font Name", "Arial", o.EditorFont.Name);
    r.int16("Startup", "Font Size", "10", o.EditorFont.Size);
    r.flag("Startup", "Font Bold", "False", o.EditorFont.Bold);
    r.flag("Startup", "Font Italic", "False", o.EditorFont.Italic);
    r.text("Netscape", "Path", DefaultFirstBrowser(), o.NetscapePath);
    r.text("IExplorer", "Path", DefaultSecondBrowser(), o.IExplorerPath);
    for (int i = 0; i < 5; ++i) {
        // Kept in a local because the reader takes plain pointers, which must stay valid through
        // both reads.
        std::string section = OtherSection(i);
        r.text(section.c_str(), "Path", "", o.CustomBrowsers[i].Path);
        r.text(section.c_str(), "Name", "Custom " + std::to_string(i + 1), o.CustomBrowsers[i].Name);
    }
    r.int16("Default Browser", "Index", "1", o.DefaultBrowserIndex);
    r.text("Default Browser", "Name", "", o.DefaultBrowser.Name);
    r.text("Default Browser", "Path", "", o.DefaultBrowser.Path);
    // Generated tags need a case; an empty one reads as upper case.
    if (o.TagCase.empty())
        o.TagCase = "UPPER";
    KeepInRange(o.MaxMRU, kMinRecentFiles, kMaxRecentFiles, 5);
    KeepInRange(o.Tabs, 0, 10, 4);
    KeepInRange(o.fBarAlign, 1, 2, 2);
    KeepInRange(o.tBarAlign, 1, 4, 1);
    KeepInRange(o.tBar2Align, 1, 2, 1);
    KeepInRange(o.OpenState, 0, 1, 0);
    KeepInRange(o.DefaultBrowserIndex, 1, 7, 1);
    // Zero means off, so a negative interval switches autosave off. There is no upper limit here:
    // a stored 45 stays 45.
    if (o.AutoSave < 0)
        o.AutoSave = 0;
    // Colours are red, green and blue in the low three bytes.
    auto keepColour = [](int32_t& field, int32_t fallback) {
        if (field < 0 || field > 0xFFFFFF)
            field = fallback;
    };
    keepColour(o.TagColour, 8404992);
    keepColour(o.ErrColour, 255);
    keepColour(o.RemColour, 8421440);
}

// A new field needs a line here as well as in ReadOptions. In "Startup" this matters most: the
// section is deleted first, so a key not put back is lost. The other sections are not deleted;
// their keys are saved one by one.
void WriteOptions(SettingsStore& store, const Options& o) {
    auto put = [&store](const std::string& section, const char* key, const std::string& value) {
        store.Save(kAppPellux, section, key, value);
    };
    auto num = [](long value) { return std::to_string(value); };
    // Begin comes before the deletion, so that the emptied section and its new values belong to
    // the same transaction.
    store.Begin();
    store.DeleteSection(kAppPellux, "Startup");
    put("Startup", "ConvertEntities", BoolText(o.ConvertEntities));
    put("Startup", "OpenState", num(o.OpenState));
    put("Startup", "AutoIndent", BoolText(o.AutoIndent));
    put("Tags", "TagColour", num(o.TagColour));
    put("Tags", "ErrColour", num(o.ErrColour));
    put("Tags", "RemColour", num(o.RemColour));
    put("Tags", "TagCase", o.TagCase);
    put("Tags", "AutoScan", BoolText(o.AutoScan));
    put("Startup", "XWin", BoolText(o.XWin));
    put("Startup", "Tabs", num(o.Tabs));
    put("Startup", "Backup", BoolText(o.Backup));
    put("Startup", "BackupPath", o.BackupPath);
    put("Startup", "AutoSave", num(o.AutoSave));
    put("Startup", "AutoSavePath", o.AutoSavePath);
    put("Startup", "LineUpdate", BoolText(o.LineUpdate));
    put("Startup", "sBarVisible", BoolText(o.sBarVisible));
    put("Startup", "fBarVisible", BoolText(o.fBarVisible));
    put("Startup", "fBarAlign", num(o.fBarAlign));
    put("Startup", "tBarVisible", BoolText(o.tBarVisible));
    put("Startup", "tBarAlign", num(o.tBarAlign));
    put("Startup", "tBar2Visible", BoolText(o.tBar2Visible));
    put("Startup", "tBar2Align", num(o.tBar2Align));
    put("Startup", "Font Name", o.EditorFont.Name);
    put("Startup", "Font Size", num(o.EditorFont.Size));
    put("Startup", "Font Bold", BoolText(o.EditorFont.Bold));
    put("Startup", "Font Italic", BoolText(o.EditorFont.Italic));
    put("Netscape", "Path", o.NetscapePath);
    put("IExplorer", "Path", o.IExplorerPath);
    for (int i = 0; i < 5; ++i) {
        put(OtherSection(i), "Path", o.CustomBrowsers[i].Path);
        put(OtherSection(i), "Name", o.CustomBrowsers[i].Name);
    }
    put("Default Browser", "Index", num(o.DefaultBrowserIndex));
    put("Default Browser", "Name", o.DefaultBrowser.Name);
    put("Default Browser", "Path", o.DefaultBrowser.Path);
    put("Startup", "WrapText", BoolText(o.WrapText));
    put("Startup", "DefaultPath", o.DefaultPath);
    put("Startup", "MaxMRU", num(o.MaxMRU));
    store.Commit();
}

int BoolToCheck(bool value) { return value ? 1 : 0; }
// Exactly 1 counts as checked; any other value, such as 2, gives false.
bool CheckToBool(int value) { return value == 1; }

// Fields whose change needs follow-up work go through copy, the rest are simply assigned. Values
// are not range-checked as they are in ReadOptions, so the caller must pass numbers that fit those
// ranges.
PreferenceChanges CopyPreferences(const PreferenceValues& v, Options& o) {
    PreferenceChanges changes;
    // The flag is set on a difference and never cleared, which lets several fields share one: a
    // new font size alone sets fontOrWrap, and an equal wrap setting after it leaves it set.
    auto copy = [](auto& field, const auto& value, bool& changed) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    copy(o.EditorFont.Name, v.fontName, changes.fontOrWrap);
    copy(o.EditorFont.Size, v.fontSize, changes.fontOrWrap);
    copy(o.EditorFont.Bold, v.bold, changes.fontOrWrap);
    copy(o.EditorFont.Italic, v.italics, changes.fontOrWrap);
    copy(o.WrapText, v.wrapText, changes.fontOrWrap);
    o.ConvertEntities = v.convertEntities;
    o.OpenState = v.openMinimized ? 1 : 0;
    o.AutoIndent = v.autoIndent;
    o.TagColour = v.tagColour;
    o.ErrColour = v.errColour;
    o.RemColour = v.remColour;
    // Keeps the record's rule that the tag case is never empty, as ReadOptions does.
    o.TagCase = v.tagCase.empty() ? std::string("UPPER") : v.tagCase;
    o.AutoScan = v.autoScan;
    o.XWin = v.xWin;
    // Switching autosave off stores 0, so the chosen minutes are not remembered: 15 with the box
    // unchecked becomes 0.
    o.AutoSave = v.autoSaveActive ? v.autoSaveMinutes : 0;
    o.AutoSavePath = v.autoSavePath;
    if (v.backup) {
        o.Backup = true;
        o.BackupPath = v.backupPath;
    } else {
        // The earlier BackupPath stays in the record, and the dialog's path is ignored while
        // backup is off.
        o.Backup = false;
    }
    o.LineUpdate = v.autoLine;
    copy(o.sBarVisible, v.statusBar, changes.bars);
    copy(o.fBarVisible, v.fileBar, changes.bars);
    // The list selection counts from 0 and the alignment from 1: entry 0 becomes 1 (top), entry 1
    // becomes 2 (bottom).
    copy(o.fBarAlign, static_cast<int16_t>(v.fileAlignIndex + 1), changes.bars);
    copy(o.tBarVisible, v.toolbar, changes.bars);
    copy(o.tBar2Visible, v.toolbar2, changes.bars);
    copy(o.tBarAlign, v.toolbarAlign, changes.bars);
    copy(o.tBar2Align, v.toolbar2Align, changes.bars);
    // Compared before MaxMRU is overwritten, or the old length would be gone. Going from 10 to 5
    // sets the flag; 5 to 10, or no change, does not.
    changes.recentListShorter = v.maxFiles < o.MaxMRU;
    o.MaxMRU = v.maxFiles;
    o.DefaultPath = v.defaultDir;
    o.NetscapePath = v.netscape;
    o.IExplorerPath = v.iexplorer;
    return changes;
}
