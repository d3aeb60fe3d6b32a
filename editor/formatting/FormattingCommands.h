#pragma once
// The commands of tag wrapping, font formatting and entities.
class frmMain;

void RegisterFormattingCommands(frmMain& main);
