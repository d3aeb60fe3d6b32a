// The format bar's table buttons, Quick Table, and the table defaults loaded
// and saved with the options, in the running editor.
#include "common/UserSettings.h"
#include "editor/builders/TableDefaults.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QToolButton>
#include <gtest/gtest.h>

TEST(TableButtons, EachWrapsTheSelectionInOneElementOfTheDefaults) {
    struct Case {
        const char* button;
        const char* selection;
        const char* tagCase;
        const char* text;
        long caret;  // in the text
    };
    // The caret lands behind the wrapped selection: 4 for the start tag plus 3 for abc gives 7.
    // The table's start tag is 44 characters and its line break 2, which gives 46.
    const Case cases[] = {
        {"cmdTD", "abc", "UPPER", "<TD>abc</TD>", 7},
        {"cmdTD", "", "lower", "<td></td>", 4},
        {"cmdTR", "x", "UPPER", "<TR>\r\nx\r\n</TR>", 7},
        {"cmdTable", "", "UPPER", "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>\r\n\r\n</TABLE>", 46},
        {"cmdTable", "", "lower", "<table border=1 cellspacing=1 cellpadding=1>\r\n\r\n</table>", 46},
    };
    StartedEditor editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.tagCase + " on \"" + c.selection + "\"");
        editor.main->options().TagCase = c.tagCase;
        // The brackets around the selection show that nothing outside it changes. They also move
        // the selection, and so the expected caret, one place to the right.
        ScintillaRichText* text = editor.NewDocumentWith(std::string("[") + c.selection + "]");
        text->Select(1, static_cast<long>(std::string(c.selection).size()));
        Child<QToolButton>(editor.main, c.button)->click();
        EXPECT_EQ(text->Text(), std::string("[") + c.text + "]");
        EXPECT_EQ(text->SelStart(), 1 + c.caret);
        EXPECT_EQ(text->SelLength(), 0);
    }
}

TEST(TableButtons, WriteTheDefaultsAsTheyStandNow) {
    StartedEditor editor;
    TableDefaults& defaults = editor.main->tableDefaults();
    defaults.Cell.Width = 25;  // percent
    defaults.Cell.NoWrap = true;
    defaults.Row.HAlign = "CENTER";
    defaults.Row.UseBgColour = true;
    // The colour holds blue in its highest byte and red in its lowest, so the bytes are turned
    // round for the page: FF 80 00 becomes 00 80 FF.
    defaults.Row.BgColour = 0xFF8000;  // blue 255, green 128, red 0
    ScintillaRichText* text = editor.NewDocumentWith("");
    // The first command leaves the caret between its two tags, so the row written by the second
    // lands inside the cell.
    EXPECT_TRUE(editor.main->commands().Run("TD"));
    EXPECT_TRUE(editor.main->commands().Run("TR"));
    EXPECT_EQ(text->Text(), "<TD WIDTH=25% NOWRAP><TR ALIGN=CENTER BGCOLOR=\"#0080FF\">\r\n\r\n</TR></TD>");
}

TEST(QuickTableCommand, BuildsRowsAndCellsFromTabbedLines) {
    struct Case {
        const char* name;
        const char* selection;
        int tabs;
        const char* tagCase;
        const char* table;
    };
    // Tabs is the indent of one level in blanks: with 4, rows start at column 4 and cells at 8.
    // Blank lines between rows make no rows, and breaks that were in the selection keep their own
    // characters, while the ones added are CR LF.
    const Case cases[] = {
        {"the example", "a\tb\r\nc", 4, "UPPER",
         "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>\r\n    <TR>\r\n        <TD>a</TD>\r\n        <TD>b</TD>\r\n"
         "    </TR>\r\n    <TR>\r\n        <TD>c</TD>\r\n    </TR>\r\n</TABLE>"},
        {"line breaks around it stay outside the table", "\r\na\r\n\r\n", 2, "UPPER",
         "\r\n<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>\r\n  <TR>\r\n    <TD>a</TD>\r\n  </TR>\r\n</TABLE>\r\n\r\n"},
        {"no indent, lower case, line feeds only", "a\n\nb", 0, "lower",
         "<table border=1 cellspacing=1 cellpadding=1>\r\n<tr>\r\n<td>a</td>\r\n</tr>\n\n<tr>\r\n<td>b</td>\r\n</tr>"
         "\r\n</table>"},
    };
    StartedEditor editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.main->options().Tabs = static_cast<int16_t>(c.tabs);
        editor.main->options().TagCase = c.tagCase;
        ScintillaRichText* text = editor.NewDocumentWith(std::string("<") + c.selection + ">");
        text->Select(1, static_cast<long>(std::string(c.selection).size()));
        EXPECT_TRUE(editor.main->commands().Run("QuickTable"));
        EXPECT_EQ(text->Text(), std::string("<") + c.table + ">");
    }
}

