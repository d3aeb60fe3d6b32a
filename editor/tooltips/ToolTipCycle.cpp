/*
 * Decides when a delayed tip waits, shows and hides, and where it goes, without touching a window
 * or a timer. Show() starts the waiting phase, DelayElapsed() turns it into the shown one and
 * LifeElapsed() ends that, while Hide() breaks off from whatever phase is current. The caller has
 * to carry out the returned orders and report back when a timer runs out. PlaceTip() is separate
 * arithmetic that uses no phase.
 */
#include "editor/tooltips/ToolTipCycle.h"

#include <algorithm>

TipTimerOrders ToolTipCycle::Show(const std::string& control, const std::string& text) {
    // A tip already on the screen with this text, or the same request again,
    // stays as it is.
    if (phase_ == Phase::Shown && text == text_)
        return {};
    // LifeElapsed() leaves control_ set, so this also keeps a timed-out tip away until Hide()
    // clears it or a different request comes.
    if (!control_.empty() && control == control_ && text == text_)
        return {};
    control_ = control;
    text_ = text;
    phase_ = Phase::Waiting;
    TipTimerOrders orders;
    orders.hide = true;
    orders.prepare = true;
    orders.startDelay = kDelayMs;
    orders.stopLife = true;
    return orders;
}

TipTimerOrders ToolTipCycle::Hide() {
    phase_ = Phase::Hidden;
    control_.clear();
    TipTimerOrders orders;
    orders.hide = true;
    orders.stopDelay = true;
    orders.stopLife = true;
    return orders;
}

TipTimerOrders ToolTipCycle::DelayElapsed() {
    TipTimerOrders orders;
    orders.stopDelay = true;
    // A timeout that arrives after Hide() finds another phase and must not bring the tip up.
    if (phase_ != Phase::Waiting)
        return orders;
    phase_ = Phase::Shown;
    orders.show = true;
    orders.startLife = kLifeMs;
    return orders;
}

TipTimerOrders ToolTipCycle::LifeElapsed() {
    TipTimerOrders orders;
    orders.stopLife = true;
    if (phase_ != Phase::Shown)
        return orders;
    phase_ = Phase::Hidden;
    orders.hide = true;
    return orders;
}

// Strict comparisons let edges touch: a tip at y 20 does not cover a box with top 0 and height 20.
bool TipCovers(const TipPoint& at, int width, int height, const TipBox& box) {
    return at.x < box.left + box.width && box.left < at.x + width && at.y < box.top + box.height &&
           box.top < at.y + height;
}

TipPoint PlaceTip(const TipBox& control, int x, int width, int height, int gap, const TipBox& screen,
                  const std::vector<TipBox>& keepClear) {
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    // The outer max wins when the tip is wider than the screen, so its left edge stays visible.
    auto holdX = [&](int left) { return std::max(screen.left, std::min(left, screenRight - width)); };
    auto holdY = [&](int top) { return std::max(screen.top, std::min(top, screenBottom - height)); };
    auto onScreen = [&](const TipPoint& at) {
        return at.x >= screen.left && at.y >= screen.top && at.x + width <= screenRight && at.y + height <= screenBottom;
    };
    std::vector<TipBox> clear{control};
    clear.insert(clear.end(), keepClear.begin(), keepClear.end());
    auto isClear = [&](const TipPoint& at) {
        return onScreen(at) && std::none_of(clear.begin(), clear.end(),
                                            [&](const TipBox& box) { return TipCovers(at, width, height, box); });
    };

    const int pointerX = holdX(control.left + x);
    const TipPoint under{pointerX, control.top + control.height + gap};
    // With control top 100, height 20, gap 4 and a tip 18 high, under starts at 124 and above at
    // 78.
    const TipPoint above{pointerX, control.top - gap - height};
    std::vector<TipPoint> places{under, above};
    for (const TipBox& box : keepClear) {
        places.push_back({pointerX, box.top + box.height + gap});
        places.push_back({pointerX, box.top - gap - height});
    }
    places.push_back({control.left + control.width + gap, holdY(control.top)});
    places.push_back({control.left - gap - width, holdY(control.top)});
    for (const TipPoint& at : places)
        if (isClear(at))
            return at;
    const TipPoint fallback = under.y + height > screenBottom ? above : under;
    return {fallback.x, holdY(fallback.y)};
}
