/*
 * Checks the table design behind the grid and the HTML written from it, without opening a window.
 * The grid is ten by ten, and a cell's number is its row times ten plus its column, whatever the
 * size of the table. The corner is the table's last cell and so holds its size, while the current
 * cell is the one being edited. The tests change these through setters or pointer positions, then
 * read the numbers back or compare the text from WriteTable and MakeCellTag.
 */
#include "editor/builders/TableMaker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(TableMaker, OneByOneTableWithTheShippedDefaults) {
    clsTableMaker maker{TableDefaults{}};
    EXPECT_EQ(maker.WriteTable("UPPER"),
              "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>\r\n"
              "\t<TR>\r\n"
              "\t\t<TD></TD>\r\n"
              "\t</TR>\r\n"
              "</TABLE>");
}

TEST(TableMaker, EachRowAndCellWritesItsOwnAttributes) {
    clsTableMaker maker{TableDefaults{}};
    maker.SetRowCount(2);
    maker.SetColCount(3);
    // The word is stored in capitals, and the lower tag case turns it into align=right below.
    maker.Model.RowAttr[1].HAlign = "RIGHT";
    maker.Model.CellAttr[12].NoWrap = true;  // row 1, column 2
    maker.Model.CellAttr[3].NoWrap = true;   // outside the table: never written
    EXPECT_EQ(maker.WriteTable("lower"),
              "<table border=1 cellspacing=1 cellpadding=1>\r\n"
              "\t<tr>\r\n"
              "\t\t<td></td>\r\n\t\t<td></td>\r\n\t\t<td></td>\r\n"
              "\t</tr>\r\n"
              "\t<tr align=right>\r\n"
              "\t\t<td></td>\r\n\t\t<td></td>\r\n\t\t<td nowrap></td>\r\n"
              "\t</tr>\r\n"
              "</table>");
    // The largest table has a hundred cells, and nothing follows its closing tag.
    maker.SetRowCount(10);
    maker.SetColCount(10);
    std::string big = maker.WriteTable("UPPER");
    // The tag is left open so that row 1, written with its ALIGN, counts too; the closing tags do
    // not match because of their slash.
    EXPECT_EQ(Count(big, "<TR"), 10u);
    EXPECT_EQ(Count(big, "</TD>\r\n"), 100u);
    EXPECT_TRUE(big.ends_with("\t</TR>\r\n</TABLE>"));
}

TEST(TableMaker, CellSpansAboveOneAreWrittenAfterTheAlignments) {
    struct Case {
        int rowSpan;
        int colSpan;
        const char* tagCase;
        const char* tag;
    };
    // "Unchanged" writes the names in small letters but keeps the word as stored, while "lower"
    // changes both.
    const Case cases[] = {
        {1, 1, "UPPER", "<TD ALIGN=LEFT>"},  // a span of 1 is the default and goes unwritten
        {2, 1, "UPPER", "<TD ALIGN=LEFT ROWSPAN=2>"},
        {1, 3, "lower", "<td align=left colspan=3>"},
        {20, 10, "UPPER", "<TD ALIGN=LEFT ROWSPAN=20 COLSPAN=10>"},
        {4, 2, "Unchanged", "<td align=LEFT rowspan=4 colspan=2>"},
    };
    for (const Case& c : cases) {
        clsTableMaker maker{TableDefaults{}};
        CellAttributes& cell = maker.Model.CellAttr[0];
        cell.HAlign = "LEFT";
        cell.RowSpan = c.rowSpan;
        cell.ColSpan = c.colSpan;
        EXPECT_EQ(MakeCellTag(maker.Model, 0, c.tagCase), c.tag) << c.rowSpan << "x" << c.colSpan << " " << c.tagCase;
        EXPECT_NE(maker.WriteTable(c.tagCase).find(std::string("\t\t") + c.tag), std::string::npos);
    }
    // Every other attribute keeps its place around the spans.
    clsTableMaker maker{TableDefaults{}};
    CellAttributes& full = maker.Model.CellAttr[0];
    // The colour has red in its lowest byte and is turned round when written: 0xFF8000 becomes
    // #0080FF.
    full = CellAttributes{10, 20, "CENTER", "TOP", 2, 3, 0xFF8000, true, kAbsolute, true};
    EXPECT_EQ(MakeCellTag(maker.Model, 0, "UPPER"),
              "<TD HEIGHT=10 WIDTH=20 ALIGN=CENTER VALIGN=TOP ROWSPAN=2 COLSPAN=3 BGCOLOR=\"#0080FF\" NOWRAP>");
    // The defaults' own cell tag stays a plain cell of the grid.
    TableDefaults spanned;
    spanned.Cell.RowSpan = 2;
    spanned.Cell.ColSpan = 2;
    EXPECT_EQ(MakeDefaultCellTag(spanned, "UPPER"), "<TD>");
    // Cell 5 lies outside the one-by-one table but is seeded like the others, so its tag has the
    // spans that MakeDefaultCellTag leaves out.
    EXPECT_EQ(MakeCellTag(ModelFromDefaults(spanned), 5, "UPPER"), "<TD ROWSPAN=2 COLSPAN=2>");
}

