#include "editor/documents/Editing.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/documents/DocumentTable.h"
#include "editor/documents/KeyCodes.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/Entities.h"
#include "editor/formatting/Indent.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"

namespace {

constexpr Colour kComment = 0x808040;
constexpr Colour kTag = 0x804000;

// The edit field. With `raises` set it reports its changes to the handlers
// at once, from inside each change, as the Scintilla field does; without, the
// test reports the user's actions itself and the handlers' own changes go
// unreported, so both ways of delivering events are covered.
class Field : public MemoryRichText {
public:
    DocumentEditing* editing = nullptr;
    bool raises = false;

    void SetSelStart(long pos) override {
        MemoryRichText::SetSelStart(pos);
        Selected();
    }
    void SetSelLength(long length) override {
        MemoryRichText::SetSelLength(length);
        Selected();
    }
    void SetSelection(SelectionEnds ends) override {
        MemoryRichText::SetSelection(ends);
        Selected();
    }
    void SetSelText(std::string_view text) override {
        MemoryRichText::SetSelText(text);
        Changed();
    }
    void SetSelRichText(const RichContent& content) override {
        MemoryRichText::SetSelRichText(content);
        Changed();
    }

private:
    void Selected() {
        if (raises && editing)
            editing->SelectionChanged();
    }
    void Changed() {
        if (raises && editing) {
            editing->TextChanged();
            editing->SelectionChanged();
        }
    }
};

// Stands in for the document window; Hooks() hands its members to the
// editing behaviour as the window's callbacks.
struct FakeHost {
    DocumentSlot slot;
    bool open = true;
    int changedIcons = 0;
    int autosaveStarts = 0;
    bool replaceAll = false;
    bool tagCheck = false;
    std::vector<std::string> checked;  // the selected text at each check
    std::vector<std::string> panels;
    std::string clipboard = "before";
    int clipboardTaken = 0;
    std::map<std::pair<int, int>, UserKeyText> userKeys;
    std::vector<std::pair<int, int>> userKeysAsked;
    std::map<char32_t, std::string> entities;
    std::vector<char32_t> entitiesAsked;
    int focusRequests = 0;
    int menus = 0;

    FakeHost() { slot.InUse = true; }
    virtual ~FakeHost() = default;
    FakeHost(const FakeHost&) = default;
    FakeHost& operator=(const FakeHost&) = default;

    virtual DocumentSlot* Document() { return open ? &slot : nullptr; }
    virtual void ShowChangedIcon() { ++changedIcons; }
    virtual void EnableAutosaveTimer() { ++autosaveStarts; }
    virtual bool ReplaceAllRunning() const { return replaceAll; }
    virtual bool TagCheckActive() const { return tagCheck; }
    // Stands in for the tag check: every "<...>" of the selection takes the
    // tag colour, and the selection is replaced by the coloured copy.
    virtual void CheckSelectionTags(RichText& text) {
        RichContent content = text.GetSelRichText();
        checked.push_back(content.text);
        std::vector<ColourRun> runs;
        bool inTag = false;
        for (char c : content.text) {
            if (c == '<')
                inTag = true;
            AppendRun(runs, 1, inTag ? kTag : kBlack);
            if (c == '>')
                inTag = false;
        }
        content.runs = runs;
        text.SetSelRichText(content);
    }
    virtual void SetLinePanel(const std::string& text) { panels.push_back(text); }
    virtual void SetClipboardText(const std::string& text) { clipboard = text; }
    virtual std::string ClipboardText() { return clipboard; }
    virtual void ClipboardTaken() { ++clipboardTaken; }
    virtual std::string TypedEntity(char32_t code) {
        entitiesAsked.push_back(code);
        auto it = entities.find(code);
        return it == entities.end() ? std::string() : it->second;
    }
    // Tab and Shift+Tab on a selection do what the window does with them.
    virtual void IndentSelection(RichText& text, bool outdent) {
        if (outdent)
            Unindent(text);
        else
            Indent(text);
    }
    virtual UserKeyText UserKey(int keyCode, int shift) {
        userKeysAsked.emplace_back(keyCode, shift);
        auto it = userKeys.find({keyCode, shift});
        return it == userKeys.end() ? UserKeyText{} : it->second;
    }
    virtual void FocusDocumentWindow() { ++focusRequests; }
    virtual void ShowEditMenuAtMouse() { ++menus; }

    EditingHost Hooks() {
        EditingHost host;
        host.document = [this] { return Document(); };
        host.showChangedIcon = [this] { ShowChangedIcon(); };
        host.enableAutosaveTimer = [this] { EnableAutosaveTimer(); };
        host.replaceAllRunning = [this] { return ReplaceAllRunning(); };
        host.tagCheckActive = [this] { return TagCheckActive(); };
        host.checkSelectionTags = [this](RichText& text) { CheckSelectionTags(text); };
        host.setLinePanel = [this](const std::string& text) { SetLinePanel(text); };
        host.setClipboardText = [this](const std::string& text) { SetClipboardText(text); };
        host.clipboardText = [this] { return ClipboardText(); };
        host.clipboardTaken = [this] { ClipboardTaken(); };
        host.typedEntity = [this](char32_t code) { return TypedEntity(code); };
        host.indentSelection = [this](RichText& text, bool outdent) { IndentSelection(text, outdent); };
        host.userKey = [this](int keyCode, int shift) { return UserKey(keyCode, shift); };
        host.focusDocumentWindow = [this] { FocusDocumentWindow(); };
        host.showEditMenuAtMouse = [this] { ShowEditMenuAtMouse(); };
        return host;
    }
};

// Each test has the records the main window would hand in: the options, the
// editor's flags and the caret-line memory, all fresh.
class EditingTest : public testing::Test {
protected:
    EditingTest() {
        options.RemColour = static_cast<int32_t>(kComment);
        options.TagColour = static_cast<int32_t>(kTag);
        options.AutoIndent = true;
        options.LineUpdate = false;
        options.XWin = false;
        field.editing = &editing;
    }

