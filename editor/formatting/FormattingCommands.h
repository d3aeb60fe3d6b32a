#pragma once
// The commands of tag wrapping, font formatting, entities, indenting and the
// text conversions.
class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Font dialog and the Entities window, made on first use
// and kept for the run.
void RegisterFormattingCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);

// Ordered and unordered lists from the selection, and over the whole document
// Replace Slashes and Remove Tabs. (Remove Tags belongs to the tag commands.)
void RegisterTextConversionCommands(CommandRegistry& commands, DocumentManager& documents);
