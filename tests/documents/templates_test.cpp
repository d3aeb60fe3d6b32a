/*
 * Exercises the template helpers at three levels: judging a typed name, picking and ordering
 * entries from a list of file names, and listing, saving and deleting on disk. The two name tests
 * touch no files. The folder tests each take their own TestFolder, derive the templates path from
 * it with TemplateFolder, and compare what the helpers report with what plain streams and
 * std::filesystem find there. Some create the templates folder first, while the first save test
 * leaves that to SaveTemplate.
 */
#include "editor/documents/Templates.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps the order of the entries, so comparing the result with a vector checks the sorting as well
// as the selection.
std::vector<std::string> Names(const std::vector<TemplateEntry>& entries) {
    std::vector<std::string> names;
    for (const TemplateEntry& entry : entries)
        names.push_back(entry.Name);
    return names;
}

// Binary mode keeps "\r\n" as two bytes. A file that cannot be opened reads as an empty string, so
// a missing file fails a comparison with expected text instead of throwing.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// by the very next line. An existing file is replaced; a missing folder is not created.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// Each row: a name typed into the input box, and whether (and why) it is refused.
TEST(TemplateNames, NamesThatLeaveTheFolderOrHideAreRefused) {
    // "../x" starts with a dot and also holds a slash, yet expects Separator: the separator is
    // reported ahead of the hidden name. Dots inside a name, as in "a..b", are no problem.
    struct Case {
        std::string name;
        TemplateNameProblem problem;
    };
    const Case cases[] = {
        {"letter", TemplateNameProblem::None},
        {"My Page 2", TemplateNameProblem::None},
        {"a..b", TemplateNameProblem::None},
        {"R&D", TemplateNameProblem::None},
        {"Zoë", TemplateNameProblem::None},
        {"", TemplateNameProblem::Empty},
        {"   ", TemplateNameProblem::Empty},
        {"../x", TemplateNameProblem::Separator},
        {"a/b", TemplateNameProblem::Separator},
        {"/etc/passwd", TemplateNameProblem::Separator},
        {"a\\b", TemplateNameProblem::Separator},
        {"..", TemplateNameProblem::Hidden},
        {".hidden", TemplateNameProblem::Hidden},
        {"two\r\nlines", TemplateNameProblem::Control},
        {"tab\there", TemplateNameProblem::Control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(CheckTemplateName(c.name), c.problem);
        // Ties the message to the verdict both ways: a refused name must have a text to show, and
        // an accepted one must have none.
        EXPECT_EQ(TemplateNameMessage(c.problem).empty(), c.problem == TemplateNameProblem::None);
    }
}

// Templates are the names ending in ".tpl" without regard to case, listed in
// case-blind order under the name as found.
TEST(TemplateNames, ListedCaseBlindInOrderAndAsFound) {
    const std::vector<TemplateEntry> entries =
        TemplatesAmong({"b.tpl", "Page.TPL", "a.tpl", "notes.txt", ".hidden.tpl", ".tpl", "C.tpl", "tpl", "x.tplx",
                        "A.tpl"});
    // "A" comes before "a" although "a.tpl" was given first, so names equal apart from case do not
    // simply keep their input order.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"A", "a", "b", "C", "Page"}));
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(FindTemplate(entries, "Page"), nullptr);
    EXPECT_EQ(FindTemplate(entries, "Page")->FileName, "Page.TPL");
    EXPECT_EQ(FindTemplate(entries, "page"), nullptr);  // matched exactly as found
}

TEST(TemplateFolder, ListsRegularFilesOnlyAndAMissingFolderListsNone) {
    TestFolder folder;
    const std::string templates = TemplateFolder(folder.path());
    EXPECT_EQ(templates, folder.path() + "/Templates");
    EXPECT_TRUE(ListTemplates(templates).empty());
    // One call makes the templates folder and, inside it, a folder whose name passes for a
    // template, so the name alone cannot decide what is listed.
    fs::create_directories(templates + "/sub.tpl");
    // A pipe with a matching name must be told apart by its file type; opening it for reading
    // could wait for a writer that never comes.
    ASSERT_EQ(mkfifo((templates + "/pipe.tpl").c_str(), 0600), 0);
    Write(templates + "/real.tpl", "text");
    EXPECT_EQ(Names(ListTemplates(templates)), (std::vector<std::string>{"real"}));
}

TEST(TemplateFolder, SaveWritesTheNamedFileAndMakesTheFolder) {
    TestFolder folder;
    const std::string templates = TemplateFolder(folder.path());
    TemplateWrite write = SaveTemplate(templates, "letter", "Dear\r\n");
    ASSERT_TRUE(write.Result) << write.Result.Reason;
    EXPECT_EQ(write.Path, templates + "/letter.tpl");
    EXPECT_EQ(Read(write.Path), "Dear\r\n");
    // Saving under the name again replaces the file; a template listed as
    // "Page.TPL" keeps its file.
    ASSERT_TRUE(SaveTemplate(templates, "letter", "Sir").Result);
    // "Sir" is shorter than the text it replaces, so leftover bytes of the old content would show
    // here.
    EXPECT_EQ(Read(templates + "/letter.tpl"), "Sir");
    Write(templates + "/Page.TPL", "old");
    ASSERT_TRUE(SaveTemplate(templates, "Page", "new").Result);
    EXPECT_EQ(Read(templates + "/Page.TPL"), "new");
    // Had the save made a second file "Page.tpl" beside "Page.TPL", "Page" would be listed twice.
    EXPECT_EQ(Names(ListTemplates(templates)), (std::vector<std::string>{"letter", "Page"}));
}

// A name that would leave the folder is refused even when it reaches the
// save: nothing is written anywhere.
TEST(TemplateFolder, SaveRefusesANameOutsideTheFolder) {
    TestFolder folder;
    const std::string templates = TemplateFolder(folder.path());
    fs::create_directories(templates);
    EXPECT_FALSE(SaveTemplate(templates, "../x", "text").Result);
    EXPECT_FALSE(SaveTemplate(templates, "", "text").Result);
    // Where "../x" with ".tpl" added would have landed; the next check does the same for the empty
    // name.
    EXPECT_FALSE(fs::exists(folder.path() + "/x.tpl"));
    EXPECT_FALSE(fs::exists(templates + "/.tpl"));
}

// A write that cannot happen is reported, and the old template stays.
TEST(TemplateFolder, AFailedWriteIsReportedAndLeavesTheFolderAsItWas) {
    TestFolder folder;
    const std::string templates = TemplateFolder(folder.path());
    fs::create_directories(templates + "/blocked.tpl");  // a folder where the file would go
    TemplateWrite write = SaveTemplate(templates, "blocked", "text");
    EXPECT_FALSE(write.Result);
    EXPECT_FALSE(write.Result.Reason.empty());
    EXPECT_TRUE(fs::is_directory(templates + "/blocked.tpl"));
    EXPECT_TRUE(ListTemplates(templates).empty());
}

TEST(TemplateFolder, DeleteRemovesOnlyATemplateFileOfTheFolder) {
    TestFolder folder;
    const std::string templates = TemplateFolder(folder.path());
    fs::create_directories(templates);
    Write(templates + "/a.tpl", "a");
    Write(folder.path() + "/outside.tpl", "o");
    // The outside file really exists, so the refusal cannot come from a missing target.
    EXPECT_FALSE(DeleteTemplateFile(templates, "../outside.tpl"));
    EXPECT_TRUE(fs::exists(folder.path() + "/outside.tpl"));
    EXPECT_TRUE(DeleteTemplateFile(templates, "a.tpl"));
    EXPECT_FALSE(fs::exists(templates + "/a.tpl"));
    EXPECT_FALSE(DeleteTemplateFile(templates, "a.tpl"));  // gone already
}
