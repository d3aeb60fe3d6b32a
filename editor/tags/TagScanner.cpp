#include "editor/tags/TagScanner.h"

#include "editor/state/TagCase.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

using Table = std::array<bool, 256>;

constexpr bool IsWhite(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Characters that make up words in Match, "=" left out: it counts as a word
// character only where Match says so. Everything else, bytes of non-ASCII
// characters included, separates words.
constexpr Table kWord = [] {
    Table t{};
    for (int c = '%'; c < '='; ++c)
        t[c] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = true;
    t['"'] = true;
    t['>'] = true;
    return t;
}();

constexpr Table kWhite = [] {
    Table t{};
    for (int c = 0; c < 256; ++c)
        t[c] = IsWhite(static_cast<unsigned char>(c));
    return t;
}();

// SetTagCase: a run of name characters stops at these.
constexpr Table kRunStop = [] {
    Table t = kWhite;
    t['"'] = t['['] = t[']'] = true;
    return t;
}();

// SetTagCase: what lies between names and after an unquoted value.
constexpr Table kGap = [] {
    Table t = kWhite;
    t['<'] = t['>'] = t['['] = t[']'] = true;
    return t;
}();

constexpr std::array<char, 256> MakeCaseTable(bool upper) {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        int mapped = c;
        if (upper && c >= 'a' && c <= 'z')
            mapped = c - 'a' + 'A';
        if (!upper && c >= 'A' && c <= 'Z')
            mapped = c - 'A' + 'a';
        t[c] = static_cast<char>(mapped);
    }
    return t;
}
constexpr std::array<char, 256> kUpper = MakeCaseTable(true);
constexpr std::array<char, 256> kLower = MakeCaseTable(false);

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

inline void CopyMapped(char* to, const char* from, std::size_t n, const std::array<char, 256>& map) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] = map[U(from[i])];
}

// Room for the lookup forms of one tag: none is longer than the tag plus two.
// Tags are short, so the stack serves nearly always.
// A long tag's buffer is left unfilled: Match often rejects such a tag after
// a few bytes, and Remove Tags asks about many long tags in a row.
class KeyBuffer {
public:
    explicit KeyBuffer(std::size_t size) {
        if (size > sizeof(small_)) {
            large_.reset(new char[size]);
            data_ = large_.get();
        }
    }
    char* bytes() { return data_; }

private:
    char small_[256];
    std::unique_ptr<char[]> large_;
    char* data_ = small_;
};

}  // namespace

TagCaseMode TagCaseModeOf(const std::string& tagCase) {
    // ApplyTagCase stays the one authority on the tag case; asking it once
    // about a probe tells how it treats every letter.
    std::string probe = ApplyTagCase("aA", tagCase);
    if (probe == "AA")
        return TagCaseMode::Upper;
    if (probe == "aa")
        return TagCaseMode::Lower;
    return TagCaseMode::Keep;
}

bool clsTagCheck::Match(std::string_view t) const {
    const std::size_t n = t.size();
    if (n == 0 || t.back() != '>')
        return false;
    const TagNameSet& tags = dictionary_->KnownTags;
    const TagNameSet& attributes = dictionary_->KnownAttributes;
    KeyBuffer buffer(n + 2);
    char* key = buffer.bytes();

    // Without a blank the tag is looked up whole; a closing tag by its
    // opening form. A tag broken over lines without a blank lands here too.
    if (std::memchr(t.data(), ' ', n) == nullptr) {
        if (n >= 2 && t[1] == '/') {
            key[0] = '<';
            CopyMapped(key + 1, t.data() + 2, n - 2, kUpper);
            return tags.Contains({key, n - 1});
        }
        CopyMapped(key, t.data(), n, kUpper);
        return tags.Contains({key, n});
    }

    std::size_t ws = 0;
    while (!kWhite[U(t[ws])])
        ++ws;
    CopyMapped(key, t.data(), ws, kUpper);
    key[ws] = '>';
    if (!tags.Contains({key, ws + 1}))
        return false;

    // Attribute forms share the lower-case name and a blank.
    CopyMapped(key, t.data(), ws, kLower);
    key[ws] = ' ';
    const std::size_t prefix = ws + 1;
    const std::size_t end = n - 1;  // the final ">"
    std::size_t i = ws;
    for (;;) {
        while (i < end && !kWord[U(t[i])])
            ++i;
        if (i >= end)
            return true;
        const std::size_t wordStart = i;
        while (i < end && kWord[U(t[i])])
            ++i;
        std::size_t length = prefix + (i - wordStart);
        CopyMapped(key + prefix, t.data() + wordStart, i - wordStart, kLower);
        key[length] = '>';
        if (attributes.Contains({key, length + 1}))
            continue;

        // Known only with a value: an "=" must come next, separators aside.
        std::size_t j = i;
        while (j < end && !kWord[U(t[j])] && t[j] != '=')
            ++j;
        if (j >= end || t[j] != '=')
            return false;
        key[length] = '=';
        key[length + 1] = '>';
        if (!attributes.Contains({key, length + 2}))
            return false;

        std::size_t v = j + 1;
        while (v < end && !kWord[U(t[v])])
            ++v;
        if (v < end && t[v] == '"') {
            std::size_t close = t.find('"', v + 1);
            if (close == std::string_view::npos || close >= end)
                return false;
            i = close + 1;
        } else {
            while (v < end && !kWhite[U(t[v])] && t[v] != '>')
                ++v;
            i = v;
        }
    }
}

void clsTagCheck::SetTagCaseInPlace(char* t, std::size_t n, TagCaseMode mode) {
    if (mode == TagCaseMode::Keep || n < 2)
        return;
    const std::array<char, 256>& map = mode == TagCaseMode::Upper ? kUpper : kLower;
    const std::size_t last = n - 1;  // the ">" never changes, nor does the "<"
    std::size_t i = 1;
    while (i < last) {
        while (i < last && (kGap[U(t[i])] || t[i] == '"'))
            ++i;
        if (i >= last)
            break;
        const std::size_t runStart = i;
        bool valueFollows = false;
        while (i < last && !kRunStop[U(t[i])]) {
            if (t[i++] == '=') {
                valueFollows = true;
                break;
            }
        }
        CopyMapped(t + runStart, t + runStart, i - runStart, map);
        if (!valueFollows)
            continue;

        // An attribute value keeps its case.
        while (i < last && kWhite[U(t[i])])
            ++i;
        if (i < last && t[i] == '"') {
            const void* close = std::memchr(t + i + 1, '"', last - (i + 1));
            i = close ? static_cast<std::size_t>(static_cast<const char*>(close) - t) + 1 : last;
            continue;
        }
        // An unquoted value ends at a gap; a quoted part inside it (as in
        // #"Top") is passed over whole, so no quoted text is ever re-cased.
        while (i < last && !kGap[U(t[i])]) {
            if (t[i] == '"') {
                const void* close = std::memchr(t + i + 1, '"', last - (i + 1));
                i = close ? static_cast<std::size_t>(static_cast<const char*>(close) - t) + 1 : last;
            } else {
                ++i;
            }
        }
    }
}

std::string clsTagCheck::SetTagCase(std::string& Tag) const {
    SetTagCaseInPlace(Tag.data(), Tag.size(), mode_);
    return Tag;
}
