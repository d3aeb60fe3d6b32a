/*
 * Places and arranges the sub-windows of an MDI area it only refers to. Each layout is worked out
 * afresh from the viewport's size and the windows then in the area, so nothing is stored between
 * calls. Cascading and tiling count visible, unminimised windows; the icon row takes the minimised
 * ones.
 */
#include "editor/documents/DocumentFrame.h"

#include "common/ScreenPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

void DocumentFrame::Show(QMdiSubWindow* window) {
    if (!area_.subWindowList().contains(window))
        area_.addSubWindow(window);
    QRect client = area_.viewport()->rect();
    // A 1000 by 600 viewport gives a 750 by 450 window.
    QSize size(client.width() * 3 / 4, client.height() * 3 / 4);
    int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    int showing = 0;
    for (QMdiSubWindow* other : area_.subWindowList())
        if (other != window && other->isVisible() && !other->isMinimized())
            ++showing;
    int offset = CascadeOffset(showing, {0, 0, client.width(), client.height()}, size.width(), size.height(), step);
    // Leaves any maximised or minimised state before the geometry is set.
    window->showNormal();
    window->setGeometry(QRect(QPoint(offset, offset), size));
    area_.setActiveSubWindow(window);
}

QMdiSubWindow* DocumentFrame::Active() const { return area_.activeSubWindow(); }

void DocumentFrame::Activate(QMdiSubWindow* window) { area_.setActiveSubWindow(window); }

// Topmost window last, so DocumentManager searches from the back.
QList<QMdiSubWindow*> DocumentFrame::InStackingOrder() const {
    return area_.subWindowList(QMdiArea::StackingOrder);
}

void DocumentFrame::Tile(TileDirection direction) {
    // Gathered first, since every cell depends on the total; none shown means nothing moves.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area_.subWindowList())
        if (window->isVisible() && !window->isMinimized())
            shown.append(window);
    QRect client = area_.viewport()->rect();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        PixelRect cell = TileCell(i, n, {0, 0, client.width(), client.height()}, direction == Stacked);
        shown[i]->showNormal();
        shown[i]->setGeometry(cell.x, cell.y, cell.width, cell.height);
    }
}

void DocumentFrame::ArrangeIcons() {
    int x = 0;
    const int bottom = area_.viewport()->rect().height();
    for (QMdiSubWindow* window : area_.subWindowList()) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        // Icons 200 wide land at x 0, 200, 400, their lower edges on the viewport's bottom.
        window->move(x, bottom - window->height());
        x += window->width();
    }
}
