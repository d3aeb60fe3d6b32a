/*
 * Builds two sets of menus from nested tables of captions, command keys and shortcuts, and
 * maintains the parts that change while the program runs. Build walks a table recursively and
 * marks special actions with dynamic properties; ShowMenuList, MenuListEntries and
 * ActivateHiddenEntries later find them by those properties, so no pointers to them have to be
 * stored. The menus must therefore be built before the other functions are called on them.
 */
#include "editor/shell/Menus.h"

#include "common/CommandRegistry.h"

#include <QMenu>
#include <QVariant>
#include <vector>

namespace {

// The tables fill these fields by position, so their order matters: {"&User Definable Keys",
// "UserKeys", "Shift+F1", {}, true} has no children and sets hidden. A new field belongs at the
// end with a default, or the entries shift.
struct MenuItem {
    const char* caption;
    const char* key = nullptr;       // command key; null for a sub-menu or separator
    const char* shortcut = nullptr;
    std::vector<MenuItem> children = {};
    bool hidden = false;             // reachable by its shortcut only
    // A separator that starts a list of entries filled at run time (recent
    // files, templates): the list's name and its entries' object name.
    const char* list = nullptr;
    const char* entryName = nullptr;
};

// Has to stay above kNewMenu, which copies it: objects at namespace scope in one file are
// initialised in the order they are defined.
const MenuItem kSeparator{"-"};

// The separator before a list of entries filled at run time; the list ends at
// the next separator.
MenuItem ListStart(const char* list, const char* entryName) {
    MenuItem item{"-"};
    item.list = list;
    item.entryName = entryName;
    return item;
}

// Dynamic properties that Build sets and the functions below read back. An ordinary separator
// lacks them, and a missing property reads as an empty string or false.
const char* const kListProperty = "menuList";
const char* const kEntryNameProperty = "menuListEntryName";
const char* const kHiddenEntryProperty = "menuHiddenEntry";

// File > New is the same in both menu sets: the templates sit between the
// two separators.
const MenuItem kNewMenu{"&New",
                        nullptr,
                        nullptr,
                        {{"&New File", "New", "Ctrl+N"},
                         ListStart(kTemplatesList, "mnuFileNewTemplate"),
                         kSeparator,
                         {"&Delete Template", "DeleteTemplate"}}};

// Returns the menu for one item and calls itself for sub-menus, passing the new menu as their
// parent and the same window all the way down. addMenu does not take ownership of a QMenu, so that
// parent is what frees the sub-menus with the top menu.
QMenu* Build(const MenuItem& item, CommandRegistry& commands, QWidget* parent, QWidget* window) {
    auto* menu = new QMenu(item.caption, parent);
    for (const MenuItem& child : item.children) {
        if (QString(child.caption) == "-") {
            QAction* separator = menu->addSeparator();
            if (child.list) {
                separator->setObjectName(QString("sep") + child.list);
                separator->setProperty(kListProperty, QString(child.list));
                separator->setProperty(kEntryNameProperty, QString(child.entryName));
            }
        } else if (!child.children.empty()) {
            menu->addMenu(Build(child, commands, menu, window));
        } else {
            QKeySequence shortcut = child.shortcut ? QKeySequence(child.shortcut) : QKeySequence();
            QAction* action = commands.MakeAction(child.key, child.caption, menu, shortcut);
            // Both menu sets hold keys such as Open, so a name like mnuOpen can occur once in
            // each; a search by name has to start from one set.
            action->setObjectName(QString("mnu") + child.key);
            menu->addAction(action);
            if (child.hidden) {
                // An entry reachable by its shortcut only. A hidden action's
                // shortcut is dead, so a twin on the window carries it, alive
                // (visible, though in no menu) while its menu set is shown.
                action->setVisible(false);
                // ActivateHiddenEntries looks for the twin among the menu's child objects, so it
                // must be created for the menu even though only the window lists it.
                QAction* twin = commands.MakeAction(child.key, child.caption, menu, shortcut);
                twin->setObjectName(QString("mnu") + child.key + "Shortcut");
                twin->setProperty(kHiddenEntryProperty, true);
                // It stays off until ActivateHiddenEntries turns it on, since a twin alive beside
                // another action with the same shortcut makes the key ambiguous to Qt and neither
                // runs. The document set shows Shift+F1 for UserKeys itself.
                twin->setVisible(false);
                window->addAction(twin);
            }
        }
    }
    return menu;
}

QList<QMenu*> BuildAll(const std::vector<MenuItem>& menus, CommandRegistry& commands, QWidget* parent) {
    QList<QMenu*> built;
    for (const MenuItem& item : menus)
        built.append(Build(item, commands, parent, parent));
    return built;
}

// The separator that starts a list in a menu, or null.
QAction* ListSeparator(QMenu* menu, const QString& list) {
    // Only the menu's own entries are searched, not its sub-menus; the callers go through those
    // themselves. The first matching separator wins, so a list name should start one list per
    // menu.
    for (QAction* action : menu->actions())
        if (action->isSeparator() && action->property(kListProperty).toString() == list)
            return action;
    return nullptr;
}

// Makes the entries between the start separator and the next one match the given list in three
// steps: drop the surplus from the end, add what is missing before the closing separator, then
// rewrite every entry in order. An empty list leaves the two separators with nothing between them.
void ShowList(QMenu* menu, QAction* start, const std::vector<MenuListEntry>& entries,
              const std::function<void(const QVariant&)>& chosen) {
    const QString entryName = start->property(kEntryNameProperty).toString();
    // The entries shown now: from the separator to the next one.
    QList<QAction*> shown;
    const QList<QAction*> all = menu->actions();
    for (qsizetype i = all.indexOf(start) + 1; i < all.size() && !all[i]->isSeparator(); ++i)
        shown.append(all[i]);
    // With the start at index 4 and two entries shown, index 4 + 1 + 2 = 7 is the closing
    // separator. When the list runs to the end of the menu there is none, and end is null.
    QAction* end = all.indexOf(start) + 1 + shown.size() < all.size() ? all[all.indexOf(start) + 1 + shown.size()]
                                                                       : nullptr;
    // Entries are kept and rewritten; only the count changes add or remove.
    while (shown.size() > static_cast<qsizetype>(entries.size())) {
        // The entry may be the one being chosen right now: it goes once the
        // menu is done with it.
        QAction* extra = shown.takeLast();
        menu->removeAction(extra);
        extra->deleteLater();
    }
    while (shown.size() < static_cast<qsizetype>(entries.size())) {
        auto* action = new QAction(menu);
        // data() is read when the entry is chosen, so rewritten data takes effect. The callback is
        // captured at creation: entries that are kept go on using the one they were made with, and
        // a later call's chosen reaches only the entries it adds.
        QObject::connect(action, &QAction::triggered, menu, [action, chosen] { chosen(action->data()); });
        // A null end makes insertAction append; otherwise each new entry goes just before the
        // closing separator, which keeps the order of shown equal to that of the menu.
        menu->insertAction(end, action);
        shown.append(action);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        QAction* action = shown[static_cast<qsizetype>(i)];
        action->setObjectName(entryName + QString::number(entries[i].number));
        action->setText(entries[i].caption);
        action->setData(entries[i].data);
        action->setEnabled(entries[i].enabled);
    }
}

}  // namespace

