#pragma once
// Colours between numbers (&H00BBGGRR, red in the low byte) and the
// hexadecimal text that mark-up and the dialogs use.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"

// Hexadecimal text to a number, read from the right: "0"-"9" and "A"-"F" in
// either case count 0-15 times 16 to the power of their place; any other
// character counts as its right-hand neighbour did (0 when it is the last).
// "" gives 0. Up to 7 digits always fit; longer texts wrap around 32 bits.
int32_t HexToLong(std::string_view text);

// "#" and six upper-case hexadecimal digits, red first ("#FF0000" for 255).
// Only the low 24 bits, the red, green and blue bytes, are written.
std::string ColourToHex(Colour colour);

// The colour whose red, green and blue are the three digit pairs at the start
// of text, each read with HexToLong (a short text gives short pairs).
Colour ColourFromHexPairs(std::string_view text);

// The colour written after an attribute's "=" in a page: an optional double
// quote and an optional "#", then six digits as red, green and blue pairs.
Colour ColourAfterEquals(std::string_view text, size_t valueStart);
