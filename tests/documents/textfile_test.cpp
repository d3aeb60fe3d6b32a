/*
 * Checks the way of a text from bytes on disk to a UTF-8 document and back: recognising the
 * encoding, reading whole or in pieces, encoding again, and replacing the file so that a failed
 * save leaves the old one intact. What reading reports (text, encoding, mark) is what encoding and
 * saving take as input, with SaveRules deciding on backups and read-only files. Results are
 * inspected with small helpers that look at bytes, folder listings and modes directly. Some tests
 * alter process-wide state such as the umask or the file-size limit and put it back before
 * checking; several depend on whether the administrator runs them.
 */
#include "editor/documents/TextFile.h"

#include "editor/documents/FileNames.h"
#include "tests/core_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads through a plain binary stream, independent of ReadTextFile, so an error in the reader
// cannot hide an error in the writer. A missing file gives an empty string.
std::string GetBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Names in a folder; a leftover temporary file would show here.
std::vector<std::string> Listing(const std::string& folder) {
    // The iterator includes names that start with a dot, which is how temporaries are named, but
    // does not descend into subfolders. Its order is unspecified, hence the sort before comparing.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Follows links, so for a link this is the mode of the target. The mask 07777 drops the file type
// and keeps the permission bits together with setuid, setgid and sticky.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Expected reasons are built from the errno value, so the tests follow the system's wording
// instead of fixing it in literals.
std::string Reason(int error) { return std::generic_category().message(error); }

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because an eight-bit char could not reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

// Each file is opened, checked, and saved back unchanged; the bytes on disk
// must be the same afterwards.
TEST(TextFile, OpeningAndSavingAnUnchangedFileGivesTheSameBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        bool bom;
        std::string text;  // what the document holds
    };
    // The length is given because a plain literal would stop at the first zero byte: a, NUL, b,
    // C3, A9, NUL make six bytes.
    const std::string nulUtf8("a\0b\xC3\xA9\0", 6);
    const std::string nulCp1252("a\0\xE9", 3);
    const std::vector<Case> cases{
        {"ascii", "<P>plain</P>\r\n", TextEncoding::Utf8, false, "<P>plain</P>\r\n"},
        {"utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Utf8, false,
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"utf8 bom", "\xEF\xBB\xBF<B>\xC3\xA9</B>", TextEncoding::Utf8, true, "<B>\xC3\xA9</B>"},
        {"bom only", "\xEF\xBB\xBF", TextEncoding::Utf8, true, ""},
        {"two boms", "\xEF\xBB\xBF\xEF\xBB\xBFx", TextEncoding::Utf8, true, "\xEF\xBB\xBFx"},
        {"empty", "", TextEncoding::Utf8, false, ""},
        {"cp1252", "caf\xE9 \x80 \x93quoted\x94", TextEncoding::Windows1252, false,
         "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"cp1252 undefined bytes", "\x81\x8D\x8F\x90\x9D", TextEncoding::Windows1252, false,
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"nul utf8", nulUtf8, TextEncoding::Utf8, false, nulUtf8},
        {"nul cp1252", nulCp1252, TextEncoding::Windows1252, false, std::string("a\0\xC3\xA9", 4)},
        {"mixed line ends", "a\r\nb\nc\rd\r\n\n\r", TextEncoding::Utf8, false, "a\r\nb\nc\rd\r\n\n\r"},
        {"mixed line ends cp1252", "\xE9\r\n\xE8\n\xEA\r", TextEncoding::Windows1252, false,
         "\xC3\xA9\r\n\xC3\xA8\n\xC3\xAA\r"},
        // A mark followed by bytes that are not UTF-8: the mark is text too.
        {"bom then cp1252", "\xEF\xBB\xBF\xE9", TextEncoding::Windows1252, false,
         "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},
        {"all 256 bytes", AllBytes(), TextEncoding::Windows1252, false, Windows1252ToUtf8(AllBytes())},
    };
    // The rows below share one path in this folder, each overwriting what the row before it left.
    const std::string folder = FreshFolder("textfile-roundtrip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/page.html";
        PutBytes(path, c.bytes);
        TextFileContents read = ReadTextFile(path);
        // Asserted because the text, encoding and mark read here are the input of the encoding and
        // the save that follow.
        ASSERT_EQ(read.Status, ReadStatus::Ok);
        EXPECT_EQ(read.Encoding, c.encoding);
        EXPECT_EQ(read.Bom, c.bom);
        EXPECT_EQ(read.Text, c.text);
        // Whatever the encoding on disk, the text in memory is UTF-8; the Windows-1252 rows are
        // converted while being read.
        EXPECT_TRUE(IsValidUtf8(read.Text));

        // The round trip is checked in memory first, so a failure here points at the encoder and a
        // failure further down at the writing.
        EncodedText encoded = EncodeForFile(read.Text, read.Encoding, read.Bom);
        ASSERT_TRUE(encoded.Ok);
        EXPECT_EQ(encoded.Bytes, c.bytes);

        // Puts different bytes in the file first; otherwise a save that wrote nothing would pass,
        // since the expected bytes would still be there from the start.
        PutBytes(path, "something else entirely");
        SaveResult saved = SaveTextFile(path, read.Text, read.Encoding, read.Bom, SaveRules{});
        EXPECT_EQ(saved.Status, SaveStatus::Saved) << saved.Reason;
        EXPECT_EQ(GetBytes(path), c.bytes);
    }
}

// However small the pieces a file is read in, characters cut at a piece's
// end are carried to the next: the text, its encoding and size are those of
// the whole file decoded at once, and every piece ends on a whole character.
TEST(TextFile, ReadingInPiecesGivesTheTextOfTheWholeFile) {
    // "bad byte after good pieces" is the hard row: with small pieces, much valid UTF-8 has gone
    // by before the stray 0x93 at the end turns the whole file into Windows-1252. In "cut at the
    // end" the three-byte character lacks its last byte, which has the same effect.
    const std::vector<std::pair<const char*, std::string>> files{
        {"utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 end"},
        {"bom", "\xEF\xBB\xBFx\xC3\xA9"},
        {"bom only", "\xEF\xBB\xBF"},
        {"bom then cp1252", "\xEF\xBB\xBF\xE9"},
        {"cut at the end", "ab\xE2\x82"},
        {"bad byte after good pieces", "\xC3\xA9\xC3\xA9\xC3\xA9 abc \xE2\x82\xAC\x93"},
        {"all 256 bytes", AllBytes()},
        {"nul", std::string("\0\0a\0", 4)},
    };
    const std::string folder = FreshFolder("textfile-pieces");
    const std::string path = folder + "/page.html";
    for (const auto& [name, bytes] : files) {
        PutBytes(path, bytes);
        // The reference is the whole file decoded in one go; each piece size below must match it.
        const DecodedText whole = DecodeTextBytes(bytes);
        // One byte cuts every multi-byte character at each possible place, 2, 3 and 5 shift the
        // cuts, and 1 << 20 is larger than each of these files, so they fit in a single piece.
        for (size_t piece : {1, 2, 3, 5, 1 << 20}) {
            SCOPED_TRACE(std::string(name) + ", pieces of " + std::to_string(piece));
            TextFileReader reader(path, piece);
            ASSERT_EQ(reader.Status(), ReadStatus::Ok);
            // Encoding, mark and text size are asked for before ReadText is called: they must be
            // settled by the examination when the reader is constructed.
            EXPECT_EQ(reader.Encoding(), whole.Encoding);
            EXPECT_EQ(reader.Bom(), whole.Bom);
            EXPECT_EQ(reader.TextSize(), whole.Text.size());
            std::string text;
            // Gathers the verdict over all pieces, so a character split between two of them is
            // noticed even if the joined text comes out right.
            bool wholeCharacters = true;
            EXPECT_TRUE(reader.ReadText([&](std::string_view part) {
                wholeCharacters = wholeCharacters && IsValidUtf8(part);
                text += part;
            }));
            EXPECT_EQ(text, whole.Text);
            EXPECT_TRUE(wholeCharacters);
        }
    }
}

// The file stays open from examining to reading: one replaced meanwhile by a
// save elsewhere is read as it was examined, never half one and half the other.
TEST(TextFile, FileReplacedBetweenExaminingAndReadingIsReadAsExamined) {
    const std::string folder = FreshFolder("textfile-replaced");
    const std::string path = folder + "/page.html";
    PutBytes(path, "caf\xE9");
    TextFileReader reader(path);
    ASSERT_EQ(reader.Status(), ReadStatus::Ok);
    // The new content differs in encoding and length, so a reader that opened the path again would
    // give itself away in the encoding or the text.
    ASSERT_TRUE(WriteFileAtomically(path, "a much longer text in UTF-8: \xC3\xA9"));
    std::string text;
    EXPECT_TRUE(reader.ReadText([&](std::string_view part) { text += part; }));
    EXPECT_EQ(reader.Encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(text, "caf\xC3\xA9");
}

// Examples just outside the limits of UTF-8, then just inside. C0 AF is a two-byte spelling of
// "/", ED A0 80 would be the surrogate U+D800 and F4 90 80 80 would be U+110000, one past the last
// code point; ED 9F BF (U+D7FF) and F4 8F BF BF (U+10FFFF) are their allowed neighbours.
TEST(TextFile, BytesThatAreNotWellFormedUtf8AreWindows1252) {
    // Overlong forms, surrogates, code points past U+10FFFF, cut sequences
    // and stray continuation bytes.
    for (const std::string bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                    "x\xE2\x82", "\x80", "\xC3\xA9\xBF"}) {
        EXPECT_FALSE(IsValidUtf8(bytes)) << bytes;
        DecodedText decoded = DecodeTextBytes(bytes);
        EXPECT_EQ(decoded.Encoding, TextEncoding::Windows1252) << bytes;
        // Falling back to Windows-1252 must lose nothing: encoding the decoded text gives the
        // original bytes again.
        EXPECT_EQ(EncodeForFile(decoded.Text, decoded.Encoding, false).Bytes, bytes);
    }
    // The boundaries that are allowed.
    for (const std::string bytes : {"\xC2\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
                                    "\xEF\xBF\xBF"})
        EXPECT_TRUE(IsValidUtf8(bytes)) << bytes;
    // ASCII past the eight-byte steps, then a bad byte at the very end.
    EXPECT_FALSE(IsValidUtf8(std::string(37, 'a') + "\xFF"));
    // 37 letters are four steps of eight and five over, so the two-byte character at offset 37 is
    // met after the last full step.
    EXPECT_TRUE(IsValidUtf8(std::string(37, 'a') + "\xC3\xA9"));
}

TEST(TextFile, MissingFileOpensEmpty) {
    const std::string folder = FreshFolder("textfile-missing");
    TextFileContents read = ReadTextFile(folder + "/not-there.html");
    // Missing is a status apart from Unreadable and comes with usable defaults: empty text, UTF-8,
    // no mark.
    EXPECT_EQ(read.Status, ReadStatus::Missing);
    EXPECT_TRUE(read.Text.empty());
    EXPECT_EQ(read.Encoding, TextEncoding::Utf8);
    EXPECT_FALSE(read.Bom);
}

TEST(TextFile, UnreadablePathsGiveTheSystemsReason) {
    const std::string folder = FreshFolder("textfile-unreadable");
    // A folder counts as Unreadable, not Missing, and carries the reason the system gives for
    // reading a directory.
    TextFileContents dir = ReadTextFile(folder);
    EXPECT_EQ(dir.Status, ReadStatus::Unreadable);
    EXPECT_EQ(dir.Reason, Reason(EISDIR));
    EXPECT_TRUE(dir.Text.empty());

    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // An ordinary blocking open of a pipe for reading waits until someone opens it for writing.
    // Nobody does here, so such an open would hang the test instead of failing it.
    TextFileContents fifo = ReadTextFile(pipe);  // must not wait for a writer
    EXPECT_EQ(fifo.Status, ReadStatus::Unreadable);
    // The text is fixed here, not taken from an errno as for the folder above.
    EXPECT_EQ(fifo.Reason, "Not a regular file");
}

TEST(TextFile, FileWithoutReadPermissionIsUnreadable) {
    // The administrator can read a file whatever its mode, so the refusal this test waits for
    // would not come.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    const std::string folder = FreshFolder("textfile-noread");
    const std::string path = folder + "/secret.html";
    PutBytes(path, "text");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    TextFileContents read = ReadTextFile(path);
    EXPECT_EQ(read.Status, ReadStatus::Unreadable);
    EXPECT_EQ(read.Reason, Reason(EACCES));
}

TEST(TextFile, Windows1252ReportsTheCharactersItCannotHold) {
    // U+0100 and U+4E2D have no byte; U+0080 neither (0x80 is the euro sign),
    // while U+0081 is the undefined byte 0x81 and so does have one.
    const std::string text = "a\xC4\x80 b\xC2\x81\xC2\x80 \xE4\xB8\xAD";
    EncodedText encoded = EncodeForFile(text, TextEncoding::Windows1252, false);
    EXPECT_FALSE(encoded.Ok);
    // A failed encoding hands back no partial bytes that a caller might write by mistake.
    EXPECT_TRUE(encoded.Bytes.empty());
    ASSERT_EQ(encoded.UnencodableCount, 3u);
    ASSERT_EQ(encoded.Unencodable.size(), 3u);
    // Offsets count bytes of the UTF-8 text, not characters: "a" is 0, U+0100 takes 1 and 2, the
    // space and "b" are 3 and 4, U+0081 takes 5 and 6, so U+0080 starts at 7.
    EXPECT_EQ(encoded.Unencodable[0].Offset, 1u);
    EXPECT_EQ(encoded.Unencodable[0].Code, U'\u0100');
    EXPECT_EQ(encoded.Unencodable[1].Offset, 7u);
    EXPECT_EQ(encoded.Unencodable[1].Code, U'\u0080');
    EXPECT_EQ(encoded.Unencodable[2].Code, U'\u4E2D');

    // A byte in memory that is not UTF-8 is reported, not guessed at.
    EncodedText stray = EncodeForFile("ok\xFF", TextEncoding::Windows1252, false);
    ASSERT_FALSE(stray.Ok);
    // The stray byte follows "ok", hence offset 2. It has no code point of its own, so U+FFFD is
    // reported in its place.
    EXPECT_EQ(stray.Unencodable[0].Offset, 2u);
    EXPECT_EQ(stray.Unencodable[0].Code, U'\uFFFD');

    // Many: the count is complete, the list short.
    std::string many;
    // Each round adds one character that Windows-1252 lacks, so the full count is 100.
    for (int i = 0; i < 100; ++i)
        many += "x\xC4\x80";
    EncodedText lots = EncodeForFile(many, TextEncoding::Windows1252, false);
    EXPECT_EQ(lots.UnencodableCount, 100u);
    // The list stops at its limit, so callers must take the total from UnencodableCount and not
    // from the size of the list.
    EXPECT_EQ(lots.Unencodable.size(), kMaxReportedUnencodable);

    // UTF-8 holds everything.
    EXPECT_TRUE(EncodeForFile(text, TextEncoding::Utf8, false).Ok);
}

TEST(TextFile, SaveNeverWritesTextTheEncodingCannotHold) {
    const std::string folder = FreshFolder("textfile-unencodable");
    const std::string path = folder + "/page.html";
    PutBytes(path, "caf\xE9");
    // Backups are switched on to show that the encoding is checked first: a refused save must not
    // replace an earlier backup either.
    SaveRules rules;
    rules.Backup = true;
    rules.BackupFolder = folder + "/backup";
    const std::string text = "caf\xC3\xA9 \xC4\x80";
    SaveResult result = SaveTextFile(path, text, TextEncoding::Windows1252, false, rules);
    EXPECT_EQ(result.Status, SaveStatus::Unencodable);
    // Of the two accented characters, é has the byte E9 and only U+0100 is counted.
    EXPECT_EQ(result.UnencodableCount, 1u);
    EXPECT_EQ(GetBytes(path), "caf\xE9");
    EXPECT_FALSE(fs::exists(folder + "/backup/page.html"));
    // The question is built from the text as well as the result, because the line number has to be
    // worked out from the character's offset. Lines of the message are parted by "\r".
    EXPECT_EQ(SaveAsUtf8Question(path, text, result),
              "The file : \"" + path +
                  "\" is written as Windows-1252, which cannot hold the character \"\xC4\x80\" (U+0100) in line 1."
                  "\rWould you like to save it as UTF-8 ?");

    // The answer Yes: the same text as UTF-8.
    result = SaveTextFile(path, text, TextEncoding::Utf8, false, SaveRules{});
    // Default rules and UTF-8 are enough for the second attempt; the text itself did not have to
    // change.
    EXPECT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_EQ(GetBytes(path), text);
}

TEST(TextFile, AtomicWriteKeepsPermissionsAndLinks) {
    const std::string folder = FreshFolder("textfile-perms");
    const std::string path = folder + "/page.html";
    PutBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new text"));
    EXPECT_EQ(GetBytes(path), "new text");
    EXPECT_EQ(ModeOf(path), 0640u);
    // A second mode with execute bits shows that the mode is taken from the existing file and is
    // not a fixed value.
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "again"));
    EXPECT_EQ(ModeOf(path), 0755u);

    // A new file gets the usual permissions.
    const mode_t mask = umask(022);
    // Under a mask of 022 the usual 0666 becomes 0644. The mask belongs to the whole process, so
    // the old one is put back straight after the write, before the mode is looked at.
    ASSERT_TRUE(WriteFileAtomically(folder + "/new.html", "x"));
    umask(mask);
    EXPECT_EQ(ModeOf(folder + "/new.html"), 0644u);

    // A link stays a link; the file it points at gets the text.
    fs::create_directories(folder + "/real");
    PutBytes(folder + "/real/target.html", "linked");
    // The target is relative and counts from the folder of the link, not from the working
    // directory, so the writer has to resolve it that way.
    fs::create_symlink("real/target.html", folder + "/link.html");
    ASSERT_TRUE(WriteFileAtomically(folder + "/link.html", "through the link"));
    EXPECT_TRUE(fs::is_symlink(folder + "/link.html"));
    EXPECT_EQ(GetBytes(folder + "/real/target.html"), "through the link");

    // Four writes have gone through and none has left a temporary behind; the name would show in
    // this listing.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"link.html", "new.html", "page.html", "real"}));
}

