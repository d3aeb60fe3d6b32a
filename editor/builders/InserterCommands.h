#pragma once
// The small inserters' commands (Button Maker, Insert Image, Insert File Name,
// the about-box script and the last-modified line) and the CGI/Perl menus.
#include <QList>

class CommandRegistry;
class DocumentManager;
class QMenu;
class QWidget;

// owner parents the dialogs, made on first use and kept for the run.
void RegisterInserterCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);

// Fills the "CGI/Perl" sub-menus: one entry per subfolder of the program
// folder's "CGI", or the single entry "<Empty>". The main window's entries
// check that their folder exists before the Open dialog starts in it; the
// document menus' entries do not. The document menus are filled again each
// time a document window opens.
void FillScriptFolderMenus(const QList<QMenu*>& mainMenus, const QList<QMenu*>& documentMenus,
                           DocumentManager& documents);
