#include "editor/aids/ClipboardHistory.h"

#include "common/Utf8.h"

#include <algorithm>

bool ClipboardHistory::Add(std::string_view text) {
    if (IndexOf(text) >= 0)
        return false;
    // The oldest entry's storage takes the new text: a large clipboard text
    // is copied into memory already in use rather than into fresh pages.
    std::rotate(entries_.rbegin(), entries_.rbegin() + 1, entries_.rend());
    entries_[0].assign(text);
    return true;
}

int ClipboardHistory::IndexOf(std::string_view text) const {
    for (int i = 0; i < kSize; ++i)
        if (entries_[static_cast<size_t>(i)] == text)
            return i;
    return -1;
}

std::string ClipboardShortText(std::string_view text) {
    constexpr size_t kShown = 20;
    size_t head = Utf8PrefixBytes(text, kShown);
    if (head == text.size())
        return std::string(text);
    return std::string(text.substr(0, head)) + " -->";
}
