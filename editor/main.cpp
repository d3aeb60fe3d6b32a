/*
 * Hands the program's arguments to RunEditor and returns its result.
 */
#include "editor/shell/Startup.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
