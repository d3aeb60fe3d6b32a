#pragma once
// The commands of the editing aids: the function keys and their dialog, the
// user-defined keys' dialog, the code library and the clipboard viewer.
#include <QString>
#include <functional>

class CommandRegistry;
class DocumentManager;
class QWidget;
struct EditingAids;

// The records belong to the main window; owner parents the windows, made on
// first use and kept for the run. showClipboardPanel puts a text into the
// status bar's clipboard panel.
void RegisterAidsCommands(CommandRegistry& commands, DocumentManager& documents, EditingAids& aids, QWidget* owner,
                          std::function<void(const QString&)> showClipboardPanel);

// A document window was made: both key tables are read from the store again
// and the function-key entries of the menus show their texts.
void LoadUserKeys(EditingAids& aids, CommandRegistry& commands);
// The function-key entries of the menus show the table's texts.
void ShowFunctionKeyCaptions(const EditingAids& aids, CommandRegistry& commands);

// The clipboard's text goes into the history (a clipboard that holds no text,
// a picture say, adds nothing).
void AddClipboardToHistory(EditingAids& aids);
void AddClipboardToHistory(EditingAids& aids, const QString& clipboardText);
