#pragma once
// The Colour Picker command: the page colours of the active document.
#include "common/HelpButton.h"

class CommandRegistry;
class DocumentManager;
class QWidget;

// owner parents the Colour Selection dialog, made on first use and kept for the run.
void RegisterColourPickerCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner,
                                  HelpOpener help = {});
