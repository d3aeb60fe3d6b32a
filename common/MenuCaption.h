#pragma once
// Menu captions made from the user's own texts (paths, names).
#include <string>

// A text shown as a menu caption as it is: an "&" doubled (a single one would
// mark the access key), a tab (the start of a shortcut) shown as a blank.
inline std::string LiteralMenuCaption(const std::string& text) {
    std::string caption;
    caption.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '&')
            caption += "&&";
        else if (c == '\t')
            caption += ' ';
        else
            caption += c;
    }
    return caption;
}
