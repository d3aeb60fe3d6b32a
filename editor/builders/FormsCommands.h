#pragma once
// The commands that write forms: the Forms Editor and the ready-made elements
// of the Form Elements menu, which the format bar's samples run as well.
class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Forms Editor, made on first use and kept for the run.
void RegisterFormsCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);
