#pragma once
// The 67 character entities the editor knows, and the conversions between
// characters and entities. Text is UTF-8; character codes are Unicode code
// points (the table's codes are Latin-1, which Unicode shares).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"

struct EntityRow {
    std::string_view entity;  // "&Aacute;"
    int code;                 // 193
};

inline constexpr int kEntityCount = 67;

// The rows in their fixed order (position 1 is index 0). Loads the table
// first when it is not loaded yet.
const std::array<EntityRow, kEntityCount>& EntityTable();
// Builds the lookups; the first user of the table runs it.
void LoadEntityTable();
bool EntityTableLoaded();

// The entity text of the row with this code, or "-1" when there is none.
std::string CharToEntity(int code);
// The code of the row whose entity text is exactly text (case matters), or -1.
int EntityToCode(std::string_view text);

// The 63 characters that become entities (rows 1 to 61, ® and ©); the four
// mark-up characters are never converted into entities automatically.
bool IsConvertibleCharacter(char32_t code);
// The same set as one string, in table order.
std::string_view ConvertibleCharacters();

// A code point as UTF-8.
std::string Utf8Of(char32_t code);

// Every convertible character of text replaced by its entity; one pass.
std::string ConvertToEntities(std::string_view text);
// Every closed candidate ("&" through the next ";", a later "&" starting it
// anew) that is a table entity or a decimal reference replaced by its
// character; anything else stays as written. The scan goes on after what it
// replaced, so "&amp;lt;" gives "&lt;". One pass.
std::string ConvertFromEntities(std::string_view text);

// Menu "Ö -> &Ouml" / tool button "ToEntity" and "O&uml -> Ö" / "FromEntity":
// replace the whole text of the document with the converted text.
void ConvertDocumentToEntities(RichText& document);
void ConvertDocumentFromEntities(RichText& document);

// Conversion while typing. The entity that replaces a typed character, or
// nothing when the character is typed as it is: only convertible characters,
// and only while conversion is on.
std::optional<std::string> EntityForTypedCharacter(char32_t code, bool convertEntities);
// The key handler's call: when the typed character becomes an entity, the
// entity replaces the selection and true says the key is swallowed.
bool ConvertTypedCharacter(RichText& document, char32_t code, bool convertEntities);

// The Entities window.
struct EntityChoice {
    std::string character;  // the character itself, UTF-8
    std::string entity;     // txtEntity: "&eacute;"
    std::string numeric;    // txtAscii: "&#233;"
    int code = 0;
};
// The list: the characters of all rows, in table order.
std::array<std::string, kEntityCount> EntityListCharacters();
// The row at a 0-based list index; nothing for an index outside the list.
std::optional<EntityChoice> EntityChoiceAt(int index);
enum class EntityInsertForm { Entity = 0, Ascii = 1 };
// The text that Insert and Copy to Clipboard use for the chosen option.
std::string EntityInsertText(const EntityChoice& choice, EntityInsertForm form);
// Insert / Insert Character: put text into the document in place of its selection.
void InsertEntityText(RichText& document, std::string_view text);
