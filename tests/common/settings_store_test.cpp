/*
 * Exercises the settings store on real SQLite files: plain reads and writes, two processes at
 * once, tables of older layouts, writes that fail, and damaged files. Each test takes a file name
 * of its own from FreshPath, and many prepare the file with RunSql or WriteBytes before a
 * SettingsStore opens it. The store's answers, its notice text and the files left in the folder
 * are then compared with what was put there. Where a file is prepared after a store has created
 * it, that store is closed first by a scope of its own.
 */
#include "common/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A store path of the test's own, with nothing left there by an earlier run
// of the same test (the file, its journal files, copies moved aside).
std::string FreshPath(const char* name) {
    // XDG_CONFIG_HOME must be set and name an existing folder before the tests run; the directory
    // iterator throws on a missing one.
    const std::string folder = std::getenv("XDG_CONFIG_HOME");
    // The extension is part of the prefix that is matched, so clearing "refused" removes
    // refused.sqlite and refused.sqlite-wal but leaves refused_single.sqlite alone.
    const std::string file = std::string(name) + ".sqlite";
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(file, 0) == 0)
            std::filesystem::remove(entry.path());
    return folder + "/" + file;
}

}  // namespace

TEST(SettingsStore, ReadsDefaultsWritesAndKeepsFirstWriteOrder) {
    SettingsStore store(FreshPath("order"));
    EXPECT_EQ(store.Get("Orv\\Pellux", "Startup", "Tabs", "4"), "4");
    store.Save("Orv\\Pellux", "Startup", "b", "1");
    store.Save("Orv\\Pellux", "Startup", "a", "2");
    store.Save("Orv\\Pellux", "Startup", "c", "3");
    // The write to "B" must update the row of "b": the first spelling and the first place in the
    // order stay, and only the value changes.
    store.Save("Orv\\Pellux", "Startup", "B", "rewritten");  // names compare without case
    SettingsStore::Pairs expected{{"b", "rewritten"}, {"a", "2"}, {"c", "3"}};
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), expected);
    EXPECT_EQ(store.Get("orv\\pellux", "STARTUP", "A"), "2");
}

TEST(SettingsStore, DeletesAWholeSectionAndOnlyThatSection) {
    SettingsStore store(FreshPath("delete"));
    store.Save("Orv\\Pellux", "Startup", "x", "1");
    store.Save("Orv\\Pellux", "Startup", "y", "2");
    store.Save("Orv\\Pellux", "Tags", "x", "3");
    // The same section and key under the parent name "Orv" shows that the application is matched
    // whole, not as a prefix.
    store.Save("Orv", "Startup", "x", "4");
    EXPECT_TRUE(store.DeleteSection("Orv\\Pellux", "startup"));
    EXPECT_TRUE(store.GetAll("Orv\\Pellux", "Startup").empty());
    EXPECT_EQ(store.Get("Orv\\Pellux", "Tags", "x"), "3");
    EXPECT_EQ(store.Get("Orv", "Startup", "x"), "4");
    // Deleting a section that does not exist counts as success, so callers need not look first.
    EXPECT_TRUE(store.DeleteSection("Orv\\Pellux", "Missing"));
    EXPECT_TRUE(store.GetAll("Orv\\Pellux", "Missing").empty());
}

TEST(SettingsStore, KeepsQuotesAndSqlTextAsPlainValues) {
    SettingsStore store(FreshPath("quotes"));
    // The quote would end a string literal if the value were pasted into the SQL; the text must
    // come back unchanged from all four positions.
    std::string odd = "x'); DROP TABLE settings; --";
    store.Save(odd, odd, odd, odd);
    EXPECT_EQ(store.Get(odd, odd, odd), odd);
    EXPECT_EQ(store.GetAll(odd, odd).size(), 1u);
}

