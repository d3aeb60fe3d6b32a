/*
 * Holds the fixed tables of tool buttons and the rules for arranging, storing and aligning the
 * bars. A button's key ties everything together: layouts are lists of keys, settings store them as
 * one text, and ParseLayout checks them against a bar's table when they are read back. The pop-up
 * menu's rules stand beside this: the place clicked gives the bar to work on and the entries to
 * offer, and AlignBar writes the chosen alignment into the options. Apart from the settings store
 * and the options handed in, nothing here changes lasting state.
 */
#include "editor/shell/ToolbarLayout.h"

#include "common/SettingsStore.h"
#include "editor/state/Options.h"

#include <set>

// Keys are also the stored form of a layout: rename one and ParseLayout drops it from every layout
// saved under the old name. The order here is the order in which ButtonsNotIn lists the buttons
// left off.
const std::vector<ToolButtonSpec>& MainBarButtons() {
    static const std::vector<ToolButtonSpec> buttons{
        {"New", "Open new text document", "New File...", "document-new"},
        {"NewHTML", "", "New HTML Document", "text-html"},
        {"Open", "Open text document", "Open File...", "document-open"},
        {"Close", "Close an open file", "Close File...", "document-close"},
        {"CloseAll", "Close All Files...", "Close all...", "project-development-close-all"},
        {"Save", "", "Save...", "document-save"},
        {"SaveAs", "", "Save As...", "document-save-as"},
        {"SaveAll", "Save all files...", "Save All..", "document-save-all"},
        {"CheckTags", "", "Check Tags...", "tools-check-spelling"},
        {"TagCheckEnable", "Tag Checking Enable...", "Enable Tag Checking...", "checkbox"},
        {"TagList", "", "Tag List", "view-list-text"},
        {"Validate", "", "Validate with HTML Validator", "preflight-verifier"},
        {"Browse", "Check in Browser", "Open file in browser", "internet-web-browser"},
        {"Reload", "", "Reload file in browser", "view-refresh"},
        {"Print", "", "Print file...", "document-print"},
        {"Undo", "", "Undo...", "edit-undo"},
        {"Cut", "", "Cut...", "edit-cut"},
        {"Copy", "", "Copy...", "edit-copy"},
        {"Paste", "", "Paste...", "edit-paste"},
        {"Delete", "", "Delete...", "edit-delete"},
    };
    return buttons;
}

// A button added here must also go into DefaultToolsBarLayout, or the default bar leaves it out
// and only ButtonsNotIn reports it.
const std::vector<ToolButtonSpec>& ToolsBarButtons() {
    static const std::vector<ToolButtonSpec> buttons{
        {"ColourPicker", "", "Colour Picker", "color-picker"},
        {"TableMaker", "", "Table Maker", "insert-table"},
        {"ButtonMaker", "", "Button Maker", "view-form-action"},
        {"FormsEditor", "", "Forms Editor", "view-form"},
        {"FramesEditor", "", "Frames Editor", "view-split-left-right"},
        {"InsertImage", "", "Insert Image", "insert-image"},
        {"GroupsManager", "", "Groups Manager", "folder-html"},
        {"CodeLibrary", "", "Code Library", "code-context"},
        {"ClipboardViewer", "", "Clipboard Viewer", "klipper"},
        {"FKeys", "", "Edit Function Keys", "input-keyboard"},
        {"UserKeys", "", "User Definable Keys", "configure-shortcuts"},
        {"Entities", "", "", "accessories-character-map"},
        {"ToEntity", "", "Convert \xC3\x96 -> &Ouml;", "format-text-direction-ltr"},
        {"FromEntity", "", "Convert &Ouml; -> \xC3\x96", "format-text-direction-rtl"},
        {"OrderedList", "Ordered List", "Convert Selected Text to an Ordered List", "format-list-ordered"},
        {"UnorderedList", "Unordered List", "Convert Selected Text to an Unordered List", "format-list-unordered"},
        {"QuickTable", "Quick Table", "Convert tab delimited text to a table", "view-form-table"},
        {"RemoveTags", "", "Remove Tags", "edit-clear"},
        {"RemoveTabs", "", "Remove Tabs", "edit-clear-locationbar-ltr"},
        {"ReplaceSlashes", "", "Replace Slashes", "edit-find-replace"},
    };
    return buttons;
}

