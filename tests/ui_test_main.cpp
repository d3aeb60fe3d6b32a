#include "common/SettingsStore.h"
#include "tests/isolation.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every test starts with an empty settings store: what one test saved (a
// window placement, a tag case) must not reach the next, in whatever order
// they run.
class EmptySettingsForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        sqlite3* db = nullptr;
        if (sqlite3_open(DefaultSettingsPath().c_str(), &db) == SQLITE_OK)
            sqlite3_exec(db, "DELETE FROM settings;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

}  // namespace

int main(int argc, char** argv) {
    IsolationCleanup cleanup{IsolateTestProcess()};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EmptySettingsForEachTest);
    return RUN_ALL_TESTS();
}
