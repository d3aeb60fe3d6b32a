#pragma once
// The Edit menu and Go To.
class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Go To dialog, made on first use and kept for the run.
void RegisterEditCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);