void ShowMenuList(const QList<QMenu*>& menus, const char* list, const std::vector<MenuListEntry>& entries,
                  const std::function<void(const QVariant&)>& chosen) {
    const QString name(list);
    for (QMenu* top : menus) {
        // findChildren goes down through all levels but leaves out the menu it is called on, so
        // the top menu is put in front. The recent files lie directly in File, the templates one
        // level down in New.
        QList<QMenu*> all = top->findChildren<QMenu*>();
        all.prepend(top);
        for (QMenu* menu : all)
            if (QAction* start = ListSeparator(menu, name))
                ShowList(menu, start, entries, chosen);
    }
}

// Reads back what ShowList put in place, using the same bounds. The result runs menu by menu, so a
// list present in several of the given menus contributes its entries once for each.
QList<QAction*> MenuListEntries(const QList<QMenu*>& menus, const char* list) {
    QList<QAction*> entries;
    const QString name(list);
    for (QMenu* top : menus) {
        QList<QMenu*> all = top->findChildren<QMenu*>();
        all.prepend(top);
        for (QMenu* menu : all) {
            QAction* start = ListSeparator(menu, name);
            if (!start)
                continue;
            const QList<QAction*> actions = menu->actions();
            for (qsizetype i = actions.indexOf(start) + 1; i < actions.size() && !actions[i]->isSeparator(); ++i)
                entries.append(actions[i]);
        }
    }
    return entries;
}

// Switches the shortcut twins only; the hidden menu entries they stand for lack the property and
// stay invisible. It has to be called again whenever the set of menus on show changes.
void ActivateHiddenEntries(const QList<QMenu*>& menus, bool active) {
    for (QMenu* top : menus)
        for (QAction* action : top->findChildren<QAction*>())
            if (action->property(kHiddenEntryProperty).toBool())
                action->setVisible(active);
}

// One pass over the actions that exist now: entries created later are not covered. The actions
// stay in their menus and keep their owner, since addAction on a widget only associates them with
// it.
void LimitShortcutsTo(const QList<QMenu*>& menus, QWidget* area) {
    for (QMenu* top : menus)
        for (QAction* action : top->findChildren<QAction*>()) {
            if (action->shortcut().isEmpty())
                continue;
            // The menu still shows the key; the area carries the shortcut,
            // which with this context counts only while the focus is inside it.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            area->addAction(action);
        }
}

