#pragma once
// Small helpers for commands that work on the active document.
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"

#include <functional>

// Runs an action on the active document's edit field, then gives it the focus
// back; does nothing when no document is open.
inline void OnActiveDocument(const std::function<void(ScintillaRichText&)>& action) {
    ScintillaRichText* text = ActiveText();
    if (!text)
        return;
    action(*text);
    text->setFocus();
}
