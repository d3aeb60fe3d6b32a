// The texts of the small inserters, the GIF size reader and the script folders.
#include "editor/builders/Inserters.h"
#include "tests/isolation.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, including zeros and line feeds.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A GIF header: signature, then the logical screen width and height.
std::string GifHeader(const char* signature, int width, int height) {
    std::string bytes = signature;
    for (int value : {width, height}) {
        // Low byte first: 468 is 0x1D4 and goes out as D4 01. The tests use 468 and 300 because
        // values above 255 need both bytes and would expose a swapped order.
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    }
    // Six bytes of signature, four of size and these three make 13, the full length of a header
    // with its screen descriptor.
    return bytes + std::string(3, '\0');
}

}  // namespace

TEST(ButtonMaker, WritesThreeLinesWithGetAlwaysInCapitals) {
    EXPECT_EQ(ButtonMakerText("Go", "http://x.org/", "UPPER"),
              "<FORM METHOD=GET ACTION=\"http://x.org/\">\r\n"
              "<INPUT TYPE=\"submit\" NAME=\"\" VALUE=\"Go\">\r\n"
              "</FORM>");
    // The tag and attribute names follow the tag case; the value GET and the texts given do not.
    EXPECT_EQ(ButtonMakerText("Go Home", "a.html", "lower"),
              "<form method=GET action=\"a.html\">\r\n"
              "<input type=\"submit\" name=\"\" value=\"Go Home\">\r\n"
              "</form>");
}

