#pragma once
// Generated tag text in the user's tag case.
#include <string>

// "UPPER" gives upper case, "lower" lower case, anything else the text as
// written (the options record never holds an empty tag case).
std::string ApplyTagCase(const std::string& text, const std::string& tagCase);
