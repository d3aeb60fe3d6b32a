#include "editor/documents/TextFile.h"

#include "common/Utf8.h"
#include "editor/documents/LargeBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 1234567 -> "1,234,567".
std::string WithThousands(uint64_t value) {
    std::string digits = std::to_string(value);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

TextFileReader::TextFileReader(const std::string& path, size_t pieceBytes)
    : pieceBytes_(std::max<size_t>(pieceBytes, 1)) {
    if (path.empty()) {
        Fail(ENOENT);
        return;
    }
    // Non-blocking, so that a named pipe does not hang the open; a regular
    // file reads the same either way.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        Fail(errno);
        return;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        Fail(errno);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        Fail(EISDIR);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(kNotRegularFile);
        return;
    }
    // One reading: the bytes are checked as UTF-8 and counted as
    // Windows-1252 at the same time, so that a file found not to be UTF-8
    // part way need not be read again to know its text's size.
    std::string buffer;  // a character cut off at the end of a piece, then the next piece
    std::string head;    // the first bytes, for the byte-order mark
    bool utf8 = true;
    size_t fileBytes = 0;
    size_t cp1252Bytes = 0;
    for (;;) {
        const size_t kept = buffer.size();
        if (!ReadMore(buffer))
            break;
        const std::string_view fresh = std::string_view(buffer).substr(kept);
        fileBytes += fresh.size();
        cp1252Bytes += Windows1252ToUtf8Size(fresh);
        if (head.size() < kUtf8Bom.size())
            head += fresh.substr(0, kUtf8Bom.size() - head.size());
        if (utf8) {
            const size_t whole = Utf8UncutPrefixBytes(buffer);
            utf8 = IsValidUtf8(std::string_view(buffer).substr(0, whole));
            buffer.erase(0, whole);
        }
        if (!utf8)
            buffer.clear();
    }
    if (error_) {
        Fail(error_);
        return;
    }
    utf8 = utf8 && buffer.empty();  // else the file ends inside a character
    // The mark is a character of UTF-8 itself, so the bytes after it are
    // UTF-8 exactly when the whole file is.
    encoding_ = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    bom_ = utf8 && head == kUtf8Bom;
    textSize_ = utf8 ? fileBytes - (bom_ ? kUtf8Bom.size() : 0) : cp1252Bytes;
    fileSize_ = fileBytes;
}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TextFileReader::Fail(int error) {
    status_ = error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    reason_ = FileErrorText(error);
}

bool TextFileReader::ReadMore(std::string& buffer) {
    const size_t kept = buffer.size();
    buffer.resize(kept + pieceBytes_);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer.data() + kept, pieceBytes_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        buffer.resize(kept + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        return n > 0;
    }
}

bool TextFileReader::ReadText(const std::function<void(std::string_view)>& append) {
    if (status_ == ReadStatus::Missing)
        return true;
    if (status_ != ReadStatus::Ok)
        return false;
    const off_t start = bom_ ? static_cast<off_t>(kUtf8Bom.size()) : 0;
    if (::lseek(fd_, start, SEEK_SET) != start) {
        Fail(errno);
        return false;
    }
    std::string buffer;
    if (encoding_ == TextEncoding::Utf8) {
        while (ReadMore(buffer)) {
            const size_t whole = Utf8UncutPrefixBytes(buffer);
            if (whole > 0)
                append(std::string_view(buffer).substr(0, whole));
            buffer.erase(0, whole);
        }
        // Only a file changed in place since it was examined ends inside a
        // character: its bytes are handed over as they are.
        if (!error_ && !buffer.empty())
            append(buffer);
    } else {
        std::string decoded(3 * pieceBytes_, '\0');  // three bytes at most for each
        while (ReadMore(buffer)) {
            const char* end = Windows1252ToUtf8At(buffer, decoded.data());
            append(std::string_view(decoded.data(), static_cast<size_t>(end - decoded.data())));
            buffer.clear();
        }
    }
    if (error_) {
        Fail(error_);
        return false;
    }
    return true;
}

TextFileContents ReadTextFile(const std::string& path) {
    TextFileContents result;
    TextFileReader reader(path);
    result.Status = reader.Status();
    result.Reason = reader.Reason();
    if (reader.Status() != ReadStatus::Ok)
        return result;
    result.Encoding = reader.Encoding();
    result.Bom = reader.Bom();
    try {
        SizeLargeBuffer(result.Text, reader.TextSize());
        size_t filled = 0;
        const bool read = reader.ReadText([&](std::string_view piece) {
            if (filled + piece.size() > result.Text.size())
                result.Text.resize(filled + piece.size());  // the file grew since it was examined
            std::memcpy(result.Text.data() + filled, piece.data(), piece.size());
            filled += piece.size();
        });
        result.Text.resize(filled);
        if (!read) {
            result.Status = reader.Status();
            result.Reason = reader.Reason();
            std::string().swap(result.Text);
        }
    } catch (const std::bad_alloc&) {
        result.Status = ReadStatus::Unreadable;
        result.Reason = FileErrorText(ENOMEM);
        std::string().swap(result.Text);
    }
    return result;
}

std::string UnreadableFileMessage(const std::string& path, const std::string& reason) {
    return "The file : \"" + path + "\" could not be opened...\r" + reason;
}

bool OpensWithColours(uint64_t fileBytes, uint64_t textBytes) { return textBytes * 4 <= fileBytes * 7; }

bool IsLargeFile(uint64_t bytes) { return bytes > kLargeFileBytes; }

std::string LargeFileQuestion(const std::string& path, uint64_t bytes) {
    const uint64_t megabytes = (bytes + (uint64_t(1) << 19)) >> 20;  // rounded
    return "The file : \"" + path + "\" is " + WithThousands(megabytes) + " MB (" + WithThousands(bytes) +
           " bytes) large.\rOpening it may take a long time and much memory.\rWould you like to open it anyway ?";
}
