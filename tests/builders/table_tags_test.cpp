/*
 * Pins the HTML start tags built for tables, rows and cells, the lookup of alignment words, and
 * the reading of number boxes. A tag test fills an attribute struct, passes it with a letter case
 * and compares the whole string, so attribute order, spacing and quoting count as much as the
 * values. The tests share no changing state and can run in any order.
 */
#include "editor/builders/TableTags.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte, the reverse of HTML order, so this value is written as #0080FF.
constexpr Colour kSkyBlue = 0xFF8000;  // blue 255, green 128, red 0

// Zero for a width or height leaves that attribute out: Table(50, 0, kPercent) gives WIDTH=50% and
// no HEIGHT. Border, spacing and padding keep their defaults of 1.
TableAttributes Table(int width, int height, int units) {
    TableAttributes t;
    t.Width = width;
    t.Height = height;
    t.Units = units;
    return t;
}

TEST(TableTagWriter, TableTagsInBothCases) {
    TableAttributes zeros;
    // Zero is a real value for these three, so they are written as =0 and not dropped as a zero
    // width is.
    zeros.Border = zeros.Spacing = zeros.Padding = 0;
    TableAttributes coloured;
    coloured.UseBgColour = true;
    coloured.BgColour = kSkyBlue;
    TableAttributes colourOff;  // a colour that is not to be used is not written
    colourOff.BgColour = kSkyBlue;
    struct Case {
        const char* name;
        TableAttributes table;
        const char* upper;
        const char* lower;
    };
    for (const Case& c : {
             Case{"shipped defaults", {}, "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>",
                  "<table border=1 cellspacing=1 cellpadding=1>"},
             Case{"percent width", Table(50, 0, kPercent), "<TABLE WIDTH=50% BORDER=1 CELLSPACING=1 CELLPADDING=1>",
                  "<table width=50% border=1 cellspacing=1 cellpadding=1>"},
             Case{"absolute width", Table(50, 0, kAbsolute), "<TABLE WIDTH=50 BORDER=1 CELLSPACING=1 CELLPADDING=1>",
                  "<table width=50 border=1 cellspacing=1 cellpadding=1>"},
             Case{"height before width", Table(640, 480, kAbsolute),
                  "<TABLE HEIGHT=480 WIDTH=640 BORDER=1 CELLSPACING=1 CELLPADDING=1>",
                  "<table height=480 width=640 border=1 cellspacing=1 cellpadding=1>"},
             Case{"zero frame widths are written", zeros, "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0>",
                  "<table border=0 cellspacing=0 cellpadding=0>"},
             Case{"colour", coloured, "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1 BGCOLOR=\"#0080FF\">",
                  "<table border=1 cellspacing=1 cellpadding=1 bgcolor=\"#0080ff\">"},
             Case{"colour not used", colourOff, "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>",
                  "<table border=1 cellspacing=1 cellpadding=1>"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteTableTag(c.table, "UPPER"), c.upper);
        // The hex digits of a colour follow the letter case too: #0080FF becomes #0080ff.
        EXPECT_EQ(WriteTableTag(c.table, "lower"), c.lower);
    }
    // Any other tag case leaves the text as written.
    EXPECT_EQ(WriteTableTag({}, "Mixed"), "<table border=1 cellspacing=1 cellpadding=1>");
}

TEST(TableTagWriter, RowAndCellTags) {
    RowAttributes plainRow;
    RowAttributes row;
    row.Height = 40;
    row.Width = 90;
    row.Units = kPercent;
    row.HAlign = "CENTER";
    row.VAlign = "TOP";
    row.UseBgColour = true;
    row.BgColour = 255;
    // Copied once the fields are set, so the colour 255 is still there and only the cleared flag
    // keeps BGCOLOR out.
    RowAttributes pixelRow = row;
    pixelRow.Units = kAbsolute;
    pixelRow.UseBgColour = false;
    EXPECT_EQ(WriteRowTag(plainRow, "UPPER"), "<TR>");
    EXPECT_EQ(WriteRowTag(row, "UPPER"), "<TR HEIGHT=40% WIDTH=90% ALIGN=CENTER VALIGN=TOP BGCOLOR=\"#FF0000\">");
    EXPECT_EQ(WriteRowTag(row, "lower"), "<tr height=40% width=90% align=center valign=top bgcolor=\"#ff0000\">");
    EXPECT_EQ(WriteRowTag(pixelRow, "UPPER"), "<TR HEIGHT=40 WIDTH=90 ALIGN=CENTER VALIGN=TOP>");

    CellAttributes plainCell;
    CellAttributes cell;
    cell.Width = 300;
    cell.Units = kAbsolute;
    cell.VAlign = "BASELINE";
    cell.NoWrap = true;
    cell.RowSpan = 3;  // a cell from the defaults leaves its spans out
    cell.ColSpan = 2;
    // Units stays at its default here; the expected 10% and 33% show that this default is percent.
    CellAttributes percentCell;
    percentCell.Width = 33;
    percentCell.Height = 10;
    percentCell.HAlign = "RIGHT";
    percentCell.UseBgColour = true;
    percentCell.BgColour = kSkyBlue;
    EXPECT_EQ(WriteCellTag(plainCell, "UPPER"), "<TD>");
    EXPECT_EQ(WriteCellTag(cell, "UPPER"), "<TD WIDTH=300 VALIGN=BASELINE NOWRAP>");
    EXPECT_EQ(WriteCellTag(cell, "lower"), "<td width=300 valign=baseline nowrap>");
    EXPECT_EQ(WriteCellTag(percentCell, "UPPER"), "<TD HEIGHT=10% WIDTH=33% ALIGN=RIGHT BGCOLOR=\"#0080FF\">");
}

TEST(TableTagWriter, AlignmentWordsAndTheirPlaces) {
    // Index 0 serves both for no alignment and for a word this axis does not know, such as TOP.
    // Letter case is ignored.
    EXPECT_EQ(HAlignIndex(""), 0);
    EXPECT_EQ(HAlignIndex("LEFT"), 1);
    EXPECT_EQ(HAlignIndex("center"), 2);
    EXPECT_EQ(HAlignIndex("RIGHT"), 3);
    EXPECT_EQ(HAlignIndex("JUSTIFY"), 0);
    EXPECT_EQ(HAlignIndex("TOP"), 0);
    EXPECT_EQ(VAlignIndex("BASELINE"), 4);
    EXPECT_EQ(VAlignIndex("Middle"), 2);
    EXPECT_EQ(VAlignIndex("LEFT"), 0);
    EXPECT_EQ(NormalHAlign("left"), "LEFT");
    // The whole word must match; a known beginning is not enough.
    EXPECT_EQ(NormalHAlign("LEFTISH"), "");
    EXPECT_EQ(NormalVAlign("bottom"), "BOTTOM");
}

TEST(TableTagWriter, NumberBoxesTakeTheirNumberAndClampIt) {
    struct Case {
        const char* text;
        NumberRange range;
        int expected;
    };
    // Leading spaces and a sign are accepted and reading stops at the first other character, so
    // 12px gives 12 and px12 gives 0. The clamp comes after: 300 becomes 100 as a percentage but
    // stays 300 in absolute units. A number too long for an int has to end at the upper bound,
    // here 1280, and not wrap round.
    for (const Case& c : {
             Case{"25", kGridRange, 10},  // more than ten rows leaves 10
             Case{"0", kGridRange, 1},
             Case{"", kGridRange, 1},  // an emptied box counts as 0 before the clamp
             Case{"", kFrameRange, 0},
             Case{"7", kFrameRange, 7},
             Case{"  12", kFrameRange, 12},
             Case{"12px", kFrameRange, 12},
             Case{"px12", kFrameRange, 0},
             Case{"-5", kFrameRange, 0},
             Case{"+5", kFrameRange, 5},
             Case{"99999999999999999999", WidthRange(kAbsolute), 1280},
             Case{"300", WidthRange(kPercent), 100},
             Case{"300", WidthRange(kAbsolute), 300},
             Case{"2000", HeightRange(kAbsolute), 1024},
             Case{"0", kRowSpanRange, 1},
             Case{"21", kRowSpanRange, 20},
             Case{"11", kColSpanRange, 10},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberBoxValue(c.text, c.range), c.expected);
    }
}

}  // namespace
