/*
 * Turns the attribute records of a table, a row and a cell into opening tags, and brings their
 * numbers and alignment words into valid form. The ClampToRanges overloads repair a record; the
 * Write functions then put its values out as they find them, adding one attribute after another to
 * a TagWriter and closing it. NumberBoxValue does the matching work for typed text, reading a
 * number and clamping it.
 */
#include "editor/builders/TableTags.h"

#include "editor/formatting/ColourHex.h"
#include "editor/state/TagCase.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& words, std::string_view word) {
    // Starts at 1 because entry 0 doubles as the answer for a word not in the list; the Normal
    // functions thus turn an unknown word into entry 0.
    for (std::size_t i = 1; i < N; ++i)
        if (SameWord(words[i], word))
            return static_cast<int>(i);
    return 0;
}

// Builds one opening tag; the whole of it is generated text, so it passes
// through the tag case in one go (alignment words and hexadecimal digits too).
class TagWriter {
public:
    // Takes the start of the tag with its opening bracket but without the closing one, which Close
    // adds.
    explicit TagWriter(const char* word) : tag_(word) {}

    // Zero means no size was set and leaves the attribute out. A width of 50 in percent is written
    // as width=50%, one of 300 in absolute units as width=300.
    void Size(const char* name, int value, int units) {
        if (value == 0)
            return;
        Whole(name, value);
        if (units == kPercent)
            tag_ += '%';
    }
    void Whole(const char* name, int value) {
        tag_ += ' ';
        tag_ += name;
        tag_ += '=';
        tag_ += std::to_string(value);
    }
    void Word(const char* name, const std::string& value) {
        if (value.empty())
            return;
        tag_ += ' ';
        tag_ += name;
        tag_ += '=';
        tag_ += value;
    }
    // The type is written ::Colour because inside this class the plain name means this method.
    // When use is false the colour stays in the record but is not written.
    void Colour(bool use, ::Colour colour) {
        if (!use)
            return;
        tag_ += " bgcolor=\"";
        tag_ += ColourToHex(colour);
        tag_ += '"';
    }
    // A count that means something only above 1 (a span).
    void Count(const char* name, int value) {
        // A span of 1 is what HTML assumes without the attribute.
        if (value > 1)
            Whole(name, value);
    }
    void Flag(bool use, const char* name) {
        if (!use)
            return;
        tag_ += ' ';
        tag_ += name;
    }
    // Has to be the last call, and made once, since it appends the bracket to the tag itself.
    std::string Close(const std::string& tagCase) {
        tag_ += '>';
        return ApplyTagCase(tag_, tagCase);
    }

private:
    std::string tag_;
};

}  // namespace

int HAlignIndex(std::string_view word) { return IndexIn(kHAlignWords, word); }
int VAlignIndex(std::string_view word) { return IndexIn(kVAlignWords, word); }
std::string NormalHAlign(std::string_view word) { return std::string(kHAlignWords[HAlignIndex(word)]); }
std::string NormalVAlign(std::string_view word) { return std::string(kVAlignWords[VAlignIndex(word)]); }

// Any unit other than kAbsolute gets the percent limit of 100.
NumberRange HeightRange(int units) { return {0, units == kAbsolute ? 1024 : 100}; }
NumberRange WidthRange(int units) { return {0, units == kAbsolute ? 1280 : 100}; }

int NumberBoxValue(std::string_view text, NumberRange range) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The increment steps over either sign, but only a minus sets the flag. Digits must follow
    // directly: "- 5" reads as 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Capping after every digit keeps value * 10 + 9 well within long long, however many digits
    // were typed.
    constexpr long long kCap = std::numeric_limits<int>::max();
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(kCap, value * 10 + (text[i] - '0'));
    // Reading stops at the first character that is no digit, so "12px" gives 12 and "abc" gives 0.
    // Clamping comes last: "-12" in a range of 0 to 100 becomes 0, and an empty text in a range
    // from 1 becomes 1.
    return range.Clamp(negative ? -value : value);
}

