#pragma once
// Font Format: what the Font dialog (frmFont) shows and what its OK writes.
// The dialog itself is a window; it keeps its fields in a FontDialogFields,
// which survives between uses like the hidden dialog does.
#include <optional>
#include <string>

#include "editor/documents/RichText.h"

struct FontDialogFields {
    bool sizeChecked = false;       // chkSize "Font Size"
    std::string size = "+1";        // txtSize
    int sizeSpin = -30001;          // vscSize: size = -value - 30000
    bool colourChecked = false;     // chkColour "Colour"
    std::string colour = "#000000"; // txtColour, at most 7 characters
    bool faceChecked = false;       // chkFace "Face"
    std::string face;               // txtFace
    // Set while the dialog edits an existing FONT tag, clear while it writes a new one.
    bool editingTag = false;
};

inline constexpr int kSizeSpinMin = -30004;
inline constexpr int kSizeSpinMax = -29998;
inline constexpr int kColourTextMaxLength = 7;

// The sample panel's colours; an empty one leaves the sample's colour as it was.
struct FontSampleColours {
    std::optional<Colour> background;
    std::optional<Colour> text;
};

// Reads the page's BODY colours for the sample: white without a "<body";
// otherwise the first "bgcolor=" after it. The text colour is txtColour's when
// "Colour" is ticked and it holds 7 characters, otherwise the first "text="
// after the "<body".
FontSampleColours ReadFontSampleColours(const std::string& pageText, const FontDialogFields& fields);

// Before the dialog shows: the sample colours, and, when nothing is selected
// and the nearest "<" before the caret opens a FONT tag, that tag's SIZE,
// COLOR and FACE copied into the fields (the check boxes keep their state)
// and editingTag set; otherwise editingTag cleared. The document's
// caret and selection are not touched.
FontSampleColours PrepareFontFormat(const RichText& document, FontDialogFields& fields);

// OK with a document open: a new FONT tag around the selection or as an empty
// pair (caret just before "</FONT>"), or the existing tag rewritten, as
// the fields' editingTag says.
void ApplyFontFormat(RichText& document, const FontDialogFields& fields, const std::string& tagCase);

// The FONT tag text that a new tag gets from the fields ("<FONT SIZE="+1" ...>").
std::string NewFontTag(const FontDialogFields& fields, const std::string& tagCase);
// An existing FONT tag ("<" through ">") rewritten from the fields.
std::string RewriteFontTag(const std::string& tag, const FontDialogFields& fields, const std::string& tagCase);
// Fills the fields from an existing FONT tag ("<" through ">").
void FillFieldsFromFontTag(const std::string& tag, FontDialogFields& fields);

// frmFont's field rules.
// vscSize changed: the text for txtSize ("+2", "0", "-1").
std::string SizeTextFromSpin(int spinValue);
int SpinFromSize(long size);  // kept within the spin's range
// txtSize changed: nothing while the text is empty or does not end in a
// digit; otherwise the text it must become (a size below -4 becomes "-2",
// above +4 "+4", anything else stays) and the sample's point size, 3 x size + 10.
struct SizeTextChange {
    std::string text;
    int samplePoints;
};
std::optional<SizeTextChange> OnSizeTextChanged(const std::string& text);
// txtColour changed: nothing below 6 characters; otherwise the text with a "#"
// put in front when it lacks one, and at 7 characters the sample's colour.
struct ColourTextChange {
    std::string text;
    std::optional<Colour> sampleColour;
};
std::optional<ColourTextChange> OnColourTextChanged(const std::string& text);
// cmdChange: the colour the colour dialog starts from, and what its OK writes
// into txtColour ("#" and upper-case red, green, blue pairs).
Colour ColourOfText(const std::string& colourText);
std::string ColourText(Colour colour);
