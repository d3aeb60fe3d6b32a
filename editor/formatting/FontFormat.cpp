/*
 * Moves font settings between a FONT tag in the document and the dialog's fields.
 * PrepareFontFormat runs before the dialog shows: it reads sample colours, looks for a tag before
 * the caret and records in editingTag whether one was found. ApplyFontFormat later follows that
 * flag, either wrapping the selection in a new tag or rewriting the existing one. The remaining
 * functions keep the size text, its spin value and the colour text in step while the user edits.
 */
#include "editor/formatting/FontFormat.h"

#include "common/Utf8.h"
#include "editor/formatting/ColourHex.h"
#include "editor/state/TagCase.h"
#include "editor/formatting/TagText.h"

#include <algorithm>

namespace {

constexpr std::string_view kCloseFont = "</FONT>";
// Insertion at this offset is capped with the tag's length, so a shorter text cannot make insert
// throw.
constexpr size_t kFontWordLength = 5;  // "<FONT": attributes go in right after it

// The end of an attribute written without regard to quotes: the next space or ">".
size_t AttributeEnd(const std::string& tag, size_t from) {
    size_t end = tag.find_first_of(" >", from);
    return end == std::string::npos ? tag.size() : end;
}

std::string WithoutQuotes(std::string_view value) {
    std::string out;
    for (char c : value)
        if (c != '"')
            out += c;
    return out;
}

// The FONT tag that the nearest "<" before the caret opens: its start and its
// end just after ">" (the end of the text when it is never closed).
struct TagPlace {
    size_t start;
    size_t end;
};

// The caret need not be inside the tag. In "<FONT SIZE=1>te" with the caret at 15, the nearest "<"
// is at 0 and the place is 0 to 13. A "<" right behind the caret does not count, since the search
// starts at caret - 1.
std::optional<TagPlace> FontTagBeforeCaret(const std::string& text, long caret) {
    if (caret <= 0)
        return std::nullopt;
    size_t open = text.rfind('<', static_cast<size_t>(caret - 1));
    if (open == std::string::npos)
        return std::nullopt;
    if (!IsTagAt(text, open, "<font"))
        return std::nullopt;
    size_t close = text.find('>', open);
    return TagPlace{open, close == std::string::npos ? text.size() : close + 1};
}

}  // namespace

FontSampleColours ReadFontSampleColours(const std::string& pageText, const FontDialogFields& fields) {
    FontSampleColours colours;
    size_t body = FindTag(pageText, "<body");
    if (body == std::string::npos) {
        colours.background = 0xFFFFFF;
    } else {
        size_t at = FindNoCase(pageText, "bgcolor=", body);
        if (at != std::string::npos)
            colours.background = ColourAfterEquals(pageText, at + 8);
    }
    // Counted in characters, not bytes; 7 is "#" and six digits, so a half-typed colour falls
    // through to the page's own.
    if (fields.colourChecked && Utf8CodePoints(fields.colour) == kColourTextMaxLength) {
        colours.text = ColourOfText(fields.colour);
    } else if (body != std::string::npos) {
        size_t at = FindNoCase(pageText, "text=", body);
        if (at != std::string::npos)
            colours.text = ColourAfterEquals(pageText, at + 5);
    }
    return colours;
}

// An attribute the tag lacks leaves its field at the earlier value. Positions found here belong to
// the tightened copy and do not fit the original tag.
void FillFieldsFromFontTag(const std::string& tag, FontDialogFields& fields) {
    std::string tight = TightenEquals(tag);
    size_t at = FindNoCase(tight, "SIZE=");
    if (at != std::string::npos) {
        fields.size = WithoutQuotes(std::string_view(tight).substr(at + 5, AttributeEnd(tight, at + 5) - at - 5));
        fields.sizeSpin = SpinFromSize(LeadingNumber(fields.size));
    }
    at = FindNoCase(tight, "COLOR=");
    if (at != std::string::npos)
        fields.colour = WithoutQuotes(std::string_view(tight).substr(at + 6, AttributeEnd(tight, at + 6) - at - 6));
    at = FindNoCase(tight, "FACE=");
    if (at != std::string::npos) {
        size_t value = at + 5;
        if (value < tight.size() && tight[value] == '"') {
            // A face name may hold spaces: everything up to the closing quote.
            size_t close = tight.find('"', value + 1);
            // Without a closing quote the name ends at the next space or ">".
            if (close == std::string::npos)
                close = AttributeEnd(tight, value + 1);
            fields.face = tight.substr(value + 1, close - value - 1);
        } else {
            fields.face = tight.substr(value, AttributeEnd(tight, value) - value);
        }
    }
}

