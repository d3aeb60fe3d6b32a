#pragma once
// Window positions and sizes are kept in twips (1/1440 inch).
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

inline double LogicalDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}
inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0)); }
inline double PixelsToTwips(int pixels) { return pixels * 1440.0 / LogicalDpi(); }
