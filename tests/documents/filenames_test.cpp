/*
 * Checks how paths and captions become titles, folders, dialog settings, save steps and copy
 * paths, and when the autosave counter lets a save run. Several tests walk a table of cases and
 * stream the input into the failure message, so a wrong row names itself and the later rows still
 * run. Where a result lies under the home folder, the expected text is built from HOME, so it fits
 * whoever runs the tests.
 */
#include "editor/documents/FileNames.h"

#include "common/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Takes off trailing slashes so a case can add its own: HOME as /home/ann/ gives /home/ann, and
// home + "/" then has a single slash at the join. HOME must be set for the run.
std::string Home() {
    std::string home = std::getenv("HOME");
    while (!home.empty() && home.back() == '/')
        home.pop_back();
    return home;
}

}  // namespace

// The last slash stays with the folder, so folder + title gives the path back in each row, also
// where one half is empty.
TEST(FileNames, TitleAndFolderSplitAtTheLastSlash) {
    struct Case {
        std::string path, title, folder;
    };
    const std::vector<Case> cases{
        {"/home/ann/site/index.html", "index.html", "/home/ann/site/"},
        {"index.html", "index.html", ""},
        {"/index.html", "index.html", "/"},
        {"/home/ann/site/", "", "/home/ann/site/"},
        {"", "", ""},
        {"a\\b.html", "a\\b.html", ""},  // a backslash is part of a name here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTitleOf(c.path), c.title) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    }
}

TEST(FileNames, StoredFoldersBecomeFoldersOfThisDesktop) {
    const std::string home = Home();
    struct Case {
        std::string stored, local;
    };
    // Drive c, in either case, stands for the home folder. For d: just the slashes turn. The cx:
    // row shows that the colon must follow the c directly, and an empty folder must not grow into
    // /, which is the root.
    const std::vector<Case> cases{
        {"c:\\", home + "/"},
        {"C:\\", home + "/"},
        {"c:", home + "/"},
        {"C:\\site\\pages", home + "/site/pages/"},
        {"c:/site/", home + "/site/"},
        {"/var/www", "/var/www/"},
        {"/var/www/", "/var/www/"},
        {"d:\\web\\", "d:/web/"},
        {"cx:\\web", "cx:/web/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalFolder(c.stored), c.local) << c.stored;
}

TEST(FileNames, JoinPathPutsExactlyOneSlashBetween) {
    EXPECT_EQ(JoinPath("/a/b", "c.html"), "/a/b/c.html");
    EXPECT_EQ(JoinPath("/a/b/", "c.html"), "/a/b/c.html");
    EXPECT_EQ(JoinPath("/a/b/", "/c.html"), "/a/b/c.html");
    // An empty folder adds no slash: /c.html would mean the root instead of a relative name.
    EXPECT_EQ(JoinPath("", "c.html"), "c.html");
}

TEST(FileNames, DialogFiltersKeepTheCaptionsInOrderWithQtPatterns) {
    const std::vector<std::string> open{
        "HTML files (*.html *.htm)",      "Text files (*.txt)",   "Batch files(*.bat)",
        "System files (*.sys)",           "Ini files (*.ini)",    "NC Machine files (*.nc)",
        "Caddsman Application source (*.app)", "Pearl files (*.pl)", "All files (*)",
    };
    const std::vector<std::string> saveAs{
        "HTML files (*.html *.htm)",     "Text files (*.txt)",      "Batch files(*.bat)",
        "System files (*.sys)",          "Pellux template files (*.tpl)", "NC Machine files (*.nc)",
        "Caddsman Application source (*.app)", "All files (*)",
    };
    EXPECT_EQ(OpenDialogFilters(), open);
    EXPECT_EQ(SaveAsDialogFilters(), saveAs);
    // Qt reads the patterns between the last brackets, separated by blanks;
    // a ";" would make one pattern that matches nothing.
    for (const auto* list : {&OpenDialogFilters(), &SaveAsDialogFilters()})
        for (const std::string& filter : *list) {
            EXPECT_EQ(filter.find(';'), std::string::npos) << filter;
            EXPECT_EQ(filter.back(), ')') << filter;
        }
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(kOpenDialogTitle, "Select File(s) to Open...");
    EXPECT_STREQ(kSaveAsDialogTitle, "Please enter the file name to save under...");
}

TEST(FileNames, OpenDialogStartsInTheGivenFolderElseTheDefault) {
    EXPECT_EQ(OpenDialogFolder("/srv/backup/", "c:\\"), "/srv/backup/");
    EXPECT_EQ(OpenDialogFolder("", "c:\\"), Home() + "/");
    EXPECT_EQ(OpenDialogFolder("", "/var/www"), "/var/www/");
}

TEST(FileNames, TemplatesAreNamesEndingInLowerCaseTpl) {
    struct Case {
        std::string path;
        bool isTemplate;
    };
    // The path tp is shorter than the ending, so the check must cope with fewer than three
    // characters.
    const std::vector<Case> cases{
        {"/home/ann/.local/share/pellux/Templates/page.tpl", true},
        {"/anywhere/else/x.tpl", true},
        {"/site/pagetpl", true},  // the last three characters, no dot needed
        {"/site/page.TPL", false},
        {"/site/page.Tpl", false},
        {"/site/page.tpl.html", false},
        {"tp", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemplatePath(c.path), c.isTemplate) << c.path;
        EXPECT_EQ(RecordsRecentFile(c.path), !c.isTemplate) << c.path;
        if (c.isTemplate) {
            EXPECT_EQ(OpenedWindowCaption(c.path, 4), "Untitled5");
            EXPECT_EQ(OpenedTabCaption(c.path, FileTitleOf(c.path), 4), "Untitled5");
        } else {
            EXPECT_EQ(OpenedWindowCaption(c.path, 4), c.path);
            // The tab takes the title handed in, which shows here because the word passed does not
            // occur in the path.
            EXPECT_EQ(OpenedTabCaption(c.path, "shown", 4), "shown");
        }
    }
}

TEST(FileNames, SaveAsStartsWithTheCaptionUnlessItIsATemplate) {
    EXPECT_EQ(SaveAsFileName("/site/index.html"), "/site/index.html");
    EXPECT_EQ(SaveAsFileName("Untitled3"), "Untitled3");
    // An empty name keeps the dialog from proposing the template itself as the target.
    EXPECT_EQ(SaveAsFileName("/site/form.tpl"), "");
    EXPECT_EQ(SaveAsFileName("/site/form.TPL"), "/site/form.TPL");
}

TEST(FileNames, DocumentsWithoutANameGoThroughSaveAsAndAutosaveSkipsThem) {
    struct Case {
        std::string caption, path;
        bool needsSaveAs;
    };
    const std::vector<Case> cases{
        {"/site/index.html", "/site/index.html", false},
        {"Untitled1", "", true},
        // A reused slot may still hold an old path: the caption decides.
        {"Untitled2", "/site/old.html", true},
        // A template keeps its own path but must never be written back to it.
        {"Untitled3", "/data/Templates/page.tpl", true},
        {"/site/index.html", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeedsSaveAs(c.caption, c.path), c.needsSaveAs) << c.caption;
        // The last argument tells the autosave from Save All: a document that lacks a name leads
        // to the dialog without it and is skipped with it.
        EXPECT_EQ(SaveAllStepFor(c.caption, c.path, false),
                  c.needsSaveAs ? SaveAllStep::SaveAs : SaveAllStep::Write)
            << c.caption;
        EXPECT_EQ(SaveAllStepFor(c.caption, c.path, true), c.needsSaveAs ? SaveAllStep::Skip : SaveAllStep::Write)
            << c.caption;
    }
}

// The source folder is dropped, so index.html from a and from b share one backup path. The backup
// folder may come without its last slash or in stored form.
TEST(FileNames, BackupCopyKeepsTheFileNameInTheBackupFolder) {
    EXPECT_EQ(BackupCopyPath("/home/ann/a/index.html", "/home/ann/backup/"), "/home/ann/backup/index.html");
    EXPECT_EQ(BackupCopyPath("/home/ann/b/index.html", "/home/ann/backup"), "/home/ann/backup/index.html");
    EXPECT_EQ(BackupCopyPath("/x/page.htm", "C:\\Backup\\"), Home() + "/Backup/page.htm");
}

TEST(FileNames, PreviewCopySitsBesideTheDocumentOrInTheProgramFolder) {
    EXPECT_EQ(PreviewPath("Untitled2"), ProgramFolder() + "/PellPreview.html");
    EXPECT_EQ(PreviewPath("/home/ann/site/page.html"), "/home/ann/site/PellPreview.html");
    // A bare file name has an empty folder, so the copy's path is relative too; the program folder
    // is for untitled documents.
    EXPECT_EQ(PreviewPath("page.html"), "PellPreview.html");
    EXPECT_EQ(PreviewPath("/page.html"), "/PellPreview.html");
}

TEST(AutoSaveCounter, SavesOnEveryNthTick) {
    for (int n : {1, 2, 5}) {
        AutoSaveCounter counter;
        std::vector<int> saves;
        for (int tick = 1; tick <= 20; ++tick)
            if (counter.Tick(n))
                saves.push_back(tick);
        // For n = 5 the list is 5, 10, 15, 20. Several rounds fit into 20 ticks, so a count that
        // was not set back after a save would show up as a save at 6.
        std::vector<int> expected;
        for (int tick = n; tick <= 20; tick += n)
            expected.push_back(tick);
        EXPECT_EQ(saves, expected) << "AutoSave " << n;
    }
}

TEST(AutoSaveCounter, OffLeavesTheCountAndAChangedIntervalKeepsIt) {
    AutoSaveCounter counter;
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_FALSE(counter.Tick(5));
    EXPECT_EQ(counter.Count(), 3);
    // Switched off: nothing runs and the count stays where it was.
    EXPECT_FALSE(counter.Tick(0));
    EXPECT_EQ(counter.Count(), 3);
    // Lowered to 2 with the count already past it: the very next tick saves.
    EXPECT_TRUE(counter.Tick(2));
    // The count went from 3 to 4, which is past 2, so the tick saved and set it back; the next
    // save then takes two full ticks.
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_FALSE(counter.Tick(2));
    EXPECT_TRUE(counter.Tick(2));
}
