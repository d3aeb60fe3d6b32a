#pragma once
// The search commands: Find (Ctrl+F), Find Next (F3) and the Search window
// (Ctrl+R). Their windows are made on first use as children of the owner
// and kept for the run.
class CommandRegistry;
class DocumentManager;
class QWidget;

void RegisterSearchCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);
