#pragma once
// The Edit menu, Go To, and Indent and Unindent of the Text menu.
class frmMain;
class frmGoTo;

void RegisterEditCommands(frmMain& main);
// The Go To dialog, made on first use and kept for the run.
frmGoTo* GoToDialog(frmMain& main);
