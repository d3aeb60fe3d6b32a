/*
 * Converts settings values between text and numbers or booleans. TextToDouble does the parsing for
 * the other readers: the integer forms round its result and check the range, and TextToBool falls
 * back on it when the text is neither word. Outputs are assigned after the last check has passed,
 * which is what lets a failed conversion keep the old value.
 */
#include "common/ValueText.h"

#include "common/AsciiText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// Whole numbers round half to even, as the stored values were always read.
template <typename Int>
bool TextToInteger(const std::string& text, Int& out) {
    double value;
    if (!TextToDouble(text, value))
        return false;
    // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4. The range is tested on the
    // rounded double, because casting a value outside Int's range is undefined.
    double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return false;
    out = static_cast<Int>(rounded);
    return true;
}

}  // namespace

bool TextToDouble(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (t.empty())
        return false;
    // "&HFF" reads as 255. The value is taken as unsigned and limited to 32 bits; a bare "&H" is
    // too short for this branch and fails the character check below.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(t.c_str() + 2, &end, 16);
        if (*end || v > 0xFFFFFFFFull)
            return false;
        out = static_cast<double>(v);
        return true;
    }
    // Only plain decimal notation: no "inf", "nan" or hexadecimal floats.
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // Text left over after the number, as in "1-2", fails here although its characters were
    // allowed, and so does an overflow such as "1e999", which strtod returns as infinity.
    if (*end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool TextToBool(const std::string& text, bool& out) {
    std::string t = Trimmed(text);
    if (EqualsNoCase(t, "True")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(t, "False")) {
        out = false;
        return true;
    }
    // Any number other than zero counts as true, so "-1" and "1" both do; blank text fails.
    double number;
    if (!TextToDouble(t, number))
        return false;
    out = number != 0;
    return true;
}

bool TextToInt16(const std::string& text, int16_t& out) { return TextToInteger(text, out); }
bool TextToInt32(const std::string& text, int32_t& out) { return TextToInteger(text, out); }

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string NumberText(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals: 1440.5 comes out as "1440.500000" and is trimmed to
    // "1440.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}
