#pragma once
// Mark-up written around or at the caret of a document: tag pairs around the
// selection, single tags, and FONT tags with a relative size. Every tag word
// passes through ApplyTagCase. The window layer calls these on the active
// document only; with no document open it calls nothing.
#include <array>
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"

// "<" name ">" and "</" name ">" around the selection, which stays selected
// inside them; without a selection the empty pair with the caret between.
// (The window gives the focus back to the document afterwards.)
void WrapInTag(RichText& document, std::string_view name, const std::string& tagCase);
// The same with a fixed opening and closing tag, each through ApplyTagCase.
void WrapInTagPair(RichText& document, std::string_view openTag, std::string_view closeTag,
                   const std::string& tagCase);

// The Te&xt menu's seven pairs.
struct TextMenuPair {
    std::string_view menuName;  // "mnuTextStrong"
    std::string_view caption;   // "<&STRONG>..</STRONG>"
    std::string_view openTag;   // "<STRONG>"
    std::string_view closeTag;  // "</STRONG>"
};
const std::array<TextMenuPair, 7>& TextMenuPairs();
// Runs the pair of a menu entry by its name; false when the name is not one of them.
bool RunTextMenuPair(RichText& document, std::string_view menuName, const std::string& tagCase);

// "<HR>", "<BR>" or "<P>" (through ApplyTagCase) and CR LF at the caret, or
// right after the selected text, which stays; the caret ends after the line break.
void InsertSingleTag(RichText& document, std::string_view tag, const std::string& tagCase);

// The format bar tobFont by button tag: "Bold", "Italics", "Underline",
// "Center", "HR", "BR", "P". False for the buttons handled elsewhere ("Font"
// opens the Font dialog, "Indent"/"UnIndent" run the text conversions).
bool RunFormatBarButton(RichText& document, std::string_view buttonTag, const std::string& tagCase);

// The format bar's lists, in their order, and their starting entries.
const std::array<std::string_view, 6>& HeadingEntries();  // "H1".."H6"
const std::array<std::string_view, 8>& TextTagEntries();  // "BIG".."TT"
struct FontSizeEntry {
    std::string_view caption;  // "Font +4"
    int itemData;              // 4
};
const std::array<FontSizeEntry, 8>& FontSizeEntries();
inline constexpr std::string_view kFirstHeading = "H1";
inline constexpr std::string_view kFirstTextTag = "CODE";
inline constexpr int kFirstFontSizeIndex = 3;  // "Font +1"

// cmbFontSize chosen: a FONT pair with the relative size (the item data),
// around the selection or empty with the caret between. (The window ignores
// the lists' choices while it sets their first entries under SuppressEvents;
// cmbHeadings and cmbTextTags call WrapInTag with the entry.)
void ChooseFontSize(RichText& document, int itemData, const std::string& tagCase);

// The opening FONT tag with a quoted relative SIZE ("<FONT SIZE="+1">").
std::string FontTagWithSize(int size, const std::string& tagCase);

// Font Si&ze +1 (delta 1) and -1 (delta -1): edits the SIZE of the FONT tag
// around the caret, or writes a new FONT pair. In an edited tag the caret ends
// just before its ">", so the command can be repeated at once.
void StepFontSize(RichText& document, int delta, const std::string& tagCase);
