#pragma once
// The groups' commands (Groups Manager, the group bar's "O", Close Group,
// Save Group) and the main window's group bar on the file page.
#include <functional>

class CommandRegistry;
class DocumentManager;
class QWidget;

// owner is the main window: the group session and the Groups window live
// under it; enableFileCommands enables what needs open files after a group
// or a folder has opened. The group bar (the file page "picFile" with
// cmbGroups, cmbGroupFiles and cmdOpenGroup) is found under owner when it is
// first shown and refilled whenever owner is activated after a change.
void RegisterGroupsCommands(CommandRegistry& commands, DocumentManager& documents,
                            std::function<void()> enableFileCommands, QWidget* owner);

// Fills the main window's group bar from the table now (as after a change).
void RefillGroupBar(QWidget* owner);
