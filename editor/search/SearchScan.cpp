/*
 * Finds search texts in a text and replaces them. Letter case is ignored by folding A-Z and the
 * accented capitals behind a 0xC3 byte; folding keeps the length, so a position found holds for
 * the original text. PairScanner looks for a list of texts at once and gives the earliest match,
 * and ReplaceAllMatches drives it over the text twice, to measure and then to build.
 * FindTextForward looks for a single text and has its own idea of a word.
 */
#include "editor/search/SearchScan.h"

#include "common/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// "_" is a delimiter here, so "foo" is a whole word in "foo_bar"; FindTextForward takes "_" as
// part of a word and passes over it.
constexpr std::string_view kDelimiters = "`~!@#$%^&*()_+|-=\\;':\",.<>/? ";

constexpr std::array<bool, 256> MakeDelimiterTable() {
    std::array<bool, 256> table{};
    // Indexed as unsigned char, since a plain char may be negative.
    for (char c : kDelimiters)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> kIsDelimiter = MakeDelimiterTable();

bool WholeWordAt(std::string_view text, size_t position, size_t length) {
    // The start and the end of the text count as word limits, and the tests for them keep the
    // neighbouring bytes from being read outside it.
    if (position > 0 && !kIsDelimiter[static_cast<unsigned char>(text[position - 1])])
        return false;
    size_t end = position + length;
    return end >= text.size() || kIsDelimiter[static_cast<unsigned char>(text[end])];
}

// The folded byte at i, as FoldCase folds it.
inline unsigned char FoldedAt(const unsigned char* t, size_t i) {
    unsigned char c = t[i];
    // One comparison covers both ends of A-Z: a byte below 'A' wraps round, so '@' gives 255 and
    // fails.
    if (static_cast<unsigned char>(c - 'A') < 26)
        return static_cast<unsigned char>(c + 32);
    // "É" is C3 89 and folds to C3 A9. C3 97 is the multiplication sign and has no small form.
    // FoldCase, which prepares the needle, must keep to the same rules or matches are lost.
    if (i > 0 && t[i - 1] == 0xC3 && c >= 0x80 && c <= 0x9E && c != 0x97)
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

bool FoldedEqualAt(const unsigned char* t, size_t at, std::string_view needle) {
    // The caller makes sure that the whole needle fits into the text at this position.
    for (size_t k = 0; k < needle.size(); ++k)
        if (FoldedAt(t, at + k) != static_cast<unsigned char>(needle[k]))
            return false;
    return true;
}

// The bit that tells the capital from the small form of a folded byte: set
// the bit on a text byte and compare, and both forms pass.
inline unsigned char CaseBit(unsigned char folded) {
    if (folded >= 'a' && folded <= 'z')
        return 0x20;
    // Judged by the byte alone, without the 0xC3 before it, so the filter may let too much
    // through: E2 89 passes for A9. FoldedEqualAt then turns it down.
    if (folded >= 0xA0 && folded <= 0xBE && folded != 0xB7)
        return 0x20;
    return 0;
}

// The first occurrence at or after from of a folded needle in a text that
// is not folded: candidates are the positions where the needle's first and
// last bytes agree (sixteen positions at a time), each then compared whole.
size_t FindWithoutCase(std::string_view text, size_t from, std::string_view needle) {
    const size_t n = needle.size(), size = text.size();
    // Compared as a subtraction, which cannot wrap once from is known to be within the text.
    if (n == 0 || from > size || n > size - from)
        return std::string::npos;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    // With 20 bytes of text and a needle of 3, end is 18: the last candidate, 17, covers bytes 17
    // to 19.
    const size_t end = size - n + 1;  // candidates lie in [from, end)
    size_t i = from;
#ifdef __SSE2__
    const auto first = static_cast<unsigned char>(needle.front()), last = static_cast<unsigned char>(needle.back());
    const __m128i wantFirst = _mm_set1_epi8(static_cast<char>(first));
    const __m128i wantLast = _mm_set1_epi8(static_cast<char>(last));
    const __m128i bitFirst = _mm_set1_epi8(static_cast<char>(CaseBit(first)));
    const __m128i bitLast = _mm_set1_epi8(static_cast<char>(CaseBit(last)));
    // With i + 16 no greater than end, the second load ends at byte i + n + 14, at most size - 1,
    // so it stays inside the text.
    for (; i + 16 <= end; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + n - 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, bitFirst), wantFirst),
                                           _mm_cmpeq_epi8(_mm_or_si128(b, bitLast), wantLast));
        // Takes the lowest set bit first and then clears it, so candidates are tried in text order
        // and the first that holds is the earliest.
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(both)); bits != 0; bits &= bits - 1) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
            if (FoldedEqualAt(t, at, needle))
                return at;
        }
    }
