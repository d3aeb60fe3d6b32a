/*
 * Translates between characters and entity texts in both directions. One fixed table of rows is
 * the source, and the lookups by code and by text are derived from it on first use and then shared
 * by the conversions. Whole-text conversion is a single pass that copies untouched stretches in
 * one go and puts replacements between them. Typing and the entity list use the same lookups, one
 * character or row at a time.
 */
#include "editor/formatting/Entities.h"

#include "common/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The order of the rows carries meaning: the mark-up bounds below are positions in it, and
// EntityChoiceAt takes a position as its index. A code must lie in 0 to 255, because it indexes
// the arrays in Lookups directly.
constexpr std::array<EntityRow, kEntityCount> kRows = {{
    {"&Aacute;", 193}, {"&Acirc;", 194},  {"&Agrave;", 192}, {"&Aring;", 197},  {"&Atilde;", 195},
    {"&Auml;", 196},   {"&Ccedil;", 199}, {"&ETH;", 208},    {"&Eacute;", 201}, {"&Ecirc;", 202},
    {"&Egrave;", 200}, {"&Euml;", 203},   {"&Iacute;", 205}, {"&Icirc;", 206},  {"&Igrave;", 204},
    {"&Iuml;", 207},   {"&Ntilde;", 209}, {"&Oacute;", 211}, {"&Ocirc;", 212},  {"&Ograve;", 210},
    {"&Oslash;", 216}, {"&Otilde;", 213}, {"&Ouml;", 214},   {"&THORN;", 222},  {"&Uacute;", 218},
    {"&Ucirc;", 219},  {"&Ugrave;", 217}, {"&Uuml;", 220},   {"&Yacute;", 221}, {"&aacute;", 225},
    {"&acirc;", 226},  {"&aelig;", 230},  {"&agrave;", 224}, {"&aring;", 229},  {"&atilde;", 227},
    {"&auml;", 228},   {"&ccedil;", 231}, {"&eacute;", 233}, {"&ecirc;", 234},  {"&egrave;", 232},
    {"&eth;", 240},    {"&euml;", 235},   {"&iacute;", 237}, {"&icirc;", 238},  {"&igrave;", 236},
    {"&iuml;", 239},   {"&ntilde;", 241}, {"&oacute;", 243}, {"&ocirc;", 244},  {"&ograve;", 242},
    {"&oslash;", 248}, {"&otilde;", 245}, {"&ouml;", 246},   {"&szlig;", 223},  {"&thorn;", 254},
    {"&uacute;", 250}, {"&ucirc;", 251},  {"&ugrave;", 249}, {"&uuml;", 252},   {"&yacute;", 253},
    {"&yuml;", 255},   {"&lt;", 60},      {"&gt;", 62},      {"&amp;", 38},     {"&quot;", 34},
    {"&reg;", 174},    {"&copy;", 169},
}};

// Rows 62 to 65: the mark-up characters, decoded but never encoded automatically.
constexpr int kFirstMarkupRow = 61;
// Both bounds are 0-based and inclusive: "&lt;" stands at 61 and "&quot;" at 64. A row inserted
// before them shifts both numbers.
constexpr int kLastMarkupRow = 64;

// Every entity is at most 8 bytes, so an entity text packs into one number.
constexpr size_t kLongestEntity = 8;

// Copies the bytes into a zeroed number, so shorter texts end in zero bytes. The text must not
// exceed 8 bytes, or the copy would run past key. The numeric order depends on the machine's byte
// order, which does no harm because sorting and searching use the same packing.
uint64_t Pack(std::string_view text) {
    uint64_t key = 0;
    std::memcpy(&key, text.data(), text.size());
    return key;
}

struct Lookups {
    bool loaded = false;
    std::array<int, 256> rowOfCode{};   // first row index per code, -1 for none
    // False for codes without a row and for the four mark-up characters, which do have a row in
    // rowOfCode.
    std::array<bool, 256> convertible{};
    // (packed entity, length, code), sorted by packed entity for a binary search.
    struct Key {
        uint64_t packed;
        // Tells apart texts that pack alike: "&lt;" and "&lt;" followed by a zero byte give the
        // same number but have lengths 4 and 5.
        size_t length;
        int code;
    };
    std::array<Key, kEntityCount> byText{};
};

Lookups& Table() {
    static Lookups lookups;
    return lookups;
}

const Lookups& Loaded() {
    if (!Table().loaded)
        LoadEntityTable();
    return Table();
}

