#include "editor/documents/Editing.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "common/Utf8.h"
#include "editor/documents/DocumentTable.h"
#include "editor/documents/KeyCodes.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

namespace {

// Typed text is black, except where it goes into comment-coloured text: the
// edit field would otherwise give it whatever colour was last set.
void PrepareTypingColour(RichText& text, Colour commentColour) {
    std::optional<Colour> here = text.SelColor();
    text.SetSelColor(here == commentColour ? commentColour : kBlack);
}

// Key presses that put text into the field (the rest are commands to it).
bool InsertsText(char32_t code) {
    return code == kCharTab || code == kCharEnter || code == kCharCtrlV || (code >= 32 && code != 127);
}

// Auto-indent reads the line in pieces, so that its cost follows the
// line's indent and not the size of the document.
constexpr long kPiece = 4096;

// A character searched for without moving the selection.
long FindForward(RichText& text, char c, long from) {
    return text.Find(std::string_view(&c, 1), std::max(0L, from), -1, FindFlags{.matchCase = true, .select = false});
}

long FindBackward(RichText& text, char c, long before) {
    return text.Find(std::string_view(&c, 1), 0, std::min(before, text.Length()),
                     FindFlags{.matchCase = true, .backward = true, .select = false});
}


// The characters of a 0-based line without its line break, as [start, end);
// none when the text has no such line (any more).
std::optional<std::pair<long, long>> LineContent(const RichText& text, long line) {
    if (line < 0 || line >= text.LineCount())
        return std::nullopt;
    long start = text.LineStart(line);
    long end = std::max(start, text.LineStart(line + 1));
    long n = std::min(2L, end - start);
    std::string tail = text.TextRange(end - n, n);
    if (!tail.empty() && tail.back() == '\n') {
        tail.pop_back();
        --end;
    }
    if (!tail.empty() && tail.back() == '\r')
        --end;
    return std::make_pair(start, end);
}

// Codes that never take a user-defined text: the arrows, Shift, Ctrl, Alt and
// Enter. The list is searched as text, which keeps codes whose digits end one
// of its entries (Backspace 8, Tab 9, and 0, 3, 6, 7) out as well.
bool KeptFromUserKeys(int keyCode) {
    constexpr std::string_view kKeys = "37;38;39;40;16;17;18;13;";
    return kKeys.find(std::to_string(keyCode) + ";") != std::string_view::npos;
}

bool IsModifierKey(int keyCode) { return keyCode == kKeyShift || keyCode == kKeyControl || keyCode == kKeyAlt; }

// A combination with Ctrl or Alt that may carry a user-defined text; Ctrl+Z
// stays the field's undo.
bool MayTakeUserKey(int keyCode, int shift) {
    return shift > kShiftBit && !KeptFromUserKeys(keyCode) && keyCode != kKeyZ;
}

// Alt+Right: from the caret up to and including the next ">".
void SelectToTagEnd(RichText& text) {
    long caret = text.SelStart();
    long size = text.Length();
    long close = FindForward(text, '>', caret);
    long end = close < 0 ? size : std::min(close + 1, size);
    text.Select(caret, end - caret);
}

// Alt+Left: back to just after the previous "<", then one character more at
// the end.
void SelectFromTagStart(RichText& text) {
    long start = text.SelStart();
    long end = start + text.SelLength();
    long open = FindBackward(text, '<', start);
    if (open >= 0)
        start = open + 1;
    end = std::min(end + 1, text.Length());
    text.Select(start, end - start);
}

// Half of a length or a step, a half going to the even number.
long HalfToEven(long value) {
    long half = value / 2;
    if (value % 2 != 0 && half % 2 != 0)
        ++half;
    return half;
}

}  // namespace

Colour DocumentEditing::CommentColour() const { return static_cast<Colour>(context_.options.RemColour); }

void DocumentEditing::KeyDown(int keyCode, int shift) {
    context_.editing.KeyDownSeen = true;
    if (shift == kShiftBit)
        shiftDown_ = true;
    // Remembered with its shift state: the key may come up after its Ctrl or
    // Alt (a quick Alt+Q often does), and is the same user key all the same.
    if (MayTakeUserKey(keyCode, shift))
        userKeyDown_ = {keyCode, shift};
    else if (!IsModifierKey(keyCode))
        userKeyDown_.reset();
}

KeyPressResult DocumentEditing::KeyPress(char32_t code) {
    if (code == kCharCtrlC) {
        // The edit field copies as well; the history wants the text now.
        host_.setClipboardText(text_.SelText());
        host_.clipboardTaken();
        return KeyPressResult::Type;
    }
    if (code == kCharCtrlX) {
        if (text_.SelLength() > 0) {
            host_.setClipboardText(text_.SelText());
            text_.SetSelText("");
        }
        host_.clipboardTaken();
        return KeyPressResult::Swallow;
    }
    if (code == kCharTab && text_.SelLength() > 0) {
        host_.indentSelection(text_, shiftDown_);
        return KeyPressResult::Swallow;
    }
    if (IsTypedEntityCharacter(code)) {
        std::string entity = host_.typedEntity(code);
        if (!entity.empty()) {
            PrepareTypingColour(text_, CommentColour());
            text_.SetSelText(entity);
            return KeyPressResult::Swallow;
        }
    }
    if (InsertsText(code))
        PrepareTypingColour(text_, CommentColour());
    return KeyPressResult::Type;
}