#endif
    // The positions left after the blocks of sixteen, or all of them where SSE2 is not available.
    for (; i < end; ++i)
        if (FoldedEqualAt(t, i, needle))
            return i;
    return std::string::npos;
}

}  // namespace

bool IsWordDelimiter(char c) { return kIsDelimiter[static_cast<unsigned char>(c)]; }

std::string FoldCase(std::string_view text) {
    std::string folded(text.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* out = reinterpret_cast<unsigned char*>(folded.data());
    const size_t size = text.size();
    // A-Z first, in a loop the compiler turns into vector code.
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = in[i];
        out[i] = static_cast<unsigned char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 32 : 0));
    }
    // Then the accented capitals, which follow a 0xC3 byte in UTF-8
    // (U+00C0-U+00DE but U+00D7).
    for (const void* at = std::memchr(in, 0xC3, size); at;) {
        size_t i = static_cast<const unsigned char*>(at) - in + 1;
        // A text may be cut off right after a 0xC3 byte.
        if (i >= size)
            break;
        unsigned char c = in[i];
        if (c >= 0x80 && c <= 0x9E && c != 0x97)
            out[i] = static_cast<unsigned char>(c + 0x20);
        // Goes on at i and not behind it, since that byte may itself be a 0xC3 with a capital
        // after it.
        at = std::memchr(in + i, 0xC3, size - i);
    }
    return folded;
}

PairScanner::PairScanner(std::string_view text, const std::vector<SearchPair>& pairs, ScanOptions options)
    : text_(text), options_(options) {
    for (size_t k = 0; k < pairs.size(); ++k) {
        // An empty text would match everywhere with length 0, and ReplaceAllMatches would never
        // get past it.
        if (pairs[k].Find.empty())
            continue;
        // k is the place in the caller's list, which differs from the place in needles_ once an
        // empty text has been skipped.
        needles_.push_back({options.MatchCase ? pairs[k].Find : FoldCase(pairs[k].Find), k, 0, 0});
        needles_.back().next = std::string::npos;
        needles_.back().searchedFrom = std::string::npos;  // not searched yet
    }
    // Only a view: the text must outlive the scanner, whereas the needles are copies.
    haystack_ = text_;
}

size_t PairScanner::Occurrence(size_t needle, size_t from) const {
    const std::string& what = needles_[needle].text;
    const char* base = haystack_.data();
    const size_t size = haystack_.size();
    while (from < size && what.size() <= size - from) {
        size_t position;
        if (options_.MatchCase) {
            const void* found = memmem(base + from, size - from, what.data(), what.size());
            if (!found)
                return std::string::npos;
            position = static_cast<size_t>(static_cast<const char*>(found) - base);
        } else {
            position = FindWithoutCase(haystack_, from, what);
            if (position == std::string::npos)
                return position;
        }
        if (!options_.WholeWord || WholeWordAt(text_, position, what.size()))
            return position;
        // One byte on, not past the rejected match, because a good one may overlap it. For the
        // whole word "a a" in "ba a a", the hit at 1 fails on the "b" and the one at 3 is right.
        from = position + 1;
    }
    return std::string::npos;
}

std::optional<ScanMatch> PairScanner::Next(size_t from) {
    std::optional<ScanMatch> best;
    for (size_t n = 0; n < needles_.size(); ++n) {
        Needle& needle = needles_[n];
        // The cached occurrence holds while it is not before from and was
        // looked up from a start not after from.
        bool valid = needle.searchedFrom != std::string::npos && needle.searchedFrom <= from &&
                     (needle.next == std::string::npos || needle.next >= from);
        // An occurrence at 50 looked up from 10 also answers for 30, but not for 60 or 5. A text
        // not found is not looked for again as long as from does not go back.
        if (!valid) {
            needle.searchedFrom = from;
            needle.next = Occurrence(n, from);
        }
        if (needle.next == std::string::npos)
            continue;
        // Needles are in list order, so a later one wins only when it is earlier in the text.
        if (!best || needle.next < best->Position)
            best = ScanMatch{needle.next, needle.text.size(), needle.pair};
    }
    return best;
}

