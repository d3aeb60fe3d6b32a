/*
 * Checks the conversions of plain text into lists and tables, and the replacing of backslashes and
 * removing of tabs in a whole document. ListText, QuickTableText and the two whole-document
 * functions are first tested as plain functions from string to string, so line breaks and indents
 * can be compared exactly. ConvertToList, ConvertToQuickTable, ReplaceSlashes and RemoveTabs are
 * then run on a MemoryRichText, to see what they change in a document and what they leave alone.
 * Two long selections check that the rules also hold for a great many lines.
 */
#include "editor/formatting/TextConversions.h"

#include "editor/documents/MemoryRichText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Lines joined by CR LF.
std::string CrLf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        // An empty text alone does not mean that this is the first line, since the first line may
        // itself be empty; the pointer comparison covers that case.
        if (!text.empty() || line != *lines.begin())
            text += "\r\n";
        // An empty element at the end adds just its line break, so a list ending in two of them
        // ends in two CR LF.
        text += line;
    }
    return text;
}

// The search goes on one byte after each match, so overlapping matches would count as well; the
// tags sought here cannot overlap themselves.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Items are split at line breaks, which are kept as they were, while the breaks next to the outer
// tags are a single LF. There is one item more than there are breaks: a closing break adds an
// empty item, and an empty selection still gives one. A tag case of "Mixed" gives upper case here.
TEST(ListConversion, EveryLineBecomesAnItem) {
    struct Case {
        const char* selection;
        ListKind kind;
        const char* tagCase;
        const char* list;
    };
    for (const Case& c : {
             Case{"one\r\ntwo", ListKind::Ordered, "UPPER", "<OL>\n<LI>one\r\n<LI>two\n</OL>"},
             Case{"one\r\ntwo\r\n", ListKind::Ordered, "UPPER", "<OL>\n<LI>one\r\n<LI>two\r\n<LI>\n</OL>"},
             Case{"a\nb", ListKind::Unordered, "UPPER", "<UL>\n<LI>a\n<LI>b\n</UL>"},
             Case{"a\nb", ListKind::Unordered, "lower", "<ul>\n<li>a\n<li>b\n</ul>"},
             Case{"a", ListKind::Ordered, "Mixed", "<OL>\n<LI>a\n</OL>"},
             Case{"", ListKind::Ordered, "UPPER", "<OL>\n<LI>\n</OL>"},
             Case{"\n", ListKind::Unordered, "UPPER", "<UL>\n<LI>\n<LI>\n</UL>"},
             Case{"caf\xC3\xA9\r\n\xE2\x82\xAC 5", ListKind::Unordered, "lower",
                  "<ul>\n<li>caf\xC3\xA9\r\n<li>\xE2\x82\xAC 5\n</ul>"},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.selection));
        EXPECT_EQ(ListText(c.selection, c.kind, c.tagCase), c.list);
    }
}

TEST(ListConversion, ReplacesTheSelectionOnly) {
    MemoryRichText doc;
    doc.SetText("before\r\none\r\ntwo\r\nafter");
    doc.Select(8, 8);  // "one\r\ntwo"
    ConvertToList(doc, ListKind::Unordered, "UPPER");
    EXPECT_EQ(doc.Text(), "before\r\n<UL>\n<LI>one\r\n<LI>two\n</UL>\r\nafter");
}

TEST(ListConversion, ALongSelection) {
    std::string selection;
    for (int i = 0; i < 150000; ++i)
        selection += "list item number " + std::to_string(i) + "\r\n";
    const std::string list = ListText(selection, ListKind::Ordered, "lower");
    EXPECT_EQ(Count(list, "<li>"), 150001u);  // the closing line break gets an empty item
    // 4 is the length of the li tag, 5 that of the ol tag with its LF, and 6 that of the LF with
    // the closing tag.
    EXPECT_EQ(list.size(), selection.size() + 150001 * 4 + 5 + 6);
    EXPECT_TRUE(list.starts_with("<ol>\n<li>list item number 0\r\n<li>list item number 1\r\n"));
    EXPECT_TRUE(list.ends_with("number 149999\r\n<li>\n</ol>"));
}

