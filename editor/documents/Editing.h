#pragma once
// How a document's edit field reacts beyond plain typing: change tracking,
// colouring the line the caret leaves, the line panel, auto-indent, Tab on a
// selection, user-defined keys, tag selection with Alt+arrows, the Edit menu
// actions and the Go To search. The window feeds its events in; whatever only
// a window can do goes back out through EditingHost.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/documents/RichText.h"

struct AppState;
struct DocumentSlot;
struct Options;

// The caret-line memory and the key-release guard, shared by all document
// windows: a key pressed in one edit field may be released in another, and
// activating a document window starts the memory afresh.
struct EditingState {
    long LastCaretLine = 1;     // 1-based line of the caret at the last selection change
    bool LineDirty = false;     // the text changed since the caret's line was last coloured
    bool ColouringLine = false; // the selection-change handler is colouring the line just left
    bool KeyDownSeen = false;   // a key went down in an edit field

    // A document window became active: forget the caret line.
    void ResetCaretLine() {
        LastCaretLine = 1;
        LineDirty = false;
        ColouringLine = false;
    }
};

// What the editing behaviour of every document reads and sets: the options,
// the editor's flags (SuppressEvents, ClosingAll) and the shared caret-line
// memory. The main window owns the records; each document is handed them.
struct EditingContext {
    const Options& options;
    AppState& state;
    EditingState& editing;
};

// A user-defined key's text and its caret offset, counted in characters from
// the end of the text.
struct UserKeyText {
    std::string text;
    long caretOffset = 0;
};

// What a document window does for its edit field's handlers: callbacks the
// window fills in, so that the handlers never need to know the window. Each
// starts as doing nothing (no document, no tag check, an empty clipboard).
struct EditingHost {
    // The window's document, or nullptr when it holds none any more.
    std::function<DocumentSlot*()> document = [] { return static_cast<DocumentSlot*>(nullptr); };
    // The document just became changed: the status bar's first panel and the
    // document's tab show the changed icon.
    std::function<void()> showChangedIcon = [] {};
    // Any change of the text (re)starts the autosave timer.
    std::function<void()> enableAutosaveTimer = [] {};
    // A replace-all of the multi-file search is rewriting the document.
    std::function<bool()> replaceAllRunning = [] { return false; };

    // Tag checking while typing: whether it is on, and the check of the
    // selection, the line just left (the tags of the selected range coloured
    // in place, the selection kept).
    std::function<bool()> tagCheckActive = [] { return false; };
    std::function<void(RichText& text)> checkSelectionTags = [](RichText&) {};

    // The status bar's line panel.
    std::function<void(const std::string& text)> setLinePanel = [](const std::string&) {};

    // The clipboard as plain text; clipboardTaken shows the clipboard's text in
    // the status bar's clipboard panel and adds it to the clipboard history.
    std::function<void(const std::string& text)> setClipboardText = [](const std::string&) {};
    std::function<std::string()> clipboardText = [] { return std::string(); };
    std::function<void()> clipboardTaken = [] {};

    // The entity that replaces a typed character of the conversion set; empty
    // leaves the character to be typed as it is (the entity table's, while the
    // ConvertEntities option is on).
    std::function<std::string(char32_t code)> typedEntity = [](char32_t) { return std::string(); };
    // Tab on a selection indents its lines, Shift+Tab unindents them.
    std::function<void(RichText& text, bool outdent)> indentSelection = [](RichText&, bool) {};
    // The user-defined key entry for a key code and a shift state (2 to 7).
    std::function<UserKeyText(int keyCode, int shift)> userKey = [](int, int) { return UserKeyText{}; };

    // Give the document window the focus (which activates it); failures ignored.
    std::function<void()> focusDocumentWindow = [] {};
    // The document window's Edit menu as a context menu at the mouse.
    std::function<void()> showEditMenuAtMouse = [] {};
};

enum class KeyPressResult {
    Type,     // hand the key on to the edit field
    Swallow,  // the handler has dealt with it; the edit field never sees it
};

enum class MouseButton { Left, Right, Middle };

// The handlers of one document's edit field. The window owns one per edit
// field and calls the handler for each of the field's events.
class DocumentEditing {
public:
    DocumentEditing(RichText& text, EditingHost host, EditingContext context)
        : text_(text), host_(std::move(host)), context_(context) {}

    void KeyDown(int keyCode, int shift);
    KeyPressResult KeyPress(char32_t code);
    void KeyUp(int keyCode, int shift);
    // Whether the key, going down with this shift state, types a user-defined
    // text when it comes up. The field must then never see the key itself:
    // its own typing (the "q" of Alt+Q) or command would go with the text.
    bool TypesUserKey(int keyCode, int shift) const;
    void TextChanged();
    void SelectionChanged();
    void MouseMove();
    void MouseUp(MouseButton button);
    void FocusIn() { hasFocus_ = true; }
    void FocusOut() {
        hasFocus_ = false;
        userKeyDown_.reset();  // it comes up elsewhere, if at all
    }

    // The 1-based line of the caret, as the line panel shows it.
    long CaretLine() const { return 1 + text_.GetLineFromChar(text_.SelStart()); }

    bool ShiftDown() const { return shiftDown_; }
    bool HasFocus() const { return hasFocus_; }

    // Edit menu (and the tool buttons of the same names). Undo is the edit
    // field's own.
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();

private:
    void ColourLeftLine(long line);
    Colour CommentColour() const;
    void AutoIndent();

    RichText& text_;
    EditingHost host_;
    EditingContext context_;
    bool shiftDown_ = false;
    bool hasFocus_ = false;
    // The key code and shift state of a key that went down as a possible
    // user key, until it comes up.
    std::optional<std::pair<int, int>> userKeyDown_;
};

// The character code a key press delivers for a key and shift state, the way
// the keyboard reports it: Ctrl with a letter (without Alt) gives that letter's
// control character, Enter 13, Tab 9, Backspace 8, Escape 27; otherwise the
// typed character (0 for none).
char32_t KeyPressCode(int keyCode, int shift, char32_t typed);

// The 63 characters that become entities as they are typed.
bool IsTypedEntityCharacter(char32_t code);

// A user-defined key's text typed into the text: short texts replace the
// selection; longer ones surround it and honour the caret offset; reserved
// texts ("Menu...", "!.!...") are left alone.
void TypeUserKeyText(RichText& text, const UserKeyText& entry, Colour commentColour);

// The status bar's line panel for a 1-based line.
std::string LinePanelText(long line);

// Go To Line.
inline constexpr const char* kGoToNotALineNumber = "The line number must be a whole number of 1 or more.";

// The line number typed into the dialog, or none when the text is not a whole
// number of 1 or more (the dialog then shows kGoToNotALineNumber and stays
// open). Blanks around the number are ignored; a number too large for any
// text counts as beyond the last line.
std::optional<long> ParseLineNumber(std::string_view typed);

struct GoToPosition {
    long caret;       // where the caret goes
    bool stepRanOut;  // the search's step came to 0 without reaching the line
};

// The caret position for 1-based line n, found by halving steps from the
// start of the text. None when there is no line n: the dialog stays open and
// the caret stays where it is.
std::optional<GoToPosition> FindLinePosition(const RichText& text, long n);