TEST(SettingsStore, TwoProcessesWritingAtOnceLoseNothing) {
    // The table is created and the store closed before the fork, because an open SQLite connection
    // must not be carried into a child process.
    std::string path = FreshPath("two");
    { SettingsStore create(path); }
    constexpr int kWrites = 200;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        if (children[child] == 0) {
            // Each child opens its own connection and writes to its own section, so the two
            // compete for the file's lock but not for the same rows.
            SettingsStore store(path);
            for (int i = 0; i < kWrites; ++i)
                store.Save("Orv\\Pellux", "Proc" + std::to_string(child), "k" + std::to_string(i), std::to_string(i));
            // _exit keeps the child from going on with the rest of the test program. It also runs
            // no destructors, so every value must already have been stored by Save.
            _exit(0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // The status only tells that a child did not crash. Save's result is not looked at there,
        // so lost writes show up in the counts below: 200 rows for each section.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsStore store(path);
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Proc0").size(), static_cast<size_t>(kWrites));
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Proc1").size(), static_cast<size_t>(kWrites));
}

namespace {

// Runs SQL on a database file directly, as an older build or another program
// would have left it.
void RunSql(const std::string& path, const std::string& sql) {
    // ASSERT macros return from this function only, which is why it is void; a failure is
    // recorded, but the calling test carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message belongs to SQLite, so it is copied before it is freed. The result is asserted
    // only after the close, so a failing statement does not leave the file open.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files in the folder of path whose names start with prefix.
std::vector<std::string> FilesStartingWith(const std::string& path, const std::string& prefix) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified. Sorting also puts a database before its "-shm" and "-wal"
    // companions, as its name is a prefix of theirs.
    std::sort(names.begin(), names.end());
    return names;
}

// The section rewrite that saving the options does.
bool RewriteStartup(SettingsStore& store, const SettingsStore::Pairs& pairs) {
    // The delete and the saves form one batch, so a failure on any key can bring the deleted rows
    // back. The results of the single steps are ignored here because Commit reports for the whole
    // batch.
    store.Begin();
    store.DeleteSection("Orv\\Pellux", "Startup");
    for (const auto& [key, value] : pairs)
        store.Save("Orv\\Pellux", "Startup", key, value);
    return store.Commit();
}

// The name serves both as file name and as test name suffix, so it may hold only letters, digits
// and underscores.
struct OldTable {
    const char* name;
    const char* create;
};

}  // namespace

class OlderSettingsTable : public testing::TestWithParam<OldTable> {};

// A table without the case-insensitive unique key used to make every write
// fail while the section deletes went through: one close emptied the store.
TEST_P(OlderSettingsTable, IsBroughtUpToDateKeepingTheFirstOfDuplicates) {
    std::string path = FreshPath(GetParam().name);
    RunSql(path, GetParam().create);
    // Rows in table order; a table with a unique key of its own refuses some.
    RunSql(path,
           "INSERT OR IGNORE INTO settings(app, section, key, value, seq) VALUES"
           " ('Orv\\Pellux', 'Startup', 'Tabs', '4', 1),"
           " ('orv\\pellux', 'STARTUP', 'tabs', '8', 2),"
           " ('Orv\\Pellux', 'Startup', 'Tabs', '9', 3),"
           " ('Orv\\Pellux', 'Window', 'Top', '10', 4);");
    {
        // Opening the store is what converts the table; the conversion is silent, so the notice
        // stays empty.
        SettingsStore store(path);
        ASSERT_TRUE(store.ok());
        EXPECT_TRUE(store.notice().empty()) << store.notice();
        // Without regard to case, the first three rows are one key with the values 4, 8 and 9. The
        // row that comes first wins, so only "Tabs" = "4" is left.
        EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), (SettingsStore::Pairs{{"Tabs", "4"}}));
        EXPECT_TRUE(RewriteStartup(store, {{"Tabs", "5"}, {"AutoIndent", "True"}}));
        // Another spelling of all three names must hit the existing row: after reopening there is
        // one "Top" with the value 20, not a second entry.
        EXPECT_TRUE(store.Save("ORV\\PELLUX", "window", "TOP", "20"));
        EXPECT_TRUE(store.notice().empty()) << store.notice();
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetAll("Orv\\Pellux", "Startup"), (SettingsStore::Pairs{{"Tabs", "5"}, {"AutoIndent", "True"}}));
    EXPECT_EQ(reopened.GetAll("Orv\\Pellux", "Window"), (SettingsStore::Pairs{{"Top", "20"}}));
}

