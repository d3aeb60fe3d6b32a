#pragma once
// The operations every text-handling command calls on a document's edit field
// and on the scratch editors. Positions are 0-based byte offsets into UTF-8
// text; CR LF counts as two positions. Colours are numbers &H00BBGGRR.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Colour = uint32_t;
constexpr Colour kBlack = 0;

// A stretch of text in one colour.
struct ColourRun {
    long length;
    Colour colour;
    bool operator==(const ColourRun&) const = default;
};

// Text together with its colours, as copied between controls.
struct RichContent {
    std::string text;
    std::vector<ColourRun> runs;  // covering text exactly, in order
};

// A selection by its two ends: the anchor stays where the selection was begun,
// the caret is the end that moves (after Shift+Up it lies before the anchor).
// Kept as these two, a selection put back keeps its direction, which its
// start and length lose: the next Shift+arrow grows it from the right end.
struct SelectionEnds {
    long anchor = 0;
    long caret = 0;
    bool operator==(const SelectionEnds&) const = default;
};

// A selection after the bytes [start, start + length) were replaced by
// newLength bytes: an end at or after the range's end moves with the text
// behind it, an end before it stays.
SelectionEnds AfterReplacement(SelectionEnds ends, long start, long length, long newLength);

struct FindFlags {
    bool wholeWord = false;
    bool matchCase = false;
    bool backward = false;  // the last match in the range instead of the first
    bool select = true;     // select the match; off, the selection stays as it is
};

class RichText {
public:
    virtual ~RichText() = default;

    // Whole plain text; replacing it drops all colouring and puts the caret at 0.
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual long Length() const = 0;

    // Setting SelStart collapses the selection there; SelLength extends it.
    virtual long SelStart() const = 0;
    virtual void SetSelStart(long pos) = 0;
    virtual long SelLength() const = 0;
    virtual void SetSelLength(long length) = 0;
    void Select(long start, long length) {
        SetSelStart(start);
        SetSelLength(length);
    }
    // The selection with its direction, and the same put back. The plain
    // forms know no direction: the anchor at the start, the caret at the end.
    virtual SelectionEnds Selection() const {
        const long start = SelStart();
        return {start, start + SelLength()};
    }
    virtual void SetSelection(SelectionEnds ends);
    virtual std::string SelText() const = 0;
    // Replaces the selection (inserts at the caret) and leaves the caret after it.
    virtual void SetSelText(std::string_view text) = 0;

    // The one colour of the selection, or none over mixed colours. Setting it
    // colours the selection and what is typed next.
    virtual std::optional<Colour> SelColor() const = 0;
    virtual void SetSelColor(Colour colour) = 0;

    virtual RichContent GetRichText() const = 0;
    virtual void SetRichText(const RichContent& content) = 0;
    virtual RichContent GetSelRichText() const = 0;
    virtual void SetSelRichText(const RichContent& content) = 0;

    // First match in [start, end) (end < 0: to the end of the text), or the
    // last one searching backward; selected unless the flags say not. -1 when none.
    virtual long Find(std::string_view what, long start, long end = -1, FindFlags flags = {});
    // Extends the selection from the caret forward up to, not including, the
    // next character of set (to the end when there is none).
    virtual void Span(std::string_view set);
    // Moves the caret back to just before the nearest earlier occurrence of a
    // character of set; nothing is selected. Stays put when there is none.
    virtual void UpTo(std::string_view set);
    virtual long GetLineFromChar(long pos) const;
    // Start position of a 0-based line (the length when past the last line).
    virtual long LineStart(long line) const;
    virtual long LineCount() const;

    // Bytes [start, start + length) of the text; implementations may do better
    // than copying the whole text.
    virtual std::string TextRange(long start, long length) const;
    // Colours a range without moving the selection.
    virtual void SetColour(long start, long length, Colour colour) = 0;
    // Colours the range from start that the runs cover, run by run, without
    // moving the selection or touching the text.
    virtual void SetColours(long start, const std::vector<ColourRun>& runs);
    // Replaces [start, start + length) by text without moving the selection
    // (a same-length replacement keeps every position). The colours of the
    // replaced bytes are the caller's to set afterwards.
    virtual void ReplaceRange(long start, long length, std::string_view text);
    // The whole text in one piece, or nullptr when the control keeps none.
    // Valid until the text changes; whole-text work reads it in place
    // instead of copying a large document.
    virtual const char* TextData() const { return nullptr; }

    // Clear the undo history (after loading a file, say).
    virtual void ClearUndo() {}

    // Everything done between BeginUndoStep and the matching EndUndoStep is
    // taken back by one Undo, which also puts back the selection the step
    // began with; one Redo does it all again and leaves the selection the
    // step ended with. Steps nest: the outermost one counts. A step that
    // changed no text is no step to undo. Controls without an undo history
    // (the scratch editors) ignore steps.
    virtual void BeginUndoStep() {}
    virtual void EndUndoStep() {}
};

// One undo step for as long as it lives: an operation that edits a document
// in more than one call, or moves the selection before or after its edit,
// opens one, so that Undo takes the whole of it back and puts the selection
// back where the user had it.
class UndoStep {
public:
    explicit UndoStep(RichText& text) : text_(text) { text_.BeginUndoStep(); }
    ~UndoStep() { text_.EndUndoStep(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    RichText& text_;
};

// The whole text of a document to read: in place where the control keeps it
// in one piece, else a copy kept in holder. Valid until the text changes.
std::string_view TextInPlace(const RichText& document, std::string& holder);

// Lines of a text, counted as the edit control counts them.
long LineOfPosition(std::string_view text, long pos);
long StartOfLine(std::string_view text, long line);

// The part of a text that differs between two versions: the bytes
// [start, oldEnd) of the old text become [start, newEnd) of the new one.
// Empty (start == oldEnd == newEnd) when both are the same.
// The search of Find on a plain text (the selection is the caller's).
long FindInText(std::string_view text, std::string_view what, long start, long end, FindFlags flags);

struct ChangedSpan {
    size_t start;
    size_t oldEnd;
    size_t newEnd;
};
ChangedSpan FindChangedSpan(std::string_view oldText, std::string_view newText);

// Helpers on run lists.
std::vector<ColourRun> UniformRuns(long length, Colour colour);
// Appends a run, merging it with the last one when the colour agrees.
void AppendRun(std::vector<ColourRun>& runs, long length, Colour colour);