// The smaller set, without commands such as Save or Close. Its UserKeys entry is the only hidden
// one in the two tables, so its Shift+F1 works through a twin alone.
QList<QMenu*> BuildMainMenus(CommandRegistry& commands, QWidget* parent) {
    const std::vector<MenuItem> menus{
        {"&File",
         nullptr,
         nullptr,
         {kNewMenu,
          {"New &HTML", "NewHTML"},
          {"&Open...", "Open", "Ctrl+O"},
          {"Open &Backup...", "OpenBackup"},
          ListStart(kRecentFilesList, "mnuEntryFileRecent"),
          kSeparator,
          {"E&xit...", "Exit"}}},
        {"&Edit", nullptr, nullptr, {{"Multi-File Search/&Replace...", "MultiFileSearch", "Ctrl+R"}}},
        {"&Tools",
         nullptr,
         nullptr,
         {{"&Groups Manager", "GroupsManager", "Ctrl+F6"},
          {"Code &Library", "CodeLibrary", "Ctrl+F7"},
          {"&Clipboard Viewer", "ClipboardViewer", "Ctrl+F12"},
          {"&User Definable Keys", "UserKeys", "Shift+F1", {}, true},
          {"Add-Ons",
           nullptr,
           nullptr,
           {{"&Quick Viewer", "QuickViewer"}, {"&Background Tiler", "BackgroundTiler"},
            {"Run &DOS batch file...", "RunBatchFile"}}}}},
        {"HT&ML", nullptr, nullptr, {{"&Checking Active", "CheckingActive"}, {"Tag &List", "TagList"}}},
        {"Function &Keys", nullptr, nullptr, {{"&Edit Keys", "FKeys"}}},
        {"Scri&pting", nullptr, nullptr, {{"CGI/Perl", nullptr, nullptr, {{"<Empty>"}}}}},
        {"&Window", nullptr, nullptr, {{"&Preferences...", "Preferences"}}},
        {"&Help", nullptr, nullptr, {{"&Help", "Help"}, {"A&bout PELLUX...", "About"}}},
    };
    return BuildAll(menus, commands, parent);
}

