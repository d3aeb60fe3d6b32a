// Groups on plain records: the store layout, the file types and the folder walks.
#include "common/SettingsStore.h"
#include "editor/groups/Groups.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A folder of its own for a test, removed with everything in it at the end of the scope. Declare
// it before a store that keeps its file there: locals are destroyed in reverse order, so the store
// goes first.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // modifiable string.
        std::string pattern = (fs::temp_directory_path() / "groups_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string path() const { return path_; }
    // Returns the full path. The name may lead into a subfolder that already exists, and the
    // temporary stream is closed at the end of its statement, so the content is written before the
    // path is returned.
    std::string Write(const std::string& name, const std::string& text = "x") const {
        std::string file = path_ + "/" + name;
        std::ofstream(file) << text;
        return file;
    }

private:
    std::string path_;
};

}  // namespace

TEST(GroupStore, RoundTripKeepsNamesWithBlanksAndCommasAndEveryEntryInItsGroup) {
    TempFolder folder;
    SettingsStore store(folder.path() + "/settings.sqlite");
    GroupTable table;
    // The stored keys have blanks and commas of their own, as in "FileName 1,2". Names with the
    // same characters must come back whole, and the entry of the unnamed group must not slip into
    // the group before it.
    table.groups = {{"My Site, old", {{"a b.html", "/w/My Site, old/a b.html"}, {"/w/x/", "/w/x/"}}},
                    {"", {{"lost.html", "/w/lost.html"}}},  // an unnamed group keeps its own entries
                    {"Empty", {}},
                    {"Last", {{"z.htm", "/z.htm"}}}};
    table.types = {";*.html;*.htm", ";*.gif"};
    ASSERT_TRUE(SaveGroupTable(store, table));
    GroupTable back = LoadGroupTable(store);
    EXPECT_EQ(back.groups, table.groups);
    EXPECT_EQ(back.types.known, table.types.known);
    EXPECT_EQ(back.types.excluded, table.types.excluded);

    // Saving a smaller table leaves no key of the larger one behind.
    table.groups.resize(1);
    ASSERT_TRUE(SaveGroupTable(store, table));
    EXPECT_EQ(LoadGroupTable(store).groups, table.groups);
}

TEST(GroupStore, ReadingFollowsStoredOrderNotTheNumbersAndIgnoresStrayKeys) {
    // A SiteName opens a group, a FileName adds an entry to the group opened last, and a FilePath
    // fills in the path of the entry before it. So "FilePath 7,1" is dropped because Seven has no
    // entry yet, and d.html keeps an empty path because none follows it.
    const SettingsStore::Pairs pairs = {
        {"FilePath 1,1", "/stray/path"},  // no group, no entry yet
        {"FileName 9,9", "stray.html"},   // no group yet
        {"SiteName 7", "Seven"},
        {"FilePath 7,1", "/no/entry/yet"},
        {"FileName 7,5", "b.html"},
        {"FilePath 7,5", "/s/b.html"},
        {"Unrelated", "v"},
        {"SiteName 2", "Two"},
        {"FileName 1,1", "c.html"},  // joins "Two", the group stored before it
        {"FilePath 1,1", "/s/c.html"},
        {"filename 3,3", "d.html"},  // keys compare without regard to case, as in the store
    };
    const std::vector<Group> expected = {{"Seven", {{"b.html", "/s/b.html"}}},
                                         {"Two", {{"c.html", "/s/c.html"}, {"d.html", ""}}}};
    EXPECT_EQ(GroupsFromPairs(pairs), expected);
}

// A skipped entry still uses up its number: f.html is second in its group and is stored as 1,2
// with no 1,1. Reading goes by order and not by number, so the gap does no harm. A group without
// entries is stored as its name alone.
TEST(GroupStore, WritesTheDescribedKeysAndSkipsEntriesWithoutAName) {
    const std::vector<Group> groups = {{"A", {{"", "/nameless"}, {"f.html", "/f.html"}}}, {"B", {}}};
    const SettingsStore::Pairs expected = {
        {"SiteName 1", "A"}, {"FileName 1,2", "f.html"}, {"FilePath 1,2", "/f.html"}, {"SiteName 2", "B"}};
    EXPECT_EQ(PairsFromGroups(groups), expected);
}

