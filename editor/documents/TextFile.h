#pragma once
// Documents' files: opening one as text, and (through the three headers
// below) their encodings, the atomic write and what a save does around it.
#include "editor/documents/AtomicFile.h"
#include "editor/documents/SavePolicy.h"
#include "editor/documents/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// A file read for its text without ever holding the file or its text whole
// in memory. Opening examines the file in one reading: whether its bytes are
// UTF-8 (after an optional byte-order mark; anything else is Windows-1252,
// see DecodeTextBytes) and how many bytes its text takes. ReadText reads it a
// second time and hands the text over decoded, piece by piece, so that the
// text can go straight where it is kept, at its final size. The file stays
// open in between: a file replaced under the same name meanwhile (a save
// elsewhere) is still read as it was examined.
class TextFileReader {
public:
    static constexpr size_t kPieceBytes = size_t(1) << 20;
    // pieceBytes: how much of the file one reading takes.
    explicit TextFileReader(const std::string& path, size_t pieceBytes = kPieceBytes);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    ReadStatus Status() const { return status_; }
    const std::string& Reason() const { return reason_; }  // when not Ok
    TextEncoding Encoding() const { return encoding_; }
    bool Bom() const { return bom_; }
    // Bytes of the UTF-8 text, without the byte-order mark.
    size_t TextSize() const { return textSize_; }
    // Bytes of the file as examined.
    uint64_t FileSize() const { return fileSize_; }

    // Hands the text to append in order, in pieces that each end on a whole
    // character. False, with Status and Reason set, when reading fails part
    // way (what was handed over is then not the whole text). A missing file
    // has no text and succeeds at once.
    bool ReadText(const std::function<void(std::string_view)>& append);

private:
    // Reads the next piece of the file onto the end of the buffer; false at
    // the end of the file or on an error (error_ set).
    bool ReadMore(std::string& buffer);
    void Fail(int error);

    int fd_ = -1;
    int error_ = 0;
    size_t pieceBytes_;
    ReadStatus status_ = ReadStatus::Ok;
    std::string reason_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool bom_ = false;
    size_t textSize_ = 0;
    uint64_t fileSize_ = 0;
};

// Reads and decodes the whole file into a string made once at the text's
// size (see TextFileReader); the file's bytes are never held whole.
TextFileContents ReadTextFile(const std::string& path);

// "The file : "<path>" could not be opened..." + reason.
std::string UnreadableFileMessage(const std::string& path, const std::string& reason);

// ---- Large files ----

// An open document keeps a colour beside every byte of its text. A file whose
// text takes more than seven quarters of its size (one made mostly of bytes
// above 0x7F read as Windows-1252, two or three bytes each: never a page)
// opens without colours, so that its text and colours together never take
// more than three and a half times the file's size.
bool OpensWithColours(uint64_t fileBytes, uint64_t textBytes);

// Opening a file larger than this (256 MB, 268,435,456 bytes) asks first; the
// file can still be opened.
inline constexpr uint64_t kLargeFileBytes = uint64_t(256) << 20;
bool IsLargeFile(uint64_t bytes);
// The Yes/No question before opening such a file: Yes opens it.
std::string LargeFileQuestion(const std::string& path, uint64_t bytes);
