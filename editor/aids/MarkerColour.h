#pragma once
// The caret marker of a key text shows green in the fields that edit it.
#include "editor/documents/RichText.h"

inline constexpr Colour kMarkerColour = 0x008000;  // green (&H00BBGGRR)

// Colours the first marker of the text green; nothing else changes.
void ColourFirstMarker(RichText& text);
