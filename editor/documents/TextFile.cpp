#include "editor/documents/TextFile.h"

#include "common/Utf8.h"
#include "editor/documents/FileNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Our own code for something that is neither a file nor a folder (a pipe, a
// device): the system has no errno of its own for it.
constexpr int kNotRegular = -1;

std::string ErrorText(int error) {
    return error == kNotRegular ? std::string("Not a regular file") : std::generic_category().message(error);
}

// ---------------------------------------------------------------- UTF-8


// Length of the well-formed UTF-8 sequence at p (the Unicode table of
// well-formed sequences: no overlong forms, no surrogates, nothing above
// U+10FFFF), or 0 when the bytes there are not one. Sets code.
size_t Utf8SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& code) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(1))
            return 0;
        code = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
        if (!cont(1, lo, hi) || !cont(2))
            return 0;
        code = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (!cont(1, lo, hi) || !cont(2) || !cont(3))
            return 0;
        code = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
               (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

// Skips ASCII eight bytes at a time: pages are mostly ASCII.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// ---------------------------------------------------------- Windows-1252

// Characters of the bytes 0x80 to 0x9F; the five undefined bytes keep their
// own value as a C1 control character.
constexpr std::array<char32_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t Cp1252ToCode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char32_t(byte);
}

// The byte for a character, or -1 when Windows-1252 has none.
int CodeToCp1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<int>(code);
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == code)
            return static_cast<int>(0x80 + i);
    return -1;
}

// ------------------------------------------------------------- the disk

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Follows symbolic links (also a link to a file not yet there) so that a
// save replaces the file the link points at, not the link itself.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return current;
        std::string target(buffer.data(), static_cast<size_t>(n));
        current = target[0] == '/' ? target : FolderOf(current) + target;
    }
    return current;
}

// errno of a refused write to an existing file, 0 when it may be written.
int ReadOnlyError(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return errno;
    return 0;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The atomic write of several pieces one after the other (a byte-order mark
// and the text need not be joined into a copy first).
FileWriteResult WritePiecesAtomically(const std::string& path, std::initializer_list<std::string_view> pieces) {
    auto fail = [](int error) { return FileWriteResult{false, ErrorText(error)}; };
    if (path.empty())
        return fail(ENOENT);
    const std::string target = ResolveLinks(path);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return fail(kNotRegular);
    if (int error = ReadOnlyError(target))
        return fail(error);

    // The temporary sits in the target's folder so that the rename stays on
    // one file system and is atomic. Its name is kept short of NAME_MAX.
    std::string folder = FolderOf(target);
    std::string name = FileTitleOf(target).substr(0, 200);
    std::string pattern = folder + "." + name + ".pellux-XXXXXX";
    Fd file;
    file.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (file.fd < 0)
        return fail(errno);
    const std::string temporary = pattern;

    auto abandon = [&](int error) {
        if (file.fd >= 0)
            ::close(file.release());
        ::unlink(temporary.c_str());
        return fail(error);
    };

    int error = 0;
    for (std::string_view piece : pieces)
        if (!WriteAll(file.fd, piece, error))
            return abandon(error);

    if (exists) {
        // The owner first: a change of owner may clear the set-id bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            if (::fchown(file.fd, old.st_uid, old.st_gid) != 0)
                (void)::fchown(file.fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(file.fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    } else if (::fchmod(file.fd, 0666 & ~CurrentUmask()) != 0) {
        return abandon(errno);
    }

    if (::fsync(file.fd) != 0)
        return abandon(errno);
    if (::close(file.release()) != 0)
        return abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno);

    // Make the rename itself durable; the file is in place either way.
    Fd dir;
    dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0)
        (void)::fsync(dir.fd);
    return {};
}

// The raw bytes of a file, or the errno of the failure.
int ReadFileBytes(const std::string& path, std::string& bytes) {
    Fd file;
    // Non-blocking, so that a named pipe does not hang the open; a regular
    // file reads the same either way.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0)
        return errno;
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    try {
        bytes.clear();
        // One byte of room beyond the size: the read that finds the end then
        // needs no second buffer (a grown string would copy the whole file).
        bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t filled = 0;
        for (;;) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() + 65536);  // the file grew meanwhile
            ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                break;
            filled += static_cast<size_t>(n);
        }
        bytes.resize(filled);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return EFBIG;
    }
    return 0;
}

size_t LineOfOffset(const std::string& text, size_t offset) {
    size_t line = 1;
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n')
            ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            ++line;
    }
    return line;
}

}  // namespace

// ------------------------------------------------------------------ public

bool IsValidUtf8(std::string_view bytes) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    for (;;) {
        p = SkipAscii(p, end);
        if (p == end)
            return true;
        char32_t code;
        size_t length = Utf8SequenceAt(p, end, code);
        if (length == 0)
            return false;
        p += length;
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    // Each byte's UTF-8 form, worked out once.
    static const auto table = [] {
        std::array<std::string, 256> forms;
        for (int b = 0; b < 256; ++b)
            AppendUtf8(forms[b], Cp1252ToCode(static_cast<unsigned char>(b)));
        return forms;
    }();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        const unsigned char* ascii = SkipAscii(p, end);
        out.append(reinterpret_cast<const char*>(p), ascii - p);
        p = ascii;
        if (p < end)
            out += table[*p++];
    }
    return out;
}

TextFileContents DecodeFileBytes(std::string bytes) {
    TextFileContents result;
    std::string_view view(bytes);
    const bool bom = view.starts_with(kBom);
    if (IsValidUtf8(bom ? view.substr(kBom.size()) : view)) {
        result.Encoding = TextEncoding::Utf8;
        result.Bom = bom;
        if (bom)
            bytes.erase(0, kBom.size());
        result.Text = std::move(bytes);
    } else {
        result.Encoding = TextEncoding::Windows1252;
        result.Text = Windows1252ToUtf8(bytes);
    }
    return result;
}