TEST(TableMaker, SeededFromTheDefaults) {
    TableDefaults d;
    d.Table.Rows = 3;
    d.Table.Cols = 4;
    d.Table.Border = 0;
    d.Row.VAlign = "TOP";
    d.Cell.Width = 300;
    d.Cell.Units = kAbsolute;
    clsTableMaker maker(d);
    EXPECT_EQ(maker.Rows(), 3);
    EXPECT_EQ(maker.Cols(), 4);
    // Three rows and four columns end at row 2, column 3: 2 * 10 + 3 = 23.
    EXPECT_EQ(maker.CurCell(), 23);  // the last row and column are current
    EXPECT_EQ(maker.Corner(), 23);
    EXPECT_EQ(maker.Model.Table, d.Table);
    // The whole arrays are seeded, not just the part inside the table, so cells that appear when
    // it grows already have the defaults.
    for (const RowAttributes& row : maker.Model.RowAttr)
        EXPECT_EQ(row, d.Row);
    for (const CellAttributes& cell : maker.Model.CellAttr)
        EXPECT_EQ(cell, d.Cell);
    EXPECT_EQ(MakeCellTag(maker.Model, 99, "UPPER"), "<TD WIDTH=300>");
}

TEST(TableMaker, CoupledGridProperties) {
    clsTableMaker maker;
    maker.SetCurCell(37);
    EXPECT_EQ(maker.Row(), 3);
    EXPECT_EQ(maker.Col(), 7);
    // Changing the row keeps the column and the other way round: 37 becomes 57, then 50.
    maker.SetRow(5);
    EXPECT_EQ(maker.CurCell(), 57);
    maker.SetCol(0);
    EXPECT_EQ(maker.CurCell(), 50);
    maker.SetCorner(11);
    EXPECT_EQ(maker.Rows(), 2);
    EXPECT_EQ(maker.Cols(), 2);
    // Changing the rows moves the corner but keeps the columns: row 3, column 1 gives 31. With ten
    // columns it becomes 3 * 10 + 9 = 39.
    maker.SetRows(4);
    EXPECT_EQ(maker.Corner(), 31);
    maker.SetCols(25);  // the grid never grows past 10
    EXPECT_EQ(maker.Cols(), 10);
    EXPECT_EQ(maker.Corner(), 39);
    maker.SetCurCell(-1);
    EXPECT_EQ(maker.CurCell(), 0);
}

TEST(TableMaker, RowsAndColumnsBoxesClampAndMoveTheCurrentCell) {
    clsTableMaker maker;
    // The return value is the clamped count that was stored. Besides the size, this call moves the
    // current cell to the last row.
    EXPECT_EQ(maker.SetRowCount(25), 10);
    EXPECT_EQ(maker.Model.Table.Rows, 10);
    EXPECT_EQ(maker.Row(), 9);
    EXPECT_EQ(maker.SetRowCount(0), 1);
    EXPECT_EQ(maker.Row(), 0);
    EXPECT_EQ(maker.SetColCount(4), 4);
    EXPECT_EQ(maker.Model.Table.Cols, 4);
    EXPECT_EQ(maker.CurCell(), 3);
}

TEST(TableMaker, OnlyCellsInsideTheTableCanBeSelected) {
    clsTableMaker maker;
    maker.SetRowCount(2);
    maker.SetColCount(2);
    maker.SelectCell(0);
    // The two-by-two table holds only cells 0, 1, 10 and 11. A refused cell leaves the selection
    // alone, unlike SetCurCell, which clamps -1 to 0.
    for (int cell : {12, 2, 20, 99, 100, -1}) {
        EXPECT_FALSE(maker.SelectCell(cell)) << cell;
        EXPECT_EQ(maker.CurCell(), 0);
    }
    EXPECT_TRUE(maker.SelectCell(11));
    EXPECT_EQ(maker.Row(), 1);
    EXPECT_EQ(maker.Col(), 1);
}

TEST(TableMaker, SelectingCellsInTurnKeepsTheirSizes) {
    clsTableMaker maker;
    maker.SetRowCount(1);
    maker.SetColCount(2);
    maker.SelectCell(0);
    // Units come first, since WidthRange depends on them: under percent the 300 below would be cut
    // to 100.
    maker.CurrentCell().Units = kPercent;
    maker.CurrentCell().Width = NumberBoxValue("50", WidthRange(maker.CurrentCell().Units));
    maker.SelectCell(1);
    maker.CurrentCell().Units = kAbsolute;
    maker.CurrentCell().Width = NumberBoxValue("300", WidthRange(maker.CurrentCell().Units));
    // The second round selects cells that were already selected once, so a selection that wrote
    // back a value clamped for the other cell's units would be noticed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(maker.SelectCell(0));
        EXPECT_EQ(maker.CurrentCell().Width, 50);
        ASSERT_TRUE(maker.SelectCell(1));
        EXPECT_EQ(maker.CurrentCell().Width, 300);
    }
    EXPECT_EQ(MakeCellTag(maker.Model, 0, "UPPER"), "<TD WIDTH=50%>");
    EXPECT_EQ(MakeCellTag(maker.Model, 1, "UPPER"), "<TD WIDTH=300>");
}

