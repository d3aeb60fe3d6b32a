#pragma once
// The table defaults: the table, row and cell that the format bar's Table, TR
// and TD buttons and Quick Table write, and that seed the Table Maker. They
// live in the settings store under "Orv\Pellux", section "Tables".
#include <array>
#include <string>
#include <string_view>

#include "editor/builders/TableTags.h"
#include "editor/documents/RichText.h"
#include "editor/formatting/TextConversions.h"

class SettingsStore;

inline constexpr const char* kSectionTables = "Tables";

struct TableDefaults {
    bool EqualWidth = false;
    TableAttributes Table;
    RowAttributes Row;
    CellAttributes Cell;
    bool operator==(const TableDefaults&) const = default;
};

// The store keys, in the order they are written. "cUnits" keeps the cell
// units from one run to the next, so a cell width of 300 pixels stays pixels.
// Cell.NoWrap has no key and starts cleared in every run.
inline constexpr std::array<const char*, 27> kTableDefaultKeys{
    "EqualWidth", "tBorder", "tSpacing", "tPadding", "tRows",     "tCols",        "tbgColour",
    "tUsebgColour", "tHeight", "tWidth", "tUnits",  "rHAlign",   "rVAlign",      "rbgColour",
    "rUsebgColour", "rHeight", "rWidth", "rUnits",  "cHeight",   "cWidth",       "cVAlign",
    "cHAlign",    "cRowSpan", "cColSpan", "cbgColour", "cUsebgColour", "cUnits"};

// Reads every key; a missing key, or a value that is no number or truth value,
// leaves the field's default. Numbers are then brought into their ranges
// (sizes by their units, spans, frame widths, grid size, 24-bit colours) and
// alignment words to the lists' spelling, an unknown word to "": whatever the
// store holds, the record loads as valid values.
TableDefaults LoadTableDefaults(const SettingsStore& store);
// Writes every key in one transaction. False when a write failed.
bool SaveTableDefaults(SettingsStore& store, const TableDefaults& defaults);

// The opening tags of the defaults, in the tag case.
std::string MakeDefaultTableTag(const TableDefaults& defaults, const std::string& tagCase);
std::string MakeDefaultRowTag(const TableDefaults& defaults, const std::string& tagCase);
std::string MakeDefaultCellTag(const TableDefaults& defaults, const std::string& tagCase);
// The three of them, as Quick Table takes them.
QuickTableTags DefaultQuickTableTags(const TableDefaults& defaults, const std::string& tagCase);

// Text to put in place of the selection, and where the caret goes in it.
struct TagInsertion {
    std::string text;
    long caret = 0;  // byte offset into text
};

// The format bar's buttons on the selected text S (empty without a selection):
//   Table: table tag, CR LF, S, CR LF, "</table>"; caret at the end of S's line.
//   TR:    row tag, CR LF, S, CR LF, "</tr>";      caret at the end of S's line.
//   TD:    cell tag, S, "</td>";                    caret just before "</td>".
// Without a selection the caret stands on the empty line between the tags.
TagInsertion TableButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase);
TagInsertion RowButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase);
TagInsertion CellButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase);

// Replaces the document's selection by the text and puts the caret where the
// insertion says.
void InsertTagText(RichText& document, const TagInsertion& insertion);