    // Loads a text the way opening a document does: nothing counts.
    void Load(std::string_view text, long caret = 0) {
        SuppressEventsScope quiet(state);
        field.SetText(text);
        field.SetSelStart(caret);
        editState.ResetCaretLine();
        editState.LastCaretLine = 1 + field.GetLineFromChar(caret);
    }

    // The edit field's own reaction to a key that reaches it.
    void FieldInserts(std::string_view text) {
        field.SetSelText(text);
        if (!field.raises) {
            editing.TextChanged();
            editing.SelectionChanged();
        }
    }
    void MoveCaret(long pos) {
        field.SetSelStart(pos);
        if (!field.raises)
            editing.SelectionChanged();
    }

    // One key stroke as the window reports it: down, press, the field's own
    // typing, up.
    void Stroke(int keyCode, int shift, char32_t typed, std::string_view inserts) {
        editing.KeyDown(keyCode, shift);
        char32_t code = KeyPressCode(keyCode, shift, typed);
        if (code != 0 && editing.KeyPress(code) == KeyPressResult::Type && !inserts.empty())
            FieldInserts(inserts);
        editing.KeyUp(keyCode, shift);
    }
    void TypeText(std::string_view text) {
        for (char c : text)
            Stroke(c >= 'a' && c <= 'z' ? c - 'a' + kKeyA : 0, 0, static_cast<unsigned char>(c), std::string(1, c));
    }
    void Enter() { Stroke(kKeyEnter, 0, 0, "\r\n"); }
    void CtrlStroke(int keyCode, int shift = kCtrlBit) {
        editing.KeyDown(kKeyControl, kCtrlBit);
        Stroke(keyCode, shift, 0, "");
        editing.KeyUp(kKeyControl, 0);
    }