TEST(TableMaker, EqualCellWidthsAreWrittenInPercent) {
    EXPECT_EQ(EqualCellWidth(1), 100);
    EXPECT_EQ(EqualCellWidth(3), 33);
    EXPECT_EQ(EqualCellWidth(8), 12);  // 12.5 goes to the even neighbour
    EXPECT_EQ(EqualCellWidth(6), 17);
    // No columns must give 0 rather than a division by zero.
    EXPECT_EQ(EqualCellWidth(0), 0);

    TableDefaults d;
    d.Cell.Width = 200;
    d.Cell.Height = 500;
    d.Cell.Units = kAbsolute;
    clsTableMaker maker(d);
    maker.SetRowCount(3);
    maker.SetColCount(3);
    maker.SelectCell(21);
    EXPECT_EQ(maker.ApplyEqualWidths(), 33);
    for (int cell = 0; cell < kGridCells; ++cell) {
        // All ten cells of the first row change, also those beyond the third column, and so does
        // the current cell, 21. Their units turn to percent, which forces the height of 500 down
        // to 100.
        const bool changed = cell < 10 || cell == 21;
        EXPECT_EQ(maker.Model.CellAttr[cell].Width, changed ? 33 : 200) << cell;
        EXPECT_EQ(maker.Model.CellAttr[cell].Units, changed ? kPercent : kAbsolute) << cell;
        EXPECT_EQ(maker.Model.CellAttr[cell].Height, changed ? 100 : 500) << cell;  // never 500%
    }
    EXPECT_EQ(MakeCellTag(maker.Model, 1, "lower"), "<td height=100% width=33%>");

    // With equal widths on, a new column count spreads the widths again.
    maker.SetColCount(8, true);
    EXPECT_EQ(maker.Model.CellAttr[0].Width, 12);
    EXPECT_EQ(maker.Model.CellAttr[9].Width, 12);
}

TEST(TableMaker, TheCellUnderThePointer) {
    struct Case {
        long x, y;
        int cell;
    };
    // A cell is 600 wide and 240 high here: 1250 / 600 and 500 / 240 both give 2, so cell 22. Each
    // axis is clamped by itself, so a point far to the right and above the grid gives cell 9.
    for (const Case& c : {
             Case{0, 0, 0},
             Case{599, 239, 0},
             Case{600, 0, 1},
             Case{0, 240, 10},
             Case{1250, 500, 22},
             Case{5999, 2399, 99},
             Case{-1, -1, 0},  // left of and above the grid: column and row 0, never -1
             Case{-5000, 700, 20},
             Case{100000, 100000, 99},
             Case{100000, -3, 9},
         }) {
        EXPECT_EQ(GridCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST(TableMaker, SizingWithTheMouseStaysInsideTheGrid) {
    clsTableMaker maker;
    // A drag along the fourth row keeps four rows, whatever the columns.
    for (long x = 0; x <= 6000; x += 150) {
        maker.SizeTo(x, 3 * kCellPitchY + 10);
        EXPECT_EQ(maker.Rows(), 4) << x;
        // At x = 6000 the quotient plus one would be 11, so the limit of ten is needed.
        EXPECT_EQ(maker.Cols(), std::min<long>(x / kCellPitchX + 1, 10)) << x;
        EXPECT_EQ(maker.CurCell(), maker.Corner());
    }
    for (long y : {-10000L, -1L, 0L}) {
        maker.SizeTo(-10000, y);
        EXPECT_EQ(maker.Rows(), 1);
        EXPECT_EQ(maker.Cols(), 1);
        EXPECT_EQ(maker.Row(), 0);
        EXPECT_EQ(maker.Col(), 0);
    }
    maker.SizeTo(1000000, 1000000);
    EXPECT_EQ(maker.Rows(), 10);
    EXPECT_EQ(maker.Cols(), 10);
    EXPECT_EQ(maker.Model.Table.Rows, 10);
    EXPECT_EQ(maker.Model.Table.Cols, 10);
    EXPECT_EQ(maker.CurCell(), 99);
}

TEST(TableMaker, SizingSpreadsEqualWidthsOverTheNewColumns) {
    clsTableMaker maker;
    // One unit past two cell widths is in the third column, and 100 / 3 rounds to 33.
    maker.SizeTo(2 * kCellPitchX + 1, 0, true);
    EXPECT_EQ(maker.Cols(), 3);
    EXPECT_EQ(maker.Model.CellAttr[0].Width, 33);
    EXPECT_EQ(maker.Model.CellAttr[2].Width, 33);
}

}  // namespace