TEST(TextFile, AtomicWriteKeepsAnotherUsersOwnership) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give a file to another user";
    const std::string folder = FreshFolder("textfile-owner");
    const std::string path = folder + "/page.html";
    PutBytes(path, "old");
    // The file now belongs to neither the user nor the group of the test. A replacement created by
    // the administrator would belong to the administrator unless owner and group are carried over.
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

TEST(TextFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string folder = FreshFolder("textfile-failing");
    const std::string plain = folder + "/plain.txt";
    PutBytes(plain, "a file, not a folder");
    const std::string readOnly = folder + "/readonly.html";
    PutBytes(readOnly, "keep me");
    // Renaming over a file needs write permission on the folder, not on the file, so the writer
    // must test the file's own permission to refuse this one. There is no skip for the
    // administrator here: the refusal is expected for that user too.
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    fs::create_directories(folder + "/sub");

    struct Case {
        const char* name;
        std::string path;
        int error;
    };
    // One row for each kind of target that cannot be replaced, paired with the errno whose text
    // must come back as the reason.
    const std::vector<Case> cases{
        {"folder missing", folder + "/no/such/folder/page.html", ENOENT},
        {"under a file", plain + "/page.html", ENOTDIR},
        {"read-only file", readOnly, EACCES},
        {"a folder", folder + "/sub", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileWriteResult result = WriteFileAtomically(c.path, "new text");
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Reason, Reason(c.error));
    }
    EXPECT_EQ(GetBytes(readOnly), "keep me");
    EXPECT_EQ(GetBytes(plain), "a file, not a folder");
    // Checked once after all the rows: a temporary left by one of the failures would appear as an
    // extra name.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"plain.txt", "readonly.html", "sub"}));
}

