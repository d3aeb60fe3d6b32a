/*
 * Text operations on byte offsets: fallback bodies for RichText, and free functions that work on
 * plain strings or colour run lists. The fallbacks read the whole text through Text() and act
 * through the few primitives a control must supply, such as SetSelStart and SetSelText, so a
 * control may override them with something faster. Searching and line counting live in free
 * functions, which the members call with a copy of the text.
 */
#include "editor/documents/RichText.h"

#include <algorithm>
#include <cctype>

namespace {

// Bytes from 0x80 up count as word bytes, so a UTF-8 character of several bytes is part of a word:
// "caf" is no whole word in "café".
bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// The cast matters because std::tolower is undefined for negative values. Folding goes byte by
// byte, so a match is as long as the searched text.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string RichText::TextRange(long start, long length) const {
    std::string text = Text();
    start = std::clamp(start, 0L, static_cast<long>(text.size()));
    // Start is clamped first, so the upper bound here cannot be negative: start 8, length 5 in a
    // text of 10 bytes gives 2 bytes.
    length = std::clamp(length, 0L, static_cast<long>(text.size()) - start);
    return text.substr(start, length);
}

long RichText::Find(std::string_view what, long start, long end, FindFlags flags) {
    long found = FindInText(Text(), what, start, end, flags);
    if (found >= 0 && flags.select)
        Select(found, static_cast<long>(what.size()));
    return found;
}

long FindInText(std::string_view text, std::string_view what, long start, long end, FindFlags flags) {
    long size = static_cast<long>(text.size());
    if (end < 0 || end > size)
        end = size;
    if (start < 0)
        start = 0;
    long n = static_cast<long>(what.size());
    // An empty search text finds nothing, which also keeps callers from looping on matches of no
    // length.
    if (n == 0 || start + n > end)
        return -1;
    // Backward begins at the last place where a match still fits: end 10 and n 3 start at 7.
    const long first = flags.backward ? end - n : start;
    const long step = flags.backward ? -1 : 1;
    for (long pos = first; pos >= start && pos + n <= end; pos += step) {
        bool same = true;
        for (long i = 0; i < n && same; ++i)
            same = flags.matchCase ? text[pos + i] == what[i] : Lower(text[pos + i]) == Lower(what[i]);
        if (!same)
            continue;
        // The neighbours are looked up in the whole text, not just in [start, end), so a word cut
        // by the range's edge is not taken for a whole one.
        if (flags.wholeWord) {
            bool before = pos > 0 && IsWordByte(text[pos - 1]);
            bool after = pos + n < size && IsWordByte(text[pos + n]);
            if (before || after)
                continue;
        }
        return pos;
    }
    return -1;
}

void RichText::Span(std::string_view set) {
    long caret = SelStart();
    std::string text = Text();
    size_t stop = text.find_first_of(set, caret);
    long end = stop == std::string::npos ? static_cast<long>(text.size()) : static_cast<long>(stop);
    Select(caret, end - caret);
}

void RichText::UpTo(std::string_view set) {
    long caret = SelStart();
    // At 0 there is nothing before the caret, and caret - 1 would turn into npos and search the
    // whole text.
    if (caret <= 0)
        return;
    std::string text = Text();
    size_t found = text.find_last_of(set, caret - 1);
    if (found != std::string::npos)
        SetSelStart(static_cast<long>(found));
}

// Line ends are CR LF, a lone LF or a lone CR, as the edit control counts them.
long LineOfPosition(std::string_view text, long pos) {
    pos = std::clamp(pos, 0L, static_cast<long>(text.size()));
    long line = 0;
    for (long i = 0; i < pos; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= static_cast<long>(text.size()) || text[i + 1] != '\n')))
            ++line;
    return line;
}

long StartOfLine(std::string_view text, long line) {
    long size = static_cast<long>(text.size());
    long current = 0;
    for (long i = 0; i < size && current < line; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= size || text[i + 1] != '\n')))
            if (++current == line)
                return i + 1;
    return line == 0 ? 0 : size;
}

void RichText::SetColours(long start, const std::vector<ColourRun>& runs) {
    for (const ColourRun& run : runs) {
        SetColour(start, run.length, run.colour);
        start += run.length;
    }
}

void RichText::ReplaceRange(long start, long length, std::string_view text) {
    // Taken before Select and SetSelText move it, then shifted to fit the new length.
    const SelectionEnds selection = Selection();
    Select(start, length);
    SetSelText(text);
    SetSelection(AfterReplacement(selection, start, length, static_cast<long>(text.size())));
}

void RichText::SetSelection(SelectionEnds ends) {
    const long start = std::min(ends.anchor, ends.caret);
    Select(start, std::max(ends.anchor, ends.caret) - start);
}

SelectionEnds AfterReplacement(SelectionEnds ends, long start, long length, long newLength) {
    // With 3 bytes at 4 replaced by 5, an end at 7 moves to 9 and an end at 2 stays.
    auto moved = [&](long end) { return end >= start + length ? end + newLength - length : end; };
    return {moved(ends.anchor), moved(ends.caret)};
}

long RichText::GetLineFromChar(long pos) const { return LineOfPosition(Text(), pos); }
long RichText::LineStart(long line) const { return StartOfLine(Text(), line); }

long RichText::LineCount() const { return GetLineFromChar(Length()) + 1; }

ChangedSpan FindChangedSpan(std::string_view oldText, std::string_view newText) {
    size_t limit = std::min(oldText.size(), newText.size());
    size_t prefix = 0;
    while (prefix < limit && oldText[prefix] == newText[prefix])
        ++prefix;
    size_t suffix = 0;
    // The bound keeps the suffix from reusing prefix bytes: "aa" to "aaa" gives {2, 2, 3}, an
    // insertion at 2. Bytes are compared, so a span can begin inside a UTF-8 character.
    while (suffix < limit - prefix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    return {prefix, oldText.size() - suffix, newText.size() - suffix};
}

std::vector<ColourRun> UniformRuns(long length, Colour colour) {
    if (length <= 0)
        return {};
    return {ColourRun{length, colour}};
}

void AppendRun(std::vector<ColourRun>& runs, long length, Colour colour) {
    if (length <= 0)
        return;
    if (!runs.empty() && runs.back().colour == colour)
        runs.back().length += length;
    else
        runs.push_back({length, colour});
}

std::string_view TextInPlace(const RichText& document, std::string& holder) {
    // The holder is filled only when there is no text in place; it must then outlive the returned
    // view.
    if (const char* data = document.TextData())
        return std::string_view(data, static_cast<std::size_t>(document.Length()));
    holder = document.Text();
    return holder;
}
