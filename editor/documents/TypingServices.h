#pragma once
// What typing in a document uses of the subsystems above the documents,
// handed in by the main window: whether tag checking while typing is on, the
// check of the line the caret left (its range selected), the entity that
// replaces a typed character ("" types it as it is), and Tab / Shift+Tab on
// a selection; the user-defined key table (the entry of a key code and shift
// state), and what happens when a document window is made (the key tables are
// read again).
#include <functional>
#include <string>

class RichText;
struct UserKeyText;

struct TypingServices {
    std::function<bool()> tagCheckActive;
    std::function<void(RichText&)> checkLineTags;
    std::function<std::string(char32_t)> typedEntity;
    std::function<void(RichText&, bool outdent)> indentSelection;
    std::function<UserKeyText(int keyCode, int shift)> userKey;
    std::function<void()> windowCreated;
};