void DocumentEditing::KeyUp(int keyCode, int shift) {
    EditingState& state = context_.editing;
    if (shift == 0 && keyCode == kKeyShift)
        shiftDown_ = false;
    if (userKeyDown_ && userKeyDown_->first == keyCode) {
        shift = userKeyDown_->second;  // it went down here, with these modifiers
        state.KeyDownSeen = true;
        userKeyDown_.reset();
    }
    if (!state.KeyDownSeen)
        return;  // the key went down somewhere else
    if (MayTakeUserKey(keyCode, shift)) {
        UserKeyText entry = host_.userKey(keyCode, shift);
        if (!entry.text.empty())
            TypeUserKeyText(text_, entry, CommentColour());
    } else if (keyCode == kKeyEnter && context_.options.AutoIndent && !context_.state.SuppressEvents) {
        AutoIndent();
    } else if (keyCode == kKeyRight && shift == kAltBit) {
        SelectToTagEnd(text_);
    } else if (keyCode == kKeyLeft && shift == kAltBit) {
        SelectFromTagStart(text_);
    }
    state.KeyDownSeen = false;
    context_.state.SuppressEvents = false;
}

bool DocumentEditing::TypesUserKey(int keyCode, int shift) const {
    return MayTakeUserKey(keyCode, shift) && !host_.userKey(keyCode, shift).text.empty();
}

// The new line starts with as many tabs as the line in which Enter was
// pressed. Blanks do not count: indenting is done with tabs only.
void DocumentEditing::AutoIndent() {
    if (text_.Length() == 0)
        return;
    long caret = text_.SelStart();
    if (caret == 0)
        return;
    std::string before = text_.TextRange(caret - 1, 1);
    if (before != "\n" && before != "\r")
        return;  // the Enter did not break a line at the caret
    long start = text_.LineStart(text_.GetLineFromChar(caret - 1));
    long tabs = 0;
    for (long at = start; at < caret - 1; at += kPiece) {
        std::string piece = text_.TextRange(at, std::min(kPiece, caret - 1 - at));
        size_t other = piece.find_first_not_of('\t');
        tabs += static_cast<long>(other == std::string::npos ? piece.size() : other);
        if (other != std::string::npos)
            break;
    }
    if (tabs == 0)
        return;
    if (text_.SelLength() != 0)
        text_.SetSelStart(caret);
    text_.SetSelText(std::string(tabs, '\t'));
}

void DocumentEditing::TextChanged() {
    host_.enableAutosaveTimer();
    DocumentSlot* document = host_.document();
    if (document == nullptr || !document->InUse || context_.state.SuppressEvents)
        return;
    EditingState& state = context_.editing;
    if (text_.SelColor() != CommentColour()) {
        if (text_.SelLength() == 0)
            text_.SetSelColor(kBlack);
        state.LineDirty = true;
    }
    if (document->Saved && !state.ColouringLine && !host_.replaceAllRunning()) {
        document->Saved = false;
        host_.showChangedIcon();
        state.LineDirty = true;
    }
}

void DocumentEditing::SelectionChanged() {
    if (context_.state.ClosingAll)
        return;
    EditingState& state = context_.editing;
    long line = CaretLine();
    bool lineChanged = line != state.LastCaretLine;
    if (lineChanged && host_.tagCheckActive() && state.LineDirty && !state.ColouringLine) {
        ColourLeftLine(line);
    } else if (lineChanged) {
        state.ColouringLine = false;
        state.LastCaretLine = line;
    }
    if (lineChanged && !state.ColouringLine && context_.options.LineUpdate)
        host_.setLinePanel(LinePanelText(line));
}

// Selects the line the caret has left and has its tags checked, then puts the
// caret and selection back, both ends where they were: a selection being
// grown with Shift+Up keeps growing from its anchor. Selecting raises
// selection changes of its own; with ColouringLine set they leave the memory
// alone. The caret line is recorded here too, so the outcome does not depend
// on whether the edit field reports those changes at once, later or not at all.
void DocumentEditing::ColourLeftLine(long line) {
    EditingState& state = context_.editing;
    SelectionEnds selection = text_.Selection();
    std::optional<std::pair<long, long>> left = LineContent(text_, state.LastCaretLine - 1);
    if (!left || left->first == left->second) {
        state.LastCaretLine = line;
        state.ColouringLine = false;
        return;
    }
    auto [start, end] = *left;
    state.ColouringLine = true;
    text_.Select(start, end - start);
    std::optional<Colour> colour = text_.SelColor();
    if (colour != CommentColour()) {
        long before = text_.Length();
        host_.checkSelectionTags(text_);
        state.LastCaretLine = line;
        // The check keeps the length of the text; should it not, an end
        // after the line moves with the text behind it.
        selection = AfterReplacement(selection, start, end - start, end - start + text_.Length() - before);
        text_.SetSelection(selection);
        state.LineDirty = false;
    } else {
        // The whole line lies in a comment: nothing to colour.
        state.LastCaretLine = line;
        text_.SetSelection(selection);
    }
    state.ColouringLine = false;
}

