/*
 * Works on plain strings, paths and bytes and keeps no state between calls: it builds the preview
 * page, judges images and changes files on disk. For the page, ParseBodyColours turns the editor's
 * text into colours, and WriteBackView stores the page made from them under one fixed path. Images
 * are judged in two steps, the size from the header and then a walk over the file's blocks to see
 * that the picture is whole. Copies are built under a temporary name beside the target and renamed
 * into place, and a move removes its source last. Failures come back as outcomes or as false, with
 * the system's error text where there is a field for it.
 */
#include "tiler/Tiler.h"

#include "common/DirSelect.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values other than
// EOF, and bytes above 0x7F may be negative as plain char. The text is folded byte by byte, so a
// multi-byte UTF-8 letter is not folded as one character.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Blanks and tabs go at both ends, a carriage return only at the back. Text of nothing but blanks
// moves begin up to end, so the second loop does not run and the result is empty.
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Drops a single leading "#", since BackViewPage writes its own: "#FF0000" and "FF0000" both end
// up as "#FF0000" on the page.
std::string WithoutHash(const std::string& colour) {
    return !colour.empty() && colour[0] == '#' ? colour.substr(1) : colour;
}

std::string ErrorText(int error) { return std::strerror(error); }

// Reads up to the closing descriptor; false on a read or write error.
bool CopyBytes(int from, int to) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // A read interrupted by a signal is tried again; it has moved no data, so nothing is lost
        // or doubled.
        ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        // write may take fewer bytes than offered. With 1000 bytes read and 600 written, the next
        // round offers the remaining 400 from offset 600.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
    }
}

// Reads two bytes with the high one first, as JPEG stores its numbers: 0x01 0x2C gives 300. The
// casts keep bytes from 0x80 up from being sign-extended. The caller must have checked that at + 1
// lies inside the data.
uint32_t Big16(std::string_view bytes, size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

}  // namespace

PreviewColours ParseBodyColours(std::string_view value) {
    PreviewColours colours;
    size_t start = 0;
    while (start < value.size()) {
        // CR and LF each end a pair, so CR LF leaves an empty line between two pairs; it holds no
        // "=" and is skipped.
        size_t end = value.find_first_of("\r\n;", start);
        if (end == std::string_view::npos)
            end = value.size();
        std::string_view line = value.substr(start, end - start);
        size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            std::string name = Lower(Trim(line.substr(0, equals)));
            std::string colour = Trim(line.substr(equals + 1));
            // A name that occurs twice keeps its last value. The values are stored as sent;
            // BackViewPage does the escaping.
            if (name == "text")
                colours.text = colour;
            else if (name == "link")
                colours.link = colour;
            else if (name == "alink")
                colours.alink = colour;
            else if (name == "vlink")
                colours.vlink = colour;
        }
        // Steps over the separator. After a last pair without one, start becomes size + 1 and the
        // loop ends.
        start = end + 1;
    }
    return colours;
}

std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Taking the bytes as unsigned keeps c >> 4 within 0 to 15, a valid index into hex. A blank
    // (0x20) becomes "%20", the byte 0xE9 becomes "%E9".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

std::string EscapeAttribute(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each input character is handled once, so the "&" of an entity just added is not escaped
        // again. Line breaks turn into blanks to keep the attribute, and so the page's line, in
        // one piece; CR LF gives two blanks.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r':
        case '\n': out += ' '; break;
        default: out += c;
        }
    }
    return out;
}

std::string BackViewPage(const PreviewColours& colours, const std::string& folder, const std::string& name) {
    const std::string eol = "\r\n";
    std::string page;
    page += "<HTML>" + eol;
    // The path is percent-encoded first and escaped for the attribute second. FileUrl has by then
    // turned quotes and "&" into "%22" and "%26", so they cannot end or alter the attribute.
    page += "<BODY TEXT=\"" + EscapeAttribute(colours.text) + "\" Background=\"" +
            EscapeAttribute(FileUrl(JoinPath(folder, name))) + "\">" + eol;
    page += "<CENTER>" + eol;
    page += "<FONT SIZE = +2>" + eol;
    page += "Here is a some text written over your page in the colours of the current page in pellux.<P>" + eol;
    // The "#" is written here, so an empty link colour leaves the attribute as "#" alone.
    page += "This is a pretend <U><FONT COLOR=\"#" + EscapeAttribute(WithoutHash(colours.link)) +
            "\">link</FONT></U> in some text" + eol;
    page += "This is a pretend <U><font color=\"#" + EscapeAttribute(WithoutHash(colours.alink)) +
            "\">active </FONT></U>link<P>" + eol;
    page += "This is a pretend <U><font color=\"#" + EscapeAttribute(WithoutHash(colours.vlink)) +
            "\">visited </FONT></U>link<P>" + eol;
    page += "</FONT>" + eol;
    page += "</CENTER>" + eol;
    page += "</HTML>" + eol;
    return page;
}

