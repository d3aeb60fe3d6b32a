#pragma once
// The Preferences command and what the dialog uses of the main window: the
// records it edits, and the main window's own steps it runs (applying the
// options, saving the table defaults, the recent-file list, the tool bars).
#include <functional>

class CommandRegistry;
class QWidget;
struct AppState;
struct Options;
struct PreferenceValues;
struct TableDefaults;

struct PreferencesHost {
    Options* options = nullptr;
    AppState* state = nullptr;
    TableDefaults* tableDefaults = nullptr;
    // OK and Apply: the dialog's values copied into the options and applied.
    std::function<void(const PreferenceValues&)> applyPreferences;
    std::function<void()> saveTableDefaults;
    // Purge: the recent-file menus and the stored list emptied.
    std::function<void()> purgeRecentFiles;
    // The customise dialog of tool bar 0 (the main bar) or 1 (the tools page).
    std::function<void(int bar)> customiseBar;
    // Cancel: both bars' button layouts as last saved.
    std::function<void()> restoreButtonLayouts;
    // Whether the status bar, the file bar and the two tool bars are shown now.
    std::function<bool()> statusBarShown;
    std::function<bool()> fileBarShown;
    std::function<bool(int bar)> toolBarShown;
};

// "Preferences": shows the dialog, made on first use as a child of owner.
void RegisterPreferencesCommands(CommandRegistry& commands, PreferencesHost host, QWidget* owner);
