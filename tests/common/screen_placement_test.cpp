#include "common/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace {

const PixelRect kScreen{0, 0, 1280, 1024};
constexpr int kTitle = 24;

}  // namespace

TEST(ScreenPlacement, AWindowThatFitsIsPlacedExactlyAsStored) {
    const PixelRect fitting[] = {
        {0, 0, 400, 267},
        {100, 200, 800, 600},
        {-300, 10, 800, 600},   // partly off the left edge, title bar still reachable
        {1180, 900, 300, 124},  // 100 pixels of its title bar on the screen
        {0, 0, 1280, 1024},
    };
    for (const PixelRect& frame : fitting)
        EXPECT_EQ(KeepTitleBarOnScreen(frame, kTitle, {kScreen}), frame) << frame.x << "," << frame.y;
}

TEST(ScreenPlacement, ATitleBarOffEveryScreenIsBroughtBack) {
    struct Case {
        PixelRect stored;
        PixelRect placed;
    };
    const Case cases[] = {
        {{2000, 10, 400, 267}, {880, 10, 400, 267}},            // Left 30000 twips: a monitor that has gone
        {{10, -200, 400, 267}, {10, 0, 400, 267}},              // title bar above the screen
        {{10, 1010, 400, 267}, {10, 757, 400, 267}},            // below it
        {{1250, 10, 400, 267}, {880, 10, 400, 267}},            // only 30 pixels of the bar showing
        {{0, 0, 6666666, 6666666}, {0, 0, 1280, 1024}},         // a size of 99999999 twips
        {{-5000, -5000, 2000, 300}, {0, 0, 1280, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepTitleBarOnScreen(c.stored, kTitle, {kScreen}), c.placed) << c.stored.x << "," << c.stored.y;
}

TEST(ScreenPlacement, TheNearestOfSeveralScreensTakesAStrayWindow) {
    const PixelRect left{0, 0, 1280, 1024};
    const PixelRect right{1280, 0, 1920, 1080};
    // On the second screen: kept.
    EXPECT_EQ(KeepTitleBarOnScreen({1500, 100, 800, 600}, kTitle, {left, right}), (PixelRect{1500, 100, 800, 600}));
    // Beyond the second screen: moved onto it, not onto the first.
    EXPECT_EQ(KeepTitleBarOnScreen({4000, 100, 800, 600}, kTitle, {left, right}), (PixelRect{2400, 100, 800, 600}));
    // No screen known: left alone.
    EXPECT_EQ(KeepTitleBarOnScreen({4000, 100, 800, 600}, kTitle, {}), (PixelRect{4000, 100, 800, 600}));
}
