/*
 * Builds a single pop-up menu shared by several bars and adapts it each time it opens. The
 * constructor creates the actions once; Open then sets which of them are visible for the bar that
 * was clicked and remembers that bar for Target. The actions are not kept in fields but looked up
 * in the registry by command key, so a visibility change reaches each action the registry returns
 * for that key.
 */
#include "editor/shell/BarPopup.h"

#include "common/CommandRegistry.h"

BarPopupMenu::BarPopupMenu(CommandRegistry& commands, QWidget* parent) : QMenu(parent), commands_(commands) {
    setObjectName("mnuPopup");
    QMenu* align = addMenu("&Align");
    align->setObjectName("mnuAlign");
    const std::pair<const char*, const char*> aligns[] = {
        {"BarAlignLeft", "&Left"}, {"BarAlignRight", "&Right"}, {"BarAlignTop", "&Top"}, {"BarAlignBottom", "&Bottom"}};
    for (const auto& [key, caption] : aligns) {
        QAction* action = commands.MakeAction(key, caption, align);
        action->setObjectName(QString("mnu") + key);
        align->addAction(action);
    }
    const std::pair<const char*, const char*> entries[] = {
        {"BarCustomize", "&Customize"}, {"BarSaveConfiguration", "&Save Configuration"}, {"BarRestore", "&Restore"}};
    for (const auto& [key, caption] : entries) {
        QAction* action = commands.MakeAction(key, caption, this);
        action->setObjectName(QString("mnu") + key);
        addAction(action);
    }
    // The frame of the second bar hides Customize while another page than the
    // tools is in front; it is offered again once the menu has closed.
    connect(this, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : commands_.Actions("BarCustomize"))
            action->setVisible(true);
    });
}

void BarPopupMenu::Open(PopupSource source, ToolTab frontTab, const QPoint& globalPos) {
    target_ = PopupTargetOf(source);
    PopupEntries entries = PopupEntriesFor(source, frontTab);
    const std::pair<const char*, bool> shown[] = {{"BarAlignLeft", entries.left},
                                                  {"BarAlignRight", entries.right},
                                                  {"BarAlignTop", entries.top},
                                                  {"BarAlignBottom", entries.bottom},
                                                  {"BarCustomize", entries.customize},
                                                  {"BarSaveConfiguration", entries.saveConfiguration},
                                                  {"BarRestore", entries.restore}};
    // Each key is set to shown or hidden on every opening, so nothing carries over from the bar
    // the menu served before.
    for (const auto& [key, visible] : shown)
        for (QAction* action : commands_.Actions(key))
            action->setVisible(visible);
    // popup returns without waiting for a choice, so target_ is set above and keeps its value
    // after the menu closes, until the next Open.
    popup(globalPos);
}