void DocumentEditing::MouseMove() {
    if (context_.options.XWin && !hasFocus_)
        host_.focusDocumentWindow();
}

void DocumentEditing::MouseUp(MouseButton button) {
    if (button == MouseButton::Right)
        host_.showEditMenuAtMouse();
}

void DocumentEditing::Cut() {
    host_.setClipboardText(text_.SelText());
    text_.SetSelText("");
    host_.clipboardTaken();
}

void DocumentEditing::Copy() {
    host_.setClipboardText(text_.SelText());
    host_.clipboardTaken();
}

void DocumentEditing::Paste() {
    PrepareTypingColour(text_, CommentColour());
    text_.SetSelText(host_.clipboardText());
}

void DocumentEditing::Delete() { text_.SetSelText(""); }

void DocumentEditing::SelectAll() {
    text_.SetSelStart(0);
    text_.SetSelLength(text_.Length());
}

char32_t KeyPressCode(int keyCode, int shift, char32_t typed) {
    bool ctrl = (shift & kCtrlBit) != 0;
    bool alt = (shift & kAltBit) != 0;
    if (alt && !ctrl)
        return 0;  // Alt combinations are menu keys, never typed
    if (ctrl && !alt) {
        if (keyCode >= kKeyA && keyCode <= kKeyZ)
            return static_cast<char32_t>(keyCode - kKeyA + 1);
        if (keyCode == kKeyEnter)
            return 10;
        if (keyCode == kKeyBack)
            return 127;
        return 0;
    }
    switch (keyCode) {
    case kKeyEnter:
        return kCharEnter;
    case kKeyTab:
        return kCharTab;
    case kKeyBack:
        return kCharBackspace;
    case kKeyEscape:
        return kCharEscape;
    default:
        return typed;
    }
}

bool IsTypedEntityCharacter(char32_t code) {
    constexpr std::u32string_view kConverted =
        U"ÁÂÀÅÃÄÇÐÉÊÈËÍÎÌÏÑÓÔÒØÕÖÞÚÛÙÜÝáâæàåãäçéêèðëíîìïñóôòøõößþúûùüýÿ®©";
    return code != 0 && kConverted.find(code) != std::u32string_view::npos;
}

void TypeUserKeyText(RichText& text, const UserKeyText& entry, Colour commentColour) {
    const std::string& t = entry.text;
    long characters = static_cast<long>(Utf8CodePoints(t));
    if (characters == 0)
        return;
    if (characters < 7) {
        PrepareTypingColour(text, commentColour);
        text.SetSelText(t);
        return;
    }
    // Texts of these forms have meanings of their own and are not typed.
    if (t.starts_with("Menu") || t.starts_with("!.!") || t.ends_with("!.!"))
        return;
    long k = std::clamp(entry.caretOffset, 0L, characters);
    size_t head = Utf8PrefixBytes(t, static_cast<size_t>(characters - k));
    UndoStep oneStep(text);
    long start = text.SelStart();
    long selected = text.SelLength();
    PrepareTypingColour(text, commentColour);
    if (selected > 0) {
        std::string inner = text.SelText();
        text.SetSelText(t.substr(0, head) + inner + t.substr(head));
        text.Select(start + static_cast<long>(head), selected);
    } else {
        text.SetSelText(t);
        text.SetSelStart(start + static_cast<long>(head));
    }
}

std::string LinePanelText(long line) { return "Line: " + std::to_string(line); }

std::optional<long> ParseLineNumber(std::string_view typed) {
    size_t first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    size_t last = typed.find_last_not_of(" \t");
    std::string_view digits = typed.substr(first, last - first + 1);
    if (digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long n = 0;
    for (char c : digits) {
        if (n > (LONG_MAX - (c - '0')) / 10)
            return LONG_MAX;  // no text has that many lines
        n = n * 10 + (c - '0');
    }
    if (n < 1)
        return std::nullopt;
    return n;
}

std::optional<GoToPosition> FindLinePosition(const RichText& text, long n) {
    long size = text.Length();
    if (n < 1 || n - 1 > text.GetLineFromChar(size))
        return std::nullopt;
    long target = n - 1;
    // Every position has a line: those before the text belong to the first,
    // those after it to the last.
    auto lineAt = [&](long p) { return text.GetLineFromChar(std::clamp(p, 0L, size)); };
    long step = HalfToEven(size);
    long p = 1;
    while (true) {
        long line = lineAt(p);
        if (line == target)
            break;
        if (step == 0)
            return GoToPosition{text.LineStart(target), true};
        p += line < target ? step : -step;
        step = HalfToEven(step);
    }
    // One character before the position found, but never out of line n:
    // found at the line's first character, the caret stays there.
    long caret = std::max(p - 1, text.LineStart(target));
    return GoToPosition{std::clamp(caret, 0L, size), false};
}
