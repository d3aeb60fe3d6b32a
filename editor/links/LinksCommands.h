#pragma once
// Browser preview and reload, the validator, the add-ons, Help, and the
// editor's "TextInsert" topic.
#include <QString>

class CommandRegistry;
struct Options;
class DdeServer;
class DocumentManager;
class QWidget;

// Registers PreviewNetscape, PreviewIExplorer, PreviewCustom1 to 5,
// ReloadNetscape, ReloadIExplorer, Browse, Reload, Validate, QuickViewer,
// BackgroundTiler, RunBatchFile and Help. The owner (the main window) shows
// what went wrong in its status bar; the links to the browsers and the
// viewer live as long as it does.
void RegisterLinksCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner);

// The five custom browser entries of the preview menus take the browsers'
// names as captions and are enabled exactly when a browser has a path; run
// at start-up and whenever Preferences are applied.
void ShowCustomBrowsers(CommandRegistry& commands, const Options& options);

// Serves the topic "TextInsert": the text and background commands act on the
// active document (a new one when none is open); a request of "q_Body"
// answers with the page colours of its BODY tag.
void AddTextInsertTopic(DdeServer& server, DocumentManager& documents);

// Opens the manual at the place of a help keyword ("" for its index) in the
// default browser; false (with a word in the owner's status bar) when no
// manual or no browser is found.
bool OpenManual(DocumentManager& documents, const QString& keyword, QWidget* owner);
