/*
 * Checks the texts bound to function keys and to user key combinations: how a dialog field with a
 * caret marker becomes a text and an offset, how that entry is inserted or shown again, and how
 * both tables pass through the settings store. Function key offsets count characters from the
 * start of the text, user key offsets count them from its end. Loading function keys overwrites
 * the whole table, while loading user keys sets only the combinations it can read.
 */
#include "editor/aids/KeyTables.h"

#include "common/SettingsStore.h"
#include "common/Utf8.h"
#include "editor/documents/MemoryRichText.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

namespace {

struct FunctionKeyCase {
    const char* name;
    const char* field;       // as typed into the dialog, the marker where the caret goes
    const char* before;      // document text; [ and ] mark the selection
    const char* after;       // document text after the key; | marks the caret
};

// Puts a text with its selection marked by [ ] into the buffer.
void Load(MemoryRichText& text, std::string marked) {
    size_t open = marked.find('[');
    size_t close = marked.find(']');
    // Without brackets nothing is selected and the caret goes to the end of the text.
    if (open == std::string::npos) {
        text.SetText(marked);
        text.SetSelStart(static_cast<long>(marked.size()));
        return;
    }
    // The closing bracket goes first, because erasing the opening one would shift it. For "a
    // [word] b" the brackets are at 2 and 7, so the selection starts at 2 and is 7 - 2 - 1 = 4
    // long.
    marked.erase(close, 1);
    marked.erase(open, 1);
    text.SetText(marked);
    text.SetSelStart(static_cast<long>(open));
    text.SetSelLength(static_cast<long>(close - open - 1));
}

// Uses the selection start as a byte index. With an accent before the marker the caret ends at 3,
// two bytes for the accented letter and one for the s, although the entry's own offset counts
// characters.
std::string WithCaret(const MemoryRichText& text) {
    std::string shown = text.Text();
    shown.insert(static_cast<size_t>(text.SelStart()), "|");
    return shown;
}

class FunctionKeyInsert : public testing::TestWithParam<FunctionKeyCase> {};

// The text up to the offset goes before the selection, the rest after it, and the caret lands
// behind the selected text. Without a marker the offset is the full length, so the whole text goes
// in front and the caret still ends up behind the selection.
TEST_P(FunctionKeyInsert, PutsTheTextAroundTheSelectionAndTheCaretWhereTheMarkerStood) {
    const FunctionKeyCase& c = GetParam();
    MemoryRichText text;
    Load(text, c.before);
    FunctionKeyEntry entry = FunctionKeyFromField(c.field);
    InsertFunctionKeyText(text, entry);
    EXPECT_EQ(WithCaret(text), c.after);
    EXPECT_EQ(text.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FunctionKeyInsert,
    testing::Values(FunctionKeyCase{"WrapsTheSelection", "<strong><!></strong>", "a [word] b",
                                    "a <strong>word|</strong> b"},
                    FunctionKeyCase{"NoSelection", "<strong><!></strong>", "ab", "ab<strong>|</strong>"},
                    FunctionKeyCase{"NoMarkerGoesBeforeTheSelection", "<hr>", "x[sel]y", "x<hr>sel|y"},
                    FunctionKeyCase{"SecondMarkerKept", "<b><!>x<!></b>", "", "<b>|x<!></b>"},
                    FunctionKeyCase{"AccentBeforeTheMarker", "é<!>", "[s]", "és|"},
                    FunctionKeyCase{"AccentsAroundTheMarker", "<p title=\"é\"><!>é</p>", "",
                                    "<p title=\"é\">|é</p>"}),
    [](const testing::TestParamInfo<FunctionKeyCase>& param) { return param.param.name; });

TEST(FunctionKeys, FieldShowsTheMarkerOnlyWhenTheCaretIsInsideTheText) {
    EXPECT_EQ(FunctionKeyField(FunctionKeyFromField("<strong><!></strong>")), "<strong><!></strong>");
    FunctionKeyEntry plain = FunctionKeyFromField("<hr>");
    // No marker means the caret belongs behind the text, so the offset is the length and the field
    // shows no marker.
    EXPECT_EQ(plain.caretOffset, 4);
    EXPECT_EQ(FunctionKeyField(plain), "<hr>");
    FunctionKeyEntry accent = FunctionKeyFromField("é<!>é");
    EXPECT_EQ(accent.text, "éé");
    EXPECT_EQ(accent.caretOffset, 1);  // characters, not bytes
    EXPECT_EQ(FunctionKeyField(accent), "é<!>é");
}

TEST(FunctionKeys, CaptionsShowAmpersandsLiterallyOnOneLine) {
    EXPECT_EQ(FunctionKeyCaption(0, ""), "F1");
    // An empty entry shows the name of its key. Index 8 is F11, not F9, so a key's number can't be
    // worked out as index plus one.
    EXPECT_EQ(FunctionKeyCaption(8, ""), "F11");
    EXPECT_EQ(FunctionKeyCaption(1, "&nbsp;"), "&&nbsp;");
    // A carriage return with its line feed becomes one blank, the tab another, and the single line
    // feed a third.
    EXPECT_EQ(FunctionKeyCaption(1, "<p>\r\n\tx\ny"), "<p>  x y");
    std::string longText(100, 'x');
    EXPECT_EQ(FunctionKeyCaption(1, longText), std::string(40, 'x') + "...");
    std::string accents;
    for (int i = 0; i < 50; ++i)
        accents += "é";
    std::string cut = FunctionKeyCaption(1, accents);
    // 40 characters are kept and three dots added, which makes 43 whether a character takes one
    // byte or two.
    EXPECT_EQ(Utf8CodePoints(cut), 43u);
    EXPECT_TRUE(IsValidUtf8(cut));
}

TEST(FunctionKeys, StoreRoundTripAndBadOffsets) {
    TestFolder folder;
    SettingsStore store(folder.File("keys.sqlite"));
    FunctionKeyTable table{};
    table[0] = FunctionKeyFromField("<strong><!></strong>");
    table[3] = FunctionKeyFromField("line 1\r\nline 2");
    table[9] = FunctionKeyFromField("é<!>, ü");
    ASSERT_TRUE(SaveFunctionKeys(store, table));
    FunctionKeyTable read{};
    read[5].text = "left over";  // every entry is read, so nothing stays
    LoadFunctionKeys(store, read);
    EXPECT_EQ(read, table);

    // Offsets that are missing, not numbers, negative or past the text.
    store.Save(kAidsApp, kFunctionKeysSection, "Key1", "<i></i>");
    store.Save(kAidsApp, kFunctionKeysSection, "Entry1", "99");
    store.Save(kAidsApp, kFunctionKeysSection, "Key2", "<u></u>");
    store.Save(kAidsApp, kFunctionKeysSection, "Entry2", "three");
    store.Save(kAidsApp, kFunctionKeysSection, "Key4", "<s></s>");
    store.Save(kAidsApp, kFunctionKeysSection, "Entry4", "-5");
    LoadFunctionKeys(store, read);
    // Each text is 7 characters long. 99 is clamped to 7, a value that is no number falls back to
    // the end, also 7, and -5 is raised to 0.
    EXPECT_EQ(read[1].caretOffset, 7);
    EXPECT_EQ(read[2].caretOffset, 7);
    EXPECT_EQ(read[4].caretOffset, 0);
}

TEST(UserKeys, FieldAndEntryConvertWithTheOffsetCountedFromTheEnd) {
    UserKeyText bold = UserKeyFromField("<b><!></b>");
    EXPECT_EQ(bold.text, "<b></b>");
    // Four characters, the closing tag, follow the marker. An offset of 0 therefore means the
    // caret behind the text, which is also what a field without a marker gives.
    EXPECT_EQ(bold.caretOffset, 4);
    EXPECT_EQ(UserKeyField(bold), "<b><!></b>");
    UserKeyText none = UserKeyFromField("<br>");
    EXPECT_EQ(none.caretOffset, 0);
    UserKeyText accent = UserKeyFromField("<em><!>é</em>");
    EXPECT_EQ(accent.caretOffset, 6);  // characters: "é</em>"
    EXPECT_EQ(UserKeyField(accent), "<em><!>é</em>");
    // Only the first marker is taken out. The second stays as plain text and counts in the offset:
    // b, its three characters and c make 5.
    UserKeyText twice = UserKeyFromField("a<!>b<!>c");
    EXPECT_EQ(twice.text, "ab<!>c");
    EXPECT_EQ(twice.caretOffset, 5);
}

TEST(UserKeys, AllSixShiftStatesRoundTripThroughTheStore) {
    TestFolder folder;
    SettingsStore store(folder.File("defkeys.sqlite"));
    UserKeyTable table;
    UserKeyText bold = UserKeyFromField("<b><!></b>");
    for (int shift = 2; shift <= 7; ++shift)
        table.Set(65, shift, bold);
    table.Set(97, 2, UserKeyFromField("<td>, <!>, </td>"));  // commas inside the text
    table.Set(222, 7, UserKeyFromField("é<!>ü"));
    table.Set(13, 3, UserKeyFromField("line\r\n<!>"));
    ASSERT_TRUE(SaveUserKeys(store, table));
    // The key is the shift state times 10000 plus the key code, 2 * 10000 + 65 = 20065. The value
    // holds shift state, key code, offset and text, and the text comes last because it may contain
    // commas itself.
    EXPECT_EQ(store.Get(kAidsApp, kUserKeysSection, "20065"), "2,65,4,<b></b>");
    EXPECT_EQ(store.Get(kAidsApp, kUserKeysSection, "70065"), "7,65,4,<b></b>");
    EXPECT_EQ(store.Get(kAidsApp, kUserKeysSection, "20097"), "2,97,7,<td>, , </td>");

    UserKeyTable read;
    LoadUserKeys(store, read);
    // Nine combinations are set: six shift states for code 65 and one each for 97, 222 and 13. The
    // loop below walks only the saved table, so the sizes must match for extra entries in the
    // loaded one to show up.
    ASSERT_EQ(read.DefinedKeys().size(), table.DefinedKeys().size());
    for (const UserKeyTable::Defined& key : table.DefinedKeys()) {
        const UserKeyText& back = read.Get(key.keyCode, key.shift);
        EXPECT_EQ(back.text, key.entry->text) << key.shift << "," << key.keyCode;
        EXPECT_EQ(back.caretOffset, key.entry->caretOffset) << key.shift << "," << key.keyCode;
    }
    EXPECT_EQ(read.Get(66, 2).text, "");
}

TEST(UserKeys, StoredValuesThatDoNotReadAreIgnoredAndOffsetsClamped) {
    struct Case {
        const char* value;
        bool taken;
        int shift, code;
        long offset;
    };
    // For a refused value the three numbers are placeholders that the loop does not compare.
    // Accepted key codes run from 1 to 222 and shift states from 2 to 7.
    const Case cases[] = {
        {"2,65,4,<b></b>", true, 2, 65, 4},
        {"2,65,99,<b></b>", true, 2, 65, 7},    // offset past the text: clamped
        {"2,65,-3,<b></b>", true, 2, 65, 0},
        {"2,65,2,éé", true, 2, 65, 2},          // characters, not bytes
        {"2,65,3,éé", true, 2, 65, 2},
        {"1,65,0,<b>", false, 0, 0, 0},         // Shift alone is no user key
        {"8,65,0,<b>", false, 0, 0, 0},
        {"2,0,0,<b>", false, 0, 0, 0},
        {"2,223,0,<b>", false, 0, 0, 0},
        {"2,99999999999999999999,0,<b>", false, 0, 0, 0},
        // Numbers beyond 32 bits are refused, never cut down to a key that exists.
        {"4294967298,4294967361,0,<b>", false, 0, 0, 0},  // 2^32 + 2, 2^32 + 65: not Ctrl+A
        {"2,4294967361,0,<b>", false, 0, 0, 0},
        {"4294967298,65,0,<b>", false, 0, 0, 0},
        {"-4294967294,65,0,<b>", false, 0, 0, 0},
        {"2,-4294967231,0,<b>", false, 0, 0, 0},
        {"x,65,0,<b>", false, 0, 0, 0},
        {"2,65,four,<b>", false, 0, 0, 0},
        {"2,65,4", false, 0, 0, 0},            // fewer than three commas
        {"2,65", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"2,65,0,", false, 0, 0, 0},           // no text
        {" 2,65,0,<b>", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StoredUserKey stored;
        EXPECT_EQ(ParseUserKeyValue(c.value, stored), c.taken) << c.value;
        if (!c.taken)
            continue;
        EXPECT_EQ(stored.shift, c.shift) << c.value;
        EXPECT_EQ(stored.keyCode, c.code) << c.value;
        EXPECT_EQ(stored.entry.caretOffset, c.offset) << c.value;
    }

    // Loading a section full of them keeps the good ones and what was held.
    TestFolder folder;
    SettingsStore store(folder.File("bad.sqlite"));
    int n = 0;
    // The stored names k0, k1 and so on say nothing about the combination, so it has to come from
    // the value alone.
    for (const Case& c : cases)
        store.Save(kAidsApp, kUserKeysSection, "k" + std::to_string(n++), c.value);
    UserKeyTable table;
    // No stored value names this combination, so loading has to leave it as it is.
    table.Set(70, 4, {"kept text", 1});
    LoadUserKeys(store, table);
    EXPECT_EQ(table.Get(70, 4).text, "kept text");
    EXPECT_EQ(table.Get(65, 2).text, "éé");  // the last good value of the combination
    // The five accepted values all name code 65 with shift state 2 and replace one another, which
    // leaves that combination and the one set beforehand.
    EXPECT_EQ(table.DefinedKeys().size(), 2u);
}

TEST(UserKeys, TableIgnoresCombinationsOutOfRange) {
    UserKeyTable table;
    table.Set(0, 2, {"x", 0});
    table.Set(223, 2, {"x", 0});
    table.Set(65, 1, {"x", 0});
    table.Set(65, 8, {"x", 0});
    EXPECT_TRUE(table.DefinedKeys().empty());
    // Reading outside the table gives an empty entry, so callers need no range check of their own.
    EXPECT_EQ(table.Get(-1, 2).text, "");
    EXPECT_EQ(table.Get(65, 99).text, "");
}

TEST(UserKeys, ReservedTexts) {
    EXPECT_TRUE(IsReservedUserKeyText("!.!abc!.!"));
    EXPECT_TRUE(IsReservedUserKeyText("!.!a!.!"));
    // The two marks of three characters each must enclose at least one more, so the shortest
    // reserved text has seven.
    EXPECT_FALSE(IsReservedUserKeyText("!.!!.!"));  // six characters
    EXPECT_FALSE(IsReservedUserKeyText("!.!abc"));
    EXPECT_FALSE(IsReservedUserKeyText("Menu stuff"));
}

TEST(UserKeys, KeyFieldShowsWhatTheKeyIs) {
    struct Case {
        int code;
        const char* shown;
    };
    // Function keys show F and the code less 111, so 116 gives F5. Codes above 127 show the
    // Latin-1 character of that number in UTF-8, and keys such as 8 or 16 show nothing.
    const Case cases[] = {{13, "<ENTER>"}, {9, "<TAB>"}, {112, "F1"}, {116, "F5"}, {123, "F12"},
                          {65, "A"},       {49, "1"},   {97, "a"},   {8, ""},     {16, ""},
                          {20, ""},        {27, "<ESC>"}, {32, "<SPACE>"}, {186, "º"}, {222, "Þ"}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyFieldText(c.code), c.shown) << c.code;
}

}  // namespace
