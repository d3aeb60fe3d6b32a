/*
 * Keeps a text and, beside it, one colour for each of its bytes; both must have the same length
 * after every change. Edits at the selection meet in Replace, which updates the two together and
 * leaves the caret behind the new text. The selection is a start, a length and a direction flag,
 * clamped to the text when it is set, and the code that reads it relies on that.
 */
#include "editor/documents/MemoryRichText.h"

#include <algorithm>

void MemoryRichText::SetText(std::string_view text) {
    text_.assign(text);
    colours_.assign(text_.size(), kBlack);
    selStart_ = selLength_ = 0;
    caretAtStart_ = false;
    typingColour_ = kBlack;
}

// Drops the selection, so SetSelLength has to come after it.
void MemoryRichText::SetSelStart(long pos) {
    selStart_ = std::clamp(pos, 0L, Length());
    selLength_ = 0;
    caretAtStart_ = false;
}

void MemoryRichText::SetSelLength(long length) {
    // In a text of 10 with the start at 7, a length of 5 becomes 3.
    selLength_ = std::clamp(length, 0L, Length() - selStart_);
    caretAtStart_ = false;
}

SelectionEnds MemoryRichText::Selection() const {
    const long end = selStart_ + selLength_;
    return caretAtStart_ ? SelectionEnds{end, selStart_} : SelectionEnds{selStart_, end};
}

void MemoryRichText::SetSelection(SelectionEnds ends) {
    const long anchor = std::clamp(ends.anchor, 0L, Length());
    const long caret = std::clamp(ends.caret, 0L, Length());
    selStart_ = std::min(anchor, caret);
    selLength_ = std::max(anchor, caret) - selStart_;
    // Anchor 8 and caret 3 are stored as start 3, length 5 and this flag, from which Selection
    // gives back 8 and 3.
    caretAtStart_ = caret < anchor;
}

void MemoryRichText::SetSelText(std::string_view text) {
    RichContent content{std::string(text), UniformRuns(static_cast<long>(text.size()), typingColour_)};
    Replace(selStart_, selLength_, content);
}

std::optional<Colour> MemoryRichText::SelColor() const {
    if (selLength_ == 0)
        return selStart_ > 0 ? colours_[selStart_ - 1] : typingColour_;
    Colour first = colours_[selStart_];
    for (long i = selStart_ + 1; i < selStart_ + selLength_; ++i)
        if (colours_[i] != first)
            return std::nullopt;
    return first;
}

void MemoryRichText::SetSelColor(Colour colour) {
    // With nothing selected this fills nothing, and just the colour for later SetSelText calls
    // changes.
    std::fill(colours_.begin() + selStart_, colours_.begin() + selStart_ + selLength_, colour);
    typingColour_ = colour;
}

RichContent MemoryRichText::Slice(long start, long length) const {
    RichContent content{text_.substr(start, length), {}};
    for (long i = start; i < start + length; ++i)
        AppendRun(content.runs, 1, colours_[i]);
    return content;
}

// The range is not checked here: callers pass the clamped selection or an empty range at 0.
void MemoryRichText::Replace(long start, long length, const RichContent& content) {
    if (static_cast<size_t>(length) == content.text.size()) {
        // Same length (a tag put into its case, say): overwrite in place, so
        // the cost follows the replaced range and not the whole text.
        std::copy(content.text.begin(), content.text.end(), text_.begin() + start);
        long at = start;
        for (const ColourRun& run : content.runs) {
            // Runs are cut at the end of the range: with 3 positions and runs of 2 and 5, the
            // second fills 1.
            long n = std::min(run.length, start + length - at);
            std::fill_n(colours_.begin() + at, std::max(0L, n), run.colour);
            at += std::max(0L, n);
        }
        std::fill(colours_.begin() + at, colours_.begin() + start + length, kBlack);
        selStart_ = start + length;
        selLength_ = 0;
        caretAtStart_ = false;
        return;
    }
    text_.replace(start, length, content.text);
    std::vector<Colour> inserted;
    inserted.reserve(content.text.size());
    for (const ColourRun& run : content.runs)
        inserted.insert(inserted.end(), run.length, run.colour);
    // The runs may cover more or less than the text; cutting or padding with black keeps one
    // colour per byte.
    inserted.resize(content.text.size(), kBlack);
    colours_.erase(colours_.begin() + start, colours_.begin() + start + length);
    colours_.insert(colours_.begin() + start, inserted.begin(), inserted.end());
    selStart_ = start + static_cast<long>(content.text.size());
    selLength_ = 0;
    caretAtStart_ = false;
}

RichContent MemoryRichText::GetRichText() const { return Slice(0, Length()); }

void MemoryRichText::SetRichText(const RichContent& content) {
    SetText("");
    Replace(0, 0, content);
    // Replace has left the caret at the end of the text.
    selStart_ = 0;
}

RichContent MemoryRichText::GetSelRichText() const { return Slice(selStart_, selLength_); }

void MemoryRichText::SetSelRichText(const RichContent& content) { Replace(selStart_, selLength_, content); }

std::string MemoryRichText::TextRange(long start, long length) const {
    // The start comes first because the room left for the length depends on it.
    start = std::clamp(start, 0L, Length());
    length = std::clamp(length, 0L, Length() - start);
    return text_.substr(start, length);
}

// Unlike SetSelColor, this leaves the typing colour alone.
void MemoryRichText::SetColour(long start, long length, Colour colour) {
    start = std::clamp(start, 0L, Length());
    length = std::clamp(length, 0L, Length() - start);
    std::fill(colours_.begin() + start, colours_.begin() + start + length, colour);
}