TEST(TextFile, FailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    const std::string folder = FreshFolder("textfile-rofolder");
    const std::string path = folder + "/page.html";
    PutBytes(path, "keep me");
    // The file itself stays writable and only the folder refuses new names. The write must then
    // fail as a whole and not fall back to overwriting the file in place.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    FileWriteResult result = WriteFileAtomically(path, "new text");
    // Given back before the checks, so that a failed check does not leave behind a folder that
    // cannot be emptied.
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Reason, Reason(EACCES));
    EXPECT_EQ(GetBytes(path), "keep me");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"page.html"});
}

// The disk fills up half-way through the text: here a file-size limit stops
// the write after a few bytes, the way a full disk would.
TEST(TextFile, WriteStoppedHalfWayLeavesTheOldFileWhole) {
    const std::string folder = FreshFolder("textfile-halfway");
    const std::string path = folder + "/page.html";
    PutBytes(path, "old");
    const std::string text(64 * 1024, 'x');

    // The old limit is kept so it can be restored; the limit holds for the whole test process, not
    // just for this file.
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns EFBIG instead and the save can report it.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the soft
    // one again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveResult result = SaveTextFile(path, text, TextEncoding::Utf8, false, SaveRules{});
    // Limit and handler are restored before the first check, because the test output may itself go
    // to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.Status, SaveStatus::Failed);
    EXPECT_EQ(result.Reason, Reason(EFBIG));
    // The 64 KB text could be written no further than byte 1000, yet the old three bytes are still
    // there: the partial text never reached the real name.
    EXPECT_EQ(GetBytes(path), "old");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"page.html"});
    EXPECT_EQ(SaveFailedMessage(path, result.Reason),
              "The file : \"" + path + "\" could not be saved...\r" + Reason(EFBIG) +
                  "\rThe document has not been saved.");
}

