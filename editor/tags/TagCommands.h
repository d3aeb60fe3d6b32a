#pragma once
// Check Tags and the switches for checking while typing.
class frmMain;

void RegisterTagCommands(frmMain& main);
// Shows TagCheckActive on the document menus' item and the tool button; with
// the main menu's item too when that item or the button did the switching.
void ShowTagCheckState(frmMain& main, bool includeMainItem, bool includeToolTip);
