/*
 * Finds tags and prefixes without regard to ASCII letter case, tidies the spacing around "=",
 * builds quoted attributes and reads leading numbers. FindNoCase does the comparing:
 * StartsWithNoCase builds on it, IsTagAt on that, and FindTag tries IsTagAt at each possible
 * start. The functions work on the views they are given and keep no state.
 */
#include "editor/formatting/TagText.h"

#include "common/AsciiText.h"
#include "editor/state/TagCase.h"

namespace {

// Replaced text is not searched again within the same sweep. The text sought must not be empty, or
// the search would find the same place forever.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

size_t FindNoCase(std::string_view text, std::string_view what, size_t from) {
    if (what.empty())
        return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < what.size())
        return std::string_view::npos;
    char first = LowerAscii(what[0]);
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        if (LowerAscii(text[i]) != first)
            continue;
        size_t k = 1;
        while (k < what.size() && LowerAscii(text[i + k]) == LowerAscii(what[k]))
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Cutting text to the prefix's length leaves position 0 as the only possible match and spares
    // a search through the rest.
    return text.size() >= prefix.size() && FindNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool IsTagAt(std::string_view text, size_t at, std::string_view opening) {
    if (at > text.size() || !StartsWithNoCase(text.substr(at), opening))
        return false;
    const size_t end = at + opening.size();
    return end == text.size() || IsBlankAscii(text[end]) || text[end] == '>' || text[end] == '/';
}

size_t FindTag(std::string_view text, std::string_view opening, size_t from) {
    if (opening.empty())
        return std::string_view::npos;
    // This search for the first character is case-sensitive, so opening should start with a
    // character such as "<" that has no case.
    for (size_t at = text.find(opening.front(), from); at != std::string_view::npos;
         at = text.find(opening.front(), at + 1))
        if (IsTagAt(text, at, opening))
            return at;
    return std::string_view::npos;
}

std::string TightenEquals(std::string_view text) {
    // Two spaces on each side also vanish, as each sweep takes more of them; of three on each
    // side, one remains.
    return ReplaceAll(ReplaceAll(ReplaceAll(text, " = ", "="), "= ", "="), " =", "=");
}

std::string QuotedAttribute(std::string_view name, std::string_view value, const std::string& tagCase) {
    std::string result = ApplyTagCase(" " + std::string(name) + "=\"", tagCase);
    result.append(value);
    result += '"';
    return result;
}

long LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 100000000)  // beyond any size or colour these boxes hold
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}
