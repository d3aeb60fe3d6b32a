#pragma once
// The scan of the Search window and the start rules of the Find window, on
// plain UTF-8 text. Several search texts are looked for at once; at each
// position the pairs are tried in list order and the first that matches
// wins. Whole texts are searched in one pass, however long they are.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the pair list: the text searched for and its replacement
// (possibly empty).
struct SearchPair {
    std::string Find;
    std::string Replace;
};

struct ScanOptions {
    bool WholeWord = false;
    bool MatchCase = false;
};

// The 29 characters that end a word for "Match Whole Word": the punctuation
// `~!@#$%^&*()_+|-=\;':",.<>/? and the space. Tab, CR and LF are not among
// them.
bool IsWordDelimiter(char c);

// Folds a text for a comparison without case: A-Z and the accented capitals
// of Latin-1 (U+00C0-U+00DE but U+00D7) become lower case. The length and
// every position stay as they are.
std::string FoldCase(std::string_view text);

struct ScanMatch {
    size_t Position = 0;  // byte offset in the scanned text
    size_t Length = 0;    // length of the search text
    size_t Pair = 0;      // index in the pair list
};

// Finds the matches of the pairs in one text. The text must outlive the
// scanner and stay unchanged while it is used. Each pair's text is searched
// once from left to right over a whole run of Next calls with growing
// starts, so a scan costs one pass per search text, not one per match.
class PairScanner {
public:
    PairScanner(std::string_view text, const std::vector<SearchPair>& pairs, ScanOptions options);

    // The first match that starts at or after from: the smallest position,
    // and at that position the earliest pair in the list. Pairs with an
    // empty search text are skipped.
    std::optional<ScanMatch> Next(size_t from);

    // There is nothing to look for (no pair with a search text).
    bool Empty() const { return needles_.empty(); }

private:
    size_t Occurrence(size_t needle, size_t from) const;

    std::string_view text_;      // as given
    std::string_view haystack_;  // what the needles are looked up in (the text; without
                                 // Match Case compared folded, byte by byte)
    ScanOptions options_;
    struct Needle {
        std::string text;  // folded without Match Case
        size_t pair;
        size_t searchedFrom;  // next is the first occurrence at or after this
        size_t next;          // npos: none at or after searchedFrom
    };
    std::vector<Needle> needles_;
};

// Every match replaced by its pair's replacement, in one pass: the scan goes
// on after each match, so a replacement is never searched again. Only
// [from, end) is scanned; the text before from is kept byte for byte.
struct ReplaceResult {
    std::string Text;
    size_t Count = 0;
};
ReplaceResult ReplaceAllMatches(std::string_view text, const std::vector<SearchPair>& pairs, ScanOptions options,
                                size_t from = 0);

// All search texts are ASCII: the scan gives the same matches on a file's
// bytes whether they are UTF-8 or Windows-1252, so a file can be searched
// before it is decoded.
bool AllSearchTextsAscii(const std::vector<SearchPair>& pairs);

// ---- Find ----

enum class FindStart { FromTop, FromCursor, Continue };

// Where a Find search starts, in byte offsets of the text: 0 from the top;
// otherwise one character after the caret (FromCursor) or after the last
// match (Continue). A position beyond the text (the text got shorter between
// presses) is clamped to its end, and the step is one whole character.
long FindStartPosition(std::string_view text, FindStart mode, long caret, long lastPosition);

// Find's search: the first occurrence of what at or after start, or -1. A
// whole word has no word character right before or after it, as the edit
// control counts them: letters, digits, "_" and every byte from 0x80.
long FindTextForward(std::string_view text, std::string_view what, long start, bool wholeWord, bool matchCase);

// Adds a search text to the history unless it is there already (compared
// exactly); empty texts are not added. True when added.
bool AddToFindHistory(std::vector<std::string>& history, const std::string& text);
