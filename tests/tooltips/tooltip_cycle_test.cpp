#include "editor/tooltips/ToolTipCycle.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the window and its two timers, with a clock of its own:
// obeys the orders the cycle gives and fires the timers when their time comes.
struct FakeTip {
    ToolTipCycle cycle;
    long now = 0;
    long delayDue = -1;
    long lifeDue = -1;
    bool visible = false;
    int prepared = 0;
    std::vector<std::pair<long, std::string>> shown;  // when, what

    void Obey(const TipTimerOrders& o) {
        if (o.hide)
            visible = false;
        if (o.prepare)
            ++prepared;
        if (o.stopDelay)
            delayDue = -1;
        if (o.stopLife)
            lifeDue = -1;
        if (o.startDelay >= 0)
            delayDue = now + o.startDelay;
        if (o.startLife >= 0)
            lifeDue = now + o.startLife;
        if (o.show) {
            visible = true;
            shown.emplace_back(now, cycle.Text());
        }
    }
    void Show(const std::string& control, const std::string& text) { Obey(cycle.Show(control, text)); }
    void Hide() { Obey(cycle.Hide()); }
    // Lets time pass, firing the timers in their turn.
    void Wait(long ms) {
        const long until = now + ms;
        while (true) {
            long next = -1;
            for (long due : {delayDue, lifeDue})
                if (due >= 0 && due <= until && (next < 0 || due < next))
                    next = due;
            if (next < 0)
                break;
            now = next;
            if (next == delayDue)
                Obey(cycle.DelayElapsed());
            else
                Obey(cycle.LifeElapsed());
        }
        now = until;
    }
};

TEST(ToolTipCycle, ShowsAfterHalfASecondForFiveSeconds) {
    FakeTip tip;
    tip.Show("cmdNewH", "Insert a new horizontal line");
    tip.Wait(499);
    EXPECT_FALSE(tip.visible);
    // More movement over the same control neither moves nor restarts the tip.
    tip.Show("cmdNewH", "Insert a new horizontal line");
    tip.Wait(1);
    EXPECT_TRUE(tip.visible);
    EXPECT_EQ(tip.prepared, 1);
    tip.Wait(4999);
    EXPECT_TRUE(tip.visible);
    tip.Wait(1);
    EXPECT_FALSE(tip.visible);
    // Still over the control after the tip went by itself: it stays away.
    tip.Show("cmdNewH", "Insert a new horizontal line");
    tip.Wait(10000);
    EXPECT_EQ(tip.shown.size(), 1u);
    EXPECT_EQ(tip.shown[0].first, 500);
}

TEST(ToolTipCycle, MovingOnWithinTheDelayShowsOnlyTheSecond) {
    FakeTip tip;
    tip.Show("cmdNewH", "Insert a new horizontal line");
    tip.Wait(300);
    tip.Show("cmdNewV", "Insert a new vertical line");
    tip.Wait(6000);
    ASSERT_EQ(tip.shown.size(), 1u);
    EXPECT_EQ(tip.shown[0], (std::pair<long, std::string>{800, "Insert a new vertical line"}));
}

TEST(ToolTipCycle, HideWhileWaitingShowsNothing) {
    FakeTip tip;
    tip.Show("cmdClear", "Clear the current frame set");
    tip.Wait(200);
    tip.Hide();
    tip.Wait(10000);
    EXPECT_TRUE(tip.shown.empty());
    EXPECT_EQ(tip.cycle.OverControl(), "");
}

TEST(ToolTipCycle, BackOnTheSameControlAfterAHideShowsAgain) {
    FakeTip tip;
    tip.Show("cmdClear", "Clear the current frame set");
    tip.Wait(1000);
    tip.Hide();  // the pointer went over the background
    EXPECT_FALSE(tip.visible);
    tip.Show("cmdClear", "Clear the current frame set");
    tip.Wait(500);
    EXPECT_TRUE(tip.visible);
    EXPECT_EQ(tip.shown.size(), 2u);
}

TEST(ToolTipCycle, SameControlWithANewTextShowsTheNewText) {
    FakeTip tip;
    tip.Show("picWindow", "Click one of the \"New\" buttons to insert a frame boundary");
    tip.Wait(600);
    tip.Show("picWindow", "Click and drag the lines, or click a frame to define its attributes");
    EXPECT_FALSE(tip.visible);  // hidden while the new one waits
    tip.Wait(500);
    ASSERT_EQ(tip.shown.size(), 2u);
    EXPECT_EQ(tip.shown[1].second, "Click and drag the lines, or click a frame to define its attributes");
}

TEST(ToolTipPlacement, UnderTheControlAndOnTheScreen) {
    const TipBox screen{0, 0, 1000, 800};
    struct Case {
        const char* name;
        TipBox control;
        int x;
        TipPoint at;
    };
    const Case cases[] = {
        {"below, at the pointer", {100, 100, 80, 20}, 30, {130, 124}},
        {"held at the right edge", {950, 100, 40, 20}, 30, {900, 124}},
        {"above when no room below", {100, 770, 80, 20}, 0, {100, 736}},
        {"never left of the screen", {-50, 100, 80, 20}, 0, {0, 124}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceTip(c.control, c.x, 100, 30, 4, screen), c.at) << c.name;
}

}  // namespace
