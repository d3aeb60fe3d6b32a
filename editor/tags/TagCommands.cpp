#include "editor/tags/TagCommands.h"

#include "common/CommandRegistry.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/tags/RemoveTags.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/frmTagList.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

void SetChecked(CommandRegistry& commands, const QString& key, bool checked, const char* toolTip = nullptr) {
    for (QAction* action : commands.Actions(key)) {
        action->setCheckable(true);
        action->setChecked(checked);
        if (toolTip)
            action->setToolTip(toolTip);
    }
}

// Check Tags on the active document. A long check shows its progress, can be
// stopped, and lets the windows paint meanwhile.
void RunCheckTags(CommandRegistry& commands, DocumentManager& documents, TagChecking& checking, QWidget* owner) {
    ScintillaRichText* text = documents.ActiveText();
    if (!text)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog progress("Checking tags...", "Stop", 0, 1000, owner);
    progress.setWindowTitle("Check Tags");
    progress.setMinimumDuration(700);
    progress.setWindowModality(Qt::WindowModal);
    progress.setValue(0);
    CheckTagsScope scope =
        CheckTags(*text, checking, Settings(), documents.options(), [&progress](long done, long total) {
            progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.reset();
    QApplication::restoreOverrideCursor();
    if (scope == CheckTagsScope::Document)
        ShowTagCheckState(commands, checking.active, false, false);
    text->setFocus();
}

// The tag list editor, made on first use and kept for the whole run.
void ShowTagList(DocumentManager& documents, TagChecking& checking, QWidget* owner, bool onTop) {
    auto* window = owner->findChild<frmTagList*>("frmTagList", Qt::FindDirectChildrenOnly);
    if (!window)
        window = new frmTagList(documents, checking, documents.options(), owner);
    window->Open(onTop);
}

}  // namespace

void ShowTagCheckState(CommandRegistry& commands, bool active, bool includeMainItem, bool includeToolTip) {
    SetChecked(commands, "TagCheckActive", active);
    SetChecked(commands, "TagCheckEnable", active, includeToolTip ? TagCheckToolTip(active) : nullptr);
    if (includeMainItem)
        SetChecked(commands, "CheckingActive", active);
}

void RegisterTagCommands(CommandRegistry& commands, DocumentManager& documents, TagChecking& checking,
                         QWidget* owner) {
    CommandRegistry* c = &commands;
    TagChecking* k = &checking;
    commands.Add("CheckTags", [c, &documents, k, owner] { RunCheckTags(*c, documents, *k, owner); });
    // The document menu's item leaves the main menu's item as it was; the
    // button does what the main menu's item does.
    commands.Add("TagCheckActive", [c, k] { ShowTagCheckState(*c, ToggleTagChecking(*k), false, true); });
    auto fromMain = [c, k] { ShowTagCheckState(*c, ToggleTagChecking(*k), true, true); };
    commands.Add("CheckingActive", fromMain);
    // Remove Tags walks the whole document by the run's dictionary, loaded on
    // first need; the hourglass shows meanwhile.
    commands.Add("RemoveTags", [&documents, k] {
        documents.OnActiveText([k](ScintillaRichText& text) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            EnsureTagDictionary(Settings(), k->dictionary);
            RemoveKnownTags(text, k->dictionary);
            QApplication::restoreOverrideCursor();
        });
    });
    commands.Add("TagCheckEnable", fromMain);
    for (const char* key : {"TagCheckActive", "CheckingActive", "TagCheckEnable"})
        SetChecked(commands, key, checking.active);
    // The tool button and the main window's menu keep the tag list above the
    // other windows; the document window's menu shows it as an ordinary one.
    commands.Add("TagList", [&documents, k, owner] { ShowTagList(documents, *k, owner, true); });
    commands.Add("HTMLTagList", [&documents, k, owner] { ShowTagList(documents, *k, owner, false); });
}