TEST(GroupStore, AFailedSaveLeavesTheStoredGroupsAsTheyWere) {
    TempFolder folder;
    SettingsStore store(folder.path() + "/settings.sqlite");
    GroupTable table;
    table.groups = {{"Kept", {{"k.html", "/k.html"}}}};
    ASSERT_TRUE(SaveGroupTable(store, table));
    // Another connection holds the write lock: the whole rewrite fails.
    SettingsStore other(folder.path() + "/settings.sqlite");
    other.Begin();
    // A write inside the open transaction holds the lock until Commit, so the save below has to
    // fail while this is pending.
    other.Save("x", "y", "z", "1");
    GroupTable replaced;
    replaced.groups = {{"New", {}}};
    EXPECT_FALSE(SaveGroupTable(store, replaced));
    other.Commit();
    EXPECT_EQ(LoadGroupTable(store).groups, table.groups);
}

// The part from the dot on is taken from the last five characters: page.htm leaves "e.htm" and
// gives ".htm". Without a dot the five characters themselves are the type, as for README, while
// the names of exactly four characters here give an empty one. Characters are counted, not bytes:
// "abïxyz" gives "bïxyz", although ï takes two bytes in UTF-8.
TEST(GroupFileTypes, ExtensionFromTheLastFiveCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", ".html"}, {"page.htm", ".htm"}, {"run.pl", ".pl"}, {"main.c", ".c"},
        {"abcd", ""},            {"a.b.", ""},          {"abc", "abc"},    {"README", "EADME"},
        {"x.jpeg", ".jpeg"},     {"café.htm", ".htm"},  {"ab.ïxy", ".ïxy"}, {"abïxyz", "bïxyz"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(ExtensionOf(name), extension) << name;
}

// An entry is ";*" followed by the type, and the whole type has to match: ".ht" is not found
// through ".HTM", nor "tml" through ".html". A bare ";*" stands for the empty type.
TEST(GroupFileTypes, ListedWithoutRegardToCaseAndTheLastEntryCounts) {
    const std::string list = ";*.html;*.HTM;*";
    EXPECT_TRUE(TypeListed(list, ".HTML"));
    EXPECT_TRUE(TypeListed(list, ".htm"));  // the last named entry
    EXPECT_TRUE(TypeListed(list, ""));      // the empty type is the last entry
    EXPECT_FALSE(TypeListed(list, ".ht"));
    EXPECT_FALSE(TypeListed(list, "tml"));
    EXPECT_FALSE(TypeListed("", ".html"));
}

// The walk changes the types it is given. A yes adds the new type to the known list and a no adds
// it to the excluded one, so b.new and c.new are settled by the answer for a.new. Types already in
// either list raise no question, and the hidden file is passed over.
TEST(GroupFolderWalk, ANewTypeIsAskedOnceAndTheAnswerHoldsForTheRest) {
    for (bool yes : {true, false}) {
        TempFolder folder;
        for (const char* name : {"a.new", "b.new", "c.new", "page.html", "skip.gif", ".hidden.new"})
            folder.Write(name);
        FileTypes types{";*.html", ";*.gif"};
        std::vector<std::string> asked, taken;
        // The first hook answers a question about a type; the second receives the path and name of
        // a file and returns whether to go on.
        FolderWalkHooks hooks{[&](const std::string& q) { asked.push_back(q); return yes; },
                              [&](const std::string&, const std::string& name) { taken.push_back(name); return true; }};
        EXPECT_TRUE(WalkFolderEntry(folder.path(), types, FolderTypeQuestion, hooks));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "A file of this type - \".new\" has not been seen by Pellux before. Is it ok to search ?");
        if (yes) {
            EXPECT_EQ(taken, (std::vector<std::string>{"a.new", "b.new", "c.new", "page.html"}));
            EXPECT_EQ(types.known, ";*.html;*.new");
            EXPECT_EQ(types.excluded, ";*.gif");
        } else {
            EXPECT_EQ(taken, (std::vector<std::string>{"page.html"}));
            EXPECT_EQ(types.known, ";*.html");
            EXPECT_EQ(types.excluded, ";*.gif;*.new");
        }
    }
}

TEST(GroupFolderWalk, OnlyRegularFilesAreWalkedAndAStopEndsTheWalk) {
    TempFolder folder;
    folder.Write("b.html");
    folder.Write("A.html");
    // The pipe and the folder below have names ending in .html, so they can be left out just for
    // what they are. The link leads to a regular file and is listed.
    ASSERT_EQ(mkfifo((folder.path() + "/pipe.html").c_str(), 0600), 0);
    fs::create_directory(folder.path() + "/sub.html");
    fs::create_symlink(folder.path() + "/b.html", folder.path() + "/link.html");
    EXPECT_EQ(RegularFilesIn(folder.path()), (std::vector<std::string>{"A.html", "b.html", "link.html"}));

    FileTypes types{";*.html", ""};
    std::vector<std::string> paths;
    FolderWalkHooks hooks{[](const std::string&) { return true; },
                          [&](const std::string& path, const std::string&) {
                              paths.push_back(path);
                              // The second file gets false, which ends the walk before link.html
                              // and makes the walk itself return false.
                              return paths.size() < 2;
                          }};
    // The path is passed with a closing slash here and without one in the test above; the file
    // paths have a single slash either way.
    EXPECT_FALSE(WalkFolderEntry(folder.path() + "/", types, FolderTypeQuestion, hooks));
    EXPECT_EQ(paths, (std::vector<std::string>{folder.path() + "/A.html", folder.path() + "/b.html"}));
}

