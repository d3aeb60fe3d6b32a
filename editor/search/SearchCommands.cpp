/*
 * Registers three commands that look their window up under the owner by object name on each run,
 * so no window pointer is held here.
 */
#include "editor/search/SearchCommands.h"

#include "common/CommandRegistry.h"
#include "editor/documents/DocumentManager.h"
#include "editor/search/frmFind.h"
#include "editor/search/frmSearch.h"

namespace {

template <class Window>
Window* WindowOf(DocumentManager& documents, QWidget* owner, const char* name) {
    // The window must carry exactly this object name and be a direct child of the owner, or each
    // call makes another.
    auto* window = owner->findChild<Window*>(name, Qt::FindDirectChildrenOnly);
    if (!window)
        window = new Window(documents, owner);
    return window;
}

}  // namespace

void RegisterSearchCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    // The handlers keep raw pointers, so the manager and owner must outlive them.
    DocumentManager* d = &documents;
    commands.Add("Find", [d, owner] { WindowOf<frmFind>(*d, owner, "frmFind")->ShowFind(); });
    commands.Add("FindNext", [d, owner] {
        // With no active document, nothing happens and the window isn't even created.
        if (d->ActiveDocument())
            WindowOf<frmFind>(*d, owner, "frmFind")->FindNext();
    });
    commands.Add("MultiFileSearch", [d, owner] { WindowOf<frmSearch>(*d, owner, "frmSearch")->ShowSearch(); });
}
