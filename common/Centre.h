#pragma once
// Dialogs centre themselves on the main window: left = main left + (main
// width - dialog width) / 2, likewise the top. A dialog larger than a small
// main window keeps its title bar on the screen.
#include "common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

inline void CentreOn(QWidget& dialog, const QWidget* mainWindow) {
    if (!mainWindow)
        return;
    dialog.adjustSize();
    QRect frame = mainWindow->frameGeometry();
    PixelRect centred{frame.left() + (frame.width() - dialog.width()) / 2,
                      frame.top() + (frame.height() - dialog.height()) / 2, dialog.width(), dialog.height()};
    std::vector<PixelRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const int titleHeight = std::max(8, dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog));
    PixelRect placed = screens.empty() ? centred : KeepTitleBarOnScreen(centred, titleHeight, screens);
    dialog.move(placed.x, placed.y);
}
