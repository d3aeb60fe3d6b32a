/*
 * Computes window rectangles with plain integer arithmetic and keeps no state between calls. For a
 * stored frame, each screen is first tested for a reachable title bar, and a frame that passes on
 * one of them is returned untouched. Otherwise the squared gap to each screen picks the nearest,
 * and the frame is shrunk and moved into it. The remaining functions place new windows by
 * cascading, tiling or centring, independently of that check.
 */
#include "common/ScreenPlacement.h"

#include <algorithm>
#include <climits>

namespace {

// Length shared by two spans, 0 when they are apart or only touch; the sums are made in 64 bits
// because a damaged stored value may be near the int limit.
long long Overlap(int a, int aLength, int b, int bLength) {
    long long start = std::max<long long>(a, b);
    long long end = std::min<long long>(static_cast<long long>(a) + aLength, static_cast<long long>(b) + bLength);
    return std::max<long long>(0, end - start);
}

bool TitleBarOn(const PixelRect& frame, int titleHeight, const PixelRect& screen, int minVisible) {
    // The top of the frame must lie on the screen, or the bar cannot be grabbed.
    if (frame.width > screen.width || frame.height > screen.height)
        return false;
    if (frame.y < screen.y || frame.y + std::min(titleHeight, frame.height) > screen.y + screen.height)
        return false;
    long long wide = Overlap(frame.x, frame.width, screen.x, screen.width);
    return wide >= std::min(minVisible, frame.width) && wide > 0;
}

long long DistanceSquared(const PixelRect& frame, const PixelRect& screen) {
    auto gap = [](long long from, long long length, long long to, long long toLength) {
        if (from + length < to)
            return to - (from + length);
        if (to + toLength < from)
            return from - (to + toLength);
        // Spans that touch or overlap have no gap, so a frame overlapping a screen has distance 0.
        return 0LL;
    };
    long long dx = gap(frame.x, frame.width, screen.x, screen.width);
    long long dy = gap(frame.y, frame.height, screen.y, screen.height);
    return dx * dx + dy * dy;
}

}  // namespace

PixelRect KeepTitleBarOnScreen(const PixelRect& frame, int titleHeight, const std::vector<PixelRect>& screens,
                               int minVisible) {
    if (screens.empty())
        return frame;
    for (const PixelRect& screen : screens)
        if (TitleBarOn(frame, titleHeight, screen, minVisible))
            return frame;
    const PixelRect* nearest = &screens.front();
    long long best = LLONG_MAX;
    for (const PixelRect& screen : screens) {
        long long distance = DistanceSquared(frame, screen);
        // Strictly less, so the earlier screen in the list wins a tie.
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    PixelRect placed = frame;
    placed.width = std::clamp(frame.width, 1, std::max(1, nearest->width));
    placed.height = std::clamp(frame.height, 1, std::max(1, nearest->height));
    // The size is clamped first because the upper bound depends on it: on a screen from 0 to 1920,
    // a frame 800 wide at x 2500 moves to 1120.
    placed.x = std::clamp(frame.x, nearest->x, nearest->x + nearest->width - placed.width);
    placed.y = std::clamp(frame.y, nearest->y, nearest->y + nearest->height - placed.height);
    return placed;
}

int CascadeOffset(int showing, const PixelRect& area, int windowWidth, int windowHeight, int step) {
    step = std::max(8, step);
    int room = std::min(area.width - windowWidth, area.height - windowHeight);
    // The 1 counts the corner itself: with room 200 and step 30 there are 7 places, offsets 0 to
    // 180, and the eighth window is back at 0.
    int steps = std::max(1, room / step + 1);
    return (std::max(0, showing) % steps) * step;
}

PixelRect TileCell(int i, int n, const PixelRect& area, bool stacked) {
    n = std::max(1, n);
    if (stacked)
        return {area.x, area.y + area.height * i / n, area.width, area.height / n};
    return {area.x + area.width * i / n, area.y, area.width / n, area.height};
}

PixelRect CentredShare(const PixelRect& area, int percent) {
    percent = std::clamp(percent, 1, 100);
    const int width = std::max(1, static_cast<int>(static_cast<long long>(area.width) * percent / 100));
    const int height = std::max(1, static_cast<int>(static_cast<long long>(area.height) * percent / 100));
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}
