#pragma once
// The Table Maker's model: the table being designed on a grid of 10 x 10
// cells, its current cell, its size, and the writing of the whole table. The
// dialog shows this state and calls these operations; the design lives as
// long as the program runs.
#include <array>
#include <string>

#include "editor/builders/TableDefaults.h"
#include "editor/builders/TableTags.h"

inline constexpr int kGridSize = 10;  // rows and columns of the grid
inline constexpr int kGridCells = kGridSize * kGridSize;

// Where the grid's cells sit, in twips from the grid's top-left corner:
// one every 600 across and every 240 down (each label is a little larger, so
// neighbours share a border).
inline constexpr long kCellPitchX = 600;
inline constexpr long kCellPitchY = 240;

// The table being designed. Row r uses RowAttr[r]; the cell in row r and
// column c uses CellAttr[r * 10 + c].
struct TableModel {
    TableAttributes Table;
    std::array<RowAttributes, kGridSize> RowAttr;
    std::array<CellAttributes, kGridCells> CellAttr;
    bool operator==(const TableModel&) const = default;
};

// The table, every row and every cell take the defaults' values.
TableModel ModelFromDefaults(const TableDefaults& defaults);

// The opening tags of the model's table, of row r (0-9) and of cell n (0-99),
// by the same writer as the defaults; a cell's spans are written too. A row
// or cell out of range is clamped.
std::string MakeTableTag(const TableModel& model, const std::string& tagCase);
std::string MakeRowTag(const TableModel& model, int row, const std::string& tagCase);
std::string MakeCellTag(const TableModel& model, int cell, const std::string& tagCase);

// The whole table of rows x columns (each clamped to 1-10), empty cells:
//   table tag CR LF
//   per row:  TAB row tag CR LF,
//             per column: TAB TAB cell tag "</TD>" CR LF,
//             TAB "</TR>" CR LF
//   "</TABLE>" and nothing after it. Closing tags in the tag case.
std::string WriteTable(const TableModel& model, int rows, int cols, const std::string& tagCase);

// The cell under a point of the grid, in twips from its top-left corner:
// the column and row the point falls in, rounded down and clamped to 0-9, so
// a point left of or above the grid gives column or row 0, never -1.
int GridCellAt(long xTwips, long yTwips);

// 100 / columns to the nearest whole number, halves to the even neighbour
// (3 columns give 33, 8 give 12); 0 for no columns.
int EqualCellWidth(int cols);

// The grid position of the Table Maker and its design. Writing one of the
// coupled properties updates the others, as the dialog expects:
//   Row, Col     -> CurCell = Row * 10 + Col
//   CurCell      -> Row = CurCell / 10, Col = CurCell % 10
//   Rows, Cols   -> Corner = (Rows - 1) * 10 + (Cols - 1)
//   Corner       -> Rows = Corner / 10 + 1, Cols = Corner % 10 + 1
// Every value is kept inside the grid (rows and columns 0-9, counts 1-10).
class clsTableMaker {
public:
    clsTableMaker() = default;
    explicit clsTableMaker(const TableDefaults& defaults) { Seed(defaults); }

    TableModel Model;

    int Row() const { return row_; }
    int Col() const { return col_; }
    int CurCell() const { return row_ * kGridSize + col_; }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int Corner() const { return (rows_ - 1) * kGridSize + (cols_ - 1); }
    void SetRow(int row);
    void SetCol(int col);
    void SetCurCell(int cell);
    void SetRows(int rows);
    void SetCols(int cols);
    void SetCorner(int cell);

    // The model from the defaults, and the rows and columns boxes set to the
    // defaults' size (the current cell becomes the corner).
    void Seed(const TableDefaults& defaults);

    // The rows (columns) box took a number: clamped to 1-10, the last row
    // (column) becomes the current one, and the count goes to the model.
    // Returns the number the box shows. With equal widths on, a change of
    // columns spreads the widths again.
    int SetRowCount(int rows);
    int SetColCount(int cols, bool equalWidths = false);

    // Sizing with the mouse: the cell under the point becomes the current
    // cell and the table's bottom-right corner; the rows and columns boxes
    // show the new size (so equal widths, when on, are spread again).
    int SizeTo(long xTwips, long yTwips, bool equalWidths = false);

    // A click on a cell of the grid (with the dimensions locked): the cell
    // becomes the current one when it lies inside the table. False, changing
    // nothing, for a cell outside it or off the grid.
    bool SelectCell(int cell);
    bool InTable(int cell) const;

    RowAttributes& CurrentRow() { return Model.RowAttr[row_]; }
    CellAttributes& CurrentCell() { return Model.CellAttr[CurCell()]; }

    // "Equal Cell Widths" ticked: the width 100 / columns in percent for the
    // ten cells of the first row and for the current cell. Returns the width,
    // or -1 (nothing changed) when the table has no columns.
    int ApplyEqualWidths();

    // The whole table at the current size.
    std::string WriteTable(const std::string& tagCase) const { return ::WriteTable(Model, rows_, cols_, tagCase); }

private:
    int row_ = 0;
    int col_ = 0;
    int rows_ = 1;
    int cols_ = 1;
};
