// The tiler's rules: the preview page, file URLs, image sizes, and moving,
// copying, renaming and deleting without losing a file.
#include "tests/isolation.h"
#include "tiler/Tiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(page.substr(start, end - start));
    EXPECT_EQ(start, page.size()) << "text after the last CR LF";
    return lines;
}

// The path a file URL names, decoded as a browser does.
std::string PathOfUrl(const std::string& url) {
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    std::string path;
    for (size_t i = 7; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

}  // namespace

TEST(TilerPage, ElevenCrLfLinesWithTheColoursAndTheImage) {
    PreviewColours colours{"#000080", "#FF0000", "00FF00", "#0000FF"};
    const std::vector<std::string> lines = Lines(BackViewPage(colours, "/home/u/pics", "tile.gif"));
    const std::vector<std::string> expected{
        "<HTML>",
        "<BODY TEXT=\"#000080\" Background=\"file:///home/u/pics/tile.gif\">",
        "<CENTER>",
        "<FONT SIZE = +2>",
        "Here is a some text written over your page in the colours of the current page in pellux.<P>",
        "This is a pretend <U><FONT COLOR=\"#FF0000\">link</FONT></U> in some text",
        "This is a pretend <U><font color=\"#00FF00\">active </FONT></U>link<P>",
        "This is a pretend <U><font color=\"#0000FF\">visited </FONT></U>link<P>",
        "</FONT>",
        "</CENTER>",
        "</HTML>"};
    EXPECT_EQ(lines, expected);
    // No colours from the editor: an empty text colour and "#" alone.
    const std::vector<std::string> plain = Lines(BackViewPage({}, "/p", "a.jpg"));
    ASSERT_EQ(plain.size(), 11u);
    EXPECT_EQ(plain[1], "<BODY TEXT=\"\" Background=\"file:///p/a.jpg\">");
    EXPECT_EQ(plain[5], "This is a pretend <U><FONT COLOR=\"#\">link</FONT></U> in some text");
}

// Whatever the name holds, the URL in the page names the file itself, and
// nothing in a name or a colour ends the attribute early.
TEST(TilerPage, TheImageUrlOpensTheFileWhateverItsName) {
    TestFolder folder;
    const std::string pics = folder.path() + "/my pics #1";
    ASSERT_EQ(mkdir(pics.c_str(), 0700), 0);
    for (std::string name : {"a b.gif", "hash#1.gif", "100%.jpg", "what?.jpeg", "quote\"s'.gif", "Üb€r.gif",
                             "amp&lt;.gif", "back\\slash.gif"}) {
        WriteFile(pics + "/" + name, "GIF89a");
        const std::vector<std::string> lines = Lines(BackViewPage({"\"><script>", "", "", ""}, pics, name));
        ASSERT_EQ(lines.size(), 11u) << name;
        const std::string& body = lines[1];
        const std::string start = "Background=\"";
        size_t at = body.find(start);
        ASSERT_NE(at, std::string::npos);
        size_t end = body.find('"', at + start.size());
        EXPECT_EQ(end, body.size() - 2) << body;  // the attribute ends only at its closing quote
        const std::string path = PathOfUrl(body.substr(at + start.size(), end - at - start.size()));
        EXPECT_EQ(path, pics + "/" + name);
        EXPECT_EQ(ReadFile(path), "GIF89a") << name;
        EXPECT_EQ(body.rfind("<BODY TEXT=\"&quot;&gt;&lt;script&gt;\" ", 0), 0u) << body;
    }
}

TEST(TilerPage, WrittenWholeIntoTheProgramFolder) {
    TestFolder folder;
    ASSERT_TRUE(WriteBackView(folder.path(), {}, "/p", "first.gif"));
    ASSERT_TRUE(WriteBackView(folder.path(), {}, "/p", "second.gif"));
    const std::string page = ReadFile(BackViewPath(folder.path()));
    EXPECT_EQ(page, BackViewPage({}, "/p", "second.gif"));
    EXPECT_EQ(page.find("first.gif"), std::string::npos);
}

TEST(TilerColours, TheEditorsAnswerGivesTheFourColours) {
    struct Case {
        std::string value;
        PreviewColours expected;
    } cases[] = {
        {"TEXT=#000000\nLINK=#0000FF\nALINK=#FF0000\nVLINK=#800080", {"#000000", "#0000FF", "#FF0000", "#800080"}},
        {"vlink=purple\r\ntext = white \r\n", {"white", "", "", "purple"}},
        {"TEXT=\nLINK=\nALINK=\nVLINK=", {}},
        {"TEXT=black;LINK=#00F;ALINK=;VLINK=#123", {"black", "#00F", "", "#123"}},
        {"", {}},
        {"BGCOLOR=#FFFFFF\ngarbage\nLINK=#123456", {"", "#123456", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBodyColours(c.value), c.expected) << c.value;
}

TEST(TilerFiles, ImagesOfAFolderWithoutRegardToCase) {
    TestFolder folder;
    for (const char* name : {"b.GIF", "a.jpg", "C.Jpeg", ".hidden.gif", "notes.txt", "gif", "d.gif.bak"})
        WriteFile(folder.path() + "/" + name, "x");
    ASSERT_EQ(mkdir((folder.path() + "/folder.gif").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((folder.path() + "/pipe.gif").c_str(), 0600), 0);
    ASSERT_EQ(symlink("a.jpg", (folder.path() + "/link.jpg").c_str()), 0);
    EXPECT_EQ(ListImageFiles(folder.path()), (std::vector<std::string>{"a.jpg", "b.GIF", "C.Jpeg", "link.jpg"}));
}

// A name that is no UTF-8 is listed with its bytes, apart from the name that
// shows the same, and the file operations act on exactly that file.
TEST(TilerFiles, NamesThatAreNoUtf8KeepTheirBytes) {
    TestFolder folder;
    const std::string latin1 = "caf\xE9.gif", lookAlike = "caf\xEF\xBF\xBD.gif";
    WriteFile(folder.path() + "/" + latin1, "latin-1");
    WriteFile(folder.path() + "/" + lookAlike, "look-alike");
    EXPECT_EQ(ListImageFiles(folder.path()), (std::vector<std::string>{latin1, lookAlike}));
    const std::string target = folder.path() + "/to";
    ASSERT_TRUE(MakeFolder(target));
    EXPECT_EQ(TransferFile(folder.path(), latin1, target, true, ExistingTarget::Keep).outcome, TransferOutcome::Done);
    EXPECT_EQ(ReadFile(target + "/" + latin1), "latin-1");
    EXPECT_EQ(ReadFile(folder.path() + "/" + lookAlike), "look-alike");
    EXPECT_EQ(RenameImageFile(target, latin1, target + "/\xE9t\xE9.gif").outcome, RenameOutcome::Done);
    EXPECT_EQ(ReadFile(target + "/\xE9t\xE9.gif"), "latin-1");
}

TEST(TilerImages, SizesFromGifAndJpegHeaders) {
    const std::string gif = std::string("GIF89a") + "\x40\x01\xF0\x00" + std::string(20, '\0');
    // SOI, an APP0 segment of 16 bytes, then SOF0 with height 3000 and width 4000.
    std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string("\x00\x10", 2) + std::string(14, 'j') +
                       std::string("\xFF\xC0\x00\x11\x08\x0B\xB8\x0F\xA0\x03", 10) + std::string(8, '\0');
    auto gifSize = ReadImageSize(gif);
    ASSERT_TRUE(gifSize);
    EXPECT_EQ(gifSize->width, 320);
    EXPECT_EQ(gifSize->height, 240);
    auto jpegSize = ReadImageSize(jpeg);
    ASSERT_TRUE(jpegSize);
    EXPECT_EQ(jpegSize->width, 4000);
    EXPECT_EQ(jpegSize->height, 3000);
    // Cut short or damaged anywhere: no size, never a read past the end.
    for (size_t length = 0; length < jpeg.size() - 9; ++length)  // the height and width end 9 bytes from the end
        EXPECT_FALSE(ReadImageSize(jpeg.substr(0, length))) << length;
    EXPECT_FALSE(ReadImageSize(gif.substr(0, 9)));
    EXPECT_FALSE(ReadImageSize(std::string("\xFF\xD8\xFF\xE0\x00\x01", 6) + std::string(30, 'z')));
    EXPECT_FALSE(ReadImageSize("PNG not a gif"));
}

TEST(TilerImages, DataCompleteOnlyWhenThePictureReachesItsEnd) {
    // SOI, an APP1 holding a thumbnail with its own end marker, SOF0, SOS, data with a stuffed 0xFF, EOI.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE1\x00\x06\xFF\xD8\xFF\xD9", 10) +
                             std::string("\xFF\xC0\x00\x0B\x08\x00\x02\x00\x02\x01\x01\x11\x00", 13) +
                             std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) +
                             std::string("\x12\xFF\x00\x34\xFF\xD9", 6);
    // Header, no colour table, a comment extension, the image with code size 2, one sub-block, the end.
    const std::string gif = std::string("GIF89a\x02\x00\x02\x00\x00\x00\x00", 13) +
                            std::string("\x21\xFE\x02hi\x00", 6) +
                            std::string("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10) +
                            std::string("\x02\x02\x44\x01\x00\x3B", 6);
    EXPECT_TRUE(ImageDataComplete(jpeg));
    EXPECT_TRUE(ImageDataComplete(gif));
    EXPECT_TRUE(ImageDataComplete(jpeg + "trailing bytes"));
    // Every cut before the end marker (JPEG) or the closing block (GIF) is incomplete.
    for (size_t length = 2; length + 1 < jpeg.size(); ++length)
        EXPECT_FALSE(ImageDataComplete(jpeg.substr(0, length))) << "jpeg " << length;
    for (size_t length = 6; length + 1 < gif.size(); ++length)
        EXPECT_FALSE(ImageDataComplete(gif.substr(0, length))) << "gif " << length;
    EXPECT_TRUE(ImageDataComplete("not an image at all"));
}

TEST(TilerImages, LimitsKeepHugeImagesUndecoded) {
    struct Case {
        ImageSize size;
        bool within;
    } cases[] = {{{4000, 3000}, true}, {{1, 1}, true},         {{0, 10}, false},
                 {{65535, 65535}, false}, {{20001, 1}, false}, {{10000, 6000}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageWithinLimits(c.size), c.within) << c.size.width << "x" << c.size.height;
}

class TilerTransfer : public testing::Test {
protected:
    void SetUp() override {
        source = folder.path() + "/from";
        target = folder.path() + "/to";
        ASSERT_EQ(mkdir(source.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
        WriteFile(source + "/tile.gif", "the only copy");
    }
    TestFolder folder;
    std::string source, target;
};

TEST_F(TilerTransfer, MoveCopiesThenDeletesAndCopyKeepsTheSource) {
    EXPECT_EQ(TransferFile(source, "tile.gif", target, false, ExistingTarget::Keep).outcome, TransferOutcome::Done);
    EXPECT_EQ(ReadFile(target + "/tile.gif"), "the only copy");
    EXPECT_TRUE(Exists(source + "/tile.gif"));
    WriteFile(source + "/tile.gif", "newer");
    EXPECT_EQ(TransferFile(source, "tile.gif", target + "/", true, ExistingTarget::Replace).outcome,
              TransferOutcome::Done);
    EXPECT_EQ(ReadFile(target + "/tile.gif"), "newer");  // replaced, as asked
    EXPECT_FALSE(Exists(source + "/tile.gif"));
}

// A file of the same name in the target folder is another picture: without
// the word to replace it, both files stay exactly as they were.
TEST_F(TilerTransfer, AFileOfTheSameNameIsReplacedOnlyWhenAskedTo) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        WriteFile(source + "/tile.gif", "the only copy");
        WriteFile(target + "/tile.gif", "another picture");
        const TransferResult kept = TransferFile(source, "tile.gif", target, move, ExistingTarget::Keep);
        EXPECT_EQ(kept.outcome, TransferOutcome::TargetExists);
        EXPECT_EQ(ReadFile(source + "/tile.gif"), "the only copy");
        EXPECT_EQ(ReadFile(target + "/tile.gif"), "another picture");
        EXPECT_EQ(TransferFile(source, "tile.gif", target, move, ExistingTarget::Replace).outcome,
                  TransferOutcome::Done);
        EXPECT_EQ(ReadFile(target + "/tile.gif"), "the only copy");
        EXPECT_EQ(Exists(source + "/tile.gif"), !move);
    }
    // Nothing of the refused copies is left behind.
    std::vector<std::string> left;
    for (auto& entry : std::filesystem::directory_iterator(target))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"tile.gif"});
}

// The target folder spelt another way, or reached through a link, is the
// source folder: the file is its own only copy and stays.
TEST_F(TilerTransfer, MoveOrCopyIntoItsOwnFolderByAnotherSpellingKeepsTheFile) {
    ASSERT_EQ(symlink(source.c_str(), (folder.path() + "/alias").c_str()), 0);
    for (bool move : {true, false})
        for (ExistingTarget existing : {ExistingTarget::Keep, ExistingTarget::Replace})
            for (const std::string& spelling :
                 {source, source + "/", source + "/./", target + "/../from", folder.path() + "/alias"}) {
                SCOPED_TRACE(spelling + (move ? " move" : " copy"));
                EXPECT_EQ(TransferFile(source, "tile.gif", spelling, move, existing).outcome,
                          TransferOutcome::SameFile);
                EXPECT_EQ(ReadFile(source + "/tile.gif"), "the only copy");
            }
}

TEST_F(TilerTransfer, AFailedCopyKeepsTheSourceAndTheOldTarget) {
    // A folder where the copy should go: the copy cannot land.
    ASSERT_EQ(mkdir((target + "/tile.gif").c_str(), 0700), 0);
    for (ExistingTarget existing : {ExistingTarget::Keep, ExistingTarget::Replace}) {
        TransferResult result = TransferFile(source, "tile.gif", target, true, existing);
        EXPECT_EQ(result.outcome, TransferOutcome::CopyFailed);
        EXPECT_FALSE(result.reason.empty());
    }
    EXPECT_EQ(ReadFile(source + "/tile.gif"), "the only copy");
    // Nothing of ours is left in the target folder.
    std::vector<std::string> left;
    for (auto& entry : std::filesystem::directory_iterator(target))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"tile.gif"});
}

// Whether the target folder is missing is decided by looking at it: a
// vanished source is a failed copy, not a question about the folder.
TEST_F(TilerTransfer, AMissingTargetAndAVanishedSourceAreToldApart) {
    EXPECT_EQ(TransferFile(source, "tile.gif", folder.path() + "/nowhere", true, ExistingTarget::Keep).outcome,
              TransferOutcome::TargetMissing);
    EXPECT_TRUE(Exists(source + "/tile.gif"));
    EXPECT_EQ(TransferFile(source, "gone.gif", target, true, ExistingTarget::Keep).outcome,
              TransferOutcome::CopyFailed);
    EXPECT_TRUE(MakeFolder(folder.path() + "/nowhere"));
    EXPECT_EQ(TransferFile(source, "tile.gif", folder.path() + "/nowhere", true, ExistingTarget::Keep).outcome,
              TransferOutcome::Done);
}

TEST_F(TilerTransfer, RenameNeverReplacesAFile) {
    WriteFile(source + "/other.gif", "another file");
    RenameResult result = RenameImageFile(source, "tile.gif", "other.gif");
    EXPECT_EQ(result.outcome, RenameOutcome::Exists);
    EXPECT_EQ(ReadFile(source + "/tile.gif"), "the only copy");
    EXPECT_EQ(ReadFile(source + "/other.gif"), "another file");
    // The full path left in front of the name is the same folder.
    EXPECT_EQ(RenameImageFile(source, "tile.gif", source + "/new.gif").outcome, RenameOutcome::Done);
    EXPECT_EQ(ReadFile(source + "/new.gif"), "the only copy");
    EXPECT_EQ(RenameImageFile(source, "new.gif", "New.GIF").outcome, RenameOutcome::Done);
    EXPECT_EQ(ReadFile(source + "/New.GIF"), "the only copy");
}

TEST(TilerRename, TheTypedTextGivesANameInTheFolder) {
    struct Case {
        std::string text;
        std::optional<std::string> name;
    } cases[] = {{"b.gif", "b.gif"},          {"/p/q/b.gif", "b.gif"},  {"/p/q/", std::nullopt},
                 {"/p/other/b.gif", std::nullopt}, {"sub/b.gif", std::nullopt}, {"..", std::nullopt},
                 {".", std::nullopt},         {"", std::nullopt},       {"a b #1.jpg", "a b #1.jpg"}};
    for (const Case& c : cases)
        EXPECT_EQ(NameFromRenameText("/p/q", c.text), c.name) << c.text;
}

TEST(TilerDelete, ReadOnlyIsTheMissingWriteBitAndClearingAddsOnlyIt) {
    TestFolder folder;
    const std::string path = folder.path() + "/tile.gif";
    WriteFile(path, "x");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(FileIsReadOnly(path));
    EXPECT_TRUE(AddOwnerWrite(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_FALSE(FileIsReadOnly(path));
    EXPECT_FALSE(FileIsReadOnly(folder.path() + "/missing.gif"));
}

TEST(TilerDelete, TheSelectionStaysAtItsPlaceOrMovesToTheNewLast) {
    struct Case {
        int row, count, expected;
    } cases[] = {{0, 3, 0}, {1, 3, 1}, {3, 3, 2}, {5, 2, 1}, {0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RowAfterDelete(c.row, c.count), c.expected) << c.row << " of " << c.count;
}

TEST(TilerStart, AStoredFolderThatIsGoneFallsBackToItsVolume) {
    TestFolder folder;
    const std::vector<std::string> drives{"/", folder.path()};
    EXPECT_EQ(StartFolder(folder.path(), drives, "/cwd"), folder.path());
    EXPECT_EQ(StartFolder(folder.path() + "/gone/deeper", drives, "/cwd"), folder.path());
    EXPECT_EQ(StartFolder("/surely/not/here", {"/"}, "/cwd"), "/");
    EXPECT_EQ(StartFolder("c:\\windows", drives, "/cwd"), "/cwd");
    EXPECT_EQ(StartFolder("", drives, "/cwd"), "/cwd");
}
