#pragma once
// The topic "system" of the main window: what a second copy of the editor
// (or any client) sends, and the second copy's side of the hand-over.
#include "common/DdeServer.h"

#include <QString>

class DocumentManager;
struct CommandLineRequest;
class QWidget;

// Executes a command sent to topic "system"; true when it was recognised.
// An Open without a path shows the Open dialog: the command is answered at
// once and the dialog opens from the event loop afterwards, so no client
// waits on a modal dialog. Given the main window, an Open first brings it to
// the front (BringToFront, with the client's activation), and the document
// opened is the active one.
bool ExecuteSystemCommand(DocumentManager& documents, const QString& command, QWidget* mainWindow = nullptr,
                          const DdeActivation& activation = {});

// Serves the topic "system" for the main window.
void AddSystemTopic(DdeServer& server, DocumentManager& documents, QWidget* mainWindow);

// Restores the window when it is minimised (to the size it had), raises it
// and makes it the active window, with the desktop's activation token where
// the client sent one (Wayland lets a window take the focus only with one).
void BringToFront(QWidget* window, const DdeActivation& activation);

// The second copy's side: sends the file it was asked to open to the running
// copy as an Open, with the activation token or startup id the desktop gave
// this copy's launch. Every failure is ignored.
void HandToRunningCopy(const CommandLineRequest& request);

// The activation the desktop gave this process's launch, read from the
// environment before the window system's plugin takes it away.
DdeActivation LaunchActivation();