// Both the writer and the window's preview take the path from here; they must agree, or the view
// would load a page other than the one just written.
std::string BackViewPath(const std::string& programFolder) { return JoinPath(programFolder, "BackView.html"); }

FileWriteResult WriteBackView(const std::string& programFolder, const PreviewColours& colours,
                              const std::string& folder, const std::string& name) {
    return WriteFileAtomically(BackViewPath(programFolder), BackViewPage(colours, folder, name));
}

bool IsTilerImageName(std::string_view name) {
    std::string lower = Lower(name);
    // The name must be longer than the suffix: "a.gif" has 5 characters against 4 and passes,
    // while a file called just ".gif" does not.
    for (std::string_view suffix : {".gif", ".jpg", ".jpeg"})
        if (lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

std::vector<std::string> ListImageFiles(const std::string& folder) {
    // Sorting compares the lower-case key first and the real name second, so "A.gif" and "a.gif"
    // stand together in a fixed order from one listing to the next.
    std::vector<std::pair<std::string, std::string>> found;  // lower-case key, name
    std::error_code ec;
    // Errors go into ec instead of being thrown. A folder that cannot be opened gives an empty
    // list, and an error on the way ends the walk with the names found so far.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !IsTilerImageName(name))
            continue;
        // Kept apart from ec so that one entry whose type cannot be read, such as a dangling link,
        // is skipped without ending the whole walk.
        std::error_code typeError;
        // Lower(name) is evaluated before emplace_back runs, and std::move is only a cast, so the
        // key is made before the name is moved from.
        if (it->is_regular_file(typeError))
            found.emplace_back(Lower(name), std::move(name));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& entry : found)
        names.push_back(std::move(entry.second));
    return names;
}

std::optional<ImageSize> ReadImageSize(std::string_view h) {
    // Ten bytes are needed because the width lies at offsets 6 and 7 and the height at 8 and 9.
    if (h.size() >= 10 && (h.substr(0, 6) == "GIF87a" || h.substr(0, 6) == "GIF89a")) {
        // GIF stores the low byte first: 0x40 0x01 gives 0x0140, which is 320.
        auto little = [&h](size_t at) {
            return static_cast<long>(static_cast<unsigned char>(h[at]) | (static_cast<unsigned char>(h[at + 1]) << 8));
        };
        return ImageSize{little(6), little(8)};
    }
    if (h.size() >= 4 && static_cast<unsigned char>(h[0]) == 0xFF && static_cast<unsigned char>(h[1]) == 0xD8) {
        size_t at = 2;
        // A segment needs four readable bytes here: 0xFF, the marker and a two-byte length.
        while (at + 4 <= h.size()) {
            if (static_cast<unsigned char>(h[at]) != 0xFF)
                return std::nullopt;
            unsigned char marker = static_cast<unsigned char>(h[at + 1]);
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
                at += 2;
                continue;
            }
            // The length counts its own two bytes but not the two of the marker. A segment at
            // offset 2 with length 16 is therefore followed by the next one at 2 + 2 + 16 = 20.
            uint32_t length = Big16(h, at + 2);
            if (length < 2)
                return std::nullopt;
            // Frame headers carry the size and use the markers 0xC0 to 0xCF, except for 0xC4, 0xC8
            // and 0xCC, which have other uses in JPEG.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // After the marker come the length (2 bytes), the precision (1), the height (2)
                // and the width (2). That makes 9 bytes from at and a length of at least 7, and it
                // is why the height is read before the width.
                if (at + 9 > h.size() || length < 7)
                    return std::nullopt;
                return ImageSize{static_cast<long>(Big16(h, at + 7)), static_cast<long>(Big16(h, at + 5))};
            }
            // This may land beyond the bytes given, for instance behind a large metadata segment.
            // The loop then ends and no size is returned, though the file itself may be sound.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

bool ImageWithinLimits(const ImageSize& size) {
    // The sides are checked before the product, which bounds it to 20000 * 20000 = 400 million, so
    // it fits a 32-bit long too. 10000 by 5000 is just allowed, 10000 by 5001 is not.
    return size.width > 0 && size.height > 0 && size.width <= kMaxImageSide && size.height <= kMaxImageSide &&
           size.width * size.height <= kMaxImagePixels;
}

namespace {

// There is no range check here; callers compare the offset with the size first.
unsigned char Byte(std::string_view data, size_t at) { return static_cast<unsigned char>(data[at]); }

// The segments before the first scan, then an end marker after it: inside the
// compressed data a 0xFF byte is always followed by 0x00 or a restart marker,
// so the first 0xFF 0xD9 there is the end of the picture.
bool JpegComplete(std::string_view data) {
    // The two bytes of the start marker were checked by ImageDataComplete.
    size_t at = 2;
    while (at + 4 <= data.size()) {
        if (Byte(data, at) != 0xFF)
            return false;
        const unsigned char marker = Byte(data, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return false;  // ends before any picture data
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const uint32_t length = Big16(data, at + 2);
        if (length < 2)
            return false;
        // Segments are jumped by their length and not searched, so an end marker inside one, as in
        // an embedded thumbnail, is not taken for the end of the picture.
        at += 2 + length;
        if (marker == 0xDA)
            return at <= data.size() && data.find("\xFF\xD9", at) != std::string_view::npos;
    }
    return false;
}

// Header, screen colour table, then blocks up to the first image: its colour
// table, the code size and data sub-blocks ending with an empty one.
bool GifFirstFrameComplete(std::string_view data) {
    // Gives the size of a colour table in bytes. The top bit tells whether there is one, and the
    // low three bits n stand for 2^(n+1) entries of 3 bytes: 0x80 gives 3 << 1 = 6, 0x87 gives 3
    // << 8 = 768, 0x07 gives 0.
    auto colourTable = [&data](size_t flagsAt) {
        const unsigned char flags = Byte(data, flagsAt);
        return (flags & 0x80) ? size_t{3} << ((flags & 0x07) + 1) : size_t{0};
    };
    // Each sub-block is a length byte and that many data bytes, and a zero length closes the
    // chain. Returns the offset after the closing byte, or npos when the data ends before it.
    auto skipSubBlocks = [&data](size_t at) -> size_t {
        while (at < data.size()) {
            const size_t length = Byte(data, at);
            if (length == 0)
                return at + 1;
            at += 1 + length;
        }
        return std::string_view::npos;
    };
    // The signature takes 6 bytes and the screen description 7; its flags are at offset 10.
    if (data.size() < 13)
        return false;
    size_t at = 13 + colourTable(10);
    while (at < data.size()) {
        const unsigned char block = Byte(data, at);
        if (block == 0x21) {  // extension: label, then sub-blocks
            // npos is the largest size_t, so an extension that is cut short ends the outer loop
            // and gives false.
            at = at + 2 <= data.size() ? skipSubBlocks(at + 2) : std::string_view::npos;
        } else if (block == 0x2C) {  // image descriptor
            // The descriptor takes 10 bytes with its 0x2C, the flags being the last of them.
            if (at + 10 > data.size())
                return false;
            at += 10 + colourTable(at + 9);
            // at now stands on the code size byte, and the picture's sub-blocks begin one further
            // on. Later frames are not looked at, since only the first is shown.
            return at < data.size() && skipSubBlocks(at + 1) != std::string_view::npos;
        } else {
            return false;  // the trailer or a stray byte before any image
        }
    }
    return false;
}

}  // namespace

bool ImageDataComplete(std::string_view file) {
    if (file.size() >= 6 && (file.substr(0, 6) == "GIF87a" || file.substr(0, 6) == "GIF89a"))
        return GifFirstFrameComplete(file);
    if (file.size() >= 2 && Byte(file, 0) == 0xFF && Byte(file, 1) == 0xD8)
        return JpegComplete(file);
    return true;
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderReadable(const std::string& path) {
    // Listing the entries needs read permission and reaching them needs search permission, so both
    // are asked for.
    return FolderExists(path) && access(path.c_str(), R_OK | X_OK) == 0;
}

bool MakeFolder(const std::string& path) {
    // The umask narrows 0777. A missing parent makes mkdir fail, as only the last level is
    // created; a folder that already exists counts as success below.
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    return FolderExists(path);
}

namespace {

// Renames without ever replacing a file: 0, or the errno of the failure
// (EEXIST when the name is taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks the name and renames in one step, so no other program can take the name in
    // between.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // EINVAL is the answer of a file system that does not know the flag, ENOSYS that of a kernel
    // without the call. Other errors are real refusals and go back to the caller.
    if (error != EINVAL && error != ENOSYS)
        return error;
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    // Between link and unlink the file carries both names, so a stop at this point loses no data.
    unlink(from.c_str());
    return 0;
}

}  // namespace

TransferResult TransferFile(const std::string& folder, const std::string& name, const std::string& targetFolder,
                            bool move, ExistingTarget existing) {
    // Comes before anything is opened; frmMozaner::Transfer answers this outcome by offering to
    // make the folder and calling again.
    if (!FolderExists(targetFolder))
        return {TransferOutcome::TargetMissing, {}};
    const std::string source = JoinPath(folder, name);
    const std::string target = JoinPath(targetFolder, name);
    // O_NONBLOCK keeps the open from waiting for a writer when the name belongs to a pipe; the
    // type check below then turns it away.
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return {TransferOutcome::CopyFailed, ErrorText(errno)};
    struct stat from {};
    // Asks the open descriptor and not the path, so type, mode and inode belong to the very file
    // that is read.
    if (fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
        close(in);
        return {TransferOutcome::CopyFailed, "not a regular file"};
    }
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) {
        // Done stands for "no refusal" here. The test for the same file comes first, so it holds
        // for Replace as well, and a link in the target folder that leads to the source counts
        // too.
        TransferOutcome refusal = TransferOutcome::Done;
        if (old.st_dev == from.st_dev && old.st_ino == from.st_ino)
            refusal = TransferOutcome::SameFile;
        else if (S_ISDIR(old.st_mode))
            refusal = TransferOutcome::CopyFailed;
        else if (existing == ExistingTarget::Keep)
            refusal = TransferOutcome::TargetExists;
        if (refusal != TransferOutcome::Done) {
            close(in);
            return {refusal, refusal == TransferOutcome::CopyFailed ? ErrorText(EISDIR) : std::string()};
        }
    }
    // The copy goes to a temporary beside the target and replaces it whole.
    std::string temporary = JoinPath(targetFolder, "." + name + ".mozane-XXXXXX");
    // mkstemp writes the name it chose into its argument, which must be writable and end in a zero
    // byte. For "a.gif" it starts from ".a.gif.mozane-XXXXXX". Being in the target folder puts it
    // on the same file system, which rename requires.
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    int out = mkstemp(pattern.data());
    if (out < 0) {
        // Saved at once, because close may change errno.
        int error = errno;
        close(in);
        return {TransferOutcome::CopyFailed, ErrorText(error)};
    }
    temporary = pattern.data();
    bool copied = CopyBytes(in, out);
    int error = errno;
    close(in);
    if (copied) {
        // mkstemp creates the file for its owner only, so the permission bits of the source are
        // set on the copy.
        fchmod(out, from.st_mode & 07777);
        // The bytes must reach the disk before the rename, or a crash could leave the final name
        // on an incomplete file.
        copied = fsync(out) == 0;
        error = errno;
    }
    // close stands on the left so that it runs in either case. It may report a late write error,
    // which counts only if nothing failed earlier; the first reason is kept.
    if (close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (copied) {
        // With Keep the name is tested once more by the rename itself, as a file may have appeared
        // since the check above. With Replace, rename swaps the old file for the new one in one
        // step.
        error = existing == ExistingTarget::Replace ? (rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno)
                                                    : RenameNoReplace(temporary, target);
        copied = error == 0;
    }
    if (!copied) {
        unlink(temporary.c_str());
        // A file that appeared during the copy is reported like one found at the start, so the
        // caller can ask its question in both cases.
        if (error == EEXIST && existing == ExistingTarget::Keep)
            return {TransferOutcome::TargetExists, {}};
        return {TransferOutcome::CopyFailed, ErrorText(error)};
    }
    if (!move)
        return {TransferOutcome::Done, {}};
    struct stat now {};
    // The target is looked up again before the source goes. If it is missing, or has the source's
    // own device and inode, deleting the source could remove the only copy.
    if (stat(target.c_str(), &now) != 0 || (now.st_dev == from.st_dev && now.st_ino == from.st_ino))
        return {TransferOutcome::SourceKept, "the copy cannot be told apart from the source"};
    if (unlink(source.c_str()) != 0)
        return {TransferOutcome::SourceKept, ErrorText(errno)};
    return {TransferOutcome::Done, {}};
}

std::optional<std::string> NameFromRenameText(const std::string& folder, const std::string& text) {
    std::string name = text;
    // A folder ending in "/", such as the root, gets no second slash. For "/pics" the text
    // "/pics/new.gif" gives "new.gif", while "/other/new.gif" keeps its slashes and is refused
    // below.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
        name = name.substr(prefix.size());
    // A zero byte would cut the name short once it is passed to the system as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

RenameResult RenameImageFile(const std::string& folder, const std::string& oldName, const std::string& text) {
    std::optional<std::string> name = NameFromRenameText(folder, text);
    if (!name)
        return {RenameOutcome::InvalidName, {}, {}};
    // Compared before the disk is touched, so confirming the dialog with the old name is not
    // reported as a clash.
    if (*name == oldName)
        return {RenameOutcome::Unchanged, *name, {}};
    const std::string from = JoinPath(folder, oldName);
    const std::string to = JoinPath(folder, *name);
    // A new name differing only in case is the same file on a folder that
    // ignores case; anything else already there is never replaced.
    struct stat a {}, b {};
    bool sameFile = stat(from.c_str(), &a) == 0 && lstat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
                    a.st_ino == b.st_ino;
    if (!sameFile) {
        const int error = RenameNoReplace(from, to);
        if (error == 0)
            return {RenameOutcome::Done, *name, {}};
        // A taken name is told apart from other failures because DoRename then keeps the dialog
        // open for another try.
        return {error == EEXIST ? RenameOutcome::Exists : RenameOutcome::Failed, *name, ErrorText(error)};
    }
    if (rename(from.c_str(), to.c_str()) != 0)
        return {RenameOutcome::Failed, *name, ErrorText(errno)};
    return {RenameOutcome::Done, *name, {}};
}

bool FileIsReadOnly(const std::string& path) {
    struct stat info {};
    // A file that cannot be examined is not called read-only; the deletion itself then reports
    // what is wrong.
    if (stat(path.c_str(), &info) != 0)
        return false;
    // The owner's own write bit counts even for the administrator, who may write anything.
    if (info.st_uid == geteuid() && !(info.st_mode & S_IWUSR))
        return true;
    // errno means something only after access has failed, hence the order. Only a refusal for lack
    // of permission counts; other errors give false.
    return access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool AddOwnerWrite(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    // chmod sets the whole mode, so the old bits are passed along: 0444 becomes 0644.
    return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

int RowAfterDelete(int row, int count) {
    // clamp needs its upper bound to be no lower than 0, so an empty list is answered first. With
    // 4 entries left, row 4 becomes 3 and row 1 stays 1.
    if (count <= 0)
        return -1;
    return std::clamp(row, 0, count - 1);
}

std::string StartFolder(const std::string& defaultPath, const std::vector<std::string>& drives,
                        const std::string& fallback) {
    if (FolderExists(defaultPath))
        return defaultPath;
    // Reached when the stored folder is gone or is no folder. Only an absolute path can tell its
    // volume; the fallback is returned unchecked, so the caller must be ready for it to fail.
    if (!defaultPath.empty() && defaultPath[0] == '/') {
        std::string drive = DriveOf(defaultPath, drives);
        if (FolderExists(drive))
            return drive;
    }
    return fallback;
}
