#pragma once
// The editor's life cycle: start-up and single instance.
#include <string>
#include <vector>

class frmMain;

// Runs the editor with its arguments; returns the exit code.
int RunEditor(int argc, char** argv);

// The start-up sequence after the application object exists, with the
// program's arguments (the program's name left out) as the system gave them.
// Returns false when this copy handed its file to a running one (or had
// nothing to hand over) and must end.
bool StartEditor(const std::vector<std::string>& arguments, frmMain*& main);
