#include "editor/state/TagCase.h"

#include <algorithm>
#include <cctype>

std::string ApplyTagCase(const std::string& text, const std::string& tagCase) {
    std::string result = text;
    // Only ASCII letters change: tag words are ASCII, and bytes of other
    // characters in UTF-8 must stay intact.
    if (tagCase == "UPPER")
        std::transform(result.begin(), result.end(), result.begin(),
                       [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
    else if (tagCase == "lower")
        std::transform(result.begin(), result.end(), result.begin(),
                       [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
    return result;
}
