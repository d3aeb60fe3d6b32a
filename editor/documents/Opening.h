#pragma once
// Opening files into document windows.
#include <QString>

class frmEntry;

// Opens a file into a new document window. An empty path shows the Open dialog.
frmEntry* OpenDocument(const QString& path, const QString& title, const QString& initialFolder = {},
                       int windowState = 0);
