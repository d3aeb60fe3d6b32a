#pragma once
// The five page colours of a BODY tag: reading them from a page, writing them
// back into its BODY tag (or a new tag, or a page skeleton), and the mixing
// rules of the Colour Selection dialog.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/documents/RichText.h"

// The colours in the order of the dialog's tabs.
enum class PageColourTarget { Text = 0, Background = 1, Link = 2, VisitedLink = 3, ActiveLink = 4 };

// What a page says about its colours; a missing attribute is empty.
struct PageColourValues {
    std::optional<Colour> background, text, link, activeLink, visitedLink;
};

// All five colours, as the dialog's mock page holds them.
struct PageColours {
    Colour background = 0xFFFFFF;
    Colour text = 0x000000;
    Colour link = 0xFF0000;         // blue
    Colour activeLink = 0xFF00FF;   // magenta
    Colour visitedLink = 0x0000FF;  // red
    bool operator==(const PageColours&) const = default;
};

// The first BODY tag of a page: from "<body" (any case, the name ending
// there: "<bodyx>" is another tag) through its ">",
// which is the first ">" outside a quoted value (the first ">" at all when
// quotes are unbalanced). A tag that is never closed runs to the end of the
// text and no further.
struct TagSpan {
    size_t start;
    size_t length;
};
std::optional<TagSpan> FindBodyTag(std::string_view text);

// One attribute of a tag: its name, and the whole attribute from the name
// through the end of its value (through the closing quote of a quoted value),
// whatever the spacing around "=".
struct TagAttribute {
    size_t nameStart;
    size_t nameEnd;
    size_t end;
    bool hasValue;
    size_t valueStart;  // the value's first character (its quote, if any)
};
// The attributes of a tag in order: names start after white space that is
// not inside a quoted value, so a word inside another attribute's value or
// inside a longer name ("oncontextmenu") is never taken for one.
std::vector<TagAttribute> TagAttributes(std::string_view tag);
// The attribute of that name (any case), or none.
std::optional<TagAttribute> FindTagAttribute(std::string_view tag, std::string_view name);

// The colours that the page's first BODY tag gives.
PageColourValues ReadPageColours(std::string_view pageText);
// The mock page after reading a page: what the page gives replaces, the rest stays.
PageColours MergePageColours(const PageColours& shown, const PageColourValues& read);

// The BODY tag rewritten with the five colours: each of VLINK, ALINK, TEXT,
// BGCOLOR and LINK in turn replaces the attribute of that name, value and
// all, or is inserted right after the tag's first five characters ("<body").
// Other attributes and the spacing between attributes stay as they were.
std::string RewriteBodyTag(std::string_view tag, const PageColours& colours, const std::string& tagCase);
// A new BODY tag with BGCOLOR, TEXT, LINK, ALINK and VLINK.
std::string NewBodyTag(const PageColours& colours, const std::string& tagCase);

// The one change that writing the colours makes to a page: replace
// [start, start + length) by text.
struct PageColourEdit {
    size_t start;
    size_t length;
    std::string text;
};
// A BODY tag is rewritten in place; failing one, a line feed and a new tag go
// right after "</head>", else right after the first "<html>"; failing both,
// a page skeleton goes before the text, which then starts on the line after
// "</HTML>".
PageColourEdit PageColourChange(std::string_view pageText, const PageColours& colours, const std::string& tagCase);
// Makes that change in a document (the replaced text selected, then replaced,
// so the caret ends after the new text). Reads the document's text in place
// when the control allows.
void WritePageColours(RichText& document, const PageColours& colours, const std::string& tagCase);
// The colours of a document's first BODY tag, read in place when the control allows.
PageColourValues ReadDocumentColours(const RichText& document);

// ---- Mixing ----
struct ColourParts {
    int red = 0, green = 0, blue = 0;
    bool operator==(const ColourParts&) const = default;
};
ColourParts SplitColour(Colour colour);
Colour MixColour(const ColourParts& parts);
int ClampComponent(long value);
// A decimal box's text as a component: its leading number, clamped to 0-255.
int DecimalBoxValue(std::string_view text);
// A hexadecimal box's text as a component: HexToLong, clamped to 0-255.
int HexBoxValue(std::string_view text);
// The component in upper-case hexadecimal without leading zeros ("0" to "FF").
std::string HexBoxText(int component);
// Component index (0 red, 1 green, 2 blue) set to value; with lock, the other
// two move by the same amount, each kept within 0-255.
ColourParts ChangeComponent(const ColourParts& parts, int index, long value, bool lock);

// The palette the dialog draws: hue from left to right; from the top down,
// white to the full hue at the middle row, then to black at the bottom. None
// outside the picture.
std::optional<Colour> PaletteColour(int x, int y, int width, int height);