TEST(TextFile, ReadOnlyMeansNoWritePermission) {
    const std::string folder = FreshFolder("textfile-readonly");
    const std::string path = folder + "/page.html";
    PutBytes(path, "x");
    EXPECT_FALSE(IsReadOnlyFile(path));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnlyFile(path));
    // Only the group may write it: not marked read-only, but its owner may
    // not write it (the administrator may).
    ASSERT_EQ(chmod(path.c_str(), 0464), 0);
    // Mode 0464 gives the write bit to the group alone. Looking for any write bit would call the
    // file writable, but its owner may not write it, while the administrator may.
    EXPECT_EQ(IsReadOnlyFile(path), geteuid() != 0);
    // Neither a missing file nor a folder counts as read-only, so this answer does not mean that a
    // save will succeed.
    EXPECT_FALSE(IsReadOnlyFile(folder + "/missing.html"));
    EXPECT_FALSE(IsReadOnlyFile(folder));
}

TEST(TextFile, SaveMakesTheBackupOfThePreviousVersion) {
    const std::string folder = FreshFolder("textfile-backup");
    const std::string backupFolder = folder + "/Backup";  // not there yet
    fs::create_directories(folder + "/a");
    fs::create_directories(folder + "/b");
    const std::string path = folder + "/a/index.html";
    PutBytes(path, "first version");
    SaveRules rules;
    rules.Backup = true;
    rules.BackupFolder = backupFolder;

    // The backup folder does not exist at this point, so the save has to create it.
    SaveResult one = SaveTextFile(path, "second version", TextEncoding::Utf8, false, rules);
    EXPECT_EQ(one.Status, SaveStatus::Saved);
    EXPECT_TRUE(one.BackupMade);
    EXPECT_EQ(GetBytes(backupFolder + "/index.html"), "first version");

    SaveResult two = SaveTextFile(path, "third version", TextEncoding::Utf8, false, rules);
    EXPECT_TRUE(two.BackupMade);
    // One generation is kept: the second save replaces the backup made by the first.
    EXPECT_EQ(GetBytes(backupFolder + "/index.html"), "second version");
    EXPECT_EQ(GetBytes(path), "third version");

    // The same name from another folder shares the one backup.
    PutBytes(folder + "/b/index.html", "other site");
    // Backups go by file name without the folder, so a/index.html and b/index.html both end up as
    // Backup/index.html and the later save wins.
    SaveTextFile(folder + "/b/index.html", "changed", TextEncoding::Utf8, false, rules);
    EXPECT_EQ(GetBytes(backupFolder + "/index.html"), "other site");

    // The backup is the file as it was on disk, byte for byte.
    const std::string cp1252 = folder + "/a/old.html";
    PutBytes(cp1252, "caf\xE9\r\n");
    // The document text is UTF-8, but the backup must hold the old E9 byte, so it cannot be made
    // by encoding text again.
    SaveTextFile(cp1252, "caf\xC3\xA9!\r\n", TextEncoding::Windows1252, false, rules);
    EXPECT_EQ(GetBytes(backupFolder + "/old.html"), "caf\xE9\r\n");
    EXPECT_EQ(GetBytes(cp1252), "caf\xE9!\r\n");
}

