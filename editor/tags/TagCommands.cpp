#include "editor/tags/TagCommands.h"

#include "editor/shell/CommandHelpers.h"
#include "editor/shell/frmMain.h"
#include "editor/tags/TagCheck.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

void SetChecked(frmMain& main, const QString& key, bool checked, const char* toolTip = nullptr) {
    for (QAction* action : main.commands.Actions(key)) {
        action->setCheckable(true);
        action->setChecked(checked);
        if (toolTip)
            action->setToolTip(toolTip);
    }
}

// Check Tags on the active document. A long check shows its progress, can be
// stopped, and lets the windows paint meanwhile.
void RunCheckTags(frmMain& main) {
    ScintillaRichText* text = ActiveText();
    if (!text)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog progress("Checking tags...", "Stop", 0, 1000, &main);
    progress.setWindowTitle("Check Tags");
    progress.setMinimumDuration(700);
    progress.setWindowModality(Qt::WindowModal);
    progress.setValue(0);
    CheckTagsScope scope = CheckTags(*text, [&progress](long done, long total) {
        progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.reset();
    QApplication::restoreOverrideCursor();
    if (scope == CheckTagsScope::Document)
        ShowTagCheckState(main, false, false);
    text->setFocus();
}

}  // namespace

void ShowTagCheckState(frmMain& main, bool includeMainItem, bool includeToolTip) {
    SetChecked(main, "TagCheckActive", TagCheckActive);
    SetChecked(main, "TagCheckEnable", TagCheckActive, includeToolTip ? TagCheckToolTip(TagCheckActive) : nullptr);
    if (includeMainItem)
        SetChecked(main, "CheckingActive", TagCheckActive);
}

void RegisterTagCommands(frmMain& main) {
    CommandRegistry& commands = main.commands;
    commands.Add("CheckTags", [&main] { RunCheckTags(main); });
    // The document menu's item leaves the main menu's item as it was; the
    // button does what the main menu's item does.
    commands.Add("TagCheckActive", [&main] {
        ToggleTagChecking();
        ShowTagCheckState(main, false, true);
    });
    auto fromMain = [&main] {
        ToggleTagChecking();
        ShowTagCheckState(main, true, true);
    };
    commands.Add("CheckingActive", fromMain);
    commands.Add("TagCheckEnable", fromMain);
    for (const char* key : {"TagCheckActive", "CheckingActive", "TagCheckEnable"})
        SetChecked(main, key, TagCheckActive);
}
