#pragma once
// Keeping a window's title bar on a screen: a stored placement may name a
// monitor that has gone or hold a damaged value. Plain rectangles in pixels,
// so the rule is tested without a display.
#include <vector>

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The frame rectangle a window gets: the one given when it fits one of the
// screens' available areas (no larger than it) with its title bar (the top
// titleHeight pixels of the frame) on it, at least minVisible pixels of the
// bar (or all of a narrower bar) inside; otherwise the frame shrunk to the
// nearest screen and moved inside it.
// Where the next document window goes in a frame's client area, as the same
// offset to the right and down: one step (a title bar's height, at least 8
// pixels) for each window already showing, starting again at the corner
// before a step would take a window of this size out of the area.
int CascadeOffset(int showing, const PixelRect& area, int windowWidth, int windowHeight, int step);

// Cell i of n that tiling gives a window in the area: bands one above the
// other when stacked, columns side by side otherwise.
PixelRect TileCell(int i, int n, const PixelRect& area, bool stacked);

PixelRect KeepTitleBarOnScreen(const PixelRect& frame, int titleHeight, const std::vector<PixelRect>& screens,
                               int minVisible = 100);

// A window of the given share (in percent) of the area's width and height,
// centred in it: where a window goes that has no stored place yet.
PixelRect CentredShare(const PixelRect& area, int percent);
