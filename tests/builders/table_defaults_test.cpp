/*
 * Checks that table defaults survive a trip through a settings store, that damaged values load as
 * usable ones, and that the defaults turn into the right HTML tags. The tests with a store open it
 * on a file that FreshStore has just cleared, put in nothing, whole defaults or raw keys and
 * values, and compare what LoadTableDefaults returns. The last two tests need no store: they start
 * from a default-built TableDefaults and check the tag text and, for the buttons, the caret
 * position.
 */
#include "editor/builders/TableDefaults.h"

#include "common/SettingsStore.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/state/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// XDG_CONFIG_HOME must be set before this runs, because a std::string may not be built from the
// null pointer that getenv returns for a missing variable.
std::string FreshStore(const char* name) {
    std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/tables-" + name + ".sqlite";
    // A file left by an earlier run, or by the previous case of a loop using the same name, would
    // bring its keys into the new store. A missing file is no error here.
    std::filesystem::remove(path);
    return path;
}

TEST(TableDefaults, AnEmptyStoreGivesTheShippedDefaults) {
    SettingsStore store(FreshStore("empty"));
    const TableDefaults d = LoadTableDefaults(store);
    EXPECT_EQ(d, TableDefaults{});
    EXPECT_FALSE(d.EqualWidth);
    EXPECT_EQ(d.Table.Rows, 1);
    EXPECT_EQ(d.Cell.RowSpan, 1);
    EXPECT_EQ(MakeDefaultTableTag(d, "UPPER"), "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>");
    EXPECT_EQ(MakeDefaultRowTag(d, "UPPER"), "<TR>");
    EXPECT_EQ(MakeDefaultCellTag(d, "lower"), "<td>");
}

TEST(TableDefaults, RoundTripThroughTheStore) {
    TableDefaults d;
    d.EqualWidth = true;
    // The list fills the fields in the order they are declared, so reordering them in the struct
    // changes what is tested. The numbers lie inside the permitted ranges, since loading clamps
    // and would otherwise return something different.
    d.Table = {4, 2, 6, 3, 5, 0x123456, true, 80, 20, kPercent};
    // A width of 600 is over the percent limit of 100, so it comes back whole only if the row's
    // absolute units are loaded too.
    d.Row = {30, 600, kAbsolute, "RIGHT", "MIDDLE", 0xABCDEF, true};
    d.Cell.Height = 90;
    d.Cell.Width = 300;
    d.Cell.Units = kAbsolute;
    d.Cell.HAlign = "LEFT";
    d.Cell.VAlign = "BASELINE";
    d.Cell.RowSpan = 20;
    d.Cell.ColSpan = 10;
    d.Cell.BgColour = 0xFFFFFF;
    d.Cell.UseBgColour = true;

    const std::string path = FreshStore("roundtrip");
    {
        // The inner scope destroys this store before the file is opened again, so the second load
        // cannot lean on the first object.
        SettingsStore store(path);
        ASSERT_TRUE(SaveTableDefaults(store, d));
        // Every key lands in section "Tables", in the order of the key list.
        SettingsStore::Pairs pairs = store.GetAll(kAppPellux, kSectionTables);
        ASSERT_EQ(pairs.size(), kTableDefaultKeys.size());
        for (std::size_t i = 0; i < pairs.size(); ++i)
            EXPECT_EQ(pairs[i].first, kTableDefaultKeys[i]);
        // Colours are stored as decimal text: 0x123456 is 1193046.
        EXPECT_EQ(store.Get(kAppPellux, kSectionTables, "tbgColour"), "1193046");
        EXPECT_EQ(store.Get(kAppPellux, kSectionTables, "EqualWidth"), "True");
    }
    SettingsStore reopened(path);
    TableDefaults loaded = LoadTableDefaults(reopened);
    EXPECT_EQ(loaded.Table, d.Table);
    EXPECT_EQ(loaded.Row, d.Row);
    EXPECT_EQ(loaded.Cell, d.Cell);  // the absolute cell width of 300 stays 300
    EXPECT_TRUE(loaded.EqualWidth);
    EXPECT_FALSE(loaded.Cell.NoWrap);  // no-wrap has no key and starts cleared
}