// Code points 128 to 159 as the Windows ANSI code page places them: a numeric
// reference counts positions in that code page, as browsers read it too. Zero
// marks a position that holds no character.
constexpr char32_t kAnsiHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character a decimal reference names, or 0 when it names none.
char32_t CharacterOfReference(std::string_view digits) {
    // "&#;" arrives here as an empty text and names nothing.
    if (digits.empty())
        return 0;
    uint32_t code = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        code = code * 10 + static_cast<uint32_t>(c - '0');
        // Checking after each digit keeps the sum from overflowing: the largest value carried on
        // is 1114111, and ten times that plus 9 still fits 32 bits.
        if (code > 0x10FFFF)
            return 0;
    }
    // Zero doubles as the "no character" result, and surrogates are not characters on their own.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    // "&#128;" gives U+20AC, the euro sign, while "&#129;" meets a zero in the table and so stays
    // as written.
    if (code >= 128 && code < 160)
        return kAnsiHighControls[code - 128];
    return code;
}


int LookUpEntity(const Lookups& table, std::string_view text) {
    // The length test has to come before Pack, which copies as many bytes as the text has.
    if (text.size() > kLongestEntity || text.empty())
        return -1;
    uint64_t packed = Pack(text);
    auto it = std::lower_bound(table.byText.begin(), table.byText.end(), packed,
                               [](const Lookups::Key& key, uint64_t value) { return key.packed < value; });
    // lower_bound gives the first key that is not smaller, which may be a different entity, so the
    // match is confirmed here.
    if (it == table.byText.end() || it->packed != packed || it->length != text.size())
        return -1;
    return it->code;
}

}  // namespace

void LoadEntityTable() {
    // Uses Table() and not Loaded(), which would call back into this function while the flag is
    // still false.
    Lookups& table = Table();
    table.rowOfCode.fill(-1);
    table.convertible.fill(false);
    for (int row = 0; row < kEntityCount; ++row) {
        int code = kRows[row].code;
        // Should two rows share a code, the earlier one supplies the entity text.
        if (table.rowOfCode[code] < 0)
            table.rowOfCode[code] = row;
        if (row < kFirstMarkupRow || row > kLastMarkupRow)
            table.convertible[code] = true;
        table.byText[row] = {Pack(kRows[row].entity), kRows[row].entity.size(), code};
    }
    // Sorting breaks the link between position and row, which is why each key carries its code
    // along.
    std::sort(table.byText.begin(), table.byText.end(),
              [](const Lookups::Key& a, const Lookups::Key& b) { return a.packed < b.packed; });
    // Set last, so that the flag stands for finished and sorted lookups.
    table.loaded = true;
}

bool EntityTableLoaded() { return Table().loaded; }

const std::array<EntityRow, kEntityCount>& EntityTable() {
    Loaded();
    return kRows;
}

// Covers the mark-up characters too: 38 gives "&amp;". The range test must precede the array
// access.
std::string CharToEntity(int code) {
    const Lookups& table = Loaded();
    if (code < 0 || code > 255 || table.rowOfCode[code] < 0)
        return "-1";
    return std::string(kRows[table.rowOfCode[code]].entity);
}

int EntityToCode(std::string_view text) { return LookUpEntity(Loaded(), text); }

// The comparison with 256 comes first because it guards the array index.
bool IsConvertibleCharacter(char32_t code) { return code < 256 && Loaded().convertible[code]; }

std::string_view ConvertibleCharacters() {
    // Built on the first call and kept for the run, so the returned view stays valid.
    static const std::string characters = [] {
        std::string all;
        for (int row = 0; row < kEntityCount; ++row)
            if (row < kFirstMarkupRow || row > kLastMarkupRow)
                AppendUtf8(all, static_cast<char32_t>(kRows[row].code));
        return all;
    }();
    return characters;
}

std::string Utf8Of(char32_t code) { return Utf8Encode(code); }

