/*
 * Checks the text matching beneath the file search and the Find window on strings in memory.
 * PairScanner reports one match at a time for a list of search and replacement pairs, and
 * ReplaceAllMatches rewrites a whole text by the same kind of pairs. The FindStart tests cover the
 * single-text search: where it begins, what it finds from there and which texts its history keeps.
 * All positions are byte offsets into UTF-8 text, so an accented letter counts as two.
 */
#include "editor/search/SearchScan.h"

#include <gtest/gtest.h>

namespace {

struct ReplaceCase {
    const char* name;
    std::string text;
    std::vector<SearchPair> pairs;
    ScanOptions options;
    std::string expected;
    size_t count;
};

// The word overwrites filler instead of being inserted, so the text keeps the given size as long
// as the word fits before its end.
std::string Filled(size_t size, size_t at, const std::string& word) {
    std::string text(size, 'x');
    text.replace(at, word.size(), word);
    return text;
}

}  // namespace

TEST(SearchScan, ReplaceAllTable) {
    // The first option is whole word, the second match case.
    const ScanOptions anyCase{false, false}, exactCase{false, true};
    const ScanOptions wordAnyCase{true, false};
    // At each position the pairs are tried in list order, not by length: "ab" before "abc" turns
    // "abcd" into "2cd". The search goes on after the matched text and does not look at what was
    // put in, so "aaa" with "a" to "aa" ends at six letters. For whole words the text's ends count
    // as borders but tabs and line ends do not, while "_" does, as in "cat_" becoming "x_".
    const std::vector<ReplaceCase> cases = {
        {"second pair with the same first letter", "car cat cab", {{"cat", "1"}, {"car", "2"}}, anyCase, "2 1 cab", 2},
        {"same first letter in another case", "Car cat", {{"cat", "1"}, {"CAR", "2"}}, anyCase, "2 1", 2},
        {"at one position the earlier pair wins", "abcd", {{"abc", "1"}, {"ab", "2"}}, anyCase, "1d", 1},
        {"the longer pair listed first wins", "abcd", {{"ab", "2"}, {"abc", "1"}}, anyCase, "2cd", 1},
        {"match case", "Cat cat", {{"cat", "dog"}}, exactCase, "Cat dog", 1},
        {"without case, accented capitals too", "\xC3\x89T\xC3\xA9 caf\xC3\xA9", {{"\xC3\xA9t\xC3\xA9", "E"}},
         anyCase, "E caf\xC3\xA9", 1},
        {"whole word at the start and the end", "cat,cat", {{"cat", "x"}}, wordAnyCase, "x,x", 2},
        {"a word before a line end is no whole word", "cat\r\ncat\tcat", {{"cat", "x"}}, wordAnyCase,
         "cat\r\ncat\tcat", 0},
        {"whole word inside a longer word", "concat cat_", {{"cat", "x"}}, wordAnyCase, "concat x_", 1},
        {"an empty replacement deletes, the next character is examined", "a--b", {{"-", ""}}, anyCase, "ab", 2},
        {"a replacement holding its search text is not searched again", "aaa", {{"a", "aa"}}, anyCase, "aaaaaa", 3},
        {"empty search texts are skipped", "abc", {{"", "zz"}, {"b", "B"}}, exactCase, "aBc", 1},
        {"nothing found keeps the text", "abc", {{"q", "z"}}, anyCase, "abc", 0},
        {"NUL bytes are text like any other", std::string("a\0b\0", 4), {{std::string("\0b", 2), "-"}}, anyCase,
         std::string("a-\0", 3), 1},
    };
    for (const ReplaceCase& c : cases) {
        ReplaceResult result = ReplaceAllMatches(c.text, c.pairs, c.options);
        EXPECT_EQ(result.Text, c.expected) << c.name;
        EXPECT_EQ(result.Count, c.count) << c.name;
    }
}

