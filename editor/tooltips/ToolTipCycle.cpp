#include "editor/tooltips/ToolTipCycle.h"

#include <algorithm>

TipTimerOrders ToolTipCycle::Show(const std::string& control, const std::string& text) {
    // A tip already on the screen with this text, or the same request again,
    // stays as it is.
    if (phase_ == Phase::Shown && text == text_)
        return {};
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

TipPoint PlaceTip(const TipBox& control, int x, int width, int height, int gap, const TipBox& screen) {
    TipPoint at{control.left + x, control.top + control.height + gap};
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    if (at.y + height > screenBottom)
        at.y = control.top - gap - height;
    at.x = std::max(screen.left, std::min(at.x, screenRight - width));
    at.y = std::max(screen.top, std::min(at.y, screenBottom - height));
    return at;
}