// The ten function keys are numbered from 0 and skip F3, which Find Next uses, and F10:
// FunctionKey2 is F4 and FunctionKey8 is F11.
QList<QMenu*> BuildDocumentMenus(CommandRegistry& commands, QWidget* parent) {
    const std::vector<MenuItem> menus{
        {"&File",
         nullptr,
         nullptr,
         {kNewMenu,
          {"New &HTML", "NewHTML"},
          {"&Open", "Open", "Ctrl+O"},
          {"Open &Backup", "OpenBackup"},
          {"&Close", "Close"},
          {"Close &Group", "CloseGroup"},
          kSeparator,
          {"&Save", "Save", "Ctrl+S"},
          {"Save &As", "SaveAs", "Ctrl+A"},
          {"Save A&ll", "SaveAll"},
          {"Save G&roup", "SaveGroup"},
          {"Save as &Template", "SaveTemplate"},
          kSeparator,
          {"&Print...", "Print", "Ctrl+P"},
          ListStart(kRecentFilesList, "mnuFileMRU"),
          kSeparator,
          {"E&xit", "Exit"}}},
        {"&Edit",
         nullptr,
         nullptr,
         {{"&Undo", "Undo"},
          kSeparator,
          {"&Cut", "Cut"},
          {"C&opy", "Copy"},
          {"&Paste", "Paste"},
          {"&Del", "Delete"},
          kSeparator,
          {"&Find", "Find", "Ctrl+F"},
          {"Find &Next", "FindNext", "F3"},
          {"Extended &Search/Replace", "MultiFileSearch", "Ctrl+R"},
          kSeparator,
          {"&Go To Line #", "GoTo"},
          {"Select &All", "SelectAll"}}},
        {"&Tools",
         nullptr,
         nullptr,
         {{"&Colour Picker", "ColourPicker", "Ctrl+F1"},
          {"&Table Maker", "TableMaker", "Ctrl+F2"},
          {"&Button Maker", "ButtonMaker", "Ctrl+F3"},
          {"&Forms Editor", "FormsEditor", "Ctrl+F4"},
          {"F&rames Editor", "FramesEditor", "Ctrl+F5"},
          {"Insert &Image", "InsertImage", "Ctrl+I"},
          {"Insert &File Name", "InsertFileName"},
          {"HTML &Validator", "Validate"},
          kSeparator,
          {"&Groups Manager", "GroupsManager", "Ctrl+F6"},
          {"Code &Library", "CodeLibrary", "Ctrl+F7"},
          {"Clipboard &Viewer", "ClipboardViewer", "Ctrl+F12"},
          {"Edit &User Defined Keys", "UserKeys", "Shift+F1"},
          {"Add-&Ons",
           nullptr,
           nullptr,
           {{"&Quick Viewer", "QuickViewer"}, {"&Background Tiler", "BackgroundTiler"},
            {"&Run DOS Batch File", "RunBatchFile"}}}}},
        {"HT&ML",
         nullptr,
         nullptr,
         {{"&Preview Page In",
           nullptr,
           nullptr,
           {{"&Netscape", "PreviewNetscape"},
            {"&Internet Explorer", "PreviewIExplorer"},
            {"Custom &1", "PreviewCustom1"},
            {"Custom &2", "PreviewCustom2"},
            {"Custom &3", "PreviewCustom3"},
            {"Custom &4", "PreviewCustom4"},
            {"Custom &5", "PreviewCustom5"}}},
          {"&Reload Page In", nullptr, nullptr,
           {{"&Netscape", "ReloadNetscape"}, {"&Internet Explorer", "ReloadIExplorer"}}},
          kSeparator,
          {"&Entities", "Entities"},
          {"Entity &Conversions", nullptr, nullptr,
           {{"Ö -> &Ouml", "ToEntity"}, {"O&uml -> Ö", "FromEntity"}}},
          {"&Text Conversions",
           nullptr,
           nullptr,
           {{"&Ordered List", "OrderedList"}, {"&Unordered List", "UnorderedList"}, {"&Quick Table", "QuickTable"}}},
          kSeparator,
          {"Check &Tags", "CheckTags"},
          {"R&emove Tags", "RemoveTags"},
          {"Replace &Slashes", "ReplaceSlashes"},
          {"Remove Ta&bs", "RemoveTabs"},
          kSeparator,
          {"Tag Checking &Active", "TagCheckActive"},
          {"Tag &List", "HTMLTagList"}}},
        {"Function &Keys",
         nullptr,
         nullptr,
         // The ten keys' entries show their texts once the keys are loaded.
         {{"&Edit Function Keys", "FKeys"},
          kSeparator,
          {"F1", "FunctionKey0", "F1"},
          {"F2", "FunctionKey1", "F2"},
          {"F4", "FunctionKey2", "F4"},
          {"F5", "FunctionKey3", "F5"},
          {"F6", "FunctionKey4", "F6"},
          {"F7", "FunctionKey5", "F7"},
          {"F8", "FunctionKey6", "F8"},
          {"F9", "FunctionKey7", "F9"},
          {"F11", "FunctionKey8", "F11"},
          {"F12", "FunctionKey9", "F12"}}},
        {"Te&xt",
         nullptr,
         nullptr,
         {{"&Indent", "Indent"},
          {"&Unindent", "UnIndent"},
          kSeparator,
          {"&Font Format", "Font"},
          {"Font Si&ze", nullptr, nullptr, {{"&+1", "FontPlus"}, {"&-1", "FontMinus"}}},
          kSeparator,
          {"<&STRONG>..</STRONG>", "TextStrong"},
          {"<&CENTER>..</CENTER>", "TextCenter"},
          {"<&EM>..</EM>", "TextEm"},
          {"<&U>..</U>", "TextU"},
          {"<&PRE>..</PRE>", "TextPre"},
          {"<C&ODE>..</CODE>", "TextCode"},
          {"<&TT>..</TT>", "TextTT"}}},
        {"Scri&pting",
         nullptr,
         nullptr,
         {{"&Form Elements",
           nullptr,
           nullptr,
           {{"&Button", "FormButton"},
            {"&Reset", "FormReset"},
            {"&Submit", "FormSubmit"},
            {"&Text", "FormText"},
            {"&Hidden", "FormHidden"},
            {"&Password", "FormPassword"},
            {"Ra&dio", "FormRadio"},
            {"&Checkbox", "FormCheckbox"},
            {"Text&Area", "FormTextArea"},
            {"&Option", "FormOption"}}},
          {"&JavaScript", nullptr, nullptr,
           {{"Auto &Last Modified", "ScriptLastModified"}, {"&About Box", "ScriptAboutBox"}}},
          {"&CGI/Perl", nullptr, nullptr, {{"<Empty>"}}}}},
        {"&Window",
         nullptr,
         nullptr,
         {{"Tile &Horizontally", "TileHorizontally"},
          {"Tile &Vertically", "TileVertically"},
          {"&Cascade", "Cascade"},
          {"&Arrange Icons", "ArrangeIcons"},
          kSeparator,
          {"&Preferences...", "Preferences"}}},
        {"&Help", nullptr, nullptr, {{"&Help...", "Help"}, {"&About Pellux...", "About"}}},
    };
    return BuildAll(menus, commands, parent);
}
