#pragma once
// The commands that write tables: the format bar's Table, TR and TD buttons,
// Quick Table, and the Table Maker.
#include "common/HelpButton.h"

class CommandRegistry;
class DocumentManager;
class QWidget;
class clsTableMaker;
struct TableDefaults;

// The defaults and the Table Maker's design belong to the main window, which
// loads and saves them; owner parents the Table Maker, made on first use and
// kept for the run.
void RegisterBuilderCommands(CommandRegistry& commands, DocumentManager& documents, const TableDefaults& defaults,
                             clsTableMaker& maker, QWidget* owner, HelpOpener help = {});