TEST(ImageTag, PiecesInOrderEachOnlyWhenFilled) {
    struct Case {
        ImageTagFields fields;
        const char* tagCase;
        const char* tag;
    };
    // The fields are file, height, width, border, hspace, vspace, align and alt, which is also the
    // order of writing. SRC is written even when empty, the others only when filled. Sizes go
    // without quotes, align and alt with them.
    const Case cases[] = {
        {{"a.gif", "", "", "", "", "", "", ""}, "UPPER", "<IMG SRC=\"a.gif\">"},
        {{"Pic.GIF", "60", "468", "0", "4", "2", "ABSMIDDLE", "A banner"}, "lower",
         "<img src=\"Pic.GIF\" height=60 width=468 border=0 hspace=4 vspace=2 align=\"ABSMIDDLE\" alt=\"A banner\">"},
        {{"b.jpg", "", "10", "", "", "3", "", "x"}, "UPPER", "<IMG SRC=\"b.jpg\" WIDTH=10 VSPACE=3 ALT=\"x\">"},
        {{"", "", "", "", "", "", "LEFT", ""}, "UPPER", "<IMG SRC=\"\" ALIGN=\"LEFT\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageTagText(c.fields, c.tagCase), c.tag);
}

TEST(GifSize, ReadsTheLogicalScreenOfRegularGifFilesOnly) {
    TestFolder folder;
    WriteBytes(folder.File("banner.gif"), GifHeader("GIF89a", 468, 60));
    WriteBytes(folder.File("old.GIF"), GifHeader("GIF87a", 1, 300));
    // Nine bytes end in the middle of the height, which needs the tenth.
    WriteBytes(folder.File("short.gif"), GifHeader("GIF89a", 468, 60).substr(0, 9));
    // A JPEG start under a GIF name, so the name alone must not decide. The length 11 is given
    // because the text holds zero bytes, at which a plain C string would stop.
    WriteBytes(folder.File("photo.gif"), std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    std::filesystem::create_directory(folder.File("folder.gif"));
    // Opening a pipe for reading blocks until somebody writes to it. ReadGifSize has to turn it
    // away without waiting, or this test hangs.
    ASSERT_EQ(mkfifo(folder.File("pipe.gif").c_str(), 0600), 0);

    auto banner = ReadGifSize(folder.File("banner.gif"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->width, 468);
    EXPECT_EQ(banner->height, 60);
    auto old = ReadGifSize(folder.File("old.GIF"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->width, 1);
    EXPECT_EQ(old->height, 300);
    for (const char* name : {"short.gif", "photo.gif", "folder.gif", "pipe.gif", "missing.gif"})
        EXPECT_FALSE(ReadGifSize(folder.File(name))) << name;
    EXPECT_FALSE(ReadGifSize(""));
}

TEST(GifSize, TypedNamesAreReadBesideTheLastChoiceElseTheDocument) {
    EXPECT_TRUE(NamesGif("a.gif"));
    EXPECT_TRUE(NamesGif("A.GIF"));
    // Only the last three letters count, in either case, and no dot is needed. A name of two
    // letters is too short to match.
    EXPECT_TRUE(NamesGif("agif"));
    EXPECT_FALSE(NamesGif("a.jpg"));
    EXPECT_FALSE(NamesGif("if"));
    // A full path stands as it is. Otherwise the folder of the last choice goes before the
    // document's, and an unsaved document has no folder, which leaves the path empty.
    EXPECT_EQ(GifPathForTyped("a.gif", "/pics", "/site/index.html"), "/pics/a.gif");
    EXPECT_EQ(GifPathForTyped("img/a.gif", "", "/site/index.html"), "/site/img/a.gif");
    EXPECT_EQ(GifPathForTyped("/abs/a.gif", "/pics", "/site/index.html"), "/abs/a.gif");
    EXPECT_EQ(GifPathForTyped("a.gif", "", "Untitled1"), "");
    EXPECT_EQ(GifPathForTyped("", "/pics", ""), "");
}

TEST(FileNameInserter, NameOrFolderAndNameWithOneSeparator) {
    // The root already ends in a separator, so the result is /a.gif and not //a.gif. Without a
    // file name nothing is given, not even the folder.
    EXPECT_EQ(FileNameToInsert("/", "a.gif", true), "/a.gif");
    EXPECT_EQ(FileNameToInsert("/home/u/site", "a.gif", true), "/home/u/site/a.gif");
    EXPECT_EQ(FileNameToInsert("/home/u/site/", "a.gif", true), "/home/u/site/a.gif");
    EXPECT_EQ(FileNameToInsert("/home/u/site/", "a.gif", false), "a.gif");
    EXPECT_EQ(FileNameToInsert("/home/u/site/", "", true), "");
    EXPECT_EQ(FileNameToInsert("/home/u/site/", "", false), "");
}

TEST(FolderListing, RegularFilesAndFoldersSortedWithoutCaseNoDotsNoPipes) {
    TestFolder folder;
    for (const char* name : {"b.txt", "A.gif", "c.html", ".hidden"})
        WriteBytes(folder.File(name), "x");
    for (const char* name : {"perl", "Guestbook", ".git"})
        std::filesystem::create_directory(folder.File(name));
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    FolderListing listing = ListFolder(folder.path());
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"Guestbook", "perl"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{"A.gif", "b.txt", "c.html"}));
    // A folder that does not exist gives an empty listing and throws nothing.
    EXPECT_TRUE(ListFolder(folder.File("missing")).files.empty());
}

TEST(ScriptFolders, SubfoldersOfCgiAsListedAndTheirOpenFolder) {
    TestFolder program;
    EXPECT_TRUE(ScriptFolders(program.path()).empty());
    std::filesystem::create_directories(program.File("CGI/Counter"));
    std::filesystem::create_directories(program.File("CGI/mail form"));
    // A plain file in CGI must not turn up among the script folders.
    WriteBytes(program.File("CGI/readme.txt"), "x");
    EXPECT_EQ(ScriptFolders(program.path()), (std::vector<std::string>{"Counter", "mail form"}));
    EXPECT_EQ(ScriptFolderPath(program.path(), "Counter"), program.path() + "/CGI/Counter/");
    // The program path may come with or without a closing separator; the result always has one
    // between the parts and one at the end.
    EXPECT_EQ(ScriptFolderPath(program.path() + "/", "mail form"), program.path() + "/CGI/mail form/");
}

TEST(AboutBoxScript, EmptyBoxesDeclareEmptyStrings) {
    // The doubled backslashes put a backslash and an n into the script, so the line breaks in the
    // message are made when the script runs. The lines of the script itself end in plain line
    // feeds.
    const std::string expected =
        "<SCRIPT language=JavaScript>\n"
        "<!-- //Start script here\n"
        "function ShowAbout (){\n"
        "    var LastEdit = document.lastModified;\n"
        "    var Author = \"\";\n"
        "    var EMail = \"\";\n"
        "    var URL = \"\";\n"
        "    var AboutText = \"\\nLast edited - \" + LastEdit + \"\\nAuthor - \" + Author + \"\\nE-Mail - \" + EMail + "
        "\"\\nHome Page - \" + URL + \"\\nCreated using PELLUX Version 2.3.12\"\n"
        "    alert(AboutText);\n"
        "}\n"
        "// End script here -->\n"
        "</SCRIPT>\n"
        "<FORM NAME=\"About\">\n"
        "<INPUT TYPE=\"button\" VALUE=\"About\" onClick=\"ShowAbout()\">\n"
        "</FORM>\n";
    EXPECT_EQ(AboutBoxScript("", "", "", "2.3.12"), expected);
}

TEST(AboutBoxScript, ValuesAreEscapedIntoWorkingStrings) {
    struct Case {
        const char* value;
        const char* written;
    };
    // Quotes and backslashes would end or change the string, and a raw line break is not allowed
    // in it. A closing script tag would end the script element even inside a string, so its slash
    // is escaped; a harmless tag stays as it is.
    const Case cases[] = {
        {"Ann Smith", "Ann Smith"},
        {"O\"Brien\\x", "O\\\"Brien\\\\x"},
        {"a</script>b", "a<\\/script>b"},
        {"line\r\nbreak", "line\\r\\nbreak"},
        {"<b>", "<b>"},
    };
    for (const Case& c : cases) {
        std::string script = AboutBoxScript(c.value, "", "", "1.0.0");
        // Looks for the whole line with its closing quote, so a value cut short or followed by
        // something more does not match.
        EXPECT_NE(script.find(std::string("    var Author = \"") + c.written + "\";\n"), std::string::npos) << c.value;
    }
}

TEST(LastModifiedScript, SixLinesJoinedByLineFeeds) {
    EXPECT_EQ(LastModifiedScript(),
              "<FONT SIZE=-1>Document last modified -\n<SCRIPT LANGUAGE=\"JavaScript\">\n<!-- //Start script here\n"
              "    document.write(document.lastModified);\n// End script here -->\n</SCRIPT></FONT><BR>");
}