// Just the opening tags are passed in; the closing ones are made by the conversion, without
// attributes and in the tag case asked for.
const QuickTableTags kPlainTags{"<TABLE>", "<TR>", "<TD>"};

// Rows are indented by tabs blanks and cells by twice as many. Breaks written inside a row are CR
// LF, but those between rows come from the selection, so "a\nb" has a lone LF between its two
// rows. Line breaks before the first row or after the last end up outside the table. A line has
// one cell more than it has tabs, so a single tab gives two empty cells.
TEST(QuickTable, RowsFromLinesAndCellsFromTabs) {
    struct Case {
        const char* name;
        const char* selection;
        QuickTableTags tags;
        int tabs;
        const char* tagCase;
        std::string table;
    };
    const Case cases[] = {
        {"the worked example", "a\tb\r\nc", kPlainTags, 4, "UPPER",
         CrLf({"<TABLE>", "    <TR>", "        <TD>a</TD>", "        <TD>b</TD>", "    </TR>", "    <TR>",
               "        <TD>c</TD>", "    </TR>", "</TABLE>"})},
        {"an empty line between rows makes no row", "a\r\n\r\nb", kPlainTags, 4, "UPPER",
         CrLf({"<TABLE>", "    <TR>", "        <TD>a</TD>", "    </TR>", "", "    <TR>", "        <TD>b</TD>",
               "    </TR>", "</TABLE>"})},
        {"trailing line breaks follow the table", "a\tb\r\n\r\n", kPlainTags, 4, "UPPER",
         CrLf({"<TABLE>", "    <TR>", "        <TD>a</TD>", "        <TD>b</TD>", "    </TR>", "</TABLE>", "",
               ""})},
        {"leading line breaks precede the table", "\r\n\nx", kPlainTags, 4, "UPPER",
         "\r\n\n" + CrLf({"<TABLE>", "    <TR>", "        <TD>x</TD>", "    </TR>", "</TABLE>"})},
        {"line feeds alone", "a\nb", kPlainTags, 2, "UPPER",
         "<TABLE>\r\n  <TR>\r\n    <TD>a</TD>\r\n  </TR>\n  <TR>\r\n    <TD>b</TD>\r\n  </TR>\r\n</TABLE>"},
        {"a carriage return alone", "a\rb", kPlainTags, 1, "UPPER",
         "<TABLE>\r\n <TR>\r\n  <TD>a</TD>\r\n </TR>\r <TR>\r\n  <TD>b</TD>\r\n </TR>\r\n</TABLE>"},
        {"no indent with Tabs 0", "a\tb", kPlainTags, 0, "UPPER",
         CrLf({"<TABLE>", "<TR>", "<TD>a</TD>", "<TD>b</TD>", "</TR>", "</TABLE>"})},
        {"lower tag case is indented too", "a\tb\r\nc",
         {"<table border=1 cellspacing=1 cellpadding=1>", "<tr>", "<td>"}, 4, "lower",
         CrLf({"<table border=1 cellspacing=1 cellpadding=1>", "    <tr>", "        <td>a</td>", "        <td>b</td>",
               "    </tr>", "    <tr>", "        <td>c</td>", "    </tr>", "</table>"})},
        {"empty cells", "\t", kPlainTags, 1, "UPPER",
         CrLf({"<TABLE>", " <TR>", "  <TD></TD>", "  <TD></TD>", " </TR>", "</TABLE>"})},
        {"text in UTF-8", "\xC3\xA9t\xC3\xA9\t\xE2\x82\xAC", kPlainTags, 1, "UPPER",
         CrLf({"<TABLE>", " <TR>", "  <TD>\xC3\xA9t\xC3\xA9</TD>", "  <TD>\xE2\x82\xAC</TD>", " </TR>", "</TABLE>"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> table = QuickTableText(c.selection, c.tags, c.tabs, c.tagCase);
        // The table is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(*table, c.table);
        // Every row is closed exactly once.
        EXPECT_EQ(Count(*table, c.tags.row), Count(*table, c.tagCase == std::string("lower") ? "</tr>" : "</TR>"));
    }
}

// A selection that is empty or holds nothing but line breaks gives no table, and the document must
// then stay as it was.
TEST(QuickTable, NothingToConvert) {
    for (const char* selection : {"", "\r\n", "\n\n\r", "\r"})
        EXPECT_FALSE(QuickTableText(selection, kPlainTags, 4, "UPPER").has_value()) << testing::PrintToString(selection);

    MemoryRichText doc;
    doc.SetText("x\r\n\r\ny");
    doc.Select(1, 4);  // line breaks only
    EXPECT_FALSE(ConvertToQuickTable(doc, kPlainTags, 4, "UPPER"));
    EXPECT_EQ(doc.Text(), "x\r\n\r\ny");
    doc.Select(2, 0);
    EXPECT_FALSE(ConvertToQuickTable(doc, kPlainTags, 4, "UPPER"));
    EXPECT_EQ(doc.Text(), "x\r\n\r\ny");

    doc.Select(0, 1);
    EXPECT_TRUE(ConvertToQuickTable(doc, kPlainTags, 0, "UPPER"));
    EXPECT_EQ(doc.Text(), "<TABLE>\r\n<TR>\r\n<TD>x</TD>\r\n</TR>\r\n</TABLE>\r\n\r\ny");
}

TEST(QuickTable, ALongSelection) {
    std::string selection;
    const int rows = 100000;
    for (int i = 0; i < rows; ++i)
        selection += "name " + std::to_string(i) + "\tvalue\t" + std::to_string(i * 7) + "\r\n";
    std::optional<std::string> table = QuickTableText(selection, kPlainTags, 4, "UPPER");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(Count(*table, "    <TR>\r\n"), static_cast<std::size_t>(rows));
    EXPECT_EQ(Count(*table, "    </TR>\r\n"), static_cast<std::size_t>(rows));
    EXPECT_EQ(Count(*table, "        <TD>"), static_cast<std::size_t>(3 * rows));
    // The last number is 99999 * 7, and the selection's closing line break comes after the table.
    EXPECT_TRUE(table->ends_with("        <TD>699993</TD>\r\n    </TR>\r\n</TABLE>\r\n"));
}

TEST(WholeDocumentConversions, SlashesAndTabs) {
    EXPECT_EQ(SlashesReplacedText("c:\\web\\index.html \\\\"), "c:/web/index.html //");
    EXPECT_EQ(SlashesReplacedText(""), "");
    EXPECT_EQ(TabsRemovedText("\t\ta\tb\r\n\tc\t"), "ab\r\nc");
    EXPECT_EQ(TabsRemovedText("\t\t"), "");
    EXPECT_EQ(TabsRemovedText("caf\xC3\xA9\t"), "caf\xC3\xA9");

    MemoryRichText doc;
    // The runs are pairs of length and colour, and their lengths add up to the 11 bytes of the
    // text: 3 + 3 + 4 + 1. After the conversion the whole text is expected in black.
    doc.SetRichText({"<B>a\\b</B>\t", {{3, 0x804000}, {3, kBlack}, {4, 0x804000}, {1, kBlack}}});
    ReplaceSlashes(doc);
    EXPECT_EQ(doc.Text(), "<B>a/b</B>\t");
    EXPECT_EQ(doc.SelColor(), std::optional<Colour>(kBlack));
    for (Colour colour : doc.colours())
        EXPECT_EQ(colour, kBlack);

    doc.SetRichText({"\ta\\b", {{5, 0x804000}}});
    // Taking out tabs leaves the backslash alone, but the colours are reset here as well.
    RemoveTabs(doc);
    EXPECT_EQ(doc.Text(), "a\\b");
    for (Colour colour : doc.colours())
        EXPECT_EQ(colour, kBlack);
}

}  // namespace
