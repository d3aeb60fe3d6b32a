#pragma once
// The editor's life cycle: start-up, the options applied to the main window,
// the "system" topic's commands, and the steps on the way out.
#include <QString>
#include <QStringList>

class frmMain;

// Runs the editor with its arguments; returns the exit code.
int RunEditor(int argc, char** argv);

// The start-up sequence after the application object exists. Returns false
// when this copy handed its command line to a running one (or had nothing to
// hand over) and must end.
bool StartEditor(const QString& commandLine, frmMain*& main);

void LoadOptions(frmMain& main);
void SaveOptions();

// Executes a command sent to topic "system"; true when it was recognised.
bool ExecuteSystemCommand(const QString& command);

// Opens the file named on the command line (the pending file).
void OpenPendingDocument(const QString& path, const QString& title);

// Stores the recent-file list on the way out.
void SaveRecentFileList();
