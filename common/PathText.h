#pragma once
// A file's path is the bytes the system gave, and on Linux those need not be
// UTF-8 ("caf\xE9.html" written by a Latin-1 program). Wherever a path has to
// travel as text (a QString, a DDE command, a stored setting), it goes in a
// form that gives back exactly those bytes:
//
// - every byte that begins no well-formed UTF-8 character becomes the
//   character U+10FF00 + byte (U+10FF80 to U+10FFFF, the end of a private-use
//   plane that no file name uses);
// - a well-formed character of that same range, should a name really hold
//   one, has each of its four bytes written that way, so no text is read two
//   ways;
// - everything else stays as it is: a UTF-8 path is its own text.
//
// The text form is well-formed UTF-8, so it survives every UTF-8 conversion
// (QString, JSON, SQLite) unchanged; reading it back gives the path's bytes.
#include <string>
#include <string_view>

// The text that carries the path's bytes.
std::string PathToText(std::string_view path);
// The bytes a text made by PathToText carries. Other text passes unchanged
// (a byte that is no UTF-8 stays itself).
std::string PathFromText(std::string_view text);
