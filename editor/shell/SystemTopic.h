#pragma once
// The commands a second copy of the editor (or any client) sends to the
// topic "system".
#include <QString>

class DocumentManager;

// Executes a command sent to topic "system"; true when it was recognised.
// An Open without a path shows the Open dialog: the command is answered at
// once and the dialog opens from the event loop afterwards, so no client
// waits on a modal dialog.
bool ExecuteSystemCommand(DocumentManager& documents, const QString& command);