TextFileContents ReadTextFile(const std::string& path) {
    std::string bytes;
    int error = path.empty() ? ENOENT : ReadFileBytes(path, bytes);
    if (error == 0)
        return DecodeFileBytes(std::move(bytes));
    TextFileContents result;
    result.Status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.Reason = ErrorText(error);
    return result;
}

EncodedText EncodeForFile(const std::string& text, TextEncoding encoding, bool bom) {
    EncodedText result;
    if (encoding == TextEncoding::Utf8) {
        result.Bytes.reserve(text.size() + (bom ? kBom.size() : 0));
        if (bom)
            result.Bytes = kBom;
        result.Bytes += text;
        return result;
    }
    std::string out;
    out.reserve(text.size());
    auto begin = reinterpret_cast<const unsigned char*>(text.data());
    auto p = begin;
    const auto end = p + text.size();
    while (p < end) {
        const unsigned char* ascii = SkipAscii(p, end);
        out.append(reinterpret_cast<const char*>(p), ascii - p);
        p = ascii;
        if (p == end)
            break;
        char32_t code = 0;
        size_t length = Utf8SequenceAt(p, end, code);
        int byte = length ? CodeToCp1252(code) : -1;
        if (byte < 0) {
            if (result.Unencodable.size() < kMaxReportedUnencodable)
                result.Unencodable.push_back({static_cast<size_t>(p - begin), length ? code : char32_t(0xFFFD)});
            ++result.UnencodableCount;
        } else {
            out += static_cast<char>(byte);
        }
        p += length ? length : 1;
    }
    result.Ok = result.UnencodableCount == 0;
    if (result.Ok)
        result.Bytes = std::move(out);
    return result;
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return WritePiecesAtomically(path, {bytes});
}

bool IsReadOnlyFile(const std::string& path) { return !path.empty() && ReadOnlyError(path) != 0; }

bool PathExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption) {
    const std::string folder = LocalFolder(backupPathOption);
    if (folder.empty())
        return {false, ErrorText(ENOENT)};
    std::error_code ignored;  // a folder that is already there is fine
    std::filesystem::create_directories(folder, ignored);
    std::string bytes;
    if (int error = ReadFileBytes(filePath, bytes))
        return {false, ErrorText(error)};
    return WriteFileAtomically(BackupCopyPath(filePath, backupPathOption), bytes);
}

SaveResult SaveTextFile(const std::string& path, const std::string& text, TextEncoding encoding, bool bom,
                        const SaveRules& rules) {
    SaveResult result;
    // UTF-8 text goes out as it stands; only Windows-1252 needs new bytes.
    EncodedText encoded;
    if (encoding == TextEncoding::Windows1252) {
        encoded = EncodeForFile(text, encoding, false);
        if (!encoded.Ok) {
            result.Status = SaveStatus::Unencodable;
            result.Unencodable = std::move(encoded.Unencodable);
            result.UnencodableCount = encoded.UnencodableCount;
            return result;
        }
    }

    if (PathExists(path)) {
        if (rules.Backup) {
            FileWriteResult backup = MakeBackupCopy(path, rules.BackupFolder);
            result.BackupMade = backup.Ok;
            result.BackupReason = backup.Reason;
        }
        if (rules.SkipReadOnly && IsReadOnlyFile(path)) {
            result.Status = SaveStatus::ReadOnly;
            return result;
        }
    }

    FileWriteResult written =
        encoding == TextEncoding::Windows1252
            ? WritePiecesAtomically(path, {encoded.Bytes})
            : WritePiecesAtomically(path, {bom ? kBom : std::string_view(), std::string_view(text)});
    if (!written.Ok) {
        result.Status = SaveStatus::Failed;
        result.Reason = written.Reason;
    }
    return result;
}

FileWriteResult WritePreviewCopy(const std::string& previewPath, const std::string& text, TextEncoding encoding,
                                 bool bom) {
    if (encoding == TextEncoding::Windows1252) {
        EncodedText encoded = EncodeForFile(text, encoding, false);
        if (encoded.Ok)
            return WritePiecesAtomically(previewPath, {encoded.Bytes});
        bom = true;
    }
    return WritePiecesAtomically(previewPath, {bom ? kBom : std::string_view(), std::string_view(text)});
}

std::string EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

std::string UnreadableFileMessage(const std::string& path, const std::string& reason) {
    return "The file : \"" + path + "\" could not be opened...\r" + reason;
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
    return "The file : \"" + path + "\" could not be saved...\r" + reason + "\rThe document has not been saved.";
}

std::string ReadOnlyFileMessage(const std::string& path) {
    return "The file : \"" + path + "\" is read-only and has not been saved...\r"
           "Use Save As to save the document under another name.";
}

std::string SaveAsUtf8Question(const std::string& path, const std::string& text, const SaveResult& result) {
    std::string question = "The file : \"" + path + "\" is written as " + EncodingName(TextEncoding::Windows1252) +
                           ", which cannot hold ";
    if (!result.Unencodable.empty()) {
        const UnencodableCharacter& first = result.Unencodable.front();
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(first.Code));
        std::string shown;
        AppendUtf8(shown, first.Code);
        question += "the character \"" + shown + "\" (" + code + ") in line " +
                    std::to_string(LineOfOffset(text, first.Offset));
        if (result.UnencodableCount > 1)
            question += " and " + std::to_string(result.UnencodableCount - 1) + " more";
    } else {
        question += "every character of the text";
    }
    return question + ".\rWould you like to save it as UTF-8 ?";
}
