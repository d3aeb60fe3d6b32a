#pragma once
// The last ten different texts that were on the clipboard, newest first. The
// history lives in memory only and starts empty at each run.
#include <array>
#include <string>
#include <string_view>

class ClipboardHistory {
public:
    static constexpr int kSize = 10;

    // Puts a text at the top, moving the others down one place (the oldest
    // drops out); a text equal to an entry (exactly, case and all) changes
    // nothing, so an entry copied again keeps its place. True when it was added.
    bool Add(std::string_view text);
    const std::string& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    const std::array<std::string, kSize>& Entries() const { return entries_; }
    // The index of the entry equal to the text, or -1.
    int IndexOf(std::string_view text) const;

private:
    std::array<std::string, kSize> entries_{};
};

// The viewer's "Close": the first 20 characters of a longer text followed by
// " -->"; a text of 20 characters or fewer whole. Never cuts a character.
std::string ClipboardShortText(std::string_view text);
