#pragma once
// Reading and writing documents' files. In memory a document is UTF-8; on
// disk it stays in the encoding it was found in (UTF-8, with or without a
// byte-order mark, or Windows-1252), so opening and saving an unchanged file
// gives back the same bytes. Line ends and NUL bytes are never touched.
// Writes are atomic: a failure at any point leaves the old file as it was.
#include "editor/documents/DocumentTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ---- Reading ----

enum class ReadStatus {
    Ok,          // the file was read
    Missing,     // nothing exists at the path: the document opens empty
    Unreadable,  // something exists but cannot be read (a folder, no permission)
};

struct TextFileContents {
    ReadStatus Status = ReadStatus::Ok;
    std::string Text;  // UTF-8, without the byte-order mark
    TextEncoding Encoding = TextEncoding::Utf8;
    bool Bom = false;
    std::string Reason;  // the system's reason when not Ok ("Permission denied")
};

TextFileContents ReadTextFile(const std::string& path);

// The decoding step alone: bytes that are valid UTF-8 (after an optional
// byte-order mark) are UTF-8, anything else is Windows-1252.
TextFileContents DecodeFileBytes(std::string bytes);
bool IsValidUtf8(std::string_view bytes);
// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) become U+0081 etc., so they come back on saving.
std::string Windows1252ToUtf8(std::string_view bytes);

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

// ---- Writing ----

struct FileWriteResult {
    bool Ok = true;
    std::string Reason;  // the system's reason when not Ok
    explicit operator bool() const { return Ok; }
};

// Replaces the file at path as a whole: a temporary file in the same folder
// is written, flushed to disk and renamed over the target, which keeps its
// permissions (and, where allowed, its owner and group). A symbolic link is
// followed, so the link stays and its target gets the text. A new file gets
// the usual permissions (0666 less the umask). A read-only file (see
// IsReadOnlyFile) is refused. On any failure the target is untouched and the
// temporary file removed.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// A file is read-only when it exists and either carries no write permission
// for anyone (chmod a-w: the read-only mark, which binds even the
// administrator) or the current user may not write it.
bool IsReadOnlyFile(const std::string& path);
// Something (a file, a folder, ...) exists at the path.
bool PathExists(const std::string& path);

// Copies the file as it is on disk (its bytes unchanged) into the backup
// folder (the BackupPath option as stored), creating the folder when it is
// missing. A later copy of the same file name replaces the earlier one.
FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption);

// ---- Save of a named document ----

struct SaveRules {
    bool Backup = false;       // Save with the Backup option on: copy the old file first
    std::string BackupFolder;  // the BackupPath option as stored
    bool SkipReadOnly = true;  // Save and Save All leave a read-only file unwritten
};

enum class SaveStatus {
    Saved,        // written: mark the document saved
    ReadOnly,     // a read-only file, left as it is: the document stays changed
    Unencodable,  // the encoding cannot hold a character: nothing written, ask about UTF-8
    Failed,       // the write failed: Reason says why; the document stays changed
};

struct SaveResult {
    SaveStatus Status = SaveStatus::Saved;
    std::string Reason;
    std::vector<UnencodableCharacter> Unencodable;  // when Unencodable
    size_t UnencodableCount = 0;
    bool BackupMade = false;
    std::string BackupReason;  // a backup that was asked for and failed (the save goes on)
};

// Writes a document's text to its file: encode; when the file exists, make
// the backup copy if asked, then leave a read-only file alone if asked; then
// write atomically. Nothing is written (and no backup made) when the text
// cannot be encoded.
SaveResult SaveTextFile(const std::string& path, const std::string& text, TextEncoding encoding, bool bom,
                        const SaveRules& rules);

// The preview copy of a document (path from PreviewPath): written in the
// document's encoding, or as UTF-8 with a byte-order mark (which browsers
// recognise) when that encoding cannot hold the text. The document itself is
// not touched.
FileWriteResult WritePreviewCopy(const std::string& previewPath, const std::string& text, TextEncoding encoding,
                                 bool bom);

// ---- Messages (lines separated by character 13, like the close query) ----

// "The file : "<path>" could not be opened..." + reason.
std::string UnreadableFileMessage(const std::string& path, const std::string& reason);
// "The file : "<path>" could not be saved..." + reason.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);
// A read-only file that Save did not write.
std::string ReadOnlyFileMessage(const std::string& path);
// The question when the file's encoding cannot hold a character: Yes saves
// the file as UTF-8 from then on, No/Cancel leaves the document unsaved.
std::string SaveAsUtf8Question(const std::string& path, const std::string& text, const SaveResult& result);
// A name for an encoding in messages: "UTF-8", "Windows-1252".
std::string EncodingName(TextEncoding encoding);