TEST(TextFile, SaveWithoutBackupOrOfANewFileMakesNone) {
    const std::string folder = FreshFolder("textfile-nobackup");
    const std::string path = folder + "/index.html";
    PutBytes(path, "old");
    SaveRules off;
    // Only the folder is set, not the flag: naming a backup folder must not be enough to get a
    // backup.
    off.BackupFolder = folder + "/Backup";
    EXPECT_EQ(SaveTextFile(path, "new", TextEncoding::Utf8, false, off).Status, SaveStatus::Saved);
    EXPECT_FALSE(fs::exists(folder + "/Backup"));

    // A file deleted since it was opened is written again, without a backup.
    SaveRules on = off;
    on.Backup = true;
    // With no previous version on disk there is nothing to back up. That is not an error, and the
    // save goes on to create the file.
    fs::remove(path);
    SaveResult result = SaveTextFile(path, "again", TextEncoding::Utf8, false, on);
    EXPECT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_FALSE(result.BackupMade);
    EXPECT_EQ(GetBytes(path), "again");
    EXPECT_FALSE(fs::exists(folder + "/Backup/index.html"));
}

TEST(TextFile, FailedBackupDoesNotStopTheSave) {
    const std::string folder = FreshFolder("textfile-badbackup");
    const std::string path = folder + "/index.html";
    PutBytes(path, "old");
    // A plain file stands where the backup folder should be, so the folder cannot be made or
    // entered whoever runs the test.
    PutBytes(folder + "/notafolder", "x");
    SaveRules rules;
    rules.Backup = true;
    rules.BackupFolder = folder + "/notafolder";
    SaveResult result = SaveTextFile(path, "new", TextEncoding::Utf8, false, rules);
    EXPECT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_FALSE(result.BackupMade);
    // The trouble with the backup has a field of its own and leaves the status at Saved, so a
    // caller has to look at BackupMade and BackupReason to notice it.
    EXPECT_EQ(result.BackupReason, Reason(ENOTDIR));
    EXPECT_EQ(GetBytes(path), "new");
}

