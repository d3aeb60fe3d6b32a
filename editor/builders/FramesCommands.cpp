/*
 * Registers a command that finds the frames window among owner's direct children, or makes and
 * centres it, then shows it; documents and owner must outlive the command.
 */
#include "editor/builders/FramesCommands.h"

#include "common/Centre.h"
#include "common/CommandRegistry.h"
#include "editor/builders/frmFrames.h"
#include "editor/documents/DocumentManager.h"

void RegisterFramesCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    DocumentManager* d = &documents;
    commands.Add("FramesEditor", [d, owner] {
        auto* window = owner->findChild<frmFrames*>("frmFrames", Qt::FindDirectChildrenOnly);
        if (!window) {
            window = new frmFrames(*d, owner);
            CentreOn(*window, owner);
        }
        window->ShowEditor();
    });
}
