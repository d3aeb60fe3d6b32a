#pragma once
// The editor's life cycle: start-up and single instance.
#include <QString>

class frmMain;

// Runs the editor with its arguments; returns the exit code.
int RunEditor(int argc, char** argv);

// The start-up sequence after the application object exists. Returns false
// when this copy handed its command line to a running one (or had nothing to
// hand over) and must end.
bool StartEditor(const QString& commandLine, frmMain*& main);
