#pragma once
// Opening files into document windows.
#include <QString>
#include <QStringList>

class frmEntry;

// Opens a file into a new document window with the given tab title. An empty
// path shows the Open dialog (several files may be chosen), starting in
// initialFolder or, when that is empty, in the DefaultPath option. Returns
// the last window opened, or null.
frmEntry* OpenDocument(const QString& path, const QString& title, const QString& initialFolder = {},
                       int windowState = 0);

// File > Open: the dialog with ".html" as its default extension from now on.
void OpenFromDialog();
// File > Open Backup: the dialog starting in the backup folder.
void OpenBackup();
// Files dropped on the tab strip, opened in the order of the list.
void OpenDroppedFiles(const QStringList& paths);

// Whether File > Open has run, after which file dialogs add ".html" to a bare name.
bool FileDialogsAddHtml();