TEST(GroupOpening, MissingEntriesAreReportedAndTheRestTaken) {
    TempFolder folder;
    const std::string one = folder.Write("one.html");
    fs::create_directory(folder.path() + "/site");
    folder.Write("site/in.txt");
    // The nameless entry is passed over without being reported, while the missing file and folder
    // are reported in the order of the entries. Neither stops the opening, which still returns
    // true.
    Group group{"G",
                {{"one.html", one},
                 {"", "/nameless"},
                 {"gone.html", folder.path() + "/gone.html"},
                 FolderEntryFor(folder.path() + "/site"),
                 FolderEntryFor(folder.path() + "/gone")}};
    FileTypes types{";*.html", ""};
    std::vector<std::string> asked, taken, missing;
    // The inner braces hold the same two hooks as a folder walk, and the outer third one is told
    // of missing paths.
    GroupOpenHooks hooks{{[&](const std::string& q) { asked.push_back(q); return true; },
                          [&](const std::string& path, const std::string&) { taken.push_back(path); return true; }},
                         [&](const std::string& path, bool) { missing.push_back(path); }};
    EXPECT_TRUE(OpenGroupEntries(group, types, hooks));
    EXPECT_EQ(taken, (std::vector<std::string>{one, folder.path() + "/site/in.txt"}));
    EXPECT_EQ(missing, (std::vector<std::string>{folder.path() + "/gone.html", folder.path() + "/gone/"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"The file type : .txt hasn't been seen beforeIs it ok to search ?"}));
}

TEST(GroupEntries, FileAndFolderEntriesAndMembership) {
    EXPECT_EQ(FileEntryFor("/", "a.html"), (GroupEntry{"a.html", "/a.html"}));
    EXPECT_EQ(FileEntryFor("/w/", "a.html"), (GroupEntry{"a.html", "/w/a.html"}));
    // A folder entry has the path with a closing slash as both its name and its path.
    EXPECT_EQ(FolderEntryFor("/w/site"), (GroupEntry{"/w/site/", "/w/site/"}));
    EXPECT_TRUE(IsFolderEntry(FolderEntryFor("/w")));
    EXPECT_FALSE(IsFolderEntry({"a.html", "/a.html"}));

    Group group{"G", {{"a.html", "/w/a.html"}, {"b.html", "/w/b.html"}}};
    std::vector<OpenDocumentCaption> open = {
        {4, "/w/b.html"}, {0, "Untitled1"}, {2, "/w/A.html"}, {7, "/w/a.html"}, {9, "/w/b.html"}};
    // Full paths are compared with regard to case, so "/w/A.html" is no member. Two open documents
    // with the same path both count, and the result does not follow the group's order: b.html
    // comes second in the group, yet slot 4 is first.
    EXPECT_EQ(GroupMembers(open, group), (std::vector<int>{4, 7, 9}));
}

// A folder entry takes the open documents in its folder, as opening it does:
// the folder's own files, not those of its subfolders.
TEST(GroupEntries, MembershipThroughAFolderEntryGoesOneLevelDeep) {
    Group group{"G", {FolderEntryFor("/w/site"), {"x.html", "/elsewhere/x.html"}}};
    struct Case {
        const char* caption;
        bool member;
    } cases[] = {
        {"/w/site/index.html", true},    {"/w/site/sub/page.html", false}, {"/w/site2/index.html", false},
        {"/w/index.html", false},        {"/w/site//a.html", true},        {"/w/other/../site/b.html", true},
        {"/elsewhere/x.html", true},     {"/elsewhere/y.html", false},     {"Untitled3", false},
        {"/w/site/", false},
    };
    std::vector<OpenDocumentCaption> open;
    std::vector<int> expected;
    // The slot is the row's index in the table, so the expected list is built from the member
    // flags and needs no upkeep when rows are added.
    int slot = 0;
    for (const Case& c : cases) {
        open.push_back({slot, c.caption});
        if (c.member)
            expected.push_back(slot);
        ++slot;
    }
    EXPECT_EQ(GroupMembers(open, group), expected);
}
