/*
 * Isolates the process before the tests run and cleans up afterwards.
 */
#include "tests/isolation.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    IsolationCleanup cleanup{IsolateTestProcess()};
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
