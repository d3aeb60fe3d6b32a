/*
 * Runs search and replace on small files written to temporary folders, then compares the bytes,
 * permissions, times and reported results left behind. Replace tests go through ReplaceOver, which
 * expands the list of entries, scans each file it yields, queues the rewrites and gathers one
 * result per file. Backups are asked for by handing it a BackupRun, and a null pointer means a run
 * without them. The remaining tests call the folder walk, the file patterns, the index of open
 * documents and the summary text directly, without a replace run.
 */
#include "editor/search/SearchFiles.h"

#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Creates the parent folders first, so a test can name a nested path such as "a/page0.html" at
// once. Binary mode keeps line ends and NUL bytes exactly as given.
void Put(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives 0 when the file cannot be read by stat, a value no test expects, so a vanished file fails
// the comparison.
time_t ModifiedAt(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// Sets a modification time far in the past, in seconds. Any later write would move it to the
// present, so an unchanged time proves that the file was not written, even with identical bytes.
void SetOld(const std::string& path) {
    struct utimbuf times {1000000000, 1000000000};
    utime(path.c_str(), &times);
}

// Replace-all over the files of a list, as a run does it.
struct RunResults {
    std::vector<std::pair<std::string, FileScanResult>> results;
    // Looks a file up by path because the order of the results is not the order of the list. The
    // path must be spelled as the expansion gave it; an unknown path yields a default result
    // rather than a failure.
    FileScanResult Of(const std::string& path) const {
        for (const auto& [p, r] : results)
            if (p == path)
                return r;
        return {};
    }
};

// The pairs are held by pointer in the request, so they have to outlive the loop. With backups
// null the files are rewritten without a copy being kept.
RunResults ReplaceOver(const std::vector<std::string>& entries, const std::vector<SearchPair>& pairs, BackupRun* backups,
                bool recurse = true) {
    // As the window runs it: the writes go to the queue, the rest is final at once.
    RunResults run;
    // The options are whole word off and match case on, and the true after them asks for
    // replacing; the find-only calls to ScanFile below pass false there.
    FileScanRequest request{&pairs, {false, true}, true, backups};
    RewriteQueue writes(4, 2);
    for (const std::string& file : ExpandSearchList(entries, recurse)) {
        PendingRewrite pending;
        // A Replaced status here means only that new content is waiting in pending. It moves to
        // the queue together with its result, and the outcome of the write is known after Finish.
        FileScanResult result = ScanFileDeferred(file, request, pending);
        if (result.Status == FileScanStatus::Replaced)
            writes.Submit(std::move(pending), std::move(result));
        else
            run.results.push_back({file, result});
    }
    // Must come after the last Submit and before the results are read: without it the rewritten
    // files would be lacking from the run, and a test could read a file before its new bytes are
    // there.
    for (auto& written : writes.Finish())
        run.results.push_back(std::move(written));
    return run;
}

}  // namespace

TEST(SearchFiles, ReplaceRewritesOnlyFilesWithMatchesKeepingTheirBytes) {
    TestFolder site;
    const std::string dir = site.path() + "/";
    struct Fixture {
        std::string name, before, after;
    };
    // Each fixture holds bytes that a careless rewrite would change: mixed line ends, NULs,
    // Windows-1252 letters, a byte order mark. The NUL strings need their length of 6, as a plain
    // literal would end at the first NUL. The byte order mark is a literal of its own because the
    // "c" or "d" after it would be read as another hex digit.
    const std::vector<Fixture> files = {
        {"crlf.html", "<p>cat</p>\r\n<p>x</p>\r\n", "<p>dog</p>\r\n<p>x</p>\r\n"},
        {"mixed.htm", "cat\nb\r\nc\rcat", "dog\nb\r\nc\rdog"},
        {"nul.txt", std::string("a\0cat\0", 6), std::string("a\0dog\0", 6)},
        {"w1252.html", "caf\xE9 cat \xC9t\xE9\r\n", "caf\xE9 dog \xC9t\xE9\r\n"},
        {"bom.html", "\xEF\xBB\xBF" "cat \xC3\xA9", "\xEF\xBB\xBF" "dog \xC3\xA9"},
    };
    for (const Fixture& f : files)
        Put(dir + f.name, f.before);
    Put(dir + "none.html", "nothing here\r\n");
    SetOld(dir + "none.html");
    // The mode is set before the run to show that a rewritten file keeps its permissions, not just
    // its text.
    chmod((dir + "crlf.html").c_str(), 0640);

    RunResults run = ReplaceOver({dir}, {{"cat", "dog"}}, nullptr);
    for (const Fixture& f : files) {
        EXPECT_EQ(Get(dir + f.name), f.after) << f.name;
        EXPECT_EQ(run.Of(dir + f.name).Status, FileScanStatus::Replaced) << f.name;
    }
    EXPECT_EQ(run.Of(dir + "none.html").Status, FileScanStatus::NoMatch);
    EXPECT_EQ(ModifiedAt(dir + "none.html"), 1000000000);
    struct stat info;
    ASSERT_EQ(stat((dir + "crlf.html").c_str(), &info), 0);
    // The mask drops the file type bits that stat reports in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(SearchFiles, AMatchInAWindows1252PageIsPlacedInItsDecodedText) {
    TestFolder site;
    const std::string path = site.File("accents.html");
    Put(path, "\xE9\xE9\xE9 <b>cat</b>");
    std::vector<SearchPair> pairs{{"cat", ""}};
    FileScanResult found = ScanFile(path, {&pairs, {}, false, nullptr});
    ASSERT_EQ(found.Status, FileScanStatus::Found);
    // Three letters of two bytes make 6, the space 7 and "<b>" 10. In the file itself, where each
    // letter is one byte, the match starts at 7, so the position belongs to the decoded UTF-8 text
    // and not to the file.
    EXPECT_EQ(found.Match.Position, 10u);  // each é is two bytes in the document
    EXPECT_EQ(found.Match.Length, 3u);
    EXPECT_EQ(Get(path), "\xE9\xE9\xE9 <b>cat</b>");
}

TEST(SearchFiles, FilesThatCannotBeRewrittenAreKeptAndGiveAReason) {
    TestFolder site;
    const std::string readOnly = site.File("ro.html"), w1252 = site.File("old.html");
    Put(readOnly, "cat");
    chmod(readOnly.c_str(), 0444);
    Put(w1252, "caf\xE9 cat");
    // Both files contain the search text, so it is the rewrite that is refused and not the match.
    // One fails on its permissions, the other on the replacement character, and neither may be
    // left partly written.
    RunResults run = ReplaceOver({readOnly, w1252}, {{"cat", "\xE2\x86\x92"}}, nullptr);  // an arrow: not in Windows-1252
    EXPECT_EQ(Get(readOnly), "cat");
    EXPECT_EQ(Get(w1252), "caf\xE9 cat");
    FileScanResult ro = run.Of(readOnly), enc = run.Of(w1252);
    EXPECT_EQ(ro.Status, FileScanStatus::NotRewritten);
    EXPECT_EQ(ro.Reason, "the file is read-only");
    EXPECT_EQ(enc.Status, FileScanStatus::NotRewritten);
    EXPECT_EQ(enc.Reason, "the file's encoding (Windows-1252) cannot hold the character U+2192");
    // The summary is filled by hand here, since ReplaceOver gathers results but does not count
    // them. It shows that the reasons reach the message unchanged, one line per file.
    ReplaceRunSummary summary;
    summary.Listed = summary.Searched = 2;
    summary.Skipped = {{readOnly, ro.Reason}, {w1252, enc.Reason}};
    std::string message = ReplaceSummaryMessage(summary);
    EXPECT_NE(message.find("Files skipped : 2\r"), std::string::npos);
    EXPECT_NE(message.find(readOnly + " : the file is read-only\r"), std::string::npos);
}

TEST(SearchFiles, FolderWithoutWritePermissionKeepsTheFile) {
    // Root can write into a folder whatever its mode, so the refusal this test waits for would not
    // happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    TestFolder site;
    const std::string path = site.File("locked/page.html");
    Put(path, "cat");
    // Mode 0555 still lets the file be found and read, but nothing can be created, renamed or
    // removed in the folder. The file itself stays writable, so the folder alone causes the
    // refusal.
    chmod(site.File("locked").c_str(), 0555);
    RunResults run = ReplaceOver({path}, {{"cat", "dog"}}, nullptr);
    // Write permission comes back before the checks, because the page could not be deleted from a
    // locked folder afterwards.
    chmod(site.File("locked").c_str(), 0755);
    EXPECT_EQ(Get(path), "cat");
    EXPECT_EQ(run.Of(path).Status, FileScanStatus::NotRewritten);
}

TEST(SearchFiles, BackupsOfFilesWithTheSameNameAllSurviveTheRun) {
    TestFolder site, backup;
    // The first two pages share a name and both hold a match, so their copies compete for one name
    // in the flat backup folder. The walk reaches "a" before "b", which is why the plain name goes
    // to "cat one" and "~2" to "cat two".
    Put(site.File("a/page0.html"), "cat one");
    Put(site.File("b/page0.html"), "cat two");
    Put(site.File("c/page0.html"), "no match");
    BackupRun backups(backup.path() + "/");
    RunResults run = ReplaceOver({site.path() + "/"}, {{"cat", "dog"}}, &backups);
    const std::string folder = backups.Folder();
    // Stops the test here, as an empty folder name would turn the paths below into relative ones.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(Get(folder + "page0.html"), "cat one");
    EXPECT_EQ(Get(folder + "page0~2.html"), "cat two");
    EXPECT_FALSE(std::filesystem::exists(folder + "page0~3.html"));  // a file not rewritten is not backed up
    EXPECT_EQ(Get(site.File("b/page0.html")), "dog two");

    // A find-only run leaves the backups alone.
    std::vector<SearchPair> pairs{{"dog", ""}};
    // The page now reads "dog one", so this scan does find a match; with replacing off, the copy
    // must still hold the text from before the run.
    ScanFile(site.File("a/page0.html"), {&pairs, {}, false, &backups});
    EXPECT_EQ(Get(folder + "page0.html"), "cat one");
}

TEST(SearchFiles, AFileWhoseBackupFailsIsNotRewritten) {
    TestFolder site;
    Put(site.File("page.html"), "cat");
    Put(site.File("blocker"), "a file where the backup folder should be");
    // The backup folder would have to be created below a regular file, which the file system
    // refuses, so the copy cannot be made.
    BackupRun backups(site.File("blocker") + "/");
    RunResults run = ReplaceOver({site.File("page.html")}, {{"cat", "dog"}}, &backups);
    EXPECT_EQ(Get(site.File("page.html")), "cat");
    EXPECT_EQ(run.Of(site.File("page.html")).Status, FileScanStatus::NotRewritten);
}

TEST(SearchFiles, AFileReachedTwiceIsReplacedOnce) {
    TestFolder site;
    Put(site.File("page.html"), "a");
    std::filesystem::create_symlink(site.File("page.html"), site.File("link.html"));
    const std::string path = site.File("page.html");
    // The page is reachable four ways: listed twice, found in the folder, and through the link in
    // it. Replacing "a" by "aa" makes a repeat visible, since a second pass would turn "aa" into
    // "aaaa".
    RunResults run = ReplaceOver({path, site.path() + "/", path}, {{"a", "aa"}}, nullptr);
    EXPECT_EQ(run.results.size(), 1u);
    EXPECT_EQ(Get(path), "aa");
}

TEST(SearchFiles, FolderWalkOrderPatternsAndSkippedEntries) {
    TestFolder site;
    const std::string dir = site.path() + "/";
    // The names cover both cases of letters, an extension outside the pattern, and a hidden file
    // and folder that would match but for their leading dot.
    for (const char* name : {"b.html", "A.HTM", "c.css", ".hidden.html", "notes.txt", "sub/x.html", ".git/y.html",
                             "Sub2/z.sys"})
        Put(dir + name, "x");
    // The pipe has a matching name but is no regular file. Opening it for reading would wait for a
    // writer and hang the run, so the walk must leave it out.
    ASSERT_EQ(mkfifo((dir + "pipe.html").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(dir, dir + "sub/loop");  // a folder link back up: never followed

    EXPECT_EQ(ExpandSearchList({dir}, false), (std::vector<std::string>{dir + "A.HTM", dir + "b.html", dir + "notes.txt"}));
    // A folder's own files come before those of its subfolders, and names are ordered without
    // regard to case: "sub" precedes "Sub2", though a plain byte order would put the capital
    // first.
    EXPECT_EQ(ExpandSearchList({dir}, true),
              (std::vector<std::string>{dir + "A.HTM", dir + "b.html", dir + "notes.txt", dir + "sub/x.html",
                                        dir + "Sub2/z.sys"}));
    EXPECT_TRUE(ExpandSearchList({dir + "gone/", dir + "gone.html"}, true).empty());
    EXPECT_EQ(ExpandSearchList({dir + "c.css"}, false), (std::vector<std::string>{dir + "c.css"}));  // listed files are taken as they are
}

TEST(SearchFiles, RecursionStopsTwentyLevelsBelowTheListedFolder) {
    TestFolder site;
    std::string folder = site.path() + "/";
    // Makes 25 nested folders with one page each, so the number of files found equals the number
    // of levels visited. The tree has to stay deeper than the limit, or its own end would stop the
    // walk.
    for (int level = 0; level <= 24; ++level) {
        Put(folder + "f.html", "x");
        folder += "d/";
    }
    // The listed folder is level 0, hence one file more than the deepest level.
    EXPECT_EQ(ExpandSearchList({site.path() + "/"}, true).size(), size_t(kDeepestSearchLevel + 1));
}

TEST(SearchFiles, FilePatternsIgnoreCase) {
    // The pattern must cover the whole name, so "a.html.bak" fails, and the dot counts, so "htm"
    // and "a.xhtml" fail. ".htm" matches because the part before the dot may be empty; hidden
    // names are dropped by the folder walk, not here.
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"a.html", true}, {"A.HTML", true}, {"a.htm", true}, {"a.html.bak", false},
                 {"a.xhtml", false}, {"readme.TXT", true}, {"htm", false}, {".htm", true}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, kSearchFilePattern), c.matches) << c.name;
    EXPECT_TRUE(MatchesFilePattern("page1.gif", "page?.GIF"));
}

