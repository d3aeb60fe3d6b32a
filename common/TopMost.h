#pragma once
// Tool windows kept above the others ("top-most").
#include <QWidget>

// Makes a tool window top-most without moving or sizing it, shows it and
// activates it.
inline void ShowOnTop(QWidget* window) {
    if (!window)
        return;
    // Changing the flags of a shown window hides it; it is shown again below.
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    window->activateWindow();
}

// The same without activating it.
inline void KeepOnTop(QWidget* window) {
    if (!window)
        return;
    bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}
