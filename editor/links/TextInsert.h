#pragma once
// What the "TextInsert" topic does to the active document: the text and
// background commands, and the page colours a client may ask for.
#include "editor/documents/RichText.h"

#include <optional>
#include <string>
#include <string_view>

// The one change the background command makes to a page: replace
// [start, start + length) by text. None when the page's BODY tag has a
// background value whose quote is never closed inside the tag.
struct BackgroundEdit {
    enum class Kind { NewBodyTag, NewAttribute, NewValue } kind;
    size_t start;
    size_t length;
    std::string text;
};
// The page's first BODY tag (from "<body", any case, to its ">") is the only
// place looked at: a BACKGROUND attribute of that tag (a name after white
// space, "=" after it) has its value replaced; a tag without one gets
// ` background="file"` right after "<body"; a page without a BODY tag gets a
// whole `<body background="file">` at the selection (start and length are the
// selection's then).
std::optional<BackgroundEdit> BackgroundChange(std::string_view page, const std::string& file, long selStart,
                                               long selLength);

// Makes that change in a document. A new tag replaces the selection and the
// caret ends after it; a new attribute or value leaves the caret at the
// position it had (as a number), kept inside the text.
void ApplyBackground(RichText& document, const std::string& file);

// The colours a page's first BODY tag gives, each as written (quotes
// removed); empty where the attribute, or the tag, is absent.
struct BodyColours {
    std::string text, link, activeLink, visitedLink;
    bool operator==(const BodyColours&) const = default;
};
BodyColours ReadBodyColours(std::string_view page);
// The answer to a request of the item "q_Body": four lines joined by line
// feeds, "TEXT=", "LINK=", "ALINK=", "VLINK=", each followed by its value
// (line breaks inside a value left out).
std::string BodyColoursAnswer(const BodyColours& colours);
// Whether a requested item asks for the page colours ("q_Body", also written
// as the command "[q_Body]").
bool IsBodyColoursItem(std::string_view item);

// The hot links to the Quick Viewer: the three fields the viewer sets, and
// what a change of one of them asks the editor to do.
struct ViewerOpen {
    std::string fullPath;
    std::string title;
};
class ViewerLinks {
public:
    // A new value of an item; a file to open when txtAction changed to
    // exactly "Open". Setting a value it already holds is no change.
    std::optional<ViewerOpen> Update(std::string_view item, const std::string& value);
    const std::string& action() const { return action_; }

private:
    std::string action_, fullPath_, filename_;
};