TEST(TextFile, ReadOnlyFileIsReportedNotWritten) {
    const std::string folder = FreshFolder("textfile-rosave");
    const std::string path = folder + "/index.html";
    PutBytes(path, "protected");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    // With default rules the read-only test comes before the write and has a status of its own,
    // distinct from Failed.
    SaveResult save = SaveTextFile(path, "new", TextEncoding::Utf8, false, SaveRules{});
    EXPECT_EQ(save.Status, SaveStatus::ReadOnly);
    EXPECT_EQ(GetBytes(path), "protected");

    // Save As has no read-only test of its own, but the write is still refused.
    SaveRules saveAs;
    saveAs.SkipReadOnly = false;
    // With the test switched off, the refusal comes from the atomic write and arrives as Failed
    // with the system's reason.
    SaveResult as = SaveTextFile(path, "new", TextEncoding::Utf8, false, saveAs);
    EXPECT_EQ(as.Status, SaveStatus::Failed);
    EXPECT_EQ(as.Reason, Reason(EACCES));
    EXPECT_EQ(GetBytes(path), "protected");
    // The mode is still 0444, so the write did not loosen the permissions to get its way.
    EXPECT_EQ(ModeOf(path), 0444u);
}

TEST(TextFile, PreviewCopyIsWrittenAndTheDocumentLeftAlone) {
    const std::string folder = FreshFolder("textfile-preview");
    const std::string page = folder + "/page.html";
    PutBytes(page, "on disk");
    const std::string preview = PreviewPath(page);
    // The preview takes a fixed name in the folder of the page, so two pages of one folder share
    // one preview file.
    EXPECT_EQ(preview, folder + "/PellPreview.html");

    // The preview uses the document's own encoding when it can: é goes out as the single byte E9.
    ASSERT_TRUE(WritePreviewCopy(preview, "<P>caf\xC3\xA9</P>", TextEncoding::Windows1252, false));
    EXPECT_EQ(GetBytes(preview), "<P>caf\xE9</P>");
    EXPECT_EQ(GetBytes(page), "on disk");

    // Text the document's encoding cannot hold: UTF-8 with its mark.
    ASSERT_TRUE(WritePreviewCopy(preview, "\xC4\x80", TextEncoding::Windows1252, false));
    // The mark EF BB BF is written although the call passed false for it; where a save would stop
    // with Unencodable, the preview switches encoding without asking.
    EXPECT_EQ(GetBytes(preview), "\xEF\xBB\xBF\xC4\x80");

    // A document without a folder in its name still needs a preview path that can be written.
    const std::string untitled = PreviewPath("Untitled2");
    ASSERT_TRUE(WritePreviewCopy(untitled, "draft", TextEncoding::Utf8, false));
    EXPECT_EQ(GetBytes(untitled), "draft");
}

TEST(TextFile, TemporariesHaveANameOfTheirOwn) {
    // The form is a dot, the target name, the mark, the process id, a hyphen and twelve lower-case
    // hexadecimal digits. The leading dot hides the file, and the id tells a later cleanup who was
    // writing.
    EXPECT_EQ(SaveTemporaryName("page.html", 1234, "0123456789ab"), ".page.html.pellux-save-1234-0123456789ab");
    long pid = 0;
    EXPECT_TRUE(ParseSaveTemporaryName(".page.html.pellux-save-1234-0123456789ab", pid));
    EXPECT_EQ(pid, 1234);
    // A target whose own name looks like one.
    EXPECT_TRUE(ParseSaveTemporaryName(".a.pellux-save-1-0123456789ab.pellux-save-77-abcdefabcdef", pid));
    // The last mark counts, not the first: reading from the front would have given 1.
    EXPECT_EQ(pid, 77);

    // Most rows spoil one part of the valid form. The parser must be strict, because a name it
    // accepts may be deleted by a later save.
    for (const char* name : {
             "page.html",                                    // not hidden
             ".page.html",                                   // no mark
             "page.html.pellux-save-1234-0123456789ab",      // not hidden
             "..pellux-save-1234-0123456789ab",              // no target name
             ".page.html.pellux-save--0123456789ab",         // no process id
             ".page.html.pellux-save-12a-0123456789ab",      // not a number
             ".page.html.pellux-save-12345678901-0123456789ab",  // too long for a process id
             ".page.html.pellux-save-1234-0123456789a",      // a digit short
             ".page.html.pellux-save-1234-0123456789abc",    // a digit too many
             ".page.html.pellux-save-1234-0123456789AB",     // not ours: upper case
             ".page.html.pellux-AbC123",                     // mkstemp's form
         }) {
        EXPECT_FALSE(ParseSaveTemporaryName(name, pid)) << name;
    }

    // A long name is cut to 200 bytes, never inside a character: "é" is two
    // bytes and would straddle the cut at byte 200.
    std::string longName = std::string(199, 'x') + "\xC3\xA9" + std::string(100, 'y');
    // 199 letters fill bytes 0 to 198 and é would take 199 and 200, one beyond the cut, so it is
    // dropped whole and 199 bytes remain.
    std::string temporary = SaveTemporaryName(longName, 4194304, "0123456789ab");
    EXPECT_EQ(temporary, "." + std::string(199, 'x') + ".pellux-save-4194304-0123456789ab");
    // Here the sum is 1 + 199 + 13 for the mark + 7 for the id + 1 + 12 = 233, within the 255
    // bytes that common file systems allow for a name.
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_TRUE(ParseSaveTemporaryName(temporary, pid));
}

