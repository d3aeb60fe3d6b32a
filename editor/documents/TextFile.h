#pragma once
// Documents' files: opening one as text, and (through the three headers
// below) their encodings, the atomic write and what a save does around it.
#include "editor/documents/AtomicFile.h"
#include "editor/documents/SavePolicy.h"
#include "editor/documents/TextEncoding.h"

#include <cstdint>
#include <string>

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

// Reads and decodes the file (see DecodeTextBytes). At its peak it holds the
// file's bytes and, for Windows-1252, the text they become, each once.
TextFileContents ReadTextFile(const std::string& path);

// "The file : "<path>" could not be opened..." + reason.
std::string UnreadableFileMessage(const std::string& path, const std::string& reason);

// ---- Large files ----

// Opening a file larger than this (256 MB, 268,435,456 bytes) asks first; the
// file can still be opened.
inline constexpr uint64_t kLargeFileBytes = uint64_t(256) << 20;
bool IsLargeFile(uint64_t bytes);
// The Yes/No question before opening such a file: Yes opens it.
std::string LargeFileQuestion(const std::string& path, uint64_t bytes);
