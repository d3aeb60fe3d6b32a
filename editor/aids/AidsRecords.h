#pragma once
// The records of the editing aids, owned by the main window for the whole
// run: the function-key and user-key tables (read again from the store each
// time a document window is made), the code library and the clipboard history.
#include "editor/aids/ClipboardHistory.h"
#include "editor/aids/CodeLibrary.h"
#include "editor/aids/KeyTables.h"

struct EditingAids {
    FunctionKeyTable functionKeys{};
    UserKeyTable userKeys;
    CodeLibrary codeLibrary;
    ClipboardHistory clipboardHistory;
};
