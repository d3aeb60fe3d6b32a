#include "editor/documents/EditCommands.h"

#include "editor/documents/frmEntry.h"
#include "editor/documents/frmGoTo.h"
#include "editor/formatting/Indent.h"
#include "editor/shell/CommandHelpers.h"
#include "editor/shell/frmMain.h"

#include <QPointer>

namespace {

QPointer<frmGoTo> g_goTo;

// Runs an Edit menu action of the active document's editing behaviour.
void OnActiveEditing(void (DocumentEditing::*action)()) {
    frmEntry* window = ActiveDocument();
    if (!window)
        return;
    (window->Editing().*action)();
    window->rtbEntry()->setFocus();
}

}  // namespace

frmGoTo* GoToDialog(frmMain& main) {
    if (!g_goTo)
        g_goTo = new frmGoTo(&main);
    return g_goTo;
}

void RegisterEditCommands(frmMain& main) {
    CommandRegistry& commands = main.commands;
    commands.Add("Undo", [] { OnActiveDocument([](ScintillaRichText& text) { text.undo(); }); });
    commands.Add("Cut", [] { OnActiveEditing(&DocumentEditing::Cut); });
    commands.Add("Copy", [] { OnActiveEditing(&DocumentEditing::Copy); });
    commands.Add("Paste", [] { OnActiveEditing(&DocumentEditing::Paste); });
    commands.Add("Delete", [] { OnActiveEditing(&DocumentEditing::Delete); });
    commands.Add("SelectAll", [] { OnActiveEditing(&DocumentEditing::SelectAll); });
    commands.Add("GoTo", [&main] {
        if (ActiveDocument())
            GoToDialog(main)->Run();
    });
    commands.Add("Indent", [] { OnActiveDocument([](ScintillaRichText& text) { Indent(text); }); });
    commands.Add("UnIndent", [] { OnActiveDocument([](ScintillaRichText& text) { Unindent(text); }); });
}