ReplaceResult ReplaceAllMatches(std::string_view text, const std::vector<SearchPair>& pairs, ScanOptions options,
                                size_t from) {
    ReplaceResult result;
    from = std::min(from, text.size());
    PairScanner scanner(text, pairs, options);
    // A first pass sizes the result exactly, so that a large text is never
    // copied again while the result grows.
    size_t size = text.size();
    for (size_t position = from; auto match = scanner.Next(position);) {
        // The length is subtracted first, while size still contains it, so the sum cannot drop
        // below zero. Replacing "-" by "--" in "a-b-c" goes 5, 6, 7.
        size = size - match->Length + pairs[match->Pair].Replace.size();
        // Continues behind the match in the old text, so matches do not overlap and inserted text
        // is not searched.
        position = match->Position + match->Length;
        ++result.Count;
    }
    if (result.Count == 0) {
        result.Text.assign(text);
        return result;
    }
    result.Text.reserve(size);
    // Starts at 0 even when from is greater, so the text before from is carried over unchanged.
    size_t copied = 0;  // text before this is in the result
    // Starting over is allowed: the scanner looks up again whatever it last searched from a later
    // position.
    for (size_t position = from; auto match = scanner.Next(position);) {
        result.Text.append(text.data() + copied, match->Position - copied);
        result.Text.append(pairs[match->Pair].Replace);
        position = copied = match->Position + match->Length;
    }
    result.Text.append(text.data() + copied, text.size() - copied);
    return result;
}

bool AllSearchTextsAscii(const std::vector<SearchPair>& pairs) {
    // An empty list also gives true.
    for (const SearchPair& pair : pairs)
        for (char c : pair.Find)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
    return true;
}

long FindStartPosition(std::string_view text, FindStart mode, long caret, long lastPosition) {
    const long size = static_cast<long>(text.size());
    if (mode == FindStart::FromTop)
        return 0;
    long at = std::clamp(mode == FindStart::FromCursor ? caret : lastPosition, 0L, size);
    // FindTextForward finds nothing from the end, so a search from there reports no match.
    if (at >= size)
        return size;
    // Steps over the whole character at the position, so repeating a search does not stop at the
    // same match. From a two-byte "é" at 4 it goes on at 6, and it moves at least one byte.
    size_t step = DecodeUtf8(text, static_cast<size_t>(at)).Length;
    return std::min(size, at + static_cast<long>(std::max<size_t>(step, 1)));
}

long FindTextForward(std::string_view text, std::string_view what, long start, bool wholeWord, bool matchCase) {
    if (what.empty() || start < 0 || static_cast<size_t>(start) >= text.size())
        return -1;
    auto isWord = [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Every byte from 0x80 up counts as part of a word, so an accented letter next to a match
        // rules it out.
        return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
    };
    const std::string needle = matchCase ? std::string(what) : FoldCase(what);
    for (size_t from = static_cast<size_t>(start);;) {
        size_t at;
        if (matchCase) {
            // After a rejected match on the last byte, from equals the size, and nothing is left
            // to search.
            const void* found = from < text.size() ? memmem(text.data() + from, text.size() - from, needle.data(),
                                                            needle.size())
                                                   : nullptr;
            at = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string::npos;
        } else {
            at = FindWithoutCase(text, from, needle);
        }
        if (at == std::string::npos)
            return -1;
        const size_t end = at + needle.size();
        if (!wholeWord || ((at == 0 || !isWord(text[at - 1])) && (end >= text.size() || !isWord(text[end]))))
            return static_cast<long>(at);
        from = at + 1;
    }
}

bool AddToFindHistory(std::vector<std::string>& history, const std::string& text) {
    // Compared exactly, so "Foo" and "foo" are separate entries. A text already present keeps its
    // place, and the result tells whether the list has changed.
    if (text.empty() || std::find(history.begin(), history.end(), text) != history.end())
        return false;
    history.push_back(text);
    return true;
}
