/*
 * Adds or strips one indent unit at the start of lines while every character keeps its colour.
 * Indent and Unindent widen the selection to whole lines, hand its rich text to IndentLines or
 * UnindentLines and put the result back within one undo step. Both of those run on EachLine, which
 * asks a callback what to do at each line start and copies the rest through a RunCursor. The
 * cursor only moves forward, so ranges must be requested in rising order.
 */
#include "editor/formatting/Indent.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kIndentUnit = "\t\t";

// Walks a coloured text run by run so that the result can be built from
// pieces of it without one colour per character.
class RunCursor {
public:
    explicit RunCursor(const RichContent& source) : source_(source) {}

    // Appends source characters [from, to) with their colours.
    void CopyTo(RichContent& out, long from, long to) {
        out.text.append(source_.text, from, to - from);
        while (from < to) {
            // After this loop runEnd_ lies beyond from, or the runs are used up. With runs of 3
            // and 4 characters, copying 2 to 5 yields one piece of 1 and one of 2.
            while (runEnd_ <= from && run_ < source_.runs.size())
                runEnd_ += source_.runs[run_++].length;
            // Characters past the runs (a short run list) are black.
            Colour colour = runEnd_ > from ? source_.runs[run_ - 1].colour : kBlack;
            long end = runEnd_ > from ? std::min(to, runEnd_) : to;
            AppendRun(out.runs, end - from, colour);
            from = end;
        }
    }

private:
    const RichContent& source_;
    size_t run_ = 0;
    long runEnd_ = 0;
};

void AppendUnit(RichContent& out) {
    out.text.append(kIndentUnit);
    AppendRun(out.runs, static_cast<long>(kIndentUnit.size()), kBlack);
}

template <typename AtLineStart>
RichContent EachLine(const RichContent& in, AtLineStart atLineStart) {
    RichContent out;
    out.text.reserve(in.text.size());
    RunCursor cursor(in);
    long size = static_cast<long>(in.text.size());
    long lineStart = 0;
    while (true) {
        // The callback may append to out, and returns where copying starts; source characters
        // before that point are dropped.
        long copyFrom = atLineStart(out, lineStart);
        size_t lf = in.text.find('\n', lineStart);
        long next = lf == std::string::npos ? size : static_cast<long>(lf) + 1;
        cursor.CopyTo(out, copyFrom, next);
        if (lf == std::string::npos || next >= size)
            break;
        lineStart = next;
    }
    return out;
}

void SelectWholeLines(RichText& text) {
    long start = text.SelStart();
    long end = start + text.SelLength();
    // The end was taken before widening, so it stays put: a selection from 5 to 8 on a line
    // starting at 3 becomes start 3, length 5.
    long lineStart = text.LineStart(text.GetLineFromChar(start));
    text.Select(lineStart, end - lineStart);
}

template <typename Convert>
void ReplaceSelectedLines(RichText& text, Convert convert) {
    UndoStep oneStep(text);
    SelectWholeLines(text);
    long start = text.SelStart();
    RichContent result = convert(text.GetSelRichText());
    text.SetSelRichText(result);
    text.Select(start, static_cast<long>(result.text.size()));
}

}  // namespace

RichContent IndentLines(const RichContent& text) {
    // A line feed that ends the text starts no line of it.
    return EachLine(text, [](RichContent& out, long lineStart) {
        AppendUnit(out);
        return lineStart;
    });
}

RichContent UnindentLines(const RichContent& text) {
    return EachLine(text, [&text](RichContent&, long lineStart) {
        bool indented = std::string_view(text.text).substr(lineStart, kIndentUnit.size()) == kIndentUnit;
        return indented ? lineStart + static_cast<long>(kIndentUnit.size()) : lineStart;
    });
}

void Indent(RichText& text) { ReplaceSelectedLines(text, IndentLines); }

void Unindent(RichText& text) { ReplaceSelectedLines(text, UnindentLines); }
