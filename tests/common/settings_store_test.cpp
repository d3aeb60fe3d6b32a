#include "common/SettingsStore.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

// Each test opens its stores in a folder of its own.
class SettingsStoreTest : public testing::Test {
protected:
    std::string FreshPath(const char* name) const { return folder.File(std::string(name) + ".sqlite"); }
    TestFolder folder;
};

TEST_F(SettingsStoreTest, ReadsDefaultsWritesAndKeepsFirstWriteOrder) {
    SettingsStore store(FreshPath("order"));
    EXPECT_EQ(store.Get("Orv\\Pellux", "Startup", "Tabs", "4"), "4");
    store.Save("Orv\\Pellux", "Startup", "b", "1");
    store.Save("Orv\\Pellux", "Startup", "a", "2");
    store.Save("Orv\\Pellux", "Startup", "c", "3");
    store.Save("Orv\\Pellux", "Startup", "B", "rewritten");  // names compare without case
    SettingsStore::Pairs expected{{"b", "rewritten"}, {"a", "2"}, {"c", "3"}};
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Startup"), expected);
    EXPECT_EQ(store.Get("orv\\pellux", "STARTUP", "A"), "2");
}

TEST_F(SettingsStoreTest, DeletesAWholeSectionAndOnlyThatSection) {
    SettingsStore store(FreshPath("delete"));
    store.Save("Orv\\Pellux", "Startup", "x", "1");
    store.Save("Orv\\Pellux", "Startup", "y", "2");
    store.Save("Orv\\Pellux", "Tags", "x", "3");
    store.Save("Orv", "Startup", "x", "4");
    EXPECT_TRUE(store.DeleteSection("Orv\\Pellux", "startup"));
    EXPECT_TRUE(store.GetAll("Orv\\Pellux", "Startup").empty());
    EXPECT_EQ(store.Get("Orv\\Pellux", "Tags", "x"), "3");
    EXPECT_EQ(store.Get("Orv", "Startup", "x"), "4");
    EXPECT_TRUE(store.DeleteSection("Orv\\Pellux", "Missing"));
    EXPECT_TRUE(store.GetAll("Orv\\Pellux", "Missing").empty());
}

TEST_F(SettingsStoreTest, KeepsQuotesAndSqlTextAsPlainValues) {
    SettingsStore store(FreshPath("quotes"));
    std::string odd = "x'); DROP TABLE settings; --";
    store.Save(odd, odd, odd, odd);
    EXPECT_EQ(store.Get(odd, odd, odd), odd);
    EXPECT_EQ(store.GetAll(odd, odd).size(), 1u);
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    std::string path = FreshPath("two");
    { SettingsStore create(path); }
    constexpr int kWrites = 200;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        if (children[child] == 0) {
            SettingsStore store(path);
            for (int i = 0; i < kWrites; ++i)
                store.Save("Orv\\Pellux", "Proc" + std::to_string(child), "k" + std::to_string(i), std::to_string(i));
            _exit(0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsStore store(path);
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Proc0").size(), static_cast<size_t>(kWrites));
    EXPECT_EQ(store.GetAll("Orv\\Pellux", "Proc1").size(), static_cast<size_t>(kWrites));
}

TEST_F(SettingsStoreTest, MovesADamagedFileAsideAndSaysWhere) {
    std::string path = FreshPath("damaged");
    std::ofstream(path) << std::string(4096, 'x');
    SettingsStore store(path);
    ASSERT_TRUE(store.ok());
    EXPECT_NE(store.notice().find("moved to"), std::string::npos);
    int asideFiles = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (entry.path().filename().string().rfind("damaged.sqlite.damaged-", 0) == 0)
            ++asideFiles;
    EXPECT_EQ(asideFiles, 1);
    EXPECT_TRUE(store.Save("a", "b", "c", "d"));
    EXPECT_EQ(store.Get("a", "b", "c"), "d");
}
