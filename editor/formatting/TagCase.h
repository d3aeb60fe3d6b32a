#pragma once
// Generated tag text in the user's tag case.
#include <string>

// "UPPER" gives upper case, "lower" lower case, anything else the text as
// written. An empty TagCase option becomes "UPPER" first.
std::string ApplyTagCase(const std::string& text);
std::string ApplyTagCase(const std::string& text, const std::string& tagCase);
