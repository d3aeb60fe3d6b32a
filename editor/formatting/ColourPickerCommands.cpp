/*
 * Registers the command that hands the active document to a colour window; the document is looked
 * up on each run, and without one nothing happens.
 */
#include "editor/formatting/ColourPickerCommands.h"

#include "common/CommandRegistry.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/formatting/frmColours.h"
#include "editor/state/Options.h"

void RegisterColourPickerCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner,
                                  HelpOpener help) {
    DocumentManager* d = &documents;
    commands.Add("ColourPicker", [d, owner, help] {
        ScintillaRichText* text = d->ActiveText();
        if (!text)
            return;
        // The search goes by object name, so a window is reused only while it carries the name
        // "frmColours".
        auto* window = owner->findChild<frmColours*>("frmColours", Qt::FindDirectChildrenOnly);
        if (!window) {
            window = new frmColours(d->options().TagCase, owner);
            ConnectHelp(*window, "cmdHelp", help, "Colour Picker");
        }
        window->PickColours(text);
        text->setFocus();
    });
}