TEST(SearchScan, WholeTextIsSearchedFarBeyondTheOldLimit) {
    std::string text = Filled(5'000'100, 40'000, " cat ");
    // Five bytes replace five, so the size and the first match stay where they were. The space in
    // front puts each "cat" one byte after the offset given.
    text.replace(5'000'000, 5, " cat ");
    PairScanner scanner(text, {{"cat", ""}}, {true, true});
    auto first = scanner.Next(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Position, 40'001u);
    // The caller moves the scanner on; going on after the match keeps it from being reported
    // again.
    auto second = scanner.Next(first->Position + first->Length);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Position, 5'000'001u);
    EXPECT_FALSE(scanner.Next(second->Position + 3));

    ReplaceResult replaced = ReplaceAllMatches(text, {{"cat", "dogs"}}, {false, true});
    EXPECT_EQ(replaced.Count, 2u);
    EXPECT_EQ(replaced.Text.substr(40'001, 4), "dogs");
    // The first replacement made the text one byte longer, so the second word moves from 5,000,001
    // to 5,000,002.
    EXPECT_EQ(replaced.Text.substr(5'000'002, 4), "dogs");
}

TEST(SearchScan, ScannerReportsPairAndPositionsInOrder) {
    std::string text = "the car, the cat; the car";
    PairScanner scanner(text, {{"cat", "1"}, {"car", "2"}}, {true, false});
    std::vector<std::pair<size_t, size_t>> found;  // position, pair
    size_t from = 0;
    while (auto match = scanner.Next(from)) {
        found.push_back({match->Position, match->Pair});
        // One byte past the start is enough to leave a match behind, and as the offset grows each
        // time the loop must end.
        from = match->Position + 1;
    }
    EXPECT_EQ(found, (std::vector<std::pair<size_t, size_t>>{{4, 1}, {13, 0}, {22, 1}}));
}

TEST(SearchScan, ReplacingFromAnOffsetKeepsThePrefixByteForByte) {
    const std::string text = "cat\r\n\xC3\xA9 cat | cat";
    // Offset 7 is the space after the accented letter: "cat", the line end and the two-byte letter
    // take up 0 to 6. The first "cat" therefore stays and is not counted.
    ReplaceResult result = ReplaceAllMatches(text, {{"cat", "dog"}}, {}, 7);
    EXPECT_EQ(result.Text, "cat\r\n\xC3\xA9 dog | dog");
    EXPECT_EQ(result.Count, 2u);
    // An offset beyond the end leaves the text as it is instead of failing.
    EXPECT_EQ(ReplaceAllMatches(text, {{"cat", "dog"}}, {}, 999).Text, text);
}

TEST(SearchScan, DelimiterSetIsThe29CharactersAndNoLineEnds) {
    // The count and the list below work together: all 29 listed characters must be delimiters, and
    // the total leaves no room for another one among the 256 byte values.
    int count = 0;
    for (int c = 0; c < 256; ++c)
        count += IsWordDelimiter(static_cast<char>(c));
    EXPECT_EQ(count, 29);
    for (char c : std::string("`~!@#$%^&*()_+|-=\\;':\",.<>/? "))
        EXPECT_TRUE(IsWordDelimiter(c)) << c;
    for (char c : {'\t', '\r', '\n', 'a', '0', '[', '{'})
        EXPECT_FALSE(IsWordDelimiter(c)) << int(c);
}

TEST(FindStart, StartPositionTable) {
    const std::string text = "ab\xC3\xA9" "cd";  // "abécd": é is two bytes
    struct Case {
        FindStart mode;
        long caret, last, expected;
    };
    // The letters start at bytes 0, 1, 2, 4 and 5, and the end is 6. From 2 the next character is
    // at 4, since 3 lies inside the accented letter. Continue goes by the last match and ignores
    // the caret, and values outside the text are pulled back to its ends, so a caret of -3 acts
    // like 0 and gives 1.
    const Case cases[] = {
        {FindStart::FromTop, 4, 4, 0},
        {FindStart::FromCursor, 0, -1, 1},   // a match exactly at the caret is not found again
        {FindStart::FromCursor, 2, -1, 4},   // one character after the caret, not one byte
        {FindStart::Continue, 9, 2, 4},
        {FindStart::FromCursor, 6, -1, 6},   // the caret at the end
        {FindStart::Continue, 0, 50, 6},     // text deleted since the last match
        {FindStart::FromCursor, -3, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindStartPosition(text, c.mode, c.caret, c.last), c.expected)
            << int(c.mode) << " caret " << c.caret << " last " << c.last;
}

TEST(FindStart, HistoryKeepsEachTextOnceComparedExactly) {
    // The return value tells whether the text was added; a repeated or an empty one leaves the
    // list as it was.
    std::vector<std::string> history;
    EXPECT_TRUE(AddToFindHistory(history, "table"));
    EXPECT_FALSE(AddToFindHistory(history, "table"));
    EXPECT_TRUE(AddToFindHistory(history, "Table"));
    EXPECT_FALSE(AddToFindHistory(history, ""));
    EXPECT_EQ(history, (std::vector<std::string>{"table", "Table"}));
}

TEST(SearchScan, WithoutCaseFindsWhatASearchOfTheFoldedTextFinds) {
    // Random texts over letters of both cases, accented letters and punctuation,
    // against a plain search of the folded text: every start is compared.
    const std::vector<std::string> pieces = {"a", "A", "b", "B", "\xC3\x89", "\xC3\xA9", "-", " ", "\xC3\x97", "\xC3\xB7"};
    // The multiplication and division signs differ by the same single bit as an accented capital
    // and its small letter, yet are no case pair, so a folding that merely flips that bit would
    // fail here. The long last needle exceeds the shortest texts.
    const std::vector<std::string> needles = {"a", "ab", "Ab-", "\xC3\xA9" "a", "b \xC3\x89", "\xC3\x97",
                                              "aaaaaaaaaaaaaaaaaab"};
    // The fixed seed gives the same texts on every run, so a reported round can be repeated. The
    // upper bits are used because the low bits of such a generator repeat quickly.
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const unsigned length = 1 + next() % 120;
        for (unsigned k = 0; k < length; ++k)
            text += pieces[next() % pieces.size()];
        // Positions in the folded text are compared with positions in the original, which works
        // only while folding keeps the byte length.
        const std::string folded = FoldCase(text);
        for (const std::string& needle : needles) {
            PairScanner scanner(text, {{needle, ""}}, {false, false});
            const std::string want = FoldCase(needle);
            // Includes the offset just past the last byte, where nothing may be found.
            for (size_t from = 0; from <= text.size(); ++from) {
                auto match = scanner.Next(from);
                size_t expected = folded.find(want, from);
                ASSERT_EQ(match ? match->Position : std::string::npos, expected)
                    << "round " << round << " needle " << needle << " from " << from;
            }
        }
    }
}

TEST(FindStart, FindTextForwardTable) {
    struct Case {
        const char* text;
        const char* what;
        long start;
        bool wholeWord, matchCase;
        long expected;
    };
    // Whole word follows another rule here than in the pair scanner: "_" belongs to the word, so
    // "cat_1" is passed over, "cat1" as well, and the match is at 11. In the accented row the
    // first "cat" at 2 touches a letter, which leaves the one at 6. An empty search text gives -1
    // rather than a match of no length.
    const Case cases[] = {
        {"cat scat cat", "cat", 0, false, true, 0},
        {"cat scat cat", "cat", 1, false, true, 5},
        {"cat scat cat", "cat", 1, true, true, 9},
        {"Cat cat", "CAT", 1, false, false, 4},
        {"Cat cat", "CAT", 0, false, true, -1},
        {"cat_1 cat1 cat-", "cat", 0, true, true, 11},   // "_" and digits are word characters, "-" is not
        {"\xC3\xA9" "cat cat", "cat", 0, true, true, 6},  // a letter beyond ASCII is part of the word
        {"cat", "cat", 3, false, true, -1},                // a start at the end finds nothing
        {"cat", "cat", 99, false, true, -1},
        {"cat", "", 0, false, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTextForward(c.text, c.what, c.start, c.wholeWord, c.matchCase), c.expected)
            << c.text << " / " << c.what << " from " << c.start;
}