const std::vector<ToolButtonSpec>& FontBarButtons() {
    static const std::vector<ToolButtonSpec> buttons{
        {"Bold", "", "", "format-text-bold"},
        {"Italics", "", "", "format-text-italic"},
        {"Underline", "", "", "format-text-underline"},
        {"HR", "", "<HR>", "insert-horizontal-rule"},
        {"BR", "", "<BR>", "key-enter"},
        {"P", "", "<P>", "format-justify-fill"},
        {"Center", "", "", "format-justify-center"},
        {"Font", "", "Font Format", "preferences-desktop-font"},
        {"UnIndent", "", "UnIndent - SHIFT + TAB with text highlighted", "format-indent-less"},
        {"Indent", "", "Indent - TAB with text highlighted", "format-indent-more"},
    };
    return buttons;
}

// The fields must be empty strings, never null, since their first character is read. New gives
// "Open new text document", NewHTML has no description and gives "New HTML Document", and Bold has
// neither and gives "Bold".
std::string ButtonCaption(const ToolButtonSpec& button) {
    if (*button.description)
        return button.description;
    if (*button.toolTip)
        return button.toolTip;
    return button.key;
}

// Names each key of MainBarButtons once; the two lists are kept alike by hand.
ToolbarLayout DefaultMainBarLayout() {
    return {"New",      "NewHTML",        "Open",    "Close",    "CloseAll",   kSeparator, "Save",   "SaveAs",
            "SaveAll",  kSeparator,       "CheckTags", "TagCheckEnable", "TagList", "Validate", kSeparator,
            "Browse",   "Reload",         "Print",   kSeparator, "Undo",       "Cut",      "Copy",   "Paste",
            "Delete"};
}

ToolbarLayout DefaultToolsBarLayout() {
    return {"ColourPicker", "TableMaker",    "ButtonMaker", "FormsEditor", "FramesEditor",  "InsertImage",
            kSeparator,     "GroupsManager", "CodeLibrary", "ClipboardViewer", kSeparator,  "FKeys",
            "UserKeys",     kSeparator,      "Entities",    "ToEntity",    "FromEntity",    kSeparator,
            "OrderedList",  "UnorderedList", "QuickTable",  kSeparator,    "RemoveTags",    "RemoveTabs",
            "ReplaceSlashes"};
}

// No key holds a comma, so ParseLayout can split the text again without any escaping. An empty
// layout gives an empty text.
std::string LayoutText(const ToolbarLayout& layout) {
    std::string text;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (i)
            text += ',';
        text += layout[i];
    }
    return text;
}

// With the main bar's buttons, "New,-,Foo,New,Open" gives New, separator, Open: Foo is unknown and
// the second New is a repeat. Entries are compared exactly, so a space after a comma makes a key
// unknown.
ToolbarLayout ParseLayout(const std::string& text, const std::vector<ToolButtonSpec>& buttons) {
    std::set<std::string> known;
    for (const ToolButtonSpec& button : buttons)
        known.insert(button.key);
    ToolbarLayout layout;
    std::set<std::string> seen;
    size_t start = 0;
    // The test includes start == size, so the piece after a last comma is read too; it is empty
    // and dropped like an unknown key. An empty text takes one such turn and gives an empty
    // layout.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(start, end - start);
        // Separators skip the check for repeats, as a bar may have several.
        if (entry == kSeparator)
            layout.push_back(entry);
        else if (known.count(entry) && seen.insert(entry).second)
            layout.push_back(entry);
        start = end + 1;
    }
    return layout;
}

