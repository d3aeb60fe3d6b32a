#pragma once
// A text with one colour per position and a selection: the scratch editors
// (rtbSupport, rtbTagCheck, rtbBlank) and the stand-in for a document in tests.
#include "editor/documents/RichText.h"

class MemoryRichText : public RichText {
public:
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override;
    long Length() const override { return static_cast<long>(text_.size()); }
    // Searches the text in place, without the copy the general search makes.
    long Find(std::string_view what, long start, long end = -1, FindFlags flags = {}) override {
        long found = FindInText(text_, what, start, end, flags);
        if (found >= 0 && flags.select)
            Select(found, static_cast<long>(what.size()));
        return found;
    }

    long SelStart() const override { return selStart_; }
    void SetSelStart(long pos) override;
    long SelLength() const override { return selLength_; }
    void SetSelLength(long length) override;
    SelectionEnds Selection() const override;
    void SetSelection(SelectionEnds ends) override;
    std::string SelText() const override { return text_.substr(selStart_, selLength_); }
    void SetSelText(std::string_view text) override;

    std::optional<Colour> SelColor() const override;
    void SetSelColor(Colour colour) override;

    RichContent GetRichText() const override;
    void SetRichText(const RichContent& content) override;
    RichContent GetSelRichText() const override;
    void SetSelRichText(const RichContent& content) override;

    std::string TextRange(long start, long length) const override;
    long GetLineFromChar(long pos) const override { return LineOfPosition(text_, pos); }
    long LineStart(long line) const override { return StartOfLine(text_, line); }
    void SetColour(long start, long length, Colour colour) override;
    const char* TextData() const override { return text_.data(); }

    // Direct access for whole-text work and for tests.
    const std::string& text() const { return text_; }
    Colour ColourAt(long pos) const { return colours_.at(pos); }
    const std::vector<Colour>& colours() const { return colours_; }

private:
    RichContent Slice(long start, long length) const;
    void Replace(long start, long length, const RichContent& content);

    std::string text_;
    std::vector<Colour> colours_;
    long selStart_ = 0;
    long selLength_ = 0;
    bool caretAtStart_ = false;  // the selection was made backwards (Shift+Up)
    Colour typingColour_ = kBlack;
};