TEST(QuickTableCommand, LeavesTheDocumentAloneWithoutASelectionOrWithLineBreaksOnly) {
    StartedEditor editor;
    ScintillaRichText* text = editor.NewDocumentWith("a\tb\r\n\r\n");
    // The document is marked as saved so that even an edit which restored the same text would show
    // in the flag at the end.
    editor.documents().SetSaved(0, true);
    text->Select(1, 0);
    EXPECT_TRUE(editor.main->commands().Run("QuickTable"));
    // Positions 3 to 6 are the two CR LF pairs, so this selection holds line breaks and nothing
    // else. The command still counts as run.
    text->Select(3, 4);
    EXPECT_TRUE(editor.main->commands().Run("QuickTable"));
    EXPECT_EQ(text->Text(), "a\tb\r\n\r\n");
    EXPECT_TRUE(editor.documents().Record(0).Saved);
}

TEST(TableDefaultsWithTheOptions, SavedWithTheOptionsAndLoadedByTheNextRun) {
    TableDefaults changed;
    {
        // The inner block ends the first editor before the second one starts, so the values can
        // reach the second only through the store.
        StartedEditor first;
        TableDefaults& defaults = first.main->tableDefaults();
        EXPECT_EQ(defaults, TableDefaults{});  // nothing stored yet: the shipped defaults
        defaults.EqualWidth = true;
        defaults.Table.Border = 0;
        defaults.Table.Rows = 3;
        defaults.Table.Cols = 4;
        defaults.Table.Units = kAbsolute;
        defaults.Table.Width = 640;
        defaults.Row.VAlign = "BASELINE";
        defaults.Cell.Units = kAbsolute;
        defaults.Cell.Width = 300;
        defaults.Cell.RowSpan = 20;
        defaults.Cell.UseBgColour = true;
        defaults.Cell.BgColour = 0x123456;
        changed = defaults;
        // The changes so far are only in memory; this call writes them.
        first.main->SaveOptions();
    }
    StartedEditor second;
    EXPECT_EQ(second.main->tableDefaults(), changed);
    // The Table Maker's design starts from them, its corner at the defaults' size.
    const clsTableMaker& maker = second.main->tableMaker();
    // The model takes over the defaults for its rows and cells as well, checked here at row index
    // 9 and cell index 99. With ten cells to a row, the corner of 3 rows by 4 columns is index 2 *
    // 10 + 3 = 23.
    EXPECT_EQ(maker.Model.Table, changed.Table);
    EXPECT_EQ(maker.Model.RowAttr[9], changed.Row);
    EXPECT_EQ(maker.Model.CellAttr[99], changed.Cell);
    EXPECT_EQ(maker.Rows(), 3);
    EXPECT_EQ(maker.Cols(), 4);
    EXPECT_EQ(maker.CurCell(), 23);
}

TEST(TableDefaultsWithTheOptions, DamagedStoredValuesLoadAsTheNearestValidOnes) {
    // The damaged values have to be stored before the editor starts, because it reads the defaults
    // while starting.
    SettingsStore& store = Settings();
    for (auto [key, value] : {std::pair{"cRowSpan", "0"}, std::pair{"cColSpan", "99"}, std::pair{"rHAlign", "sideways"},
                              std::pair{"cVAlign", "middle"}, std::pair{"tWidth", "-40"}, std::pair{"tbgColour", "-1"},
                              std::pair{"tRows", "eleven"}, std::pair{"tCols", "0"}, std::pair{"tBorder", "999"}})
        store.Save(kAppPellux, kSectionTables, key, value);
    StartedEditor editor;
    const TableDefaults& d = editor.main->tableDefaults();
    // Numbers out of range move to the nearest limit, so a span of 0 becomes 1 and a border of 999
    // becomes 30. Alignment words are matched without regard to case, and an unknown one is read
    // as none.
    EXPECT_EQ(d.Cell.RowSpan, 1);
    EXPECT_EQ(d.Cell.ColSpan, 10);
    EXPECT_EQ(d.Row.HAlign, "");
    EXPECT_EQ(d.Cell.VAlign, "MIDDLE");
    EXPECT_EQ(d.Table.Width, 0);
    EXPECT_EQ(d.Table.BgColour, 0u);
    EXPECT_EQ(d.Table.Rows, 1);  // not a number: the default
    EXPECT_EQ(d.Table.Cols, 1);
    EXPECT_EQ(d.Table.Border, 30);
    ScintillaRichText* text = editor.NewDocumentWith("");
    EXPECT_TRUE(editor.main->commands().Run("TD"));
    // Only the alignment shows up in the cell's tag; the width of 0 and the spans are not written.
    EXPECT_EQ(text->Text(), "<TD VALIGN=MIDDLE></TD>");
}
