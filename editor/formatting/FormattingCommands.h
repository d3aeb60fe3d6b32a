#pragma once
// The commands of tag wrapping, font formatting, entities and indenting.
class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Font dialog and the Entities window, made on first use
// and kept for the run.
void RegisterFormattingCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);