// Each replace run keeps its backups in a folder of its own, named by the
// run's start: a run after an interrupted one (or a second run in the same
// second) never replaces the backups an earlier run made of same-named pages.
TEST(SearchFiles, EachRunKeepsItsBackupsInAFolderOfItsOwn) {
    TestFolder site, backup;
    Put(site.File("a/index.html"), "cat first");
    // A fixed start time gives all the runs below the same folder name, which forces the clash
    // that the numbering has to resolve.
    const std::time_t started = 1700000000;
    const std::string name = BackupRunFolderName(started);
    // Only the length and the separators are compared, not the digits, so the result does not
    // depend on the time zone of the machine.
    EXPECT_EQ(name.size(), std::string("2023-11-14 22.13.20").size());
    EXPECT_EQ(name.substr(4, 1) + name.substr(7, 1) + name.substr(10, 1) + name.substr(13, 1) + name.substr(16, 1),
              "-- ..");

    // A run killed after its first backup: its folder is there, half done.
    BackupRun killed(backup.path() + "/", started);
    ReplaceOver({site.File("a/index.html")}, {{"cat", "dog"}}, &killed);
    EXPECT_EQ(killed.Folder(), backup.File(name) + "/");
    EXPECT_EQ(Get(killed.Folder() + "index.html"), "cat first");

    // The re-run, in the same second, takes a folder of its own.
    BackupRun again(backup.path() + "/", started);
    // The page reads "dog first" by now, so this run's copy differs from the first one and an
    // overwritten backup would show.
    ReplaceOver({site.File("a/index.html")}, {{"dog", "bird"}}, &again);
    EXPECT_EQ(again.Folder(), backup.File(name + " (2)") + "/");
    EXPECT_EQ(Get(again.Folder() + "index.html"), "dog first");
    EXPECT_EQ(Get(killed.Folder() + "index.html"), "cat first");
    EXPECT_EQ(Get(site.File("a/index.html")), "bird first");

    // A run that rewrites nothing makes no folder.
    BackupRun idle(backup.path() + "/", started);
    // The folder is made with the first backup and not with the BackupRun, so Folder stays empty
    // and the next free name, "(3)", is not taken.
    ReplaceOver({site.File("a/index.html")}, {{"nothing", "x"}}, &idle);
    EXPECT_EQ(idle.Folder(), "");
    EXPECT_FALSE(std::filesystem::exists(backup.File(name + " (3)")));

    // No backup folder at all: the file is not rewritten without its backup.
    BackupRun none("", started);
    // An empty backup path is not the same as a null BackupRun: backups were asked for and cannot
    // be made, so the rewrite is refused.
    RunResults run = ReplaceOver({site.File("a/index.html")}, {{"bird", "fish"}}, &none);
    EXPECT_EQ(run.Of(site.File("a/index.html")).Status, FileScanStatus::NotRewritten);
    EXPECT_EQ(Get(site.File("a/index.html")), "bird first");
}

