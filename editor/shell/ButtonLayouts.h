#pragma once
// The button layouts the user saves for the two customisable bars (the main
// tool bar Toolbar1 and the tools page Toolbar2), stored as named sets:
// "Custom1" holds the user's, "Pellux" the program's own.
#include "editor/shell/ToolbarLayout.h"

#include <string>

class QToolBar;

class ButtonLayouts {
public:
    ButtonLayouts(QToolBar* mainBar, QToolBar* toolsBar) : mainBar_(mainBar), toolsBar_(toolsBar) {}

    // The bar a target names (null for the file bar, which has no buttons).
    QToolBar* Bar(BarTarget target) const;
    static const std::vector<ToolButtonSpec>& ButtonsOf(BarTarget target);
    static const char* NameOf(BarTarget target);

    // Start-up restores the set "Custom1"; a bar with nothing stored in the
    // set keeps its layout.
    void Restore(const std::string& set);
    void Save(BarTarget target);
    // Both bars, in one transaction.
    void SaveBoth();
    // Restore: the set "Pellux", or the layout the program ships with.
    void RestoreShipped(BarTarget target);

private:
    QToolBar* mainBar_;
    QToolBar* toolsBar_;
};