// Separators in the layout do no harm in the set, because no button has "-" as its key.
std::vector<ToolButtonSpec> ButtonsNotIn(const ToolbarLayout& layout, const std::vector<ToolButtonSpec>& buttons) {
    std::set<std::string> shown(layout.begin(), layout.end());
    std::vector<ToolButtonSpec> missing;
    for (const ToolButtonSpec& button : buttons)
        if (!shown.count(button.key))
            missing.push_back(button);
    return missing;
}

std::string LayoutSection(const std::string& set) { return "Toolbars\\" + set; }

void SaveLayout(SettingsStore& store, const std::string& set, const std::string& bar, const ToolbarLayout& layout) {
    store.Save(kAppPellux, LayoutSection(set), bar, LayoutText(layout));
}

bool LoadLayout(const SettingsStore& store, const std::string& set, const std::string& bar,
                const std::vector<ToolButtonSpec>& buttons, ToolbarLayout& layout) {
    // A stored empty layout is a bar the user emptied; only a missing value
    // means there is nothing to load.
    const std::string missing(1, '\x01');
    std::string text = store.Get(kAppPellux, LayoutSection(set), bar, missing);
    if (text == missing)
        return false;
    // Replaced only when something was stored; on false the caller's layout is untouched, so a
    // default put there beforehand survives. A text made up of unknown keys still counts as loaded
    // and gives an empty bar.
    layout = ParseLayout(text, buttons);
    return true;
}

BarTarget PopupTargetOf(PopupSource source) {
    switch (source) {
        case PopupSource::MainBar: return BarTarget::MainBar;
        // The tools page and the frame around it belong to the same bar, so both move together.
        case PopupSource::ToolsBar:
        case PopupSource::SecondBarFrame: return BarTarget::SecondBar;
        case PopupSource::FileBar: return BarTarget::FileBar;
    }
    // Reached only by a value outside the enum.
    return BarTarget::MainBar;
}

// Begins with all entries on and takes away what the source can't do. Left and right go for all
// but the main bar, matching what AlignBar refuses.
PopupEntries PopupEntriesFor(PopupSource source, ToolTab toolTab) {
    PopupEntries entries;
    switch (source) {
        case PopupSource::MainBar:
            break;
        case PopupSource::ToolsBar:
            entries.left = entries.right = false;
            break;
        case PopupSource::SecondBarFrame:
            entries.left = entries.right = false;
            // Only the tools page has buttons to customise.
            entries.customize = toolTab == ToolTab::Tools;
            break;
        case PopupSource::FileBar:
            entries.left = entries.right = false;
            // The tab strip has no button layout, which leaves it just top and bottom.
            entries.customize = entries.saveConfiguration = entries.restore = false;
            break;
    }
    return entries;
}

// Each check comes before the write, so false means the options are unchanged. Alignment 3 on
// MainBar sets tBarAlign to 3; the same on SecondBar is refused. The range check also ensures that
// the value fits the 16-bit option.
bool AlignBar(Options& options, BarTarget target, int align) {
    if (align < kAlignTop || align > kAlignRight)
        return false;
    switch (target) {
        case BarTarget::MainBar:
            options.tBarAlign = static_cast<int16_t>(align);
            return true;
        case BarTarget::SecondBar:
            if (align != kAlignTop && align != kAlignBottom)
                return false;
            options.tBar2Align = static_cast<int16_t>(align);
            return true;
        case BarTarget::FileBar:
            if (align != kAlignTop && align != kAlignBottom)
                return false;
            options.fBarAlign = static_cast<int16_t>(align);
            return true;
        // BarTarget::None ends here.
        default:
            return false;
    }
}

bool MainBarIsHorizontal(int align) { return align != kAlignLeft && align != kAlignRight; }

// Captions must match exactly, so a tab renamed on screen has to be renamed here too. Any other
// caption keeps the previous page: going from Tools to Format still yields Tools, and
// PopupEntriesFor goes on offering Customize for the frame.
ToolTab ToolTabAfter(const std::string& tabCaption, ToolTab previous) {
    if (tabCaption == "File")
        return ToolTab::File;
    if (tabCaption == "Tools")
        return ToolTab::Tools;
    if (tabCaption == "Font")
        return ToolTab::Font;
    return previous;
}
