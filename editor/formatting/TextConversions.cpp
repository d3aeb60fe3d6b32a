/*
 * Turns typed text into HTML lists and tables, or rewrites a whole document with its backslashes
 * as slashes or without its tabs. The functions that work on strings build the new text and know
 * nothing of a document; those that take a RichText fetch the selection or the whole text, call
 * them and put the result back. No state is kept between calls. Tag words built here pass through
 * ApplyTagCase, while the opening table tags arrive ready-made in QuickTableTags.
 */
#include "editor/formatting/TextConversions.h"

#include "editor/state/TagCase.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The colour is set after the text, so that it applies to the selection as the new text leaves it.
void SetWholeText(RichText& document, const std::string& text) {
    document.SetText(text);
    document.SetSelColor(kBlack);
}

}  // namespace

std::string ListText(std::string_view selection, ListKind kind, const std::string& tagCase) {
    const bool ordered = kind == ListKind::Ordered;
    const std::string open = ApplyTagCase(ordered ? "<OL>" : "<UL>", tagCase);
    const std::string item = ApplyTagCase("<LI>", tagCase);
    const std::string close = ApplyTagCase(ordered ? "</OL>" : "</UL>", tagCase);

    // One LI for the start and one for each line feed: two lines with one line feed between them
    // make two items.
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(selection.begin(), selection.end(), '\n'));
    std::string out;
    out.reserve(open.size() + selection.size() + lines * item.size() + close.size() + 2);
    out += open;
    out += '\n';
    out += item;
    std::size_t from = 0;
    while (from < selection.size()) {
        // A piece runs up to and including its line feed, so a carriage return before it is copied
        // along. An empty selection skips the loop and leaves a single empty item.
        const void* lf = std::memchr(selection.data() + from, '\n', selection.size() - from);
        const std::size_t end =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - selection.data()) + 1 : selection.size();
        out.append(selection, from, end - from);
        if (lf)
            out += item;
        from = end;
    }
    out += '\n';
    out += close;
    return out;
}

void ConvertToList(RichText& document, ListKind kind, const std::string& tagCase) {
    document.SetSelText(ListText(document.SelText(), kind, tagCase));
}

std::optional<std::string> QuickTableText(std::string_view selection, const QuickTableTags& tags, int indentWidth,
                                          const std::string& tagCase) {
    // Line breaks before the first and after the last line belong to the
    // surrounding text: they would make an empty first row, or close the
    // last row twice.
    const std::size_t first = selection.find_first_not_of("\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t last = selection.find_last_not_of("\r\n");
    const std::string_view lead = selection.substr(0, first);
    const std::string_view body = selection.substr(first, last + 1 - first);
    const std::string_view trail = selection.substr(last + 1);

    // A negative width counts as 0; cast to size_t unclamped, it would ask for an enormous string.
    // With a width of 2, rows start after 2 blanks and cells after 4.
    const std::string rowIndent(static_cast<std::size_t>(std::max(indentWidth, 0)), ' ');
    const std::string cellIndent = rowIndent + rowIndent;
    const std::string cellClose = ApplyTagCase("</TD>", tagCase);
    // What ends a row before its line break, and what starts the next row.
    const std::string rowClose = cellClose + std::string(kCrLf) + rowIndent + ApplyTagCase("</TR>", tagCase);
    const std::string cellOpen = cellIndent + tags.cell;
    const std::string rowOpen = rowIndent + tags.row + std::string(kCrLf) + cellOpen;
    const std::string nextCell = cellClose + std::string(kCrLf) + cellOpen;

    std::size_t cells = 0;
    for (char c : body)
        cells += c == '\t' || c == '\n' || c == '\r';
    std::string out;
    out.reserve(selection.size() + tags.table.size() + (cells + 2) * (rowClose.size() + rowOpen.size()) + 16);

    out += lead;
    out += tags.table;
    out += kCrLf;
    out += rowOpen;
    std::size_t i = 0;
    // For "a", tab, "b", CR LF CR LF, "c" the tab at 1 opens a second cell, the breaks at 3 to 6
    // are copied between rowClose and rowOpen, and "c" ends the loop: two rows, of two cells and
    // one. A tab at the very end leaves an empty last cell.
    while (i < body.size()) {
        const std::size_t stop = body.find_first_of("\t\r\n", i);
        const std::size_t end = stop == std::string_view::npos ? body.size() : stop;
        out.append(body, i, end - i);
        if (end == body.size())
            break;
        if (body[end] == '\t') {
            out += nextCell;
            i = end + 1;
            continue;
        }
        // A run of line breaks is one row break; it stays between the rows.
        // The body ends with a character that is not a break, so another row
        // always follows.
        std::size_t runEnd = end;
        while (runEnd < body.size() && IsBreak(body[runEnd]))
            ++runEnd;
        out += rowClose;
        out.append(body, end, runEnd - end);
        out += rowOpen;
        i = runEnd;
    }
    out += rowClose;
    out += kCrLf;
    out += ApplyTagCase("</TABLE>", tagCase);
    out += trail;
    return out;
}

bool ConvertToQuickTable(RichText& document, const QuickTableTags& tags, int indentWidth,
                         const std::string& tagCase) {
    if (document.SelLength() == 0)
        return false;
    // A selection of line breaks only passes the length test above but gives no table.
    std::optional<std::string> table = QuickTableText(document.SelText(), tags, indentWidth, tagCase);
    if (!table)
        return false;
    document.SetSelText(*table);
    return true;
}

std::string SlashesReplacedText(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string TabsRemovedText(std::string text) {
    std::erase(text, '\t');
    return text;
}

void ReplaceSlashes(RichText& document) { SetWholeText(document, SlashesReplacedText(document.Text())); }

void RemoveTabs(RichText& document) { SetWholeText(document, TabsRemovedText(document.Text())); }
