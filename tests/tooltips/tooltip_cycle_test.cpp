/*
 * Checks when a tooltip appears and goes and where it is put, without a real window or real
 * waiting. Calls to ToolTipCycle return orders, which FakeTip carries out on plain fields; its
 * Wait advances a simulated clock and reports each timer that comes due back to the cycle, whose
 * new orders are obeyed in turn. Times can therefore be checked to the millisecond. The placement
 * tests need no such state: they hand boxes to PlaceTip and compare the returned corner, or test
 * it against the screen and the boxes to be kept clear.
 */
#include "editor/tooltips/ToolTipCycle.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the window and its two timers, with a clock of its own:
// obeys the orders the cycle gives and fires the timers when their time comes.
struct FakeTip {
    ToolTipCycle cycle;
    long now = 0;
    // The time at which the timer fires, or -1 while it is stopped. The same holds for lifeDue.
    long delayDue = -1;
    long lifeDue = -1;
    bool visible = false;
    int prepared = 0;
    std::vector<std::pair<long, std::string>> shown;  // when, what

    // Stops are carried out before starts, so orders that stop and start the same timer leave it
    // running afresh. A negative start value means no start, while 0 would fire at once.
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
            // Picks the earliest due time within the period, so timers started by an earlier
            // firing still get their turn in the same call.
            for (long due : {delayDue, lifeDue})
                if (due >= 0 && due <= until && (next < 0 || due < next))
                    next = due;
            if (next < 0)
                break;
            now = next;
            // If both are due at once, the delay counts as the one that fired. Firing does not
            // clear the due time here: the cycle must order the timer stopped or restarted, or
            // this loop would pick it again without end.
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
    // This reaches 500 ms. Had the repeated Show at 499 restarted the delay, the tip would not be
    // due before 999.
    tip.Wait(1);
    EXPECT_TRUE(tip.visible);
    EXPECT_EQ(tip.prepared, 1);
    // Shown at 500 with a life of 5000, the tip is still there at 5499 and gone at 5500.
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
    // The delay starts again at 300 for the second control, so its tip comes at 300 + 500 = 800.
    // The long wait would also reveal a late tip for the first.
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
    // Hide also forgets the control, so a later Show for it counts as a new arrival.
    EXPECT_EQ(tip.cycle.OverControl(), "");
}

TEST(ToolTipCycle, BackOnTheSameControlAfterAHideShowsAgain) {
    FakeTip tip;
    tip.Show("cmdClear", "Clear the current frame set");
    tip.Wait(1000);
    tip.Hide();  // the pointer went over the background
    EXPECT_FALSE(tip.visible);
    // Unlike a tip that ran out by itself, one taken away by Hide may come back for the same
    // control, after the full delay again.
    tip.Show("cmdClear", "Clear the current frame set");
    tip.Wait(500);
    EXPECT_TRUE(tip.visible);
    EXPECT_EQ(tip.shown.size(), 2u);
}

TEST(ToolTipCycle, SameControlWithANewTextShowsTheNewText) {
    FakeTip tip;
    tip.Show("picWindow", "Click one of the \"New\" buttons to insert a frame boundary");
    tip.Wait(600);
    // A changed text counts like a new control: the tip shown at 500 goes at once, and the new one
    // follows at 600 + 500 = 1100.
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
    // The tip is 100 by 30 with a gap of 4. Below: x = 100 + 30, y = 100 + 20 + 4. At the right
    // edge 980 is cut to 1000 - 100 = 900. Without room below, y = 770 - 4 - 30 = 736.
    const Case cases[] = {
        {"below, at the pointer", {100, 100, 80, 20}, 30, {130, 124}},
        {"held at the right edge", {950, 100, 40, 20}, 30, {900, 124}},
        {"above when no room below", {100, 770, 80, 20}, 0, {100, 736}},
        {"never left of the screen", {-50, 100, 80, 20}, 0, {0, 124}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceTip(c.control, c.x, 100, 30, 4, screen), c.at) << c.name;
}

TEST(ToolTipPlacement, NeverOverTheControlTheMouseOrAnOpenList) {
    const TipBox screen{0, 0, 1000, 800};
    struct Case {
        const char* name;
        TipBox screen;
        TipBox control;
        std::vector<TipBox> keepClear;
        TipPoint at;
    };
    // The order of choice shows in the numbers: below, then above (100 - 4 - 30 = 66), past a list
    // (200 + 4 = 204), right (100 + 80 + 4 = 184), left (190 - 4 - 100 = 86). In the last case
    // nothing fits, and staying on the screen wins over leaving the control uncovered.
    const Case cases[] = {
        {"a list open under the control: above it", screen, {100, 100, 80, 20}, {{100, 120, 80, 200}}, {110, 66}},
        {"a list over the control at the top: under the list", screen, {100, 10, 80, 20}, {{100, 0, 80, 200}},
         {110, 204}},
        {"the button under the mouse just below: above the control", screen, {100, 100, 80, 20},
         {{100, 124, 80, 25}}, {110, 66}},
        {"nothing below, nothing above the list: beside the control", {0, 0, 1000, 300}, {100, 150, 80, 20},
         {{100, 0, 80, 300}}, {184, 150}},
        {"bottom right corner: above, held inside", screen, {900, 770, 100, 30}, {}, {900, 736}},
        {"a low screen: beside the control, not over it", {0, 0, 1000, 60}, {100, 10, 80, 20}, {}, {184, 10}},
        {"no room on the right: on the left", {0, 0, 300, 60}, {190, 10, 80, 20}, {}, {86, 10}},
        {"a screen with room for nothing: held on it", {0, 0, 100, 30}, {0, 0, 100, 30}, {}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceTip(c.control, 10, 100, 30, 4, c.screen, c.keepClear), c.at) << c.name;
}

TEST(ToolTipPlacement, EverywhereOnTheScreenTheTipStaysOnItAndOffWhatIsInUse) {
    const TipBox screen{0, 0, 1024, 768};
    const int width = 260, height = 24;
    // The steps begin off the screen and run to its far edges, so controls that are partly cut off
    // are covered too.
    for (int left = -20; left < 1024; left += 37)
        for (int top = -10; top < 768; top += 29) {
            const TipBox control{left, top, 90, 26};
            // An open list under the control, or over it when there is no room below.
            const TipBox list = top + 26 + 150 <= 768 ? TipBox{left, top + 26, 90, 150} : TipBox{left, top - 150, 90, 150};
            const TipPoint at = PlaceTip(control, 45, width, height, 4, screen, {list});
            SCOPED_TRACE(testing::Message() << "control at " << left << "," << top);
            EXPECT_GE(at.x, 0);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.x + width, 1024);
            EXPECT_LE(at.y + height, 768);
            EXPECT_FALSE(TipCovers(at, width, height, control));
            EXPECT_FALSE(TipCovers(at, width, height, list));
            // Stops at the first bad position, as hundreds of others could fail for the same
            // reason.
            if (HasFailure())
                return;
        }
}

}  // namespace
