#include "tests/isolation.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    IsolationCleanup cleanup{IsolateTestProcess()};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
