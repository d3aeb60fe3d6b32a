#pragma once
// Colour numbers (red in the low byte, as the store and the tags keep them)
// to and from Qt's colours, for windows that paint or pick them.
#include "editor/documents/RichText.h"

#include <QColor>

inline QColor ToQColor(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

inline Colour FromQColor(const QColor& colour) {
    return static_cast<Colour>(colour.red()) | (static_cast<Colour>(colour.green()) << 8) |
           (static_cast<Colour>(colour.blue()) << 16);
}
