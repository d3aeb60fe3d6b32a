/*
 * Moves button layouts between the settings store and the two customisable bars, with the set's
 * and the bar's names telling the stored layouts apart. Saving reads the layout the bar has now;
 * restoring loads one and applies it to the bar.
 */
#include "editor/shell/ButtonLayouts.h"

#include "common/UserSettings.h"
#include "editor/shell/BarParts.h"

#include <QToolBar>

QToolBar* ButtonLayouts::Bar(BarTarget target) const {
    return target == BarTarget::MainBar ? mainBar_ : target == BarTarget::SecondBar ? toolsBar_ : nullptr;
}

const std::vector<ToolButtonSpec>& ButtonLayouts::ButtonsOf(BarTarget target) {
    return target == BarTarget::MainBar ? MainBarButtons() : ToolsBarButtons();
}

// Any target but MainBar gives the second bar's name, as ButtonsOf gives its buttons, so Save and
// RestoreShipped first check Bar for null to rule out other targets.
const char* ButtonLayouts::NameOf(BarTarget target) { return target == BarTarget::MainBar ? "Toolbar1" : "Toolbar2"; }

void ButtonLayouts::Restore(const std::string& set) {
    for (BarTarget target : {BarTarget::MainBar, BarTarget::SecondBar}) {
        ToolbarLayout layout;
        if (LoadLayout(Settings(), set, NameOf(target), ButtonsOf(target), layout))
            ApplyLayout(Bar(target), layout);
    }
}

void ButtonLayouts::Save(BarTarget target) {
    if (QToolBar* bar = Bar(target))
        SaveLayout(Settings(), "Custom1", NameOf(target), CurrentLayout(bar));
}

void ButtonLayouts::SaveBoth() {
    Settings().Begin();
    Save(BarTarget::MainBar);
    Save(BarTarget::SecondBar);
    Settings().Commit();
}

void ButtonLayouts::RestoreShipped(BarTarget target) {
    QToolBar* bar = Bar(target);
    if (!bar)
        return;
    ToolbarLayout layout;
    if (!LoadLayout(Settings(), "Pellux", NameOf(target), ButtonsOf(target), layout))
        layout = target == BarTarget::MainBar ? DefaultMainBarLayout() : DefaultToolsBarLayout();
    ApplyLayout(bar, layout);
    bar->update();
}
