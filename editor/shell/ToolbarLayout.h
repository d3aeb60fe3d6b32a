#pragma once
// The buttons of the main window's tool bars, the layouts the user gives them
// (which buttons a bar shows, in which order) and where those layouts are
// stored, and the rules of the bars' pop-up menu.
#include <string>
#include <vector>

class SettingsStore;
struct Options;

// One tool button: its command key, the description shown when customising
// the bar, its tool tip and the name of its icon.
struct ToolButtonSpec {
    const char* key;
    const char* description;
    const char* toolTip;
    const char* icon;
};

// The buttons of Toolbar1, Toolbar2 and the format bar tobFont, in order.
const std::vector<ToolButtonSpec>& MainBarButtons();
const std::vector<ToolButtonSpec>& ToolsBarButtons();
const std::vector<ToolButtonSpec>& FontBarButtons();

// The text a button shows in the customising dialog: its description, else
// its tool tip, else its key.
std::string ButtonCaption(const ToolButtonSpec& button);

// A layout is a list of entries, each a button key or kSeparator.
using ToolbarLayout = std::vector<std::string>;
inline constexpr const char* kSeparator = "-";

// The layout a bar has when nothing was stored: every button in order, with
// separators between the groups.
ToolbarLayout DefaultMainBarLayout();
ToolbarLayout DefaultToolsBarLayout();

// Stored form: the entries joined by ",". Reading drops unknown keys and a
// second appearance of a key, so a damaged value never shows a button twice.
std::string LayoutText(const ToolbarLayout& layout);
ToolbarLayout ParseLayout(const std::string& text, const std::vector<ToolButtonSpec>& buttons);

// The buttons that a layout leaves off the bar, in the bar's order.
std::vector<ToolButtonSpec> ButtonsNotIn(const ToolbarLayout& layout, const std::vector<ToolButtonSpec>& buttons);

// Layouts live in application "Orv\Pellux", section "Toolbars\" + the set's
// name ("Custom1" for the user's own, "Pellux" for Restore), under the bar's
// name ("Toolbar1" or "Toolbar2").
std::string LayoutSection(const std::string& set);
void SaveLayout(SettingsStore& store, const std::string& set, const std::string& bar, const ToolbarLayout& layout);
// False when no layout was stored for the bar in that set.
bool LoadLayout(const SettingsStore& store, const std::string& set, const std::string& bar,
                const std::vector<ToolButtonSpec>& buttons, ToolbarLayout& layout);

// The pop-up menu of the bars.
enum class PopupSource {
    MainBar,         // Toolbar1
    ToolsBar,        // the tools page Toolbar2
    SecondBarFrame,  // picToolbar2 outside the tools page's buttons
    FileBar,         // the document tab strip
};
// The bar a pop-up menu works on (PopupTarget).
enum class BarTarget { None = 0, MainBar = 1, SecondBar = 2, FileBar = 3 };
BarTarget PopupTargetOf(PopupSource source);

// The page of the second bar in front (ToolTab); the Format page leaves it as it was.
enum class ToolTab { File = 0, Tools = 1, Font = 2 };

struct PopupEntries {
    bool left = true;
    bool right = true;
    bool top = true;
    bool bottom = true;
    bool customize = true;
    bool saveConfiguration = true;
    bool restore = true;
};
// Which entries the menu offers for the page in front.
PopupEntries PopupEntriesFor(PopupSource source, ToolTab toolTab);

// Alignment codes: 1 top, 2 bottom, 3 left, 4 right.
inline constexpr int kAlignTop = 1;
inline constexpr int kAlignBottom = 2;
inline constexpr int kAlignLeft = 3;
inline constexpr int kAlignRight = 4;

// An Align entry of the pop-up menu: the option of the target's bar takes the
// alignment. Left and right exist only for the main tool bar; false when the
// target cannot take the alignment (nothing changes).
bool AlignBar(Options& options, BarTarget target, int align);

// Whether the main tool bar lies across the window, so that its thickness is
// its height; otherwise (left or right) its width. A stored value outside 1 to
// 4 places the bar at the top, so it lies across as well.
bool MainBarIsHorizontal(int align);

// The page in front after a tab was chosen; tabs are known by their captions.
ToolTab ToolTabAfter(const std::string& tabCaption, ToolTab previous);
