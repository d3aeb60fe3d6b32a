/*
 * Maps a key to a handler, an enabled state, a caption and the actions made for it. Actions and
 * handlers may come in either order: an action made first stays greyed until Add supplies the
 * handler. Triggered actions go through Run, so they meet the same checks as a command started by
 * its key.
 */
#include "common/CommandRegistry.h"

void CommandRegistry::Add(const QString& key, Handler handler, bool enabled) {
    // An entry left by MakeAction or SetCaption is reused, so its caption and actions survive.
    Command& command = commands_[key];
    command.handler = std::move(handler);
    command.enabled = enabled;
    for (auto& action : command.actions)
        if (action)
            action->setEnabled(enabled);
}

bool CommandRegistry::Run(const QString& key) {
    auto it = commands_.find(key);
    if (it == commands_.end() || !it->enabled || !it->handler)
        return false;
    Handler handler = it->handler;  // the handler may change the registry
    handler();
    return true;
}

QAction* CommandRegistry::MakeAction(const QString& key, const QString& caption, QObject* parent,
                                     const QKeySequence& shortcut) {
    Command& command = commands_[key];
    auto* action = new QAction(command.caption.isEmpty() ? caption : command.caption, parent);
    action->setData(key);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setEnabled(command.enabled && command.handler);
    command.actions.append(action);
    // The key is captured, not the Command: the hash may move its entries, and a handler replaced
    // later still takes effect.
    connect(action, &QAction::triggered, this, [this, key] { Run(key); });
    return action;
}

void CommandRegistry::SetCaption(const QString& key, const QString& caption) {
    Command& command = commands_[key];
    command.caption = caption;
    for (auto& action : command.actions)
        if (action)
            action->setText(caption);
}

// An unknown key adds no entry here, unlike in SetCaption, and enabling a command without a
// handler leaves its actions greyed.
void CommandRegistry::SetEnabled(const QString& key, bool enabled) {
    auto it = commands_.find(key);
    if (it == commands_.end())
        return;
    it->enabled = enabled;
    for (auto& action : it->actions)
        if (action)
            action->setEnabled(enabled && it->handler);
}

bool CommandRegistry::IsEnabled(const QString& key) const {
    auto it = commands_.find(key);
    return it != commands_.end() && it->enabled && it->handler;
}

QList<QAction*> CommandRegistry::Actions(const QString& key) const {
    QList<QAction*> actions;
    auto it = commands_.find(key);
    if (it != commands_.end())
        for (const auto& action : it->actions)
            if (action)
                actions.append(action);
    return actions;
}
