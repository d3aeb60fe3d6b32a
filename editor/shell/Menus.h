#pragma once
// The two menu sets of the main window: its own while no document is open,
// the document window's while one is active. Each entry runs a command of the
// registry by key; an entry whose command is not registered stays disabled.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class CommandRegistry;
class QAction;
class QMenu;
class QWidget;

// The lists of entries that the menus show from data: each starts after a
// separator of its own and ends at the next separator.
inline constexpr const char* kRecentFilesList = "RecentFiles";  // File menus
inline constexpr const char* kTemplatesList = "Templates";      // File > New

struct MenuListEntry {
    int number = 0;    // the entry's number in its object name ("mnuFileMRU" + number)
    QString caption;   // as the menu shows it (an "&" that is to show doubled)
    QVariant data;     // what choosing the entry hands on (a path, a name); never parsed from the caption
    bool enabled = true;
};

// Shows the entries in the list of that name, wherever it occurs in these
// menus; choosing one calls chosen with its data. Entries are kept and
// rewritten, so showing the list again is cheap.
void ShowMenuList(const QList<QMenu*>& menus, const char* list, const std::vector<MenuListEntry>& entries,
                  const std::function<void(const QVariant&)>& chosen);
// The entries the list shows now, menu by menu in order.
QList<QAction*> MenuListEntries(const QList<QMenu*>& menus, const char* list);

// The entries reachable by their shortcut only ("&User Definable Keys" of the
// main window's Tools menu): their shortcuts work while active, which their
// menu set is while it is shown.
void ActivateHiddenEntries(const QList<QMenu*>& menus, bool active);

// The menus' shortcuts act only while the focus is in the area (the
// documents) or below it. Elsewhere the keys go to the widget that has the
// focus: in a dialog's or a bar's text field Ctrl+A selects the field's text
// instead of running Save As for the active document.
void LimitShortcutsTo(const QList<QMenu*>& menus, QWidget* area);

QList<QMenu*> BuildMainMenus(CommandRegistry& commands, QWidget* parent);
QList<QMenu*> BuildDocumentMenus(CommandRegistry& commands, QWidget* parent);
