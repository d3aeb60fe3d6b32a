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

TEST(ScreenPlacement, CascadeStepsDownUntilAWindowWouldLeaveTheArea) {
    const PixelRect area{0, 0, 900, 600};
    // A window of 675 x 450 leaves room for 150 pixels: with 24-pixel steps,
    // seven places (0 to 144), then the corner again.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 24}, {6, 144}, {7, 0}, {8, 24}};
    for (const auto& [showing, offset] : cases)
        EXPECT_EQ(CascadeOffset(showing, area, 675, 450, 24), offset) << showing;
    // A window as large as the area always goes to the corner; tiny steps count as 8 pixels.
    EXPECT_EQ(CascadeOffset(3, area, 900, 600, 24), 0);
    EXPECT_EQ(CascadeOffset(2, area, 675, 450, 0), 16);
}

TEST(ScreenPlacement, TilesCoverTheAreaInBandsOrColumns) {
    const PixelRect area{0, 0, 900, 600};
    EXPECT_EQ(TileCell(0, 3, area, true), (PixelRect{0, 0, 900, 200}));
    EXPECT_EQ(TileCell(2, 3, area, true), (PixelRect{0, 400, 900, 200}));
    EXPECT_EQ(TileCell(1, 2, area, false), (PixelRect{450, 0, 450, 600}));
    EXPECT_EQ(TileCell(0, 1, area, false), area);
}

TEST(ScreenPlacement, AWindowWithoutAStoredPlaceTakesAShareOfTheScreenCentred) {
    struct Case {
        PixelRect area;
        int percent;
        PixelRect placed;
    };
    const Case cases[] = {
        {{0, 0, 1000, 800}, 60, {200, 160, 600, 480}},
        {{0, 27, 1920, 1053}, 60, {384, 238, 1152, 631}},     // a panel at the top
        {{1920, 0, 1280, 1024}, 60, {2176, 205, 768, 614}},  // the second of two monitors
        {{0, 0, 3, 3}, 60, {1, 1, 1, 1}},                    // never nothing
        {{0, 0, 800, 600}, 100, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredShare(c.area, c.percent), c.placed) << c.area.x << "," << c.area.y << " " << c.area.width;
}