    Options options;
    AppState state;
    EditingState editState;
    Field field;
    FakeHost host;
    DocumentEditing editing{field, host.Hooks(), EditingContext{options, state, editState}};
};

// ---- Change tracking ----

TEST_F(EditingTest, FirstTypedCharacterMarksASavedDocumentChangedOnce) {
    Load("<HTML>");
    TypeText("ab");
    EXPECT_FALSE(host.slot.Saved);
    EXPECT_EQ(host.changedIcons, 1);
    EXPECT_EQ(host.autosaveStarts, 2);
    EXPECT_EQ(field.Text(), "ab<HTML>");
}

TEST_F(EditingTest, ChangesThatDoNotCount) {
    struct Case {
        const char* name;
        bool suppress, colouring, replaceAll, noDocument;
    };
    for (const Case& c : {Case{"under SuppressEvents", true, false, false, false},
                          Case{"while colouring a line", false, true, false, false},
                          Case{"during a replace-all", false, false, true, false},
                          Case{"with no document", false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        state = AppState{};
        editState = EditingState{};
        host = FakeHost{};
        Load("text");
        host.replaceAll = c.replaceAll;
        host.open = !c.noDocument;
        editState.ColouringLine = c.colouring;
        {
            std::optional<SuppressEventsScope> quiet;
            if (c.suppress)
                quiet.emplace(state);
            field.SetSelText("<B>");  // a builder dialog inserting its tags
            editing.TextChanged();
        }
        EXPECT_TRUE(host.slot.Saved);
        EXPECT_EQ(host.changedIcons, 0);
        EXPECT_EQ(host.autosaveStarts, 1);  // the timer is started all the same
        // The line still needs colouring after a change made while colouring
        // or replacing; a suppressed change is not seen at all.
        EXPECT_EQ(editState.LineDirty, c.colouring || c.replaceAll);
    }
}

TEST_F(EditingTest, TypedTextIsBlackExceptInsideAComment) {
    Load("<B>bold</B><!-- note -->");
    field.SetColour(0, 3, kTag);
    field.SetColour(7, 4, kTag);
    field.SetColour(11, 13, kComment);
    host.slot.Saved = false;

    field.SetSelStart(3);  // just after the coloured "<B>"
    TypeText("x");
    EXPECT_EQ(field.ColourAt(3), kBlack);
    EXPECT_TRUE(editState.LineDirty);

    editState.LineDirty = false;
    field.SetSelStart(20);  // inside the comment
    TypeText("y");
    EXPECT_EQ(field.Text().substr(20, 1), "y");
    EXPECT_EQ(field.ColourAt(20), kComment);
    EXPECT_FALSE(editState.LineDirty);  // nothing there to colour again

    field.SetSelStart(static_cast<long>(field.Text().find("bold")));
    TypeText("z");  // after comment text was typed, plain text is black again
    EXPECT_EQ(field.ColourAt(static_cast<long>(field.Text().find("zbold"))), kBlack);
}

// ---- Colouring the line the caret leaves, and the line panel ----

class LineColouringTest : public EditingTest, public testing::WithParamInterface<bool> {
protected:
    LineColouringTest() {
        field.raises = GetParam();
        host.tagCheck = true;
    }
};

INSTANTIATE_TEST_SUITE_P(EventDelivery, LineColouringTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "ImmediateEvents" : "NoNestedEvents";
                         });

TEST_P(LineColouringTest, EditedLineIsCheckedWhenTheCaretMovesDown) {
    Load("<b>x\r\nnext line\r\n", 4);
    TypeText("y");
    host.slot.Saved = true;  // the check itself must not count as a change
    MoveCaret(static_cast<long>(std::string("<b>xy\r\nne").size()));
    ASSERT_EQ(host.checked, std::vector<std::string>{"<b>xy"});
    EXPECT_EQ(field.ColourAt(0), kTag);
    EXPECT_EQ(field.ColourAt(3), kBlack);
    EXPECT_EQ(field.SelStart(), 9);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(editState.LastCaretLine, 2);
    EXPECT_FALSE(editState.LineDirty);
    EXPECT_FALSE(editState.ColouringLine);
    EXPECT_TRUE(host.slot.Saved);
}

TEST_P(LineColouringTest, EditedLineIsCheckedWhenTheCaretMovesUpOrJumps) {
    std::string text = "first\r\n";
    for (int i = 0; i < 200; ++i)
        text += "filler line\r\n";
    text += "<i>last";
    long lastLine = 202;
    Load(text, static_cast<long>(text.size()));
    ASSERT_EQ(editState.LastCaretLine, lastLine);
    TypeText("!");
    field.Select(2, 3);  // a selection far above; it must come back as it was
    if (!field.raises)
        editing.SelectionChanged();
    EXPECT_EQ(host.checked, std::vector<std::string>{"<i>last!"});
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 3);
    EXPECT_EQ(editState.LastCaretLine, 1);
}

// Shift+Up moves the caret above the anchor; colouring the line it left must
// put back both ends, or the next Shift+Home grows the selection from the
// wrong end ("one", Enter, "two", Shift+Up, Shift+Home selected only the line
// break while tags were checked).
TEST_P(LineColouringTest, ASelectionGrownUpwardKeepsItsAnchorAndCaret) {
    struct Case {
        const char* name;
        bool tagCheck;
        const char* typedBefore;  // the text, typed with the caret at its end
        std::vector<SelectionEnds> moves;  // each Shift+key's selection, anchor first
        const char* selected;              // what the last one selects
    };
    const Case cases[] = {
        {"Shift+Up, Shift+Home, checking on", true, "one\r\ntwo", {{8, 3}, {8, 0}}, "one\r\ntwo"},
        {"the same with checking off", false, "one\r\ntwo", {{8, 3}, {8, 0}}, "one\r\ntwo"},
        {"Shift+Up twice, then Shift+End", true, "<b>a\r\n<i>b\r\nc", {{13, 7}, {13, 1}, {13, 4}},
         "\r\n<i>b\r\nc"},
        {"a selection made downwards, then Shift+End", true, "one\r\ntwo", {{0, 6}, {0, 8}}, "one\r\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = AppState{};
        editState = EditingState{};
        host = FakeHost{};
        host.tagCheck = c.tagCheck;
        Load("");
        const std::string typed = c.typedBefore;
        for (size_t at = 0; at < typed.size(); ++at) {
            if (typed.compare(at, 2, "\r\n") == 0) {
                Enter();
                ++at;
            } else {
                TypeText(typed.substr(at, 1));
            }
        }
        for (const SelectionEnds& move : c.moves) {
            field.SetSelection(move);
            if (!field.raises)
                editing.SelectionChanged();
            EXPECT_EQ(field.Selection(), move) << move.anchor << "->" << move.caret;
        }
        EXPECT_EQ(field.SelText(), c.selected);
        // With checking on, leaving the edited line did colour it.
        EXPECT_EQ(host.checked.empty(), !c.tagCheck);
    }
}

TEST_P(LineColouringTest, NothingIsCheckedWithoutAnEditOrWithoutTagChecking) {
    Load("<b>one\r\n<b>two\r\n");
    MoveCaret(9);  // moved without typing
    EXPECT_TRUE(host.checked.empty());
    EXPECT_EQ(editState.LastCaretLine, 2);

    host.tagCheck = false;
    TypeText("x");
    MoveCaret(0);
    EXPECT_TRUE(host.checked.empty());
    EXPECT_EQ(editState.LastCaretLine, 1);
}

TEST_P(LineColouringTest, EmptyAndCommentLinesAreLeftAsTheyAre) {
    Load("<!-- a comment -->\r\n\r\nlast", 3);
    field.SetColour(0, 18, kComment);
    TypeText("x");  // typed inside the comment: comment-coloured
    ASSERT_EQ(field.ColourAt(3), kComment);
    editState.LineDirty = true;
    MoveCaret(23);  // "last"
    EXPECT_TRUE(host.checked.empty());
    EXPECT_EQ(editState.LastCaretLine, 3);
    EXPECT_EQ(field.SelStart(), 23);

    editState.LineDirty = false;
    MoveCaret(21);  // onto the empty line
    editState.LineDirty = true;
    MoveCaret(23);  // leaving the empty line
    EXPECT_TRUE(host.checked.empty());
    EXPECT_EQ(editState.LastCaretLine, 3);
}

TEST_P(LineColouringTest, LinePanelShowsTheNewLineOnce) {
    options.LineUpdate = true;
    Load("<b>one\r\ntwo\r\nthree");
    TypeText("x");
    MoveCaret(10);
    MoveCaret(11);  // same line: no update
    MoveCaret(15);
    EXPECT_EQ(host.panels, (std::vector<std::string>{"Line: 2", "Line: 3"}));

    options.LineUpdate = false;
    MoveCaret(0);
    EXPECT_EQ(host.panels.size(), 2u);
    EXPECT_EQ(editState.LastCaretLine, 1);
}

TEST_F(EditingTest, LinesEndingInLineFeedsAloneAreCountedRight) {
    options.LineUpdate = true;
    Load("ab\ncd\n");
    MoveCaret(2);  // end of the first line
    EXPECT_TRUE(host.panels.empty());
    MoveCaret(5);  // end of the second line
    MoveCaret(6);  // the empty last line
    EXPECT_EQ(host.panels, (std::vector<std::string>{"Line: 2", "Line: 3"}));
}

TEST_F(EditingTest, NothingHappensWhileAllDocumentsClose) {
    options.LineUpdate = true;
    host.tagCheck = true;
    Load("<b>a\r\nb");
    TypeText("x");
    state.ClosingAll = true;
    MoveCaret(6);
    EXPECT_TRUE(host.checked.empty());
    EXPECT_TRUE(host.panels.empty());
    EXPECT_EQ(editState.LastCaretLine, 1);
}

TEST_F(EditingTest, ActivationForgetsTheCaretLine) {
    editState.LastCaretLine = 12;
    editState.LineDirty = true;
    editState.ColouringLine = true;
    editState.KeyDownSeen = true;
    editState.ResetCaretLine();
    EXPECT_EQ(editState.LastCaretLine, 1);
    EXPECT_FALSE(editState.LineDirty);
    EXPECT_FALSE(editState.ColouringLine);
    EXPECT_TRUE(editState.KeyDownSeen) << "a key held while the window changes is still released";
}

// A host that answers the typing questions as the main window does: checking
// while typing as the run's switch says, the line left coloured in place with
// the check of the options and the run's dictionary, and typed characters
// converted by the entity table while the ConvertEntities option is on.
struct WindowLikeHost : FakeHost {
    const Options& options;
    TagChecking& checking;

    WindowLikeHost(const Options& o, TagChecking& c) : options(o), checking(c) {}
    bool TagCheckActive() const override { return checking.active; }
    void CheckSelectionTags(RichText& text) override {
        CheckRangeTags(text, text.SelStart(), text.SelLength(), TagCheckSetupFor(checking.dictionary, options));
    }
    std::string TypedEntity(char32_t code) override {
        return EntityForTypedCharacter(code, options.ConvertEntities).value_or(std::string());
    }
};

TEST_F(EditingTest, WindowHooksCheckTagsAndConvertEntities) {
    TagChecking checking;
    checking.dictionary.KnownTags.Add("<B>");
    checking.dictionary.Loaded = true;
    WindowLikeHost window(options, checking);
    DocumentEditing own(field, window.Hooks(), EditingContext{options, state, editState});
    field.editing = &own;
    options.ErrColour = 0x123456;

    Load("<b>x\r\nnext");
    field.SetSelStart(4);
    EXPECT_EQ(own.KeyPress(U'\u00f6'), KeyPressResult::Type) << "ConvertEntities is off";
    options.ConvertEntities = true;
    own.KeyDown(0, 0);
    ASSERT_EQ(own.KeyPress(U'\u00f6'), KeyPressResult::Swallow);
    own.TextChanged();
    own.KeyUp(0, 0);
    EXPECT_EQ(field.Text(), "<b>x&ouml;\r\nnext");

    field.SetSelStart(13);
    own.SelectionChanged();
    EXPECT_EQ(field.ColourAt(0), kBlack);  // checking while typing is off

    checking.active = true;
    editState = EditingState{};
    editState.LineDirty = true;
    own.SelectionChanged();
    EXPECT_EQ(field.Text(), "<B>x&ouml;\r\nnext");
    EXPECT_EQ(field.ColourAt(0), kTag);
    EXPECT_EQ(field.ColourAt(2), kTag);
    EXPECT_EQ(field.ColourAt(3), kBlack);
    EXPECT_EQ(field.SelStart(), 13);
}

// ---- Auto-indent ----

TEST_F(EditingTest, EnterStartsTheNewLineWithTheTabsOfThePreviousOne) {
    struct Case {
        const char* text;
        long caret;  // -1: the end
        const char* expected;
    };
    for (const Case& c : {
             Case{"\t\tabc", -1, "\t\tabc\r\n\t\t"},
             Case{"\tone\r\n\t\ttwo", -1, "\tone\r\n\t\ttwo\r\n\t\t"},
             Case{"\t\tone\r\ntwo", -1, "\t\tone\r\ntwo\r\n"},
             Case{"\tx", -1, "\tx\r\n\t"},  // the first line, from its first character
             Case{"x", -1, "x\r\n"},
             Case{"  \tx", -1, "  \tx\r\n"},  // blanks do not count, nor tabs after them
             Case{"\t  x", -1, "\t  x\r\n\t"},
             Case{"\t\tabcd", 4, "\t\tab\r\n\t\tcd"},
             Case{"\t\t\ta\n\tb", -1, "\t\t\ta\n\tb\r\n\t"},
             Case{"", 0, "\r\n"},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        editState = EditingState{};
        Load(c.text, c.caret < 0 ? static_cast<long>(std::string(c.text).size()) : c.caret);
        Enter();
        EXPECT_EQ(field.Text(), c.expected);
        EXPECT_EQ(field.SelStart(), static_cast<long>(std::string(c.expected).size()) -
                                        static_cast<long>(c.caret < 0 ? 0 : std::string(c.text).size() - c.caret));
        EXPECT_EQ(field.SelLength(), 0);
    }
}

TEST_F(EditingTest, AutoIndentOnlyWhenOnAndNotSuppressed) {
    options.AutoIndent = false;
    Load("\t\ta", 3);
    Enter();
    EXPECT_EQ(field.Text(), "\t\ta\r\n");

    options.AutoIndent = true;
    Load("\t\ta", 3);
    editing.KeyDown(kKeyEnter, 0);
    editing.KeyPress(kCharEnter);
    FieldInserts("\r\n");
    state.SuppressEvents = true;  // left set by a programmatic change
    editing.KeyUp(kKeyEnter, 0);
    EXPECT_EQ(field.Text(), "\t\ta\r\n");
    EXPECT_FALSE(state.SuppressEvents);  // every key release clears it
}

TEST_F(EditingTest, KeyReleaseActsOnlyAfterAKeyWentDownInAnEditField) {
    Load("\t\ta\r\n", 5);
    editing.KeyUp(kKeyEnter, 0);  // Enter pressed in a dialog, released here
    EXPECT_EQ(field.Text(), "\t\ta\r\n");
    host.userKeys[{kKeyA, kCtrlBit}] = {"<HR>", 0};
    editing.KeyUp(kKeyA, kCtrlBit);
    EXPECT_EQ(field.Text(), "\t\ta\r\n");
    EXPECT_TRUE(host.userKeysAsked.empty());

    editing.KeyDown(kKeyA, kCtrlBit);
    EXPECT_TRUE(editState.KeyDownSeen);
    editing.KeyUp(kKeyA, kCtrlBit);
    EXPECT_FALSE(editState.KeyDownSeen);
    EXPECT_EQ(field.Text(), "\t\ta\r\n<HR>");
}

// ---- Tab and Shift+Tab on a selection ----

TEST_F(EditingTest, TabOnASelectionIndentsAndShiftTabUnindents) {
    Load("zero\r\none\r\ntwo\r\n");
    field.Select(7, 6);  // "ne\r\ntw"
    Stroke(kKeyTab, 0, 0, "\t");
    EXPECT_EQ(field.Text(), "zero\r\n\t\tone\r\n\t\ttwo\r\n");
    EXPECT_EQ(field.SelText(), "\t\tone\r\n\t\ttw");

    editing.KeyDown(kKeyShift, kShiftBit);
    EXPECT_TRUE(editing.ShiftDown());
    Stroke(kKeyTab, kShiftBit, 0, "\t");
    EXPECT_EQ(field.Text(), "zero\r\none\r\ntwo\r\n");
    EXPECT_EQ(field.SelText(), "one\r\ntw");
    editing.KeyUp(kKeyShift, 0);
    EXPECT_FALSE(editing.ShiftDown());

    field.SetSelStart(2);  // no selection: the tab is typed
    Stroke(kKeyTab, 0, 0, "\t");
    EXPECT_EQ(field.Text(), "ze\tro\r\none\r\ntwo\r\n");
}

TEST_F(EditingTest, ShiftDownOnlyForShiftAlone) {
    editing.KeyDown(kKeyShift, kShiftBit | kCtrlBit);
    EXPECT_FALSE(editing.ShiftDown());
    editing.KeyDown(kKeyShift, kShiftBit);
    editing.KeyUp(kKeyA, kShiftBit);  // another key released: still held
    EXPECT_TRUE(editing.ShiftDown());
}

// ---- Alt+Right and Alt+Left ----

TEST_F(EditingTest, AltArrowsSelectTags) {
    std::string longTag = "<" + std::string(5000, 'a') + ">";
    struct Case {
        std::string text;
        long start, length;
        int key, shift;
        long wantStart, wantLength;
    };
    for (const Case& c : {
             Case{"ab<B>cd", 2, 0, kKeyRight, kAltBit, 2, 3},  // the whole tag
             Case{"ab<B>cd", 3, 0, kKeyRight, kAltBit, 3, 2},  // from inside it
             Case{"ab<B>cd", 2, 2, kKeyRight, kAltBit, 2, 3},  // from the selection's start
             Case{"ab<B", 2, 0, kKeyRight, kAltBit, 2, 2},     // no ">": to the end
             Case{longTag + "x", 0, 0, kKeyRight, kAltBit, 0, 5002},
             Case{"ab<B>cd", 4, 0, kKeyLeft, kAltBit, 3, 2},  // just after "<", one more at the end
             Case{"ab<B>cd", 5, 0, kKeyLeft, kAltBit, 3, 3},
             Case{"ab<B>cd", 3, 0, kKeyLeft, kAltBit, 3, 1},
             Case{"abc", 1, 0, kKeyLeft, kAltBit, 1, 1},  // no "<": only the one more
             Case{"<B>", 3, 0, kKeyLeft, kAltBit, 1, 2},  // at the end of the text
             Case{longTag + "x", 5003, 0, kKeyLeft, kAltBit, 1, 5002},
             Case{"ab<B>cd", 2, 0, kKeyRight, kAltBit | kShiftBit, 2, 0},  // Alt alone only
             Case{"ab<B>cd", 4, 0, kKeyLeft, kAltBit | kCtrlBit, 4, 0},
         }) {
        SCOPED_TRACE(c.text.substr(0, 10) + " at " + std::to_string(c.start));
        Load(c.text);
        field.Select(c.start, c.length);
        editing.KeyDown(c.key, c.shift);
        editing.KeyUp(c.key, c.shift);
        EXPECT_EQ(field.SelStart(), c.wantStart);
        EXPECT_EQ(field.SelLength(), c.wantLength);
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_TRUE(host.userKeysAsked.empty());
    }
}

// ---- User-defined keys ----

TEST_F(EditingTest, CtrlLetterWithoutAUserTextLeavesTheTextAlone) {
    for (bool withSelection : {false, true}) {
        for (int key = kKeyA; key <= kKeyZ; ++key) {
            // With a selection, Ctrl+X cuts and Ctrl+I (a tab) indents.
            if (withSelection && (key == 'X' || key == 'I'))
                continue;
            SCOPED_TRACE(std::string(withSelection ? "selection, Ctrl+" : "caret, Ctrl+") + static_cast<char>(key));
            Load("<P>some text\r\nmore");
            field.Select(3, withSelection ? 4 : 0);
            host.userKeysAsked.clear();
            CtrlStroke(key);
            EXPECT_EQ(field.Text(), "<P>some text\r\nmore");
            EXPECT_EQ(field.SelStart(), 3);
            EXPECT_EQ(field.SelLength(), withSelection ? 4 : 0);
            if (key == kKeyZ) {
                EXPECT_TRUE(host.userKeysAsked.empty());  // Ctrl+Z stays the field's undo
            } else {
                EXPECT_EQ(host.userKeysAsked, (std::vector<std::pair<int, int>>{{key, kCtrlBit}}));
            }
        }
    }
}

TEST_F(EditingTest, UserKeyTextsAreTyped) {
    struct Case {
        const char* name;
        UserKeyText entry;
        long start, length;
        const char* expected;
        long wantStart, wantLength;
    };
    const std::string text = "one two three";
    for (const Case& c : {
             Case{"short text replaces the selection", {"<HR>", 2}, 4, 3, "one <HR> three", 8, 0},
             Case{"short text at the caret", {"<BR>", 0}, 3, 0, "one<BR> two three", 7, 0},
             Case{"long text surrounds the selection", {"<STRONG></STRONG>", 9}, 4, 3,
                  "one <STRONG>two</STRONG> three", 12, 3},
             Case{"long text at the caret, caret before the closing tag", {"<STRONG></STRONG>", 9}, 3, 0,
                  "one<STRONG></STRONG> two three", 11, 0},
             Case{"offset counted in characters", {"<EM>\u00e9\u00e9</EM>", 7}, 0, 0,
                  "<EM>\u00e9\u00e9</EM>one two three", 4, 0},
             Case{"offset 0 leaves the caret after the text", {"<BLOCKQUOTE>", 0}, 13, 0,
                  "one two three<BLOCKQUOTE>", 25, 0},
             Case{"Menu texts are not typed", {"MenuFileOpen", 0}, 4, 3, "one two three", 4, 3},
             Case{"reserved at the start", {"!.!reserved", 0}, 4, 3, "one two three", 4, 3},
             Case{"reserved at the end", {"reserved!.!", 0}, 4, 3, "one two three", 4, 3},
         }) {
        SCOPED_TRACE(c.name);
        Load(text);
        field.Select(c.start, c.length);
        host.userKeys[{KeyOfLetter('B'), kCtrlBit | kAltBit}] = c.entry;
        editing.KeyDown(KeyOfLetter('B'), kCtrlBit | kAltBit);
        editing.KeyUp(KeyOfLetter('B'), kCtrlBit | kAltBit);
        EXPECT_EQ(field.Text(), c.expected);
        EXPECT_EQ(field.SelStart(), c.wantStart);
        EXPECT_EQ(field.SelLength(), c.wantLength);
    }
}

// The field must not see a key that types a user text: Alt+Q would type its
// "q" as well, Ctrl+D duplicate the line.
TEST_F(EditingTest, AKeyWithAUserTextIsKeptFromTheField) {
    host.userKeys[{'Q', kAltBit}] = {"<b></b>", 4};
    host.userKeys[{'D', kCtrlBit}] = {"<hr>", 0};
    host.userKeys[{kKeyZ, kCtrlBit}] = {"<never>", 0};
    host.userKeys[{kKeyUp, kAltBit}] = {"<never>", 0};
    struct Case {
        int key, shift;
        bool kept;
    };
    for (const Case& c : {Case{'Q', kAltBit, true}, Case{'D', kCtrlBit, true}, Case{'Q', kCtrlBit, false},
                          Case{'W', kAltBit, false}, Case{'Q', kShiftBit, false}, Case{'Q', 0, false},
                          Case{kKeyZ, kCtrlBit, false}, Case{kKeyUp, kAltBit, false}}) {
        SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
        EXPECT_EQ(editing.TypesUserKey(c.key, c.shift), c.kept);
    }
    // Kept from the field, the key still types its text when it comes up,
    // also when Alt comes up first.
    for (bool altFirst : {false, true}) {
        SCOPED_TRACE(altFirst ? "Alt let go of first" : "Q let go of first");
        Load("ab", 1);
        editing.KeyDown(kKeyAlt, kAltBit);
        editing.KeyDown('Q', kAltBit);
        EXPECT_EQ(KeyPressCode('Q', kAltBit, 'q'), 0u);
        if (altFirst) {
            editing.KeyUp(kKeyAlt, 0);
            editing.KeyUp('Q', 0);
        } else {
            editing.KeyUp('Q', kAltBit);
            editing.KeyUp(kKeyAlt, 0);
        }
        EXPECT_EQ(field.Text(), "a<b></b>b");
        EXPECT_EQ(field.SelStart(), 4);
        // The next plain Q is a letter again.
        editing.KeyDown('Q', 0);
        editing.KeyUp('Q', 0);
        EXPECT_EQ(field.Text(), "a<b></b>b");
    }
}

TEST_F(EditingTest, KeysThatNeverTakeAUserText) {
    for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyShift, kKeyControl, kKeyAlt, kKeyEnter, kKeyZ,
                    kKeyTab, kKeyBack}) {
        SCOPED_TRACE(key);
        host.userKeysAsked.clear();
        editing.KeyDown(key, kCtrlBit);
        editing.KeyUp(key, kCtrlBit);
        EXPECT_TRUE(host.userKeysAsked.empty());
    }
    editing.KeyDown(kKeyA, kShiftBit);  // Shift alone is typing
    editing.KeyUp(kKeyA, kShiftBit);
    EXPECT_TRUE(host.userKeysAsked.empty());
    for (int key : {kKeyF1 + 4, kKeyDelete, kKeyHome, 1, 222}) {
        editing.KeyDown(key, kAltBit);
        editing.KeyUp(key, kAltBit);
    }
    EXPECT_EQ(host.userKeysAsked.size(), 5u);
}

// ---- Key presses ----

TEST_F(EditingTest, KeyPressCodesAsTheKeyboardGivesThem) {
    struct Case {
        int key, shift;
        char32_t typed, expected;
    };
    for (const Case& c : {Case{kKeyA, kCtrlBit, 0, 1}, Case{'C', kCtrlBit, 'c', kCharCtrlC},
                          Case{'X', kCtrlBit | kShiftBit, 0, kCharCtrlX}, Case{kKeyZ, kCtrlBit, 0, 26},
                          Case{kKeyEnter, 0, '\r', 13}, Case{kKeyEnter, kShiftBit, 0, 13},
                          Case{kKeyEnter, kCtrlBit, 0, 10}, Case{kKeyTab, kShiftBit, 0, 9},
                          Case{kKeyBack, 0, 0, 8}, Case{kKeyEscape, 0, 0, 27}, Case{kKeyA, 0, 'a', 'a'},
                          Case{kKeyA, kShiftBit, 'A', 'A'}, Case{kKeyA, kAltBit, 'a', 0},
                          Case{'E', kCtrlBit | kAltBit, U'\u20ac', U'\u20ac'},  // AltGr
                          Case{kKeyF1, kCtrlBit, 0, 0}, Case{kKeyLeft, 0, 0, 0}, Case{0, 0, U'\u00d6', U'\u00d6'}}) {
        SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
        EXPECT_EQ(KeyPressCode(c.key, c.shift, c.typed), c.expected);
    }
}

TEST_F(EditingTest, CtrlCAndCtrlXReachTheClipboardAndItsHistory) {
    Load("copy this");
    field.Select(5, 4);
    EXPECT_EQ(editing.KeyPress(kCharCtrlC), KeyPressResult::Type);  // the field copies too
    EXPECT_EQ(host.clipboard, "this");
    EXPECT_EQ(host.clipboardTaken, 1);
    EXPECT_EQ(field.Text(), "copy this");

    field.Select(0, 5);
    EXPECT_EQ(editing.KeyPress(kCharCtrlX), KeyPressResult::Swallow);
    EXPECT_EQ(host.clipboard, "copy ");
    EXPECT_EQ(host.clipboardTaken, 2);
    EXPECT_EQ(field.Text(), "this");

    field.SetSelStart(1);  // nothing to cut: the clipboard keeps its text
    EXPECT_EQ(editing.KeyPress(kCharCtrlX), KeyPressResult::Swallow);
    EXPECT_EQ(host.clipboard, "copy ");
    EXPECT_EQ(field.Text(), "this");
    EXPECT_EQ(host.clipboardTaken, 3);
}

TEST_F(EditingTest, TypedAccentedLettersBecomeEntitiesThroughTheHook) {
    std::u32string set = U"ÁÂÀÅÃÄÇÐÉÊÈËÍÎÌÏÑÓÔÒØÕÖÞÚÛÙÜÝáâæàåãäçéêèðëíîìïñóôòøõößþúûùüýÿ®©";
    EXPECT_EQ(set.size(), 63u);
    for (char32_t c = 1; c < 0x3000; ++c)
        EXPECT_EQ(IsTypedEntityCharacter(c), set.find(c) != std::u32string::npos) << static_cast<long>(c);

    Load("Mller");
    field.Select(1, 0);
    EXPECT_EQ(editing.KeyPress(U'\u00fc'), KeyPressResult::Type);  // no conversion offered: typed
    host.entities[U'\u00fc'] = "&uuml;";
    EXPECT_EQ(editing.KeyPress(U'\u00fc'), KeyPressResult::Swallow);
    EXPECT_EQ(field.Text(), "M&uuml;ller");
    EXPECT_EQ(field.SelStart(), 7);

    host.entitiesAsked.clear();
    EXPECT_EQ(editing.KeyPress(U'\u00c6'), KeyPressResult::Type);  // capital AE is not in the set
    EXPECT_TRUE(host.entitiesAsked.empty());
}

// ---- Mouse, focus and the Edit menu ----

TEST_F(EditingTest, MouseOverAnUnfocusedFieldFocusesItsWindowWithXWin) {
    editing.MouseMove();
    EXPECT_EQ(host.focusRequests, 0);
    options.XWin = true;
    editing.MouseMove();
    EXPECT_EQ(host.focusRequests, 1);
    editing.FocusIn();
    EXPECT_TRUE(editing.HasFocus());
    editing.MouseMove();
    EXPECT_EQ(host.focusRequests, 1);
    editing.FocusOut();
    editing.MouseMove();
    EXPECT_EQ(host.focusRequests, 2);

    editing.MouseUp(MouseButton::Left);
    EXPECT_EQ(host.menus, 0);
    editing.MouseUp(MouseButton::Right);
    EXPECT_EQ(host.menus, 1);
}

TEST_F(EditingTest, EditMenuActions) {
    Load("<B>bold</B> text");
    field.Select(3, 4);
    editing.Copy();
    EXPECT_EQ(host.clipboard, "bold");
    EXPECT_EQ(field.Text(), "<B>bold</B> text");
    editing.Cut();
    EXPECT_EQ(field.Text(), "<B></B> text");
    EXPECT_EQ(host.clipboardTaken, 2);
    field.SetSelStart(3);
    editing.Paste();
    EXPECT_EQ(field.Text(), "<B>bold</B> text");
    EXPECT_EQ(field.SelStart(), 7);
    field.Select(0, 3);
    editing.Delete();
    EXPECT_EQ(field.Text(), "bold</B> text");
    field.SetSelStart(5);
    editing.SelectAll();
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), field.Length());
    EXPECT_EQ(host.clipboardTaken, 2);  // paste and delete do not touch the history
}