FontSampleColours PrepareFontFormat(const RichText& document, FontDialogFields& fields) {
    std::string text = document.Text();
    // Runs before the tag is copied into the fields, so it sees the colour left there by the
    // previous use.
    FontSampleColours colours = ReadFontSampleColours(text, fields);
    // The fields outlive one use of the dialog, so a flag left from an earlier tag must be cleared
    // before the search.
    fields.editingTag = false;
    if (document.SelLength() == 0) {
        if (std::optional<TagPlace> place = FontTagBeforeCaret(text, document.SelStart())) {
            FillFieldsFromFontTag(text.substr(place->start, place->end - place->start), fields);
            fields.editingTag = true;
        }
    }
    return colours;
}

// With no box ticked the result is a bare "<FONT>". A size text of exactly "0" writes no SIZE.
std::string NewFontTag(const FontDialogFields& fields, const std::string& tagCase) {
    std::string tag = ApplyTagCase("<FONT", tagCase);
    if (fields.sizeChecked && fields.size != "0")
        tag += QuotedAttribute("SIZE", fields.size, tagCase);
    if (fields.colourChecked)
        tag += QuotedAttribute("COLOR", fields.colour, tagCase);
    if (fields.faceChecked)
        tag += QuotedAttribute("FACE", fields.face, tagCase);
    return tag + ApplyTagCase(">", tagCase);
}

// Attributes whose box is not ticked keep their value. Each block searches again because the edit
// before it may have shifted the positions.
std::string RewriteFontTag(const std::string& tag, const FontDialogFields& fields, const std::string& tagCase) {
    std::string t = TightenEquals(tag);
    if (fields.sizeChecked) {
        bool zero = LeadingNumber(fields.size) == 0;
        size_t at = FindNoCase(t, "SIZE=");
        if (at != std::string::npos) {
            size_t end = AttributeEnd(t, at);
            if (zero) {
                // The attribute goes with the space before it, as Font Size -1 does.
                size_t from = at > 0 && t[at - 1] == ' ' ? at - 1 : at;
                // With size 0, <FONT SIZE="3" FACE="Arial"> becomes <FONT FACE="Arial">; leaving
                // the space would give two in a row.
                t.erase(from, end - from);
            } else {
                t.replace(at, end - at, ApplyTagCase("SIZE=\"", tagCase) + fields.size + "\"");
            }
        } else if (!zero) {
            t.insert(std::min(kFontWordLength, t.size()), QuotedAttribute("SIZE", fields.size, tagCase));
        }
    }
    if (fields.faceChecked) {
        size_t at = FindNoCase(t, "FACE=");
        if (at != std::string::npos) {
            size_t value = at + 5;
            if (value < t.size() && t[value] == '"') {
                size_t close = t.find('"', value + 1);
                if (close == std::string::npos)
                    close = AttributeEnd(t, value + 1);
                // Replaces just the text between the quotes, which stay. For FACE="Arial" that is
                // close - value - 1, or 5 characters.
                t.replace(value + 1, close - value - 1, fields.face);
            } else {
                t.replace(value, AttributeEnd(t, value) - value, "\"" + fields.face + "\"");
            }
        } else {
            // New attributes go in at the same offset, so a later one lands in front: with all
            // three added, COLOR comes first, then FACE, then SIZE.
            t.insert(std::min(kFontWordLength, t.size()), QuotedAttribute("FACE", fields.face, tagCase));
        }
    }
    if (fields.colourChecked) {
        size_t at = FindNoCase(t, "COLOR=");
        if (at != std::string::npos)
            t.replace(at, AttributeEnd(t, at) - at, ApplyTagCase("COLOR=\"", tagCase) + fields.colour + "\"");
        else
            t.insert(std::min(kFontWordLength, t.size()), QuotedAttribute("COLOR", fields.colour, tagCase));
    }
    return t;
}

