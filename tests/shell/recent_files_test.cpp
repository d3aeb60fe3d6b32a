/*
 * Checks the list of recently opened files, first in memory and then in the settings store. Add,
 * Shorten and the captions are tested on plain lists; the RecentFileStore tests pass lists through
 * WriteRecentFiles and ReadRecentFiles, and also put raw entries in the store to see what reading
 * accepts. Throughout, the latest file comes first, both in Paths() and in the numbered keys.
 */
#include "common/SettingsStore.h"
#include "editor/shell/RecentFiles.h"
#include "editor/state/Options.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

using Paths = std::vector<std::string>;

// Adds the paths one by one as if they were opened in that order, so the result is the reverse of
// the argument. The length limit applies at each Add, not just at the end.
RecentFileList ListOf(const Paths& latestLast, int maxEntries) {
    RecentFileList list;
    for (const std::string& path : latestLast)
        list.Add(path, maxEntries);
    return list;
}

}  // namespace

// Each row opens the files in order and expects the list, latest first.
TEST(RecentFileList, AddPutsThePathAtTheTop) {
    struct Case {
        const char* what;
        Paths opened;
        int maxEntries;
        Paths expected;
    };
    // The length is held between 1 and 20: 0 acts as 1 and keeps only "/b", while 99 acts as 20
    // and drops "/1" from twenty-one files.
    const Case cases[] = {
        {"three files", {"/a", "/b", "/c"}, 5, {"/c", "/b", "/a"}},
        {"the oldest again moves to the top", {"/a", "/b", "/c", "/a"}, 5, {"/a", "/c", "/b"}},
        {"the latest again changes nothing", {"/a", "/b", "/b"}, 5, {"/b", "/a"}},
        {"a sixth file drops the oldest", {"/1", "/2", "/3", "/4", "/5", "/6"}, 5, {"/6", "/5", "/4", "/3", "/2"}},
        {"compared with case", {"/a", "/A"}, 5, {"/A", "/a"}},
        {"an empty path is no entry", {"/a", ""}, 5, {"/a"}},
        {"a length of 0 still keeps one", {"/a", "/b"}, 0, {"/b"}},
        {"a length beyond 20 keeps twenty",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11", "/12", "/13", "/14", "/15", "/16", "/17",
          "/18", "/19", "/20", "/21"},
         99,
         {"/21", "/20", "/19", "/18", "/17", "/16", "/15", "/14", "/13", "/12", "/11", "/10", "/9", "/8", "/7", "/6",
          "/5", "/4", "/3", "/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListOf(c.opened, c.maxEntries).Paths(), c.expected);
    }
}

// An entry from the tenth place on is found like any other: it moves up and
// is not listed twice.
TEST(RecentFileList, AnEntryBeyondTheNinthMovesUpWithoutARepeat) {
    Paths opened;
    for (int i = 1; i <= 12; ++i)
        opened.push_back("/f" + std::to_string(i));
    RecentFileList list = ListOf(opened, 20);
    // With the latest first, index 0 holds "/f12" and index 10 holds "/f2", which is the eleventh
    // place.
    ASSERT_EQ(list.Paths()[10], "/f2");
    EXPECT_TRUE(list.Add("/f2", 20));
    // Still twelve entries: "/f2" left its old place, the ones above it moved down by one, and
    // "/f1" below it stayed last.
    EXPECT_EQ(list.Size(), 12);
    EXPECT_EQ(list.Paths()[0], "/f2");
    EXPECT_EQ(list.Paths()[1], "/f12");
    EXPECT_EQ(list.Paths()[11], "/f1");
}

// The oldest entries are the ones cut. The result tells whether anything was removed, so a second
// call with the same length returns false.
TEST(RecentFileList, ShortenCutsToTheNewLength) {
    RecentFileList list = ListOf({"/a", "/b", "/c", "/d", "/e"}, 5);
    EXPECT_TRUE(list.Shorten(3));
    EXPECT_EQ(list.Paths(), (Paths{"/e", "/d", "/c"}));
    EXPECT_FALSE(list.Shorten(3));
}

// In Qt menu text a single ampersand marks the access key and a doubled one shows as one, so those
// in the path are doubled while the one before the number is not. A tab would start the shortcut
// column, so it becomes a blank.
TEST(RecentFileList, CaptionsNumberTheEntriesAndShowAnAmpersandAsItIs) {
    EXPECT_EQ(RecentFileCaption(1, "/home/u/a.html"), "&1 /home/u/a.html");
    EXPECT_EQ(RecentFileCaption(10, "/x"), "&10 /x");
    EXPECT_EQ(RecentFileCaption(2, "/site/R&D/a&b.html"), "&2 /site/R&&D/a&&b.html");
    EXPECT_EQ(RecentFileCaption(3, "/odd\tname"), "&3 /odd name");
}

class RecentFileStore : public testing::Test {
protected:
    TestFolder folder;
    SettingsStore store{folder.File("settings.sqlite")};
};

TEST_F(RecentFileStore, WriteRewritesTheSectionInListOrder) {
    // An old entry with a higher number than the new list reaches must not survive the write.
    store.Save(kAppPellux, kSectionRecentFiles, "File 9", "/stale");
    RecentFileList list = ListOf({"/a", "/b", "/c"}, 5);
    ASSERT_TRUE(WriteRecentFiles(store, list, 5));
    EXPECT_EQ(store.GetAll(kAppPellux, kSectionRecentFiles),
              (SettingsStore::Pairs{{"File 1", "/c"}, {"File 2", "/b"}, {"File 3", "/a"}}));
    EXPECT_EQ(ReadRecentFiles(store, 5).Paths(), (Paths{"/c", "/b", "/a"}));
    // A shorter length writes only the first entries; an empty list nothing.
    ASSERT_TRUE(WriteRecentFiles(store, list, 2));
    // The list still holds three entries; the length passed to the write limits what is stored,
    // and "File 3" from the write before is gone.
    EXPECT_EQ(store.GetAll(kAppPellux, kSectionRecentFiles).size(), 2u);
    ASSERT_TRUE(WriteRecentFiles(store, RecentFileList{}, 5));
    EXPECT_TRUE(store.GetAll(kAppPellux, kSectionRecentFiles).empty());
}

// A store edited by hand or by another program: empty values and repeats are
// passed over, and no more than the list's length is taken.
TEST_F(RecentFileStore, ReadSkipsEmptyValuesAndRepeatsAndKeepsTheLength) {
    // "File 2" is empty and "File 4" repeats "/a", so six values give four entries. Skipped values
    // take up no room: with a length of 2, reading goes past "File 2" and still finds "/b".
    const SettingsStore::Pairs stored{{"File 1", "/a"}, {"File 2", ""},   {"File 3", "/b"},
                                      {"File 4", "/a"}, {"File 5", "/c"}, {"File 6", "/d"}};
    for (const auto& [key, value] : stored)
        store.Save(kAppPellux, kSectionRecentFiles, key, value);
    EXPECT_EQ(ReadRecentFiles(store, 5).Paths(), (Paths{"/a", "/b", "/c", "/d"}));
    EXPECT_EQ(ReadRecentFiles(store, 2).Paths(), (Paths{"/a", "/b"}));
    ASSERT_TRUE(DeleteRecentFiles(store));
    EXPECT_TRUE(ReadRecentFiles(store, 5).Empty());
}

// A write that fails half way leaves the stored list as it was.
TEST_F(RecentFileStore, AFailedWriteKeepsTheStoredList) {
    ASSERT_TRUE(WriteRecentFiles(store, ListOf({"/old"}, 5), 5));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &db), SQLITE_OK);
    // The trigger lets "File 1" in and refuses "File 2", so the write fails after it has begun. It
    // is stored in the database file, so it also acts on the store's own connection after this one
    // closes. ABORT undoes only the failing statement, so the old list survives only if the write
    // rolls back its earlier steps as well.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'File 2'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Two entries are needed here, since a list of one would never reach the refused key.
    EXPECT_FALSE(WriteRecentFiles(store, ListOf({"/x", "/y"}, 5), 5));
    EXPECT_EQ(ReadRecentFiles(store, 5).Paths(), (Paths{"/old"}));
}
