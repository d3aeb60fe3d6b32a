#pragma once
// The Frames Editor command ("FramesEditor", Ctrl+F5 on the Tools menu and a
// button of the second tool bar).
class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Frames Editor, made on first use and kept for the run,
// so the layout stays from one use to the next.
void RegisterFramesCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);
