/*
 * Holds the table being designed on the fixed grid and writes it out as text. Seed fills the model
 * from the defaults; the count, mouse and cell operations then move the current cell and resize
 * the table, and WriteTable joins the tags of the cells inside that size. The size is kept twice,
 * in rows_ and cols_ and in Model.Table: SetRowCount and SetColCount update both, while SetRows,
 * SetCols and SetCorner change only the former.
 */
#include "editor/builders/TableMaker.h"

#include "editor/state/TagCase.h"

#include <algorithm>
#include <cmath>

namespace {

// The size must be at least 1, since std::clamp needs its lower bound not to exceed the upper.
int ClampIndex(int value, int size) { return std::clamp(value, 0, size - 1); }

// Rounded down, also for points left of or above the grid.
long FloorDiv(long value, long step) { return value >= 0 ? value / step : -((-value + step - 1) / step); }

}  // namespace

TableModel ModelFromDefaults(const TableDefaults& defaults) {
    TableModel model;
    model.Table = defaults.Table;
    model.RowAttr.fill(defaults.Row);
    model.CellAttr.fill(defaults.Cell);
    return model;
}

std::string MakeTableTag(const TableModel& model, const std::string& tagCase) {
    return WriteTableTag(model.Table, tagCase);
}

std::string MakeRowTag(const TableModel& model, int row, const std::string& tagCase) {
    return WriteRowTag(model.RowAttr[ClampIndex(row, kGridSize)], tagCase);
}

std::string MakeCellTag(const TableModel& model, int cell, const std::string& tagCase) {
    return WriteCellTag(model.CellAttr[ClampIndex(cell, kGridCells)], tagCase, CellSpans::Written);
}

std::string WriteTable(const TableModel& model, int rows, int cols, const std::string& tagCase) {
    // Clamping both counts keeps every cell index formed below inside the arrays.
    rows = kGridRange.Clamp(rows);
    cols = kGridRange.Clamp(cols);
    const std::string cellEnd = ApplyTagCase("</TD>", tagCase) + "\r\n";
    // Built by appending: GCC 12 at -O3 misreads "\t" + string as an overlapping copy.
    std::string rowEnd = "\t";
    rowEnd += ApplyTagCase("</TR>", tagCase);
    rowEnd += "\r\n";
    std::string text = MakeTableTag(model, tagCase) + "\r\n";
    for (int r = 0; r < rows; ++r) {
        text += '\t';
        text += MakeRowTag(model, r, tagCase);
        text += "\r\n";
        for (int c = 0; c < cols; ++c) {
            text += "\t\t";
            // Rows are a full grid width apart in the model, whatever the table's own width: in a
            // table of 3 columns, row 1 starts at cell 10 and cells 3 to 9 are passed over.
            text += MakeCellTag(model, r * kGridSize + c, tagCase);
            text += cellEnd;
        }
        text += rowEnd;
    }
    text += ApplyTagCase("</TABLE>", tagCase);
    return text;
}

int GridCellAt(long xTwips, long yTwips) {
    // Point (1250, 500) falls in column 2 and row 2, cell 22. An x of -1 floors to column -1 and
    // is clamped to 0; an x of 10000 gives 16 and is clamped to 9.
    const int col = static_cast<int>(std::clamp(FloorDiv(xTwips, kCellPitchX), 0L, long{kGridSize - 1}));
    const int row = static_cast<int>(std::clamp(FloorDiv(yTwips, kCellPitchY), 0L, long{kGridSize - 1}));
    return row * kGridSize + col;
}

int EqualCellWidth(int cols) {
    // Without this, the division would give infinity, whose conversion to int is undefined.
    if (cols <= 0)
        return 0;
    // The rounded shares need not add up to 100: 3 columns give 99 in all, 6 columns of 17 give
    // 102.
    return static_cast<int>(std::nearbyint(100.0 / cols));  // the default rounding mode: halves to even
}

void clsTableMaker::SetRow(int row) { row_ = ClampIndex(row, kGridSize); }
void clsTableMaker::SetCol(int col) { col_ = ClampIndex(col, kGridSize); }

void clsTableMaker::SetCurCell(int cell) {
    // Clamped before it is split, so a negative number cannot yield a negative row or column. Cell
    // 47 is row 4, column 7.
    cell = ClampIndex(cell, kGridCells);
    row_ = cell / kGridSize;
    col_ = cell % kGridSize;
}

void clsTableMaker::SetRows(int rows) { rows_ = kGridRange.Clamp(rows); }
void clsTableMaker::SetCols(int cols) { cols_ = kGridRange.Clamp(cols); }

void clsTableMaker::SetCorner(int cell) {
    cell = ClampIndex(cell, kGridCells);
    rows_ = cell / kGridSize + 1;
    cols_ = cell % kGridSize + 1;
}

void clsTableMaker::Seed(const TableDefaults& defaults) {
    // Must come before the counts are set, as it replaces the whole model, including the Rows and
    // Cols they store. Equal widths are not spread here, so the cells keep the default width.
    Model = ModelFromDefaults(defaults);
    SetRowCount(defaults.Table.Rows);
    SetColCount(defaults.Table.Cols);
}

int clsTableMaker::SetRowCount(int rows) {
    rows = kGridRange.Clamp(rows);
    SetRow(rows - 1);
    SetRows(rows);
    Model.Table.Rows = rows;
    return rows;
}

int clsTableMaker::SetColCount(int cols, bool equalWidths) {
    cols = kGridRange.Clamp(cols);
    SetCol(cols - 1);
    SetCols(cols);
    Model.Table.Cols = cols;
    // Runs last because ApplyEqualWidths reads the new cols_ and the new current cell.
    if (equalWidths)
        ApplyEqualWidths();
    return cols;
}

int clsTableMaker::SizeTo(long xTwips, long yTwips, bool equalWidths) {
    const int cell = GridCellAt(xTwips, yTwips);
    // The row must be current before SetColCount, or equal widths would go to a cell of the old
    // row. Cell 22 gives a table of 3 by 3.
    SetCurCell(cell);
    SetCorner(cell);
    SetColCount(cell % kGridSize + 1, equalWidths);
    SetRowCount(cell / kGridSize + 1);
    return cell;
}

bool clsTableMaker::InTable(int cell) const {
    // The bounds come first; then row and column are tested apart. With 2 rows and 3 columns, cell
    // 12 is inside and cell 13 is not, though its row is.
    return cell >= 0 && cell < kGridCells && cell / kGridSize < rows_ && cell % kGridSize < cols_;
}

bool clsTableMaker::SelectCell(int cell) {
    if (!InTable(cell))
        return false;
    SetCurCell(cell);
    return true;
}

int clsTableMaker::ApplyEqualWidths() {
    if (cols_ < 1)
        return -1;
    const int width = EqualCellWidth(cols_);
    // The width is a share of the table, so these cells measure in percent;
    // a height beyond 100 is clamped, as the units box clamps it.
    auto apply = [width](CellAttributes& cell) {
        cell.Units = kPercent;
        cell.Width = width;
        // A height of 300 pixels becomes 100 percent here, since the unit is shared by both sizes.
        cell.Height = HeightRange(kPercent).Clamp(cell.Height);
    };
    // Covers all ten columns, also those beyond the present width. If the current cell is in this
    // row it is set twice, with the same result.
    for (int c = 0; c < kGridSize; ++c)
        apply(Model.CellAttr[c]);
    apply(CurrentCell());
    return width;
}
