#pragma once
// The two menu sets of the main window: its own while no document is open,
// the document window's while one is active. Each entry runs a command of the
// registry by key; an entry whose command is not registered stays disabled.
#include <QList>

class CommandRegistry;
class QMenu;
class QWidget;

QList<QMenu*> BuildMainMenus(CommandRegistry& commands, QWidget* parent);
QList<QMenu*> BuildDocumentMenus(CommandRegistry& commands, QWidget* parent);