namespace {

// The process id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves by _exit, which skips exit handlers and does not flush output buffers
    // copied from the parent a second time.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    // Waiting matters: until it is collected, an ended child still holds its process id and would
    // look as if it existed.
    waitpid(child, &status, 0);
    return child;
}

// Splits the time into whole seconds and the remaining nanoseconds: 1,500,000,000 ns become 1 s
// and 500,000,000 ns. A link has its own time changed, not its target's, so this also works for a
// link that points nowhere.
void SetModified(const std::string& path, std::chrono::system_clock::time_point when) {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = since.count() / 1000000000;
    times[0].tv_nsec = times[1].tv_nsec = since.count() % 1000000000;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

}  // namespace

// A save killed half-way (here by the file-size limit, whose signal ends the
// process) leaves its temporary; the next save in that folder, by a later
// run, removes it.
TEST(TextFile, TemporaryOfAKilledSaveIsRemovedByTheNextSave) {
    const std::string folder = FreshFolder("textfile-killed");
    const std::string path = folder + "/page.html";
    PutBytes(path, "old");
    const std::string text(64 * 1024, 'x');

    // The writer has to be a separate process, since the signal is meant to kill it in the middle
    // of the write.
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The default action of SIGXFSZ also dumps core; a limit of zero keeps a core file from
        // being written.
        struct rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        struct rlimit small = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        // Set explicitly because an ignored signal is inherited across fork. If it were ignored,
        // the write would merely fail with EFBIG and the process would live on.
        std::signal(SIGXFSZ, SIG_DFL);
        WriteFileAtomically(path, text);
        _exit(0);  // not reached: the write beyond the limit ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    // Confirms that the child was killed and did not reach its _exit, otherwise the rest would
    // test nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(GetBytes(path), "old");
    std::vector<std::string> names = Listing(folder);
    ASSERT_EQ(names.size(), 2u);
    // Two names are expected, the page and the leftover; whichever is not the page must be the
    // temporary.
    const std::string leftover = names[0] == "page.html" ? names[1] : names[0];
    long pid = 0;
    ASSERT_TRUE(ParseSaveTemporaryName(leftover, pid)) << leftover;
    EXPECT_EQ(pid, writer);
    // With start position 0, rfind tests the beginning of the string only.
    EXPECT_EQ(leftover.rfind(".page.html.pellux-save-", 0), 0u);
    // The size equals the limit: the text was cut off after 4096 of its 65536 bytes, which is why
    // this file must not take the place of the page.
    EXPECT_EQ(fs::file_size(folder + "/" + leftover), 4096u);

    // Written during this run: a save now leaves it alone.
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    // The writer has already ended, so a dead process id is not enough for removal; the file must
    // also be older than the start of the program.
    EXPECT_TRUE(fs::exists(folder + "/" + leftover));

    // Left by an earlier run: the next save removes it.
    SetModified(folder + "/" + leftover, ProgramStartTime() - std::chrono::hours(1));
    // Now an hour older than the program's start, with its writer gone, the leftover meets both
    // conditions.
    ASSERT_TRUE(WriteFileAtomically(path, "third"));
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"page.html"});
    EXPECT_EQ(GetBytes(path), "third");
}

TEST(TextFile, OnlyStaleTemporariesOfOursAreRemoved) {
    const std::string folder = FreshFolder("textfile-stale");
    // Before the program started, so age speaks for removal and each file kept below with this
    // time is kept for some other reason.
    const auto old = ProgramStartTime() - std::chrono::hours(1);
    const long ended = EndedProcess();
    // The time is set after the content, since writing would move it to the present again.
    auto make = [&](const std::string& name, std::chrono::system_clock::time_point when) {
        PutBytes(folder + "/" + name, "left over");
        SetModified(folder + "/" + name, when);
        return name;
    };
    const std::string stale = make(SaveTemporaryName("a.html", ended, "00000000000a"), old);
    const std::string staleOther = make(SaveTemporaryName("b.html", ended, "00000000000b"), old);
    // Kept: written during this run; its writer still runs; not our name; a
    // link with our name.
    const std::string recent = make(SaveTemporaryName("c.html", ended, "00000000000c"), std::chrono::system_clock::now());
    // The process id is that of the test itself, which is certainly running, so the old time alone
    // must not condemn the file.
    const std::string running = make(SaveTemporaryName("d.html", getpid(), "00000000000d"), old);
    const std::string notOurs = make(".d.html.pellux-AbC123", old);
    const std::string link = SaveTemporaryName("e.html", ended, "00000000000e");
    // The link points at a.html, which is not in this folder, so it has to be judged as a link and
    // not by its target.
    fs::create_symlink("a.html", folder + "/" + link);
    SetModified(folder + "/" + link, old);
    std::vector<std::string> kept{recent, running, notOurs, link};
    if (geteuid() == 0) {
        // Another user's, which only the administrator can make.
        const std::string theirs = make(SaveTemporaryName("f.html", ended, "00000000000f"), old);
        // Only the owner differs from the stale files: name, age and ended writer would all allow
        // removal.
        ASSERT_EQ(lchown((folder + "/" + theirs).c_str(), 65534, 65534), 0);
        kept.push_back(theirs);
    }

    // A failed save removes nothing.
    ASSERT_FALSE(WriteFileAtomically(folder + "/missing/page.html", "x"));
    PutBytes(folder + "/ro.html", "keep");
    ASSERT_EQ(chmod((folder + "/ro.html").c_str(), 0444), 0);
    ASSERT_FALSE(WriteFileAtomically(folder + "/ro.html", "x"));
    // Cleanup belongs to a successful save. Both failures above, one for a missing folder and one
    // for a read-only file, must leave the stale files in place.
    EXPECT_TRUE(fs::exists(folder + "/" + stale));

    // A save in another folder leaves this one alone.
    const std::string elsewhere = FreshFolder("textfile-stale-elsewhere");
    ASSERT_TRUE(WriteFileAtomically(elsewhere + "/page.html", "x"));
    EXPECT_TRUE(fs::exists(folder + "/" + stale));

    // The saved file is page.html while the stale temporaries were made for a.html and b.html: the
    // cleanup covers the folder, not just leftovers of the same target.
    ASSERT_TRUE(WriteFileAtomically(folder + "/page.html", "saved"));
    kept.push_back("page.html");
    kept.push_back("ro.html");
    // Sorted the same way as Listing so that the two vectors can be compared directly.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Listing(folder), kept);
    EXPECT_FALSE(fs::exists(folder + "/" + staleOther));
}

