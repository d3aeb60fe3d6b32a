#pragma once
// The formatting windows, made on first use and kept for the run.
class frmMain;
class frmFont;
class frmEntities;

frmFont* FontDialog(frmMain& main);
frmEntities* EntitiesWindow(frmMain& main);