TEST(SearchFiles, AnOpenDocumentIsFoundByItsFileNotByHowItIsNamed) {
    TestFolder site;
    Put(site.File("page.html"), "x");
    Put(site.File("other.html"), "x");
    std::filesystem::create_symlink(site.File("page.html"), site.File("link.html"));
    // A hard link has no target path to resolve, so comparing cleaned-up paths could not join it
    // to page.html; only the identity of the file on disk can.
    ASSERT_EQ(link(site.File("page.html").c_str(), site.File("hard.html").c_str()), 0);
    // The folder must exist, or the system could not resolve "sub/../page.html" to the page.
    std::filesystem::create_directory(site.File("sub"));
    OpenFileIndex open;
    open.Add(3, site.File("page.html"));
    open.Add(5, site.File("gone.html"));  // its file was deleted: known by its path
    open.Add(8, "");                      // an untitled document has no file
    struct Case {
        std::string path;
        int slot;
    };
    // The last row shows that an empty path finds nothing, although slot 8 was added with one. The
    // "sub/../gone.html" row shows that a path without a file is still compared in its simplified
    // form.
    const Case cases[] = {
        {site.File("page.html"), 3},        {site.File("link.html"), 3},  {site.File("hard.html"), 3},
        {site.File("sub/../page.html"), 3}, {site.File("other.html"), -1}, {site.File("gone.html"), 5},
        {site.File("sub/../gone.html"), 5}, {site.File("missing.html"), -1}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(open.Find(c.path), c.slot) << c.path;
    open.Clear();
    EXPECT_EQ(open.Find(site.File("page.html")), -1);
}

TEST(SearchFiles, TheSummaryOfAReplaceRun) {
    auto skipped = [](size_t count) {
        std::vector<SkippedFile> files;
        for (size_t k = 0; k < count; ++k)
            files.push_back({"/site/p" + std::to_string(k) + ".html", "the file is read-only"});
        return files;
    };
    struct Case {
        const char* what;
        ReplaceRunSummary summary;
        std::vector<std::string> present, absent;
    };
    // A run counts as stopped when fewer files were searched than listed, as in 120 of 2000. The
    // flag before the folder tells whether backups were asked for, which separates "not asked for"
    // from "none were made". At most 40 skipped files are named: of 45, p0 to p39 appear and the
    // rest become "5 more".
    const Case cases[] = {
        {"a whole run with backups",
         {2000, 2000, 1998, 5321, skipped(2), {}, true, "/b/2024-05-01 14.03.22/"},
         {"Replace All has finished.\r", "Files searched : 2000\r", "Files changed : 1998\r",
          "Matches replaced : 5321\r", "Files skipped : 2\r", "/site/p0.html : the file is read-only\r",
          "/site/p1.html : the file is read-only\r", "Backups : /b/2024-05-01 14.03.22/\r"},
         {"stopped", "more"}},
        {"a stopped run without backups",
         {2000, 120, 7, 9, {}, {}, false, ""},
         {"Replace All was stopped after 120 of 2000 files.\r", "Files searched : 120\r", "Files skipped : 0\r",
          "Backups : not asked for\r"},
         {"finished"}},
        {"backups asked, nothing changed", {3, 3, 0, 0, {}, {}, true, ""}, {"Backups : none were made\r"}, {}},
        {"more skipped files than are named",
         {100, 100, 0, 0, skipped(45), {{"/site/open.html", "rewritten, but its window could not read it again"}},
          false, ""},
         {"Files skipped : 45\r", "/site/p39.html : ", "... and 5 more\r",
          "/site/open.html : rewritten, but its window could not read it again\r"},
         {"/site/p40.html"}},
    };
    for (const Case& c : cases) {
        // The expected pieces carry their closing "\r" where the whole value matters, so that
        // "Files skipped : 2" cannot be satisfied by 20.
        const std::string message = ReplaceSummaryMessage(c.summary);
        for (const std::string& text : c.present)
            EXPECT_NE(message.find(text), std::string::npos) << c.what << ": " << text << " in\n" << message;
        for (const std::string& text : c.absent)
            EXPECT_EQ(message.find(text), std::string::npos) << c.what << ": " << text << " in\n" << message;
    }
}
