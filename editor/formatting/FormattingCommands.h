#pragma once
// The commands of tag wrapping, font formatting, entities, indenting and the
// text conversions.
#include <functional>

class CommandRegistry;
class DocumentManager;
class QString;
class QWidget;

// Told of text a window put on the clipboard (the history and the status bar
// keep it).
using ClipboardUse = std::function<void(const QString& text)>;

// owner parents the Font dialog and the Entities window, made on first use
// and kept for the run; the Entities window's Copy is reported to onCopied.
void RegisterFormattingCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner,
                                ClipboardUse onCopied = {});

// Ordered and unordered lists from the selection, and over the whole document
// Replace Slashes and Remove Tabs. (Remove Tags belongs to the tag commands.)
void RegisterTextConversionCommands(CommandRegistry& commands, DocumentManager& documents);
