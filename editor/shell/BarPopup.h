#pragma once
// The bars' pop-up menu (mnuPopup): align the bar, customise its buttons,
// save or restore its button layout. It remembers the bar it was opened for.
#include "editor/shell/ToolbarLayout.h"

#include <QMenu>

class CommandRegistry;

class BarPopupMenu : public QMenu {
    Q_OBJECT
public:
    BarPopupMenu(CommandRegistry& commands, QWidget* parent);

    // Opens the menu for a bar with the entries that bar offers.
    void Open(PopupSource source, ToolTab frontTab, const QPoint& globalPos);
    BarTarget Target() const { return target_; }

private:
    CommandRegistry& commands_;
    BarTarget target_ = BarTarget::None;
};
