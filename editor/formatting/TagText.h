#pragma once
// Small text helpers shared by the commands that read and rewrite tags.
#include <string>
#include <string_view>

// First occurrence of what at or after from, ignoring the case of ASCII
// letters; npos when none.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from = 0);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Whether a tag opened by `opening` ("<body", "</head", any case) starts at
// `at`. Its name must end there: white space, ">", "/" or the end of the text
// follows, so "<bodyx>" is no BODY tag while "<body>", "<BODY\t" and "<body/>"
// are.
bool IsTagAt(std::string_view text, size_t at, std::string_view opening);
// The first such tag at or after from; npos when none.
size_t FindTag(std::string_view text, std::string_view opening, size_t from = 0);

// The spacing around each "=" tightened, in three sweeps over the text:
// " = " becomes "=", then a space after "=" goes, then a space before "=".
std::string TightenEquals(std::string_view text);

// An attribute as the FONT writers put it: a space, the name, "=" and the
// opening quote through ApplyTagCase, then the value as given and a quote.
std::string QuotedAttribute(std::string_view name, std::string_view value, const std::string& tagCase);

// The whole number at the start of text the way a number box reads it:
// optional blanks, an optional sign, digits; 0 when there are none.
long LeadingNumber(std::string_view text);
