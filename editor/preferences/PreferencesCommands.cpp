/*
 * Registers the command that opens the dialog: it looks for one of that object name directly under
 * owner and makes one only when none is found.
 */
#include "editor/preferences/PreferencesCommands.h"

#include "common/CommandRegistry.h"
#include "editor/preferences/frmPreferences.h"

#include <QWidget>

void RegisterPreferencesCommands(CommandRegistry& commands, PreferencesHost host, QWidget* owner) {
    commands.Add("Preferences", [host, owner] {
        auto* dialog = owner->findChild<frmPreferences*>("frmPreferences", Qt::FindDirectChildrenOnly);
        if (!dialog)
            dialog = new frmPreferences(host, owner);
        dialog->ShowPreferences();
    });
}
