#include "tests/isolation.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test starts on a settings store of its own, whatever ran before it
// in this process, and keeps it until it ends.
class SettingsFilePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { file_ = std::make_unique<TestSettingsFile>(); }
    void OnTestEnd(const testing::TestInfo&) override { file_.reset(); }

private:
    std::unique_ptr<TestSettingsFile> file_;
};

}  // namespace

int main(int argc, char** argv) {
    // The process gets folders of its own. A death test's copy of this program
    // works in the folders of the test process that started it, which removes
    // them at its end, even when the copy crashed.
    IsolationCleanup cleanup;
    if (std::getenv("PELLUX_UI_TEST_ROOT") == nullptr) {
        cleanup.root = IsolateTestProcess();
        setenv("PELLUX_UI_TEST_ROOT", cleanup.root.c_str(), 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // A death test runs its statement in a new copy of this program, never in
    // a fork of a process that has Qt's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::UnitTest::GetInstance()->listeners().Append(new SettingsFilePerTest);
    return RUN_ALL_TESTS();
}