// ---- Go To ----

TEST(GoToTest, ParsesTheTypedLineNumber) {
    struct Case {
        const char* typed;
        std::optional<long> expected;
    };
    for (const Case& c : {Case{"1", 1}, Case{" 42 ", 42}, Case{"+7", 7}, Case{"007", 7},
                          Case{"99999999999999999999999", LONG_MAX}, Case{"", std::nullopt},
                          Case{"   ", std::nullopt}, Case{"0", std::nullopt}, Case{"-3", std::nullopt},
                          Case{"2.5", std::nullopt}, Case{"12abc", std::nullopt}, Case{"abc", std::nullopt},
                          Case{"1 2", std::nullopt}, Case{"+", std::nullopt}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ParseLineNumber(c.typed), c.expected);
    }
}

TEST(GoToTest, LineOneIsPositionZeroInAnyText) {
    for (const char* text : {"", "x", "\r\n", "\n", "\nabc", "\r\n\r\nabc", "abc\r\ndef", "a\rb"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        MemoryRichText field;
        field.SetText(text);
        std::optional<GoToPosition> at = FindLinePosition(field, 1);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->caret, 0);
    }
}

TEST(GoToTest, NoLineBeyondTheLast) {
    for (const char* text : {"", "one", "one\r\ntwo", "one\r\ntwo\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        MemoryRichText field;
        field.SetText(text);
        long lines = field.LineCount();
        EXPECT_TRUE(FindLinePosition(field, lines).has_value());
        EXPECT_FALSE(FindLinePosition(field, lines + 1).has_value());
        EXPECT_FALSE(FindLinePosition(field, LONG_MAX).has_value());
        EXPECT_FALSE(FindLinePosition(field, 0).has_value());
    }
}

// Texts of many short lines: the halving search reaches every line, or ends
// when its step runs out and then takes the caret to the line's start. Either
// way the caret stands in the line asked for.
TEST(GoToTest, EveryLineIsReachedAlsoWhenTheStepRunsOut) {
    std::mt19937 random(7);
    int ranOut = 0, insideLine = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int lines = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < lines; ++i) {
            text += std::string(random() % 7, 'x');
            if (i + 1 < lines)
                text += random() % 4 == 0 ? "\n" : "\r\n";
        }
        MemoryRichText field;
        field.SetText(text);
        for (long n = 1; n <= lines; ++n) {
            SCOPED_TRACE(testing::PrintToString(text) + " line " + std::to_string(n));
            std::optional<GoToPosition> at = FindLinePosition(field, n);
            ASSERT_TRUE(at.has_value());
            EXPECT_EQ(field.GetLineFromChar(at->caret), n - 1);
            if (at->stepRanOut) {
                EXPECT_EQ(at->caret, field.LineStart(n - 1));
            }
            ranOut += at->stepRanOut;
            insideLine += at->caret != field.LineStart(n - 1);
        }
    }
    // The corpus holds both outcomes of the search.
    EXPECT_GT(ranOut, 0);
    EXPECT_GT(insideLine, 0);
}

}  // namespace