void ApplyFontFormat(RichText& document, const FontDialogFields& fields, const std::string& tagCase) {
    // Lives until the function returns, so the edits of both branches happen within it.
    UndoStep oneStep(document);
    if (!fields.editingTag) {
        std::string open = NewFontTag(fields, tagCase);
        // Start and selected text are read first, because SetSelText replaces the selection they
        // describe.
        long start = document.SelStart();
        std::string selected = document.SelText();
        document.SetSelText(open + selected + ApplyTagCase(std::string(kCloseFont), tagCase));
        // Puts the caret just before the closing tag. With a start of 10, an opening tag of 16
        // bytes and "abc" selected, that is 29.
        document.SetSelStart(start + static_cast<long>(open.size() + selected.size()));
        return;
    }
    std::string text = document.Text();
    // Searched anew, since positions from the time the dialog was filled may no longer fit the
    // text or the caret.
    std::optional<TagPlace> place = FontTagBeforeCaret(text, document.SelStart());
    if (!place)
        return;  // the tag the dialog was filled from is no longer there
    document.Select(static_cast<long>(place->start), static_cast<long>(place->end - place->start));
    document.SetSelText(RewriteFontTag(text.substr(place->start, place->end - place->start), fields, tagCase));
}

// The scale runs backwards: -30002 gives "+2", -30000 gives "0" and -29999 gives "-1". Widening to
// long comes before the negation.
std::string SizeTextFromSpin(int spinValue) {
    long size = -static_cast<long>(spinValue) - 30000;
    return size > 0 ? "+" + std::to_string(size) : std::to_string(size);
}

int SpinFromSize(long size) {
    long value = -size - 30000;
    // Sizes beyond the spin's ends stick there: 7 gives -30007, kept at -30004 (+4), and -5 gives
    // -29995, kept at -29998 (-2).
    return static_cast<int>(std::clamp(value, static_cast<long>(kSizeSpinMin), static_cast<long>(kSizeSpinMax)));
}

std::optional<SizeTextChange> OnSizeTextChanged(const std::string& text) {
    // Waiting for a final digit lets a lone "+" or "-" stand while the user is still typing.
    if (text.empty() || text.back() < '0' || text.back() > '9')
        return std::nullopt;
    long size = LeadingNumber(text);
    SizeTextChange change{text, 0};
    if (size < -4) {
        change.text = "-2";
        // The number follows the replaced text, so the sample shows size -2, which is 4 points.
        size = -2;
    } else if (size > 4) {
        change.text = "+4";
        size = 4;
    }
    // -4 would make 3 x size + 10 negative; a font has at least one point.
    change.samplePoints = std::max(1, static_cast<int>(3 * size + 10));
    return change;
}

std::optional<ColourTextChange> OnColourTextChanged(const std::string& text) {
    if (Utf8CodePoints(text) < 6)
        return std::nullopt;
    ColourTextChange change{text, std::nullopt};
    // The length test above makes sure there is a first character to look at.
    if (change.text[0] != '#')
        change.text.insert(0, "#");
    // "FF0000" has grown to 7 here and gets a sample colour. "#FF000" stays at 6, and seven
    // characters without "#" become 8, so neither gets one.
    if (Utf8CodePoints(change.text) == kColourTextMaxLength)
        change.sampleColour = ColourOfText(change.text);
    return change;
}

// Takes off a single leading "#"; the text works with or without it.
Colour ColourOfText(const std::string& colourText) {
    std::string_view digits = colourText;
    if (!digits.empty() && digits[0] == '#')
        digits.remove_prefix(1);
    return ColourFromHexPairs(digits);
}

std::string ColourText(Colour colour) { return ColourToHex(colour); }