// The layouts differ in what their keys refuse. One has no key, one treats "Tabs" and "tabs" as
// different, one would refuse the same key in a second section, and the last has no rowid to order
// the rows by.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, OlderSettingsTable,
    testing::Values(
        OldTable{"no_unique_key", "CREATE TABLE settings(app TEXT, section TEXT, key TEXT, value TEXT, seq INTEGER);"},
        OldTable{"untyped_columns", "CREATE TABLE settings(app, section, key, value, seq);"},
        OldTable{"key_with_case",
                 "CREATE TABLE settings(app TEXT, section TEXT, key TEXT, value TEXT, seq INTEGER,"
                 " UNIQUE(app, section, key));"},
        OldTable{"caseless_index_only",
                 "CREATE TABLE settings(app TEXT, section TEXT, key TEXT, value TEXT, seq INTEGER);"
                 "CREATE UNIQUE INDEX by_key ON settings(app COLLATE NOCASE, section COLLATE NOCASE,"
                 " key COLLATE NOCASE);"},
        OldTable{"key_over_two_columns",
                 "CREATE TABLE settings(app TEXT COLLATE NOCASE, section TEXT COLLATE NOCASE,"
                 " key TEXT COLLATE NOCASE, value TEXT, seq INTEGER, UNIQUE(app, key));"},
        OldTable{"without_rowid",
                 "CREATE TABLE settings(app TEXT, section TEXT, key TEXT, value TEXT, seq INTEGER,"
                 " PRIMARY KEY(app, section, key, seq)) WITHOUT ROWID;"}),
    [](const testing::TestParamInfo<OldTable>& param) { return std::string(param.param.name); });

TEST(SettingsStore, LeavesATableOfTheCurrentLayoutAlone) {
    std::string path = FreshPath("current");
    { SettingsStore create(path); }
    // Dropping a table in SQLite drops its indexes too, so this index serves as a marker: it would
    // vanish if the store rebuilt the table.
    RunSql(path, "CREATE INDEX by_value ON settings(value);");  // another program's index
    SettingsStore store(path);
    EXPECT_TRUE(store.Save("a", "b", "c", "d"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Looks in the schema through a separate connection; a count of 1 means that the marker index
    // is still there.
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE name='by_value';", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A write that fails (here a trigger of another program refuses one key)
// rolls the whole section rewrite back and is reported once.
TEST(SettingsStore, AFailedWriteRollsTheBatchBackAndIsReportedOnce) {
    std::string path = FreshPath("refused");
    {
        SettingsStore create(path);
        create.Save("Orv\\Pellux", "Startup", "Tabs", "4");
        create.Save("Orv\\Pellux", "Startup", "WrapText", "False");
    }
    // The trigger is added after the first values are stored and refuses just the key "Refused",
    // so the other writes in a batch go through.
    RunSql(path,
           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Refused'"
           " BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END;");
    SettingsStore store(path);
    std::vector<std::string> heard;
    store.SetNoticeListener([&heard](const std::string& text) { heard.push_back(text); });

    // "Tabs" is already rewritten to 8 when the second key fails. The rollback must undo that
    // write and also the section delete, which had removed "WrapText".
    EXPECT_FALSE(RewriteStartup(store, {{"Tabs", "8"}, {"Refused", "x"}, {"AutoIndent", "True"}}));
    SettingsStore::Pairs before{{"Tabs", "4"}, {"WrapText", "False"}};
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), before);
    // The notice must carry both SQLite's own reason and the path of the file.
    EXPECT_NE(store.notice().find("refused by a trigger"), std::string::npos) << store.notice();
    EXPECT_NE(store.notice().find(path), std::string::npos);
    ASSERT_EQ(heard.size(), 1u);

    // Further failures, in a batch or alone, add no second report.
    std::string firstNotice = store.notice();
    // Fails with another key and then outside a batch; neither the notice text nor the number of
    // calls may change.
    EXPECT_FALSE(RewriteStartup(store, {{"Refused", "y"}}));
    EXPECT_FALSE(store.Save("Orv\\Pellux", "Startup", "Refused", "z"));
    EXPECT_EQ(store.notice(), firstNotice);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), before);

    // Writes that work still work, batched and nested.
    store.Begin();
    // RewriteStartup makes its own Begin and Commit inside the open batch, so pairs must nest. The
    // earlier failures must not block this batch either.
    EXPECT_TRUE(RewriteStartup(store, {{"Tabs", "2"}}));  // inner pair: the outer Commit decides
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), (SettingsStore::Pairs{{"Tabs", "2"}}));
}

TEST(SettingsStore, ASingleFailedWriteIsReportedAtOnce) {
    std::string path = FreshPath("refused_single");
    { SettingsStore create(path); }
    // This trigger has no condition, so every insert is refused. Save is called outside a batch,
    // and the listener must have heard of it by the time Save returns.
    RunSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;");
    SettingsStore store(path);
    int heard = 0;
    store.SetNoticeListener([&heard](const std::string&) { ++heard; });
    EXPECT_FALSE(store.Save("a", "b", "c", "d"));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(store.notice().empty());
}