TEST(TextFile, LargeFilesAskFirst) {
    // 268,435,456 is 256 × 1024 × 1024. A file of exactly this size still opens without a
    // question; one byte more asks.
    EXPECT_EQ(kLargeFileBytes, 268435456u);
    EXPECT_FALSE(IsLargeFile(0));
    EXPECT_FALSE(IsLargeFile(kLargeFileBytes));
    EXPECT_TRUE(IsLargeFile(kLargeFileBytes + 1));
    // Sizes are in units of 1,048,576 bytes, so 1,073,741,824 is 1,024 MB. The next case is one
    // byte over 256 MB and still shows 256, which is why the exact byte count is given too.
    EXPECT_EQ(LargeFileQuestion("/srv/dump.html", 1073741824),
              "The file : \"/srv/dump.html\" is 1,024 MB (1,073,741,824 bytes) large.\r"
              "Opening it may take a long time and much memory.\rWould you like to open it anyway ?");
    EXPECT_EQ(LargeFileQuestion("big", kLargeFileBytes + 1),
              "The file : \"big\" is 256 MB (268,435,457 bytes) large.\r"
              "Opening it may take a long time and much memory.\rWould you like to open it anyway ?");
    const std::string folder = FreshFolder("textfile-large");
    PutBytes(folder + "/small.html", "12345");
    // The size comes as an optional: a folder or a missing path gives no value, which differs from
    // an empty file of size 0.
    EXPECT_EQ(RegularFileSize(folder + "/small.html"), 5u);
    EXPECT_FALSE(RegularFileSize(folder).has_value());
    EXPECT_FALSE(RegularFileSize(folder + "/missing").has_value());
}

TEST(TextFile, FilesWhoseTextTakesNearlyTwiceTheirSizeOpenWithoutColours) {
    // The arguments are the size on disk and the size of the text. For 400 bytes the line lies
    // between 700 and 701, a ratio of 1.75; an empty file must pass without trouble from the zero.
    EXPECT_TRUE(OpensWithColours(0, 0));
    EXPECT_TRUE(OpensWithColours(1000, 1000));   // ASCII or UTF-8
    EXPECT_TRUE(OpensWithColours(1000, 1080));   // a Windows-1252 page with accents
    EXPECT_TRUE(OpensWithColours(400, 700));
    EXPECT_FALSE(OpensWithColours(400, 701));
    EXPECT_FALSE(OpensWithColours(1000, 2130));  // bytes above 0x7F only
}

// The text is the largest thing in memory while a file opens: it is made at
// its final size, never grown.
TEST(TextFile, ReadingAllocatesTheTextOnce) {
    const std::string folder = FreshFolder("textfile-once");
    std::string high;
    std::string page;
    // Runs through the bytes 80 to FF over and over. The very first is a stray continuation byte,
    // so the file is read as Windows-1252, and each byte grows to two or three in UTF-8.
    for (int i = 0; i < 300000; ++i)
        high += static_cast<char>(0x80 + i % 128);
    for (int i = 0; i < 1000; ++i)
        page += "<P>caf\xC3\xA9</P>\r\n";
    const std::vector<std::pair<const char*, std::string>> files{
        {"nul.bin", std::string(1 << 20, '\0')},
        {"high.txt", high},
        {"page.html", page},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        PutBytes(folder + "/" + name, bytes);
        TextFileContents read = ReadTextFile(folder + "/" + name);
        ASSERT_EQ(read.Status, ReadStatus::Ok);
        // A string grown step by step usually ends with spare room, so a capacity this close to
        // the size shows that the space was reserved exactly.
        EXPECT_LE(read.Text.capacity(), read.Text.size() + 1);
        // The size is computed without converting and must agree with the real conversion for any
        // bytes, so the UTF-8 page is put through it as well.
        EXPECT_EQ(Windows1252ToUtf8Size(bytes), Windows1252ToUtf8(bytes).size());
    }
}
