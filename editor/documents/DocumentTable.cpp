/*
 * Keeps the slot records in a fixed-size array and the opening order in a separate list, which
 * Open and Close change together. Lookup by file walks the order list, so free slots are not
 * examined. The free functions derive tab keys and captions from slot numbers and build the texts
 * for new and closing documents.
 */
#include "editor/documents/DocumentTable.h"

#include "editor/state/TagCase.h"

#include <algorithm>
#include <cctype>

int DocumentTable::FindFreeSlot() const {
    for (int slot = 0; slot < kMaxDocuments; ++slot)
        if (!slots_[slot].InUse)
            return slot;
    return -1;
}

// Expects a free slot, as FindFreeSlot returns it. A result of -1 must be caught before, because
// at() throws on it.
void DocumentTable::Open(int slot) {
    DocumentSlot& entry = slots_.at(slot);
    entry = DocumentSlot{};
    entry.InUse = true;
    entry.Saved = true;
    order_.push_back(slot);
}

void DocumentTable::Close(int slot) {
    slots_.at(slot) = DocumentSlot{};
    order_.erase(std::remove(order_.begin(), order_.end(), slot), order_.end());
}

int DocumentTable::FindByFile(const std::string& path) const {
    for (int slot : order_) {
        const DocumentSlot& document = slots_[slot];
        if (!IsUntitledCaption(document.Caption) && !document.FilePath.empty() && SameFile(document.FilePath, path))
            return slot;
    }
    return -1;
}

std::string SlotKey(int slot) { return "K" + std::to_string(slot); }

int SlotFromKey(const std::string& key) {
    // At most four digits get through, so stoi cannot overflow; "K199" gives 199, while "K200"
    // fails the range check below.
    if (key.size() < 2 || key.size() > 5 || key[0] != 'K')
        return -1;
    if (!std::all_of(key.begin() + 1, key.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    int slot = std::stoi(key.substr(1));
    return slot < kMaxDocuments ? slot : -1;
}

bool IsUntitledCaption(const std::string& caption) { return caption.compare(0, 8, "Untitled") == 0; }

std::string UntitledCaption(int slot) { return "Untitled" + std::to_string(slot + 1); }

std::string HtmlSkeleton(const std::string& tagCase) {
    auto tag = [&tagCase](const char* text) { return ApplyTagCase(text, tagCase); };
    const std::string crlf = "\r\n";
    // kHtmlSkeletonCaret counts these characters: 6 + 2 for the first line, 6 + 2 for the second
    // and 7 for the opening title tag make 23.
    return tag("<HTML>") + crlf + tag("<HEAD>") + crlf + tag("<TITLE></TITLE>") + crlf + tag("</HEAD>") + crlf +
           tag("<BODY>") + crlf + crlf + tag("</BODY>") + crlf + tag("</HTML>");
}

std::string CloseQuestion(const std::string& caption) {
    std::string tail = IsUntitledCaption(caption) ? "\" hasn't been saved."
                                                  : "\" has been changed since it was last saved...";
    return "The file : \"" + caption + tail + "\rWould you like to save the changes ?";
}
