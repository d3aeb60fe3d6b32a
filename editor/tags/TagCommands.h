#pragma once
// Check Tags and the switches for checking while typing.
class CommandRegistry;
class DocumentManager;
class QWidget;
struct TagChecking;

// owner parents the progress window of a long check.
void RegisterTagCommands(CommandRegistry& commands, DocumentManager& documents, TagChecking& checking,
                         QWidget* owner);
// Shows the switch on the document menus' item and the tool button; with the
// main menu's item too when that item or the button did the switching.
void ShowTagCheckState(CommandRegistry& commands, bool active, bool includeMainItem, bool includeToolTip);
