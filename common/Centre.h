#pragma once
// Dialogs centre themselves on the main window: left = main left + (main
// width - dialog width) / 2, likewise the top.
#include <QWidget>

inline void CentreOn(QWidget& dialog, const QWidget* mainWindow) {
    if (!mainWindow)
        return;
    dialog.adjustSize();
    QRect frame = mainWindow->frameGeometry();
    dialog.move(frame.left() + (frame.width() - dialog.width()) / 2,
                frame.top() + (frame.height() - dialog.height()) / 2);
}
