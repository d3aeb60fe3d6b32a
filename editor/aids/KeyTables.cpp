/*
 * Converts key texts between the field a user edits, with a caret marker in it, the entry of text
 * plus caret offset, and the strings in the settings store. Function keys count the caret from the
 * start of the text, user keys from its end, so their conversions are not interchangeable. Offsets
 * count characters and become byte positions before a string is cut. Saving deletes the section
 * and writes it anew between Begin and Commit.
 */
#include "editor/aids/KeyTables.h"

#include "common/SettingsStore.h"
#include "common/Utf8.h"
#include "editor/documents/KeyCodes.h"
#include "editor/documents/RichText.h"

#include <algorithm>
#include <charconv>

namespace {

const UserKeyText kNoUserKey{};

long CharacterCount(std::string_view text) { return static_cast<long>(Utf8CodePoints(text)); }

// A whole decimal number, optionally negative; nothing else around it.
bool ReadNumber(std::string_view text, long& out) {
    if (text.empty() || text.size() > 12)
        return false;
    long value = 0;
    // from_chars accepts no leading blank or plus sign and reports overflow through error; the end
    // check refuses "12x". A refused text leaves out as it was.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// The field with its first marker taken out, and the byte offset where it stood.
std::pair<std::string, size_t> WithoutMarker(std::string_view field) {
    // "ab<!>cd" gives "abcd" and 2. The offset is in bytes and fits both the field and the
    // shortened text; npos tells a missing marker from one at 0.
    size_t at = field.find(kCaretMarker);
    if (at == std::string_view::npos)
        return {std::string(field), std::string_view::npos};
    std::string text(field.substr(0, at));
    text += field.substr(at + kCaretMarker.size());
    return {text, at};
}

}  // namespace

const char* FunctionKeyName(int index) {
    static const char* const kNames[kFunctionKeyCount] = {"F1", "F2", "F4", "F5", "F6",
                                                          "F7", "F8", "F9", "F11", "F12"};
    return index >= 0 && index < kFunctionKeyCount ? kNames[index] : "";
}

FunctionKeyEntry FunctionKeyFromField(std::string_view field) {
    auto [text, at] = WithoutMarker(field);
    FunctionKeyEntry entry;
    entry.caretOffset = at == std::string_view::npos ? CharacterCount(text) : CharacterCount(field.substr(0, at));
    entry.text = std::move(text);
    return entry;
}

std::string FunctionKeyField(const FunctionKeyEntry& entry) {
    long characters = CharacterCount(entry.text);
    // An offset at or past the end needs no marker, because FunctionKeyFromField reads a bare text
    // as caret at the end.
    if (entry.caretOffset >= characters || entry.caretOffset < 0)
        return entry.text;
    size_t head = Utf8PrefixBytes(entry.text, static_cast<size_t>(entry.caretOffset));
    return entry.text.substr(0, head) + std::string(kCaretMarker) + entry.text.substr(head);
}

void InsertFunctionKeyText(RichText& text, const FunctionKeyEntry& entry) {
    const std::string& t = entry.text;
    long k = std::clamp(entry.caretOffset, 0L, CharacterCount(t));
    size_t head = Utf8PrefixBytes(t, static_cast<size_t>(k));
    UndoStep oneStep(text);
    // The selection is read before SetSelText replaces it. With "if ()", offset 4 and "x" selected
    // at 10, the result is "if (x)" with the caret at 10 + 4 + 1 = 15, in bytes.
    long start = text.SelStart();
    std::string selected = text.SelText();
    text.SetSelColor(kBlack);
    text.SetSelText(t.substr(0, head) + selected + t.substr(head));
    text.SetSelStart(start + static_cast<long>(head + selected.size()));
}

std::string FunctionKeyCaption(int index, std::string_view text) {
    constexpr size_t kMaxCharacters = 40;
    if (text.empty())
        return FunctionKeyName(index);
    std::string caption;
    size_t characters = 0;
    for (size_t at = 0; at < text.size();) {
        // Tested before the next character is taken, so 40 characters pass whole and a 41st
        // becomes "...". A CR LF pair and a doubled "&" count as one each.
        if (characters == kMaxCharacters) {
            caption += "...";
            break;
        }
        Utf8Char c = DecodeUtf8(text, at);
        if (text.compare(at, 2, "\r\n") == 0) {
            caption += ' ';
            at += 2;
        } else if (c.Code == '\r' || c.Code == '\n' || c.Code == '\t') {
            caption += ' ';
            at += 1;
        } else if (c.Code == '&') {
            caption += "&&";
            at += 1;
        } else {
            caption.append(text.substr(at, c.Length));
            at += c.Length;
        }
        ++characters;
    }
    return caption;
}

void LoadFunctionKeys(const SettingsStore& store, FunctionKeyTable& table) {
    for (int i = 0; i < kFunctionKeyCount; ++i) {
        FunctionKeyEntry& entry = table[static_cast<size_t>(i)];
        // The number is the table position, not the key's own: "Key2" belongs to F4.
        entry.text = store.Get(kAidsApp, kFunctionKeysSection, "Key" + std::to_string(i));
        long characters = CharacterCount(entry.text);
        long offset = characters;
        if (!ReadNumber(store.Get(kAidsApp, kFunctionKeysSection, "Entry" + std::to_string(i)), offset))
            offset = characters;
        // For a text of five characters, 9 becomes 5 and -3 becomes 0.
        entry.caretOffset = std::clamp(offset, 0L, characters);
    }
}

bool SaveFunctionKeys(SettingsStore& store, const FunctionKeyTable& table) {
    store.Begin();
    store.DeleteSection(kAidsApp, kFunctionKeysSection);
    for (int i = 0; i < kFunctionKeyCount; ++i) {
        const FunctionKeyEntry& entry = table[static_cast<size_t>(i)];
        store.Save(kAidsApp, kFunctionKeysSection, "Key" + std::to_string(i), entry.text);
        store.Save(kAidsApp, kFunctionKeysSection, "Entry" + std::to_string(i), std::to_string(entry.caretOffset));
    }
    return store.Commit();
}

const UserKeyText& UserKeyTable::Get(int keyCode, int shift) const {
    if (!InRange(keyCode, shift))
        return kNoUserKey;
    // One run of 222 codes per shift state: shift 3 with code 65 lands at (3 - 2) * 222 + 65 - 1 =
    // 286. Set uses the same formula, and the two must stay alike.
    return entries_[static_cast<size_t>((shift - kFirstUserKeyShift) * kCodes + keyCode - kFirstUserKeyCode)];
}

void UserKeyTable::Set(int keyCode, int shift, UserKeyText entry) {
    if (InRange(keyCode, shift))
        entries_[static_cast<size_t>((shift - kFirstUserKeyShift) * kCodes + keyCode - kFirstUserKeyCode)] =
            std::move(entry);
}

std::vector<UserKeyTable::Defined> UserKeyTable::DefinedKeys() const {
    std::vector<Defined> defined;
    for (int shift = kFirstUserKeyShift; shift <= kLastUserKeyShift; ++shift)
        for (int code = kFirstUserKeyCode; code <= kLastUserKeyCode; ++code) {
            // Defined keeps a pointer into the table, so the list must not outlive it, and a later
            // Set or Clear shows through.
            const UserKeyText& entry = Get(code, shift);
            if (!entry.text.empty())
                defined.push_back({shift, code, &entry});
        }
    return defined;
}

std::string UserKeyField(const UserKeyText& entry) {
    long characters = CharacterCount(entry.text);
    long k = std::clamp(entry.caretOffset, 0L, characters);
    // The offset counts back from the end: "abcd" with 1 gives "abc<!>d", and 0 puts the marker
    // after the text, where FunctionKeyField would leave it out.
    size_t head = Utf8PrefixBytes(entry.text, static_cast<size_t>(characters - k));
    return entry.text.substr(0, head) + std::string(kCaretMarker) + entry.text.substr(head);
}

UserKeyText UserKeyFromField(std::string_view field) {
    auto [text, at] = WithoutMarker(field);
    UserKeyText entry;
    entry.caretOffset = at == std::string_view::npos ? 0 : CharacterCount(field.substr(at + kCaretMarker.size()));
    entry.text = std::move(text);
    return entry;
}

bool IsReservedUserKeyText(std::string_view text) {
    // Seven characters mean both marks and something between them; without the length test "!.!"
    // alone would match as its own start and end.
    return CharacterCount(text) >= 7 && text.starts_with("!.!") && text.ends_with("!.!");
}

// Shift 2 with code 65 gives "20065". Shift states in range have one digit, so no two combinations
// share a key.
std::string UserKeyStoreKey(int shift, int keyCode) { return std::to_string(shift) + "00" + std::to_string(keyCode); }

std::string UserKeyStoreValue(int shift, int keyCode, const UserKeyText& entry) {
    return std::to_string(shift) + "," + std::to_string(keyCode) + "," + std::to_string(entry.caretOffset) + "," +
           entry.text;
}

bool ParseUserKeyValue(std::string_view value, StoredUserKey& out) {
    size_t commas[3];
    size_t from = 0;
    // Only the first three commas separate: "2,65,1,a,b" reads as shift 2, code 65, offset 1 and
    // text "a,b".
    for (size_t& comma : commas) {
        comma = value.find(',', from);
        if (comma == std::string_view::npos)
            return false;
        from = comma + 1;
    }
    long shift = 0;
    long code = 0;
    long offset = 0;
    if (!ReadNumber(value.substr(0, commas[0]), shift) ||
        !ReadNumber(value.substr(commas[0] + 1, commas[1] - commas[0] - 1), code) ||
        !ReadNumber(value.substr(commas[1] + 1, commas[2] - commas[1] - 1), offset))
        return false;
    // Checked while still long, so that narrowing to int below cannot turn a wrong number into a
    // valid one.
    if (!UserKeyTable::InRange(code, shift))
        return false;
    std::string_view text = value.substr(commas[2] + 1);
    if (text.empty())
        return false;
    out.shift = static_cast<int>(shift);
    out.keyCode = static_cast<int>(code);
    out.entry.text = std::string(text);
    out.entry.caretOffset = std::clamp(offset, 0L, CharacterCount(text));
    return true;
}

void LoadUserKeys(const SettingsStore& store, UserKeyTable& table) {
    // The combination comes from the value; the store's key is not looked at. Of two values for
    // one combination the later wins.
    for (const auto& [key, value] : store.GetAll(kAidsApp, kUserKeysSection)) {
        StoredUserKey stored;
        if (ParseUserKeyValue(value, stored))
            table.Set(stored.keyCode, stored.shift, std::move(stored.entry));
    }
}

bool SaveUserKeys(SettingsStore& store, const UserKeyTable& table) {
    store.Begin();
    store.DeleteSection(kAidsApp, kUserKeysSection);
    for (const UserKeyTable::Defined& key : table.DefinedKeys())
        store.Save(kAidsApp, kUserKeysSection, UserKeyStoreKey(key.shift, key.keyCode),
                   UserKeyStoreValue(key.shift, key.keyCode, *key.entry));
    return store.Commit();
}

bool KeyFieldShowsNothing(int keyCode) {
    return keyCode <= 20 && keyCode != kKeyEnter && keyCode != kKeyTab;
}

std::string KeyFieldText(int keyCode) {
    if (keyCode == kKeyEnter)
        return "<ENTER>";
    if (keyCode == kKeyTab)
        return "<TAB>";
    if (keyCode >= kKeyF1 && keyCode <= kKeyF12)
        return "F" + std::to_string(keyCode - kKeyF1 + 1);
    if (KeyFieldShowsNothing(keyCode) || keyCode > 255)
        return "";
    // Keys whose character cannot be seen are named.
    if (keyCode == kKeyEscape)
        return "<ESC>";
    if (keyCode == kKeySpace)
        return "<SPACE>";
    // 127 to 159 are control codes without a glyph, so 130 shows as "<130>"; from 160 on the code
    // is taken as a Unicode character, 233 giving "é".
    if (keyCode == 127 || (keyCode >= 128 && keyCode < 160))
        return "<" + std::to_string(keyCode) + ">";
    return Utf8Encode(static_cast<char32_t>(keyCode));
}
