#pragma once
// The commands of tag wrapping, font formatting, entities, indenting and the
// text conversions.
class CommandRegistry;
class DocumentManager;
class QWidget;
struct TagDictionary;

// owner parents the Font dialog and the Entities window, made on first use
// and kept for the run.
void RegisterFormattingCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);

// Ordered and unordered lists from the selection, and over the whole document
// Remove Tags (by the run's dictionary, loaded on first need), Replace Slashes
// and Remove Tabs.
void RegisterTextConversionCommands(CommandRegistry& commands, DocumentManager& documents, TagDictionary& dictionary);
