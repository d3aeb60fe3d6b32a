#pragma once
// The texts typed by keys: the ten function keys of the "Function Keys" menu
// and the user-defined keys (a key code with Ctrl, Alt or both, with or
// without Shift). Inside a text, the caret marker "<!>" marks where the caret
// stands after the text is typed; it is never typed itself. Caret offsets are
// counted in characters, as they are stored; positions in a document are
// bytes, and the conversion happens here.
#include "editor/documents/Editing.h"  // UserKeyText

#include <array>
#include <string>
#include <string_view>
#include <vector>

class RichText;
class SettingsStore;

inline constexpr std::string_view kCaretMarker = "<!>";
inline constexpr const char* kAidsApp = "Orv\\Pellux";
inline constexpr const char* kFunctionKeysSection = "User Keys";
inline constexpr const char* kUserKeysSection = "DefKeys";

// Function keys: entry 0 to 9 belongs to F1, F2, F4, F5, F6, F7, F8, F9, F11, F12.
inline constexpr int kFunctionKeyCount = 10;

struct FunctionKeyEntry {
    std::string text;
    long caretOffset = 0;  // characters before the marker; the text's length without one
    bool operator==(const FunctionKeyEntry&) const = default;
};
using FunctionKeyTable = std::array<FunctionKeyEntry, kFunctionKeyCount>;

// "F1", "F2", "F4", ... for entry 0 to 9.
const char* FunctionKeyName(int index);

// The edited field (the marker where the caret goes) as an entry: the first
// marker is taken out and the characters before it counted; a field without
// one puts the caret after the text. A second marker stays in the text.
FunctionKeyEntry FunctionKeyFromField(std::string_view field);
// The entry as its field shows it: the marker after the first offset
// characters, or the text alone when the caret goes after it.
std::string FunctionKeyField(const FunctionKeyEntry& entry);

// Types a function key's text into the text: the selection ends up inside the
// text where the marker stood (before it when there is none), and the caret
// after the selection.
void InsertFunctionKeyText(RichText& text, const FunctionKeyEntry& entry);

// A stored text as a menu caption: one line, "&" shown literally (doubled),
// long texts cut with "..."; an empty text shows the key's name.
std::string FunctionKeyCaption(int index, std::string_view text);

// Reads "Key0".."Key9" and "Entry0".."Entry9"; an offset that is missing or
// not a number puts the caret after the text, one beyond it is clamped.
void LoadFunctionKeys(const SettingsStore& store, FunctionKeyTable& table);
bool SaveFunctionKeys(SettingsStore& store, const FunctionKeyTable& table);

// User-defined keys: key codes 1 to 222 with shift states 2 to 7.
inline constexpr int kFirstUserKeyCode = 1;
inline constexpr int kLastUserKeyCode = 222;
inline constexpr int kFirstUserKeyShift = 2;
inline constexpr int kLastUserKeyShift = 7;

class UserKeyTable {
public:
    // Takes the widest numbers, so that a number read from outside is checked
    // before it is narrowed (2^32 + 65 is no Ctrl+A).
    static bool InRange(long long keyCode, long long shift) {
        return keyCode >= kFirstUserKeyCode && keyCode <= kLastUserKeyCode && shift >= kFirstUserKeyShift &&
               shift <= kLastUserKeyShift;
    }
    // The entry of a combination; an empty one for a free or impossible combination.
    const UserKeyText& Get(int keyCode, int shift) const;
    // Sets an entry; a combination out of range is ignored.
    void Set(int keyCode, int shift, UserKeyText entry);
    void Clear() { entries_ = {}; }

    struct Defined {
        int shift;
        int keyCode;
        const UserKeyText* entry;
    };
    // Every non-empty entry, shift state by shift state, key code by key code.
    std::vector<Defined> DefinedKeys() const;

private:
    static constexpr int kCodes = kLastUserKeyCode - kFirstUserKeyCode + 1;
    static constexpr int kShifts = kLastUserKeyShift - kFirstUserKeyShift + 1;
    std::array<UserKeyText, kCodes * kShifts> entries_{};
};

// The field of a user key: the marker where the caret goes, that many
// characters before the end.
std::string UserKeyField(const UserKeyText& entry);
// The field as an entry: the first marker taken out, the characters after it
// counted (0 without one).
UserKeyText UserKeyFromField(std::string_view field);
// A text reserved for other uses: shown, never edited nor typed.
bool IsReservedUserKeyText(std::string_view text);

// The store's form: key "<shift>00<code>", value "<shift>,<code>,<offset>,<text>"
// (the text may hold commas of its own).
std::string UserKeyStoreKey(int shift, int keyCode);
std::string UserKeyStoreValue(int shift, int keyCode, const UserKeyText& entry);
struct StoredUserKey {
    int shift = 0;
    int keyCode = 0;
    UserKeyText entry;
};
// A stored value read back. False, and nothing taken, when it has fewer than
// three commas, a shift state or key code out of range or not a number, an
// offset that is not a number, or an empty text; an offset beyond the text is
// clamped to it.
bool ParseUserKeyValue(std::string_view value, StoredUserKey& out);

// Reads the section into the table (entries not stored keep what they hold);
// values that do not read are ignored.
void LoadUserKeys(const SettingsStore& store, UserKeyTable& table);
// Rewrites the section with every non-empty entry.
bool SaveUserKeys(SettingsStore& store, const UserKeyTable& table);

// The key field of the "User Definable Keys" dialog: what a captured key code
// shows ("<ENTER>", "<TAB>", "F5", the key's character; "" for a key that
// cannot be defined).
std::string KeyFieldText(int keyCode);
// Key codes that the field shows nothing for.
bool KeyFieldShowsNothing(int keyCode);
