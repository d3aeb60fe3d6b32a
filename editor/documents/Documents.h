#pragma once
// The open documents: creating, closing and finding them. A document lives in
// a slot of the document table; its window is the slot's frmEntry.
#include "editor/documents/DocumentTable.h"

#include <QString>

class frmEntry;
class ScintillaRichText;

DocumentTable& Documents();

// "HTML" creates the page skeleton; any other kind a blank document.
frmEntry* NewDocument(const QString& kind);

// The active document window and its edit field, or null when none is open.
frmEntry* ActiveDocument();
ScintillaRichText* ActiveText();
frmEntry* DocumentWindow(int slot);  // null while the slot's window was never created

// Closes the active document with its close query; true (as the callers expect).
bool CloseActiveDocument();
// Closes every document. A Cancel in a close query ends the whole operation:
// the remaining documents stay open and false is returned.
bool CloseAllDocuments();

// The close-window steps of a document: the query, the save, unregistering.
// False when the user cancelled (the window must stay open).
bool QueryCloseDocument(frmEntry& window);

// Shows the close query and returns its answer (1, 2, 4, 8, -1).
int AskSaveChanges(const QString& text, int mask);

// The document's saved state, mirrored on its tab and the status bar.
void SetDocumentSaved(int slot, bool saved);