// An "&" in the text is left alone, so entities already written survive and a second run changes
// nothing. For "é", bytes C3 A9, the stretch before it is copied, "&eacute;" follows, and copied
// moves behind A9.
std::string ConvertToEntities(std::string_view text) {
    const Lookups& table = Loaded();
    // Every convertible character lies in U+00A0..U+00FF, two bytes in UTF-8
    // led by C2 or C3; everything else is copied in stretches.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    const char* data = text.data();
    size_t n = text.size();
    size_t copied = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        // Clearing the lowest bit maps both C2 and C3 to C2, so one comparison finds either lead
        // byte.
        if ((static_cast<unsigned char>(data[i]) & 0xFE) != 0xC2)
            continue;
        const Utf8Char character = DecodeUtf8(text, i);
        // A valid character with one of these lead bytes lies in 128 to 255, which keeps it inside
        // the 256 entries.
        if (!character.Valid || !table.convertible[character.Code])
            continue;
        const unsigned code = static_cast<unsigned>(character.Code);
        out.append(data + copied, i - copied);
        out.append(kRows[table.rowOfCode[code]].entity);
        // Steps over the second byte of the character; the loop's own step covers the first.
        ++i;
        copied = i + 1;
    }
    out.append(data + copied, n - copied);
    return out;
}

std::string ConvertFromEntities(std::string_view text) {
    const Lookups& table = Loaded();
    std::string out;
    out.reserve(text.size());
    const char* data = text.data();
    size_t n = text.size();
    size_t copied = 0;
    size_t i = 0;
    while (i < n) {
        const void* found = std::memchr(data + i, '&', n - i);
        if (!found)
            break;
        size_t amp = static_cast<const char*>(found) - data;
        size_t close = amp + 1;
        // Stops at whichever comes first. In "x &foo &eacute;" the first "&" runs into the second,
        // which then starts the candidate that succeeds.
        while (close < n && data[close] != ';' && data[close] != '&')
            ++close;
        if (close >= n)
            break;  // never closed
        if (data[close] == '&') {
            i = close;  // a later "&" opens the candidate anew
            continue;
        }
        std::string_view candidate(data + amp, close + 1 - amp);
        char32_t character = 0;
        if (candidate.size() >= 2 && candidate[1] == '#') {
            // Drops "&#" in front and ";" behind: "&#233;" has 6 characters, so 3 are taken,
            // "233". A candidate ends in ";", so with "#" second it has at least 3 characters and
            // the subtraction cannot go below zero.
            character = CharacterOfReference(candidate.substr(2, candidate.size() - 3));
        } else {
            int code = LookUpEntity(table, candidate);
            if (code >= 0)
                character = static_cast<char32_t>(code);
        }
        // When nothing was recognised, copied stays where it is, and the candidate goes out
        // unchanged with the next stretch.
        if (character != 0) {
            out.append(data + copied, amp - copied);
            AppendUtf8(out, character);
            copied = close + 1;
        }
        i = close + 1;
    }
    out.append(data + copied, n - copied);
    return out;
}

// The whole text is set again even when the conversion changed nothing.
void ConvertDocumentToEntities(RichText& document) { document.SetText(ConvertToEntities(document.Text())); }

void ConvertDocumentFromEntities(RichText& document) { document.SetText(ConvertFromEntities(document.Text())); }

std::optional<std::string> EntityForTypedCharacter(char32_t code, bool convertEntities) {
    if (!convertEntities || !IsConvertibleCharacter(code))
        return std::nullopt;
    // A convertible code has a row, so the "-1" answer cannot occur here.
    return CharToEntity(static_cast<int>(code));
}

bool ConvertTypedCharacter(RichText& document, char32_t code, bool convertEntities) {
    std::optional<std::string> entity = EntityForTypedCharacter(code, convertEntities);
    // On false the document is untouched, and inserting the character remains the caller's task.
    if (!entity)
        return false;
    document.SetSelText(*entity);
    return true;
}

std::array<std::string, kEntityCount> EntityListCharacters() {
    std::array<std::string, kEntityCount> characters;
    const auto& rows = EntityTable();
    for (int row = 0; row < kEntityCount; ++row)
        characters[row] = Utf8Of(static_cast<char32_t>(rows[row].code));
    return characters;
}

std::optional<EntityChoice> EntityChoiceAt(int index) {
    if (index < 0 || index >= kEntityCount)
        return std::nullopt;
    int code = EntityTable()[index].code;
    EntityChoice choice;
    choice.code = code;
    choice.character = Utf8Of(static_cast<char32_t>(code));
    // Looked up by the character's code, as the window's list keys it.
    choice.entity = CharToEntity(code);
    // No code in the table falls in 128 to 159, so ConvertFromEntities turns this form back into
    // the same character.
    choice.numeric = "&#" + std::to_string(code) + ";";
    return choice;
}

std::string EntityInsertText(const EntityChoice& choice, EntityInsertForm form) {
    return form == EntityInsertForm::Entity ? choice.entity : choice.numeric;
}

void InsertEntityText(RichText& document, std::string_view text) { document.SetSelText(text); }
