#pragma once
// The encodings of documents' files. In memory a document is UTF-8; on disk it
// stays in the encoding it was found in: UTF-8, with or without a byte-order
// mark, or Windows-1252. Opening and saving an unchanged file gives back the
// same bytes; line ends and NUL bytes are never touched. No disk access here.
#include "common/Utf8.h"
#include "editor/documents/DocumentTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A file's text as the document holds it, with what is needed to write it
// back the same way.
struct DecodedText {
    std::string Text;  // UTF-8, without the byte-order mark
    TextEncoding Encoding = TextEncoding::Utf8;
    bool Bom = false;
};

// Bytes that are valid UTF-8 (after an optional byte-order mark) are UTF-8,
// anything else is Windows-1252. Takes the bytes so that UTF-8 needs no copy.
DecodedText DecodeTextBytes(std::string bytes);

// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) become U+0081 etc., so they come back on saving.
std::string Windows1252ToUtf8(std::string_view bytes);
// Bytes Windows1252ToUtf8 gives for these bytes.
size_t Windows1252ToUtf8Size(std::string_view bytes);
// Writes what Windows1252ToUtf8 gives at out, which has room for
// Windows1252ToUtf8Size(bytes) (at most three bytes for each); returns the
// end of what was written. Each byte is a character of its own, so a file
// decodes piece by piece the same as in one piece.
char* Windows1252ToUtf8At(std::string_view bytes, char* out);

// ---- Encoding for the file ----

struct UnencodableCharacter {
    size_t Offset = 0;     // byte position in the text
    char32_t Code = 0;     // the character; U+FFFD for bytes that are not UTF-8
};

struct EncodedText {
    bool Ok = true;
    std::string Bytes;  // only when Ok
    // The first characters the encoding cannot hold, in text order (at most
    // kMaxReportedUnencodable), and how many there are in all.
    std::vector<UnencodableCharacter> Unencodable;
    size_t UnencodableCount = 0;
};
inline constexpr size_t kMaxReportedUnencodable = 20;

// The bytes of the file for this text. UTF-8 always succeeds (the mark is put
// in front when bom is set); Windows-1252 fails, listing the characters it
// cannot hold, rather than drop or replace any. bom is ignored for
// Windows-1252.
EncodedText EncodeForFile(const std::string& text, TextEncoding encoding, bool bom);

// A name for an encoding in messages: "UTF-8", "Windows-1252".
std::string EncodingName(TextEncoding encoding);