void ClampToRanges(RowAttributes& row) {
    // Has to precede the sizes, whose limits depend on it: a height of 300 stays 300 in absolute
    // units but becomes 100 in percent.
    row.Units = kUnitsRange.Clamp(row.Units);
    row.Height = HeightRange(row.Units).Clamp(row.Height);
    row.Width = WidthRange(row.Units).Clamp(row.Width);
    row.HAlign = NormalHAlign(row.HAlign);
    row.VAlign = NormalVAlign(row.VAlign);
    row.BgColour = static_cast<Colour>(kColourRange.Clamp(row.BgColour));
}

void ClampToRanges(CellAttributes& cell) {
    cell.Units = kUnitsRange.Clamp(cell.Units);
    cell.Height = HeightRange(cell.Units).Clamp(cell.Height);
    cell.Width = WidthRange(cell.Units).Clamp(cell.Width);
    cell.HAlign = NormalHAlign(cell.HAlign);
    cell.VAlign = NormalVAlign(cell.VAlign);
    // The spans have ranges of their own and do not depend on the units.
    cell.RowSpan = kRowSpanRange.Clamp(cell.RowSpan);
    cell.ColSpan = kColSpanRange.Clamp(cell.ColSpan);
    cell.BgColour = static_cast<Colour>(kColourRange.Clamp(cell.BgColour));
}

void ClampToRanges(TableAttributes& table) {
    table.Border = kFrameRange.Clamp(table.Border);
    table.Spacing = kFrameRange.Clamp(table.Spacing);
    table.Padding = kFrameRange.Clamp(table.Padding);
    table.Rows = kGridRange.Clamp(table.Rows);
    table.Cols = kGridRange.Clamp(table.Cols);
    table.BgColour = static_cast<Colour>(kColourRange.Clamp(table.BgColour));
    // The lines above may stand in any order, but this one must come before the height and width.
    table.Units = kUnitsRange.Clamp(table.Units);
    table.Height = HeightRange(table.Units).Clamp(table.Height);
    table.Width = WidthRange(table.Units).Clamp(table.Width);
}

std::string WriteTableTag(const TableAttributes& table, const std::string& tagCase) {
    TagWriter tag("<table");
    tag.Size("height", table.Height, table.Units);
    tag.Size("width", table.Width, table.Units);
    // Border, spacing and padding are written even when 0, unlike the sizes, because a browser
    // applies its own cell spacing and padding when those attributes are missing. Rows and Cols do
    // not appear in the tag. A width of 100 percent, no height, border 1, spacing 1 and padding 0
    // give width=100% border=1 cellspacing=1 cellpadding=0.
    tag.Whole("border", table.Border);
    tag.Whole("cellspacing", table.Spacing);
    tag.Whole("cellpadding", table.Padding);
    tag.Colour(table.UseBgColour, table.BgColour);
    return tag.Close(tagCase);
}

std::string WriteRowTag(const RowAttributes& row, const std::string& tagCase) {
    TagWriter tag("<tr");
    tag.Size("height", row.Height, row.Units);
    tag.Size("width", row.Width, row.Units);
    tag.Word("align", row.HAlign);
    tag.Word("valign", row.VAlign);
    tag.Colour(row.UseBgColour, row.BgColour);
    return tag.Close(tagCase);
}

std::string WriteCellTag(const CellAttributes& cell, const std::string& tagCase, CellSpans spans) {
    TagWriter tag("<td");
    tag.Size("height", cell.Height, cell.Units);
    tag.Size("width", cell.Width, cell.Units);
    tag.Word("align", cell.HAlign);
    tag.Word("valign", cell.VAlign);
    // The caller decides whether spans appear at all; even then Count leaves out those of 1.
    if (spans == CellSpans::Written) {
        tag.Count("rowspan", cell.RowSpan);
        tag.Count("colspan", cell.ColSpan);
    }
    tag.Colour(cell.UseBgColour, cell.BgColour);
    tag.Flag(cell.NoWrap, "nowrap");
    return tag.Close(tagCase);
}