namespace {

// A settings database in rollback-journal mode with one page overwritten:
// the header is sound, the integrity check fails.
void WriteDamagedDatabase(const std::string& path) {
    // 300 rows of more than 50 bytes each spread the table over several pages, so there is a page
    // to damage besides the first one.
    std::string rows;
    for (int i = 0; i < 300; ++i)
        rows += (i ? "," : "") + std::string("('a', 's', 'k") + std::to_string(i) + "', '" + std::string(50, 'v') +
                "', " + std::to_string(i) + ")";
    RunSql(path, "CREATE TABLE settings(app TEXT, section TEXT, key TEXT, value TEXT, seq INTEGER);"
                 "INSERT INTO settings VALUES " + rows + ";");
    std::string bytes = ReadBytes(path);
    // More than 12288 bytes means that the third page of 4096 bytes is there in full.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 8192 to 8391, the start of the third page. The first page, with the file
    // header and the schema, is left as it was.
    bytes.replace(2 * 4096, 200, std::string(200, '\xee'));
    WriteBytes(path, bytes);
}

struct DamagedCase {
    const char* name;
    bool realDatabase;  // else a file of text
    bool withIndex;     // a "-shm" file beside it
};

}  // namespace

class DamagedSettingsFile : public testing::TestWithParam<DamagedCase> {};

// The damaged file and its journal files are moved aside together, byte for
// byte as they were found, and a fresh store is started.
TEST_P(DamagedSettingsFile, IsMovedAsideUntouchedWithItsJournalFiles) {
    std::string path = FreshPath(GetParam().name);
    if (GetParam().realDatabase)
        WriteDamagedDatabase(path);
    else
        WriteBytes(path, std::string(4096, 'x'));
    // Taken before the store opens the file, since the copy moved aside is compared with these
    // exact bytes.
    const std::string original = ReadBytes(path);
    // The log is made-up text. SQLite may rewrite or remove a log it finds beside a database, so
    // the store has to save it before that can happen.
    WriteBytes(path + "-wal", "log bytes of the damaged file");
    if (GetParam().withIndex)
        WriteBytes(path + "-shm", "index bytes of the damaged file");

    SettingsStore store(path);
    ASSERT_TRUE(store.ok());
    std::string prefix = std::string(GetParam().name) + ".sqlite.damaged-";
    std::vector<std::string> aside = FilesStartingWith(path, prefix);
    // At least the database and its log were moved, and a "-shm" file makes three. The database
    // sorts first, so aside[0] is the name the notice must give.
    ASSERT_GE(aside.size(), 2u);
    std::string moved = (std::filesystem::path(path).parent_path() / aside[0]).string();
    EXPECT_NE(store.notice().find("moved to " + moved), std::string::npos) << store.notice();
    // The fresh store never finds the old log beside it.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal") && ReadBytes(path + "-wal") == "log bytes of the damaged file");
    // Compared as a whole; the bytes are not worth printing.
    EXPECT_TRUE(ReadBytes(moved) == original);
    EXPECT_TRUE(ReadBytes(moved + "-wal") == "log bytes of the damaged file");
    if (GetParam().withIndex) {
        EXPECT_TRUE(ReadBytes(moved + "-shm") == "index bytes of the damaged file");
    }
    EXPECT_TRUE(store.Save("a", "b", "c", "d"));
    EXPECT_EQ(store.Get("a", "b", "c"), "d");
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, DamagedSettingsFile,
                         testing::Values(DamagedCase{"text_file", false, true},
                                         DamagedCase{"damaged_page", true, true},
                                         DamagedCase{"damaged_page_without_index", true, false}),
                         [](const testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.name); });

TEST(SettingsStore, ASecondDamagedFileNeverReplacesTheFirstOneMovedAside) {
    std::string path = FreshPath("twice");
    WriteBytes(path, std::string(4096, 'x'));
    { SettingsStore first(path); }
    // Overwrites the fresh store that the first open left at the same path, so the second open
    // finds damage again.
    WriteBytes(path, std::string(4096, 'y'));
    SettingsStore second(path);
    std::vector<std::string> aside = FilesStartingWith(path, "twice.sqlite.damaged-");
    // Exactly two: no journal files were written here, so each damaged file leaves a single copy.
    ASSERT_EQ(aside.size(), 2u);
    // A set, because the names do not tell this test which copy is the older one; equal contents
    // would also collapse into one entry.
    std::set<std::string> contents;
    for (const std::string& name : aside)
        contents.insert(ReadBytes((std::filesystem::path(path).parent_path() / name).string()));
    EXPECT_EQ(contents, (std::set<std::string>{std::string(4096, 'x'), std::string(4096, 'y')}));
}
