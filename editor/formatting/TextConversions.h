#pragma once
// Conversions of text the user has typed: the selected lines into an ordered
// or unordered list, tab-separated lines into a table (Quick Table), and, over
// a whole document, backslashes into slashes and tab characters removed. Each
// runs in one pass over its text; tag words follow the tag case given.
#include <optional>
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"

enum class ListKind { Ordered, Unordered };

// "<OL>" (or "<UL>"), a line feed, then the text with "<LI>" at the start and
// after every line feed in it, then a line feed and "</OL>". The two line
// feeds that the list adds stand alone (no carriage return); the text's own
// line ends stay as they are, so a text that ends with a line break gets an
// empty "<LI>" before the closing tag.
std::string ListText(std::string_view selection, ListKind kind, const std::string& tagCase);
// Replaces the document's selection (or inserts at the caret) by its list.
void ConvertToList(RichText& document, ListKind kind, const std::string& tagCase);

// The opening tags of a quick table, already in the tag case (the table
// defaults give them).
struct QuickTableTags {
    std::string table;  // "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>"
    std::string row;    // "<TR>"
    std::string cell;   // "<TD>"
};

// A table with a row per line and a cell per tab-separated piece: a run of
// carriage returns and line feeds is one row break (empty lines make no empty
// rows), a tab separates two cells. Row tags are indented by indentWidth
// blanks, cell tags by twice as many, table tags stay at the margin; the tags
// the table adds end their lines with CR LF, and the text's own line breaks
// stay between the rows. Line breaks at the start and at the end of the
// selection are kept before and after the table. Nothing (nullopt) for a
// selection that is empty or holds only line breaks.
std::optional<std::string> QuickTableText(std::string_view selection, const QuickTableTags& tags, int indentWidth,
                                          const std::string& tagCase);
// Replaces a non-empty selection by its quick table; false when there is
// nothing to convert, and the document is left alone.
bool ConvertToQuickTable(RichText& document, const QuickTableTags& tags, int indentWidth,
                         const std::string& tagCase);

// Every backslash turned into "/"; every tab character removed.
std::string SlashesReplacedText(std::string text);
std::string TabsRemovedText(std::string text);
// The same over the whole document, whose text is then set anew: its
// colouring goes and new text is typed in black.
void ReplaceSlashes(RichText& document);
void RemoveTabs(RichText& document);
