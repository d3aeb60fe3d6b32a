#pragma once
// The rules of the delayed tool tip, apart from any window: a tip asked for
// waits half a second, shows for five seconds and hides itself; asking
// again for the same control and text changes nothing, asking for another
// starts over with the new text and place. The window part obeys the timer
// orders each step returns.
#include <string>
#include <vector>

struct TipTimerOrders {
    int startDelay = -1;  // start the delay timer with this many ms (-1: leave it)
    bool stopDelay = false;
    int startLife = -1;  // start the life timer with this many ms (-1: leave it)
    bool stopLife = false;
    bool show = false;     // show the tip window
    bool hide = false;     // hide it
    bool prepare = false;  // put the new text in the window and place it (before anything is shown)
};

class ToolTipCycle {
public:
    static constexpr int kDelayMs = 500;
    static constexpr int kLifeMs = 5000;

    enum class Phase { Hidden, Waiting, Shown };

    // A control asks for its tip.
    TipTimerOrders Show(const std::string& control, const std::string& text);
    // The pointer left for the background, or a line is dragged: the tip
    // hides and the control is forgotten, so coming back shows it again.
    TipTimerOrders Hide();
    // The delay ran out: the tip shows and its life starts.
    TipTimerOrders DelayElapsed();
    // The life ran out: the tip hides; the control stays remembered, so
    // more movement over it does not bring the tip back.
    TipTimerOrders LifeElapsed();

    Phase phase() const { return phase_; }
    bool Visible() const { return phase_ == Phase::Shown; }
    // The control of the last tip asked for (empty after Hide).
    const std::string& OverControl() const { return control_; }
    const std::string& Text() const { return text_; }

private:
    Phase phase_ = Phase::Hidden;
    std::string control_;
    std::string text_;
};

// Where a tip goes, in screen pixels. A tip never covers what the user is
// about to use: the control it belongs to, the control under the mouse, an
// open drop-down list (the boxes to keep clear). The first place that lies
// wholly on the screen and covers none of them wins:
//   under the control at the pointer's offset x, gap pixels below it
//   (moved left to stay on the screen); above the control; under, then
//   above, each box to keep clear; beside the control, right then left.
// When none is clear (a screen too small), the tip goes under the control,
// or above it when there is no room below, held on the screen.
struct TipBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TipBox&) const = default;
};
struct TipPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TipPoint&) const = default;
};
TipPoint PlaceTip(const TipBox& control, int x, int width, int height, int gap, const TipBox& screen,
                  const std::vector<TipBox>& keepClear = {});
// Whether a tip of that size at that point covers part of the box.
bool TipCovers(const TipPoint& at, int width, int height, const TipBox& box);
