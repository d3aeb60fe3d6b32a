#pragma once
// What the tool bars are made of: bars, keyed buttons that run commands, and
// the button layout a bar shows.
#include "editor/shell/ToolbarLayout.h"

#include <QString>

class CommandRegistry;
class QAction;
class QToolBar;
class QWidget;

// A fixed bar of icon buttons with its own pop-up menu.
QToolBar* NewBar(const char* name, QWidget* parent, int iconSize);
// A bar button that runs the command of its key, with the spec's icon and tips.
QAction* MakeBarButton(CommandRegistry& commands, QToolBar* bar, const ToolButtonSpec& spec);
// The button of a bar for a command key (null when the bar has none).
QAction* ButtonAction(QToolBar* bar, const QString& key);
// The buttons the bar shows, in order, and the same set shown again.
ToolbarLayout CurrentLayout(QToolBar* bar);
void ApplyLayout(QToolBar* bar, const ToolbarLayout& layout);
