/*
 * Binds the Edit menu's command names to actions on whichever document is active when the command
 * runs, not when it is registered. Undo goes straight to the edit field, while the clipboard,
 * delete and selection commands go through the window's DocumentEditing.
 */
#include "editor/documents/EditCommands.h"

#include "common/CommandRegistry.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/documents/frmGoTo.h"

#include <QWidget>

namespace {

// Runs an Edit menu action of the active document's editing behaviour.
void OnActiveEditing(DocumentManager& documents, void (DocumentEditing::*action)()) {
    // With no document open the command does nothing. Otherwise the focus returns to the text
    // afterwards, so typing can go on.
    frmEntry* window = documents.ActiveDocument();
    if (!window)
        return;
    (window->Editing().*action)();
    window->rtbEntry()->setFocus();
}

}  // namespace

void RegisterEditCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    // The commands keep this pointer, so the manager must outlive them.
    DocumentManager* d = &documents;
    commands.Add("Undo", [d] { d->OnActiveText([](ScintillaRichText& text) { text.undo(); }); });
    commands.Add("Cut", [d] { OnActiveEditing(*d, &DocumentEditing::Cut); });
    commands.Add("Copy", [d] { OnActiveEditing(*d, &DocumentEditing::Copy); });
    commands.Add("Paste", [d] { OnActiveEditing(*d, &DocumentEditing::Paste); });
    commands.Add("Delete", [d] { OnActiveEditing(*d, &DocumentEditing::Delete); });
    commands.Add("SelectAll", [d] { OnActiveEditing(*d, &DocumentEditing::SelectAll); });
    commands.Add("GoTo", [d, owner] {
        if (!d->ActiveDocument())
            return;
        auto* dialog = owner->findChild<frmGoTo*>("frmGoTo", Qt::FindDirectChildrenOnly);
        if (!dialog)
            dialog = new frmGoTo(*d, owner);
        dialog->Run();
    });
}
