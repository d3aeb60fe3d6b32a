#pragma once
// The attribute records of a table, its rows and its cells, and the one writer
// of their opening tags. The table defaults, the Table Maker and Quick Table
// all write their tags here.
#include <array>
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"  // Colour

// Units of a size: percent of the enclosing space, or pixels.
inline constexpr int kPercent = 0;
inline constexpr int kAbsolute = 1;

// The alignment words as the dialogs list them; "" means "not written".
inline constexpr std::array<std::string_view, 4> kHAlignWords{"", "LEFT", "CENTER", "RIGHT"};
inline constexpr std::array<std::string_view, 5> kVAlignWords{"", "TOP", "MIDDLE", "BOTTOM", "BASELINE"};

// Position of a word in its list, compared without regard to case; a word
// that is not in the list gives 0, the empty entry.
int HAlignIndex(std::string_view word);
int VAlignIndex(std::string_view word);
// The list's own spelling of a word ("left" gives "LEFT"); unknown words give "".
std::string NormalHAlign(std::string_view word);
std::string NormalVAlign(std::string_view word);

// The range of a number box, both ends included.
struct NumberRange {
    int min;
    int max;
    int Clamp(long long value) const {
        return value < min ? min : value > max ? max : static_cast<int>(value);
    }
};
inline constexpr NumberRange kFrameRange{0, 30};     // border, cell spacing, cell padding
inline constexpr NumberRange kGridRange{1, 10};      // rows, columns
inline constexpr NumberRange kRowSpanRange{1, 20};
inline constexpr NumberRange kColSpanRange{1, 10};
inline constexpr NumberRange kUnitsRange{kPercent, kAbsolute};
inline constexpr NumberRange kColourRange{0, 0xFFFFFF};
// Heights go to 100 in percent and 1024 in pixels, widths to 100 and 1280.
NumberRange HeightRange(int units);
NumberRange WidthRange(int units);

// The number a number box holds for its text: blanks before it skipped, an
// optional sign and the digits that follow; anything after them is ignored,
// and a text without digits (an emptied box too) counts as 0. The number is
// then clamped into the range.
int NumberBoxValue(std::string_view text, NumberRange range);

struct RowAttributes {
    int Height = 0;  // 0: not written
    int Width = 0;   // 0: not written
    int Units = kPercent;
    std::string HAlign;  // a word of kHAlignWords
    std::string VAlign;  // a word of kVAlignWords
    Colour BgColour = 0;
    bool UseBgColour = false;
    bool operator==(const RowAttributes&) const = default;
};

struct CellAttributes {
    int Height = 0;
    int Width = 0;
    std::string HAlign;
    std::string VAlign;
    int RowSpan = 1;
    int ColSpan = 1;
    Colour BgColour = 0;
    bool UseBgColour = false;
    int Units = kPercent;
    bool NoWrap = false;
    bool operator==(const CellAttributes&) const = default;
};

// What the table tag is written from, and the size of the grid.
struct TableAttributes {
    int Border = 1;
    int Spacing = 1;
    int Padding = 1;
    int Rows = 1;
    int Cols = 1;
    Colour BgColour = 0;
    bool UseBgColour = false;
    int Width = 0;
    int Height = 0;
    int Units = kPercent;
    bool operator==(const TableAttributes&) const = default;
};

// Each record brought into its valid ranges: sizes by their own units,
// alignment words to the lists' spelling (unknown ones to ""), spans, frame
// widths and the grid size clamped, colours to 24 bits.
void ClampToRanges(RowAttributes& row);
void ClampToRanges(CellAttributes& cell);
void ClampToRanges(TableAttributes& table);

// The opening tags, every letter in the tag case ("UPPER", "lower", or as
// written for any other value). One blank before each attribute, no quotes
// around numbers and alignment words, the colour as "#RRGGBB" in quotes.
// Heights and widths carry "%" in percent units; border, cellspacing and
// cellpadding are always written, other numbers only when not 0.
//   <table height= width= border= cellspacing= cellpadding= bgcolor=>
//   <tr height= width= align= valign= bgcolor=>
//   <td height= width= align= valign= rowspan= colspan= bgcolor= nowrap>
// A cell's spans belong to the cell the Table Maker designs; a cell written
// from the defaults (the TD button, Quick Table) is one cell of a plain grid
// and leaves them out. Written, each span appears only when more than 1.
enum class CellSpans { Omitted, Written };
std::string WriteTableTag(const TableAttributes& table, const std::string& tagCase);
std::string WriteRowTag(const RowAttributes& row, const std::string& tagCase);
std::string WriteCellTag(const CellAttributes& cell, const std::string& tagCase,
                         CellSpans spans = CellSpans::Omitted);
