#pragma once
// What typing in a document uses of the subsystems above the documents,
// handed in by the main window: whether tag checking while typing is on, the
// check of the line the caret left (its range selected), the entity that
// replaces a typed character ("" types it as it is), and Tab / Shift+Tab on
// a selection.
#include <functional>
#include <string>

class RichText;

struct TypingServices {
    std::function<bool()> tagCheckActive;
    std::function<void(RichText&)> checkLineTags;
    std::function<std::string(char32_t)> typedEntity;
    std::function<void(RichText&, bool outdent)> indentSelection;
};
