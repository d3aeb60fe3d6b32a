#include "common/SettingsStore.h"
#include "tests/isolation.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every test starts with an empty settings store, as a new user does: what a
// closing editor wrote for the test before stays out of the next one.
class EmptySettingsStore : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DefaultSettingsPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

}  // namespace

int main(int argc, char** argv) {
    IsolationCleanup cleanup{IsolateTestProcess()};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EmptySettingsStore);
    return RUN_ALL_TESTS();
}
