#pragma once
// The lines of an HTML form as the Forms Editor shows them: the writers of an
// element line and of the form's start tag, their readers, the search for the
// form around the caret, the indentation of element lines, and the ready-made
// elements of the Form Elements menu. Plain strings in, plain strings out.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The element types in the order of the type list; the index is the type number.
enum ElementType : int {
    kButton = 0,
    kCheckbox = 1,
    kHidden = 2,
    kPassword = 3,
    kRadio = 4,
    kReset = 5,
    kSubmit = 6,
    kTextInput = 7,
    kTextArea = 8,
};
inline constexpr int kElementTypes = 9;
inline constexpr std::array<std::string_view, kElementTypes> kElementTypeWords{
    "button", "checkbox", "hidden", "password", "radio", "reset", "submit", "text", "textarea"};
inline constexpr std::array<std::string_view, kElementTypes> kElementCaptions{
    "Button", "CheckBox", "Hidden", "Password", "Radio", "Reset", "Submit", "Text", "Text Area"};

// The type whose word this is, compared without regard to case.
std::optional<int> ElementTypeOf(std::string_view word);

// What the boxes of one type's page hold. A type uses only its own fields:
// every type Name; all but the text area Value; button, checkbox, radio,
// reset and submit OnClick; checkbox and radio Checked and Label; password
// and text Size; text and text area the four events; the text area Rows,
// Cols and, in Label, its text.
struct ElementBoxes {
    std::string Name;
    std::string Value;
    std::string OnClick;
    bool Checked = false;
    std::string Label;
    std::string Size;
    std::string Rows;
    std::string Cols;
    std::string OnBlur;
    std::string OnChange;
    std::string OnFocus;
    std::string OnSelect;
    bool operator==(const ElementBoxes&) const = default;
};

// How an element line is written besides its boxes.
struct ElementLineStyle {
    std::string indent;  // put in front of the line
    bool addBR = false;  // "<BR>" at the end
    // The text area's text runs on over the following lines, so this line
    // carries no closing tag.
    bool openTextArea = false;
};

// The line of an element of type `type` from its boxes; tag and attribute
// words in the tag case, the type word, " CHECKED" and the event names as
// they stand. A box left empty writes nothing. No escaping is done.
std::string WriteElementLine(int type, const ElementBoxes& boxes, const ElementLineStyle& style,
                             const std::string& tagCase);

// The element line `line` of the page after a box of type `type` changed:
// only the attributes whose values differ from the boxes are rewritten, in
// place (between their own quotes; one newly given a value is added as
// WriteElementLine writes it, in its place among the type's attributes; one
// cleared is taken out with the blanks before it), and so are TYPE, the
// label and the text area's text when they changed. Everything else keeps
// its bytes: attributes the dialog does not show, quotes, order, the tag's
// case, text before and after the tag. A line that is no element line (an
// empty new line) is written whole by WriteElementLine.
std::string EditElementLine(std::string_view line, int type, const ElementBoxes& boxes,
                            const ElementLineStyle& style, const std::string& tagCase);

// A line is an element line when, after anything before its first "<", it
// starts with "<INPUT" (with a TYPE of the list other than "textarea") or
// "<TEXTAREA", in any case, followed by white space or ">", and its start tag
// ends on the line. Only these lines are read into the boxes or re-indented;
// every other line stays as it is.
bool IsElementLine(std::string_view line);

// A line read back.
struct ElementReading {
    bool addBR = false;         // the line ended in "<BR>" (any case)
    std::optional<int> type;    // none: not an element line, the boxes stay as they are
    ElementBoxes boxes;         // the boxes of that type, everything not on the line empty
    bool openTextArea = false;  // a text area whose closing tag is not on this line
};
ElementReading ReadElementLine(std::string_view line);

// The form's attribute boxes. Method is "None", "GET" or "POST".
inline constexpr std::array<std::string_view, 3> kFormMethods{"None", "GET", "POST"};
struct FormBoxes {
    std::string Name;
    std::string Target;
    std::string Action;
    std::string Method = "None";
    std::string OnSubmit;
    bool operator==(const FormBoxes&) const = default;
};

// The form's start tag from its boxes, with "<BR>" after it when asked.
std::string WriteFormLine(const FormBoxes& boxes, bool addBR, const std::string& tagCase);
// The form's start tag of the page after its boxes changed from `before` to
// `after`: the attributes whose boxes changed are rewritten in place as
// EditElementLine does; every other byte of the line stays.
std::string EditFormLine(std::string_view line, const FormBoxes& before, const FormBoxes& after,
                         const std::string& tagCase);
// The boxes read from a start tag: name, target, action and onSubmit emptied
// and read; a METHOD word of the list (any case) becomes the method, any
// other keeps the method of `current`.
FormBoxes ReadFormLine(std::string_view line, const FormBoxes& current);

// The lines of a new form: the start tag, one button, the end tag.
std::vector<std::string> NewFormLines(const std::string& tagCase);

// The form that holds the caret. Looking back from the caret, the nearest
// "<form" or "</form" (any case, ending at least one character before the
// caret) decides: an end tag, or none, means the caret is in no form. From a
// start tag the text is cut into lines at every CR and LF, empty lines
// dropped, up to a line that starts with "</form>"; that line ends the form
// just after the tag. A start tag with no such line gives no form.
struct EnclosingForm {
    long start = 0;  // the start tag's "<"
    long end = 0;    // just after "</form>"
    std::vector<std::string> lines;
};
std::optional<EnclosingForm> FindEnclosingForm(std::string_view text, long caret);

// The form's lines as they go into the document, lineEnd between them.
std::string JoinFormLines(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n");
// The line end the page uses at a place: the first one at or after it, else
// the last one before it (CR LF, LF or CR); CR LF in a text without any.
std::string LineEndAt(std::string_view text, size_t at);

// The count box: a whole number clamped to 0-32; any other text (an empty
// box too) counts as 0.
inline constexpr int kMaxIndent = 32;
int IndentCount(std::string_view box);
std::string IndentString(int count, bool spaces);
// The indentation of an existing form: the leading blanks and tabs of its
// first element line (of line 1 when it has none), as a count (clamped) and
// whether they are spaces; nullopt for the kind when the line has none.
struct FormIndent {
    int count = 0;
    std::optional<bool> spaces;
};
FormIndent IndentOfForm(const std::vector<std::string>& lines);
// An element line with its leading blanks and tabs replaced by indent; any
// other line unchanged.
std::string ReindentLine(std::string_view line, std::string_view indent);

// "Add <BR>" ticked and unticked on a line: the tag appended; a trailing
// "<BR>" (any case) removed, and nothing else.
std::string AppendBR(std::string_view line, const std::string& tagCase);
std::string RemoveTrailingBR(std::string_view line);

// The line that a click on line `clicked` of `count` lines makes current:
// never the start or the end tag.
int LineToChoose(int clicked, int count);

// The ready-made elements of the Form Elements menu, with placeholder texts.
enum class FormElement { Button, Reset, Submit, Text, Hidden, Password, Radio, Checkbox, TextArea, Option };
std::string FormElementText(FormElement element, const std::string& tagCase);