TEST(TableDefaults, DamagedValuesLoadAsTheNearestValidValue) {
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const TableDefaults&)> holds;
        const char* expectation;
    };
    // Numbers out of range are clamped, not masked or rejected: 99999999 becomes 0xFFFFFF, whereas
    // keeping its low 24 bits would give 0xF5E0FF. Text that is no number leaves the default in
    // place. The limit of 100 for widths and heights applies because these cases store no units,
    // which leaves them in percent.
    const Case cases[] = {
        {"cRowSpan", "0", [](const TableDefaults& d) { return d.Cell.RowSpan == 1; }, "row span 1"},
        {"cRowSpan", "99", [](const TableDefaults& d) { return d.Cell.RowSpan == 20; }, "row span 20"},
        {"cColSpan", "-3", [](const TableDefaults& d) { return d.Cell.ColSpan == 1; }, "column span 1"},
        {"rHAlign", "JUSTIFY", [](const TableDefaults& d) { return d.Row.HAlign.empty(); }, "unknown word empty"},
        {"cVAlign", "LEFT", [](const TableDefaults& d) { return d.Cell.VAlign.empty(); }, "word of the other list empty"},
        {"rVAlign", "middle", [](const TableDefaults& d) { return d.Row.VAlign == "MIDDLE"; }, "the list's spelling"},
        {"tWidth", "-5", [](const TableDefaults& d) { return d.Table.Width == 0; }, "negative width 0"},
        {"tHeight", "500", [](const TableDefaults& d) { return d.Table.Height == 100; }, "percent height 100"},
        {"rWidth", "1e9", [](const TableDefaults& d) { return d.Row.Width == 100; }, "huge width clamped"},
        {"tbgColour", "-1", [](const TableDefaults& d) { return d.Table.BgColour == 0; }, "negative colour 0"},
        {"cbgColour", "99999999", [](const TableDefaults& d) { return d.Cell.BgColour == 0xFFFFFF; }, "colour 24 bits"},
        {"tBorder", "abc", [](const TableDefaults& d) { return d.Table.Border == 1; }, "no number keeps default"},
        {"tBorder", "31", [](const TableDefaults& d) { return d.Table.Border == 30; }, "border 30"},
        {"tSpacing", "2.5", [](const TableDefaults& d) { return d.Table.Spacing == 2; }, "half to even"},
        {"tRows", "25", [](const TableDefaults& d) { return d.Table.Rows == 10; }, "rows 10"},
        {"tCols", "0", [](const TableDefaults& d) { return d.Table.Cols == 1; }, "columns 1"},
        {"tUnits", "7", [](const TableDefaults& d) { return d.Table.Units == kAbsolute; }, "units 1"},
        {"rUnits", "-2", [](const TableDefaults& d) { return d.Row.Units == kPercent; }, "units 0"},
        {"tUsebgColour", "maybe", [](const TableDefaults& d) { return !d.Table.UseBgColour; }, "flag default"},
        {"EqualWidth", "true", [](const TableDefaults& d) { return d.EqualWidth; }, "flag any case"},
        {"TROWS", "4", [](const TableDefaults& d) { return d.Table.Rows == 4; }, "keys without regard to case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value + ": " + c.expectation);
        SettingsStore store(FreshStore("damaged"));
        // Only this key is in the store, so the other fields take their defaults and cannot
        // disturb the check.
        store.Save(kAppPellux, kSectionTables, c.key, c.value);
        TableDefaults d = LoadTableDefaults(store);
        EXPECT_TRUE(c.holds(d));
        // Index 0 must mean the empty word and nothing else, whatever was loaded.
        EXPECT_EQ(HAlignIndex(d.Row.HAlign) == 0, d.Row.HAlign.empty());
    }
}

TEST(TableDefaults, SizesAreJudgedByTheirOwnUnits) {
    SettingsStore store(FreshStore("units"));
    // Sizes are written before units in the section; units still decide.
    store.Save(kAppPellux, kSectionTables, "rWidth", "300");
    store.Save(kAppPellux, kSectionTables, "rUnits", "1");
    store.Save(kAppPellux, kSectionTables, "cWidth", "300");  // cell units stay percent
    // The same 300 is stored for both widths. The row has unit 1, absolute, and keeps it; the cell
    // has no unit stored and is cut to 100 percent.
    TableDefaults d = LoadTableDefaults(store);
    EXPECT_EQ(d.Row.Width, 300);
    EXPECT_EQ(d.Cell.Width, 100);
}

TEST(TableDefaults, FormatBarButtonsWrapTheSelection) {
    TableDefaults d;
    struct Case {
        const char* name;
        TagInsertion (*button)(std::string_view, const TableDefaults&, const std::string&);
        const char* selection;
        const char* tagCase;
        const char* text;
        // Zero-based offset into the text, at the end of the selection and before the closing
        // part. For the two lines in a row it is 4 for the tag, 2 for the line break and 4 for the
        // selection, so 10.
        long caret;
    };
    const std::string table = "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>";
    for (const Case& c : {
             Case{"TD around text", CellButtonText, "abc", "UPPER", "<TD>abc</TD>", 7},
             Case{"TD empty", CellButtonText, "", "UPPER", "<TD></TD>", 4},
             Case{"TD lower", CellButtonText, "x", "lower", "<td>x</td>", 5},
             Case{"TR around lines", RowButtonText, "a\r\nb", "UPPER", "<TR>\r\na\r\nb\r\n</TR>", 10},
             Case{"TR empty", RowButtonText, "", "UPPER", "<TR>\r\n\r\n</TR>", 6},
             Case{"Table empty", TableButtonText, "", "lower",
                  "<table border=1 cellspacing=1 cellpadding=1>\r\n\r\n</table>", 46},
         }) {
        SCOPED_TRACE(c.name);
        TagInsertion insertion = c.button(c.selection, d, c.tagCase);
        EXPECT_EQ(insertion.text, c.text);
        EXPECT_EQ(insertion.caret, c.caret);
    }
    TagInsertion wrapped = TableButtonText("cells", d, "UPPER");
    EXPECT_EQ(wrapped.text, table + "\r\ncells\r\n</TABLE>");
    EXPECT_EQ(wrapped.caret, static_cast<long>(table.size() + 7));  // after "cells"

    MemoryRichText doc;
    // Selects "abc". The insertion's caret of 7 counts from the start of the replaced text, so it
    // lands at 4 + 7 = 11 in the document.
    doc.SetText("one abc two");
    doc.Select(4, 3);
    InsertTagText(doc, CellButtonText(doc.SelText(), d, "UPPER"));
    EXPECT_EQ(doc.Text(), "one <TD>abc</TD> two");
    EXPECT_EQ(doc.SelStart(), 11);  // just before "</TD>"
    EXPECT_EQ(doc.SelLength(), 0);
}

TEST(TableDefaults, QuickTableTakesTheThreeOpeningTags) {
    TableDefaults d;
    d.Cell.NoWrap = true;
    QuickTableTags tags = DefaultQuickTableTags(d, "lower");
    EXPECT_EQ(tags.table, "<table border=1 cellspacing=1 cellpadding=1>");
    EXPECT_EQ(tags.row, "<tr>");
    EXPECT_EQ(tags.cell, "<td nowrap>");
}

}  // namespace
