/*
 * Checks the functions that turn stored text into 16-bit and 32-bit integers, doubles and
 * booleans, and the ones that write values back as text. Tables of texts go through one shared
 * helper, which looks at both the returned success flag and the field afterwards. A field starts
 * with a known value, so a failed conversion that still writes to it is noticed. The closing tests
 * give one list of bad texts to all four readers, then write values out and read them back.
 */
#include "common/ValueText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// A stored text and what it reads as; nullopt: it does not convert, and the
// field keeps what it held.
template <typename T>
struct ValueCase {
    const char* text;
    std::optional<T> value;
};

// Runs each case on its own copy of `before`, so no result carries over to the next. For integers,
// `before` should be a value that the table doesn't expect, or an untouched field would look like
// a converted one; 77 appears in none of the tables here.
template <typename T>
void ExpectConversions(bool (*convert)(const std::string&, T&), std::initializer_list<ValueCase<T>> cases,
                       T before) {
    for (const ValueCase<T>& c : cases) {
        // PrintToString puts quotes around the text, which keeps "" and "   " apart in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(c.text));
        T field = before;
        EXPECT_EQ(convert(c.text, field), c.value.has_value());
        // One comparison covers both outcomes: "42" expects 42, while "32768" read as int16_t has
        // no value and so expects the 77 it started with.
        EXPECT_EQ(field, c.value.value_or(before));
    }
}

// Texts that are no number in any of the readers.
constexpr const char* kNoNumber[] = {
    "",    "   ",  "abc", "12abc", "1,5", "0x10", "inf", "-inf", "nan", "1e400", ".", "-", "+", "1e", "--1",
    "1-",  "&H",   "&HG", "&H1G",  "1 2", "#1",   "1d3",
};

}  // namespace

// Only an exact tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3.
// The &H prefix marks hexadecimal in either letter case.
TEST(ValueText, WholeNumbersRoundHalfToEven) {
    ExpectConversions<int16_t>(TextToInt16,
                               {{"0", 0},
                                {"42", 42},
                                {" 42 ", 42},
                                {"+7", 7},
                                {"-7", -7},
                                {"0.5", 0},
                                {"1.5", 2},
                                {"2.5", 2},
                                {"3.5", 4},
                                {"-0.5", 0},
                                {"-1.5", -2},
                                {"-2.5", -2},
                                {"2.4999", 2},
                                {"2.5001", 3},
                                {"1e2", 100},
                                {"&HFF", 255},
                                {"&h10", 16}},
                               int16_t{77});
    // The same rounding has to hold beyond the 16-bit range: 1440.5 gives the even 1440, 1441.5
    // gives 1442.
    ExpectConversions<int32_t>(TextToInt32,
                               {{"8404992", 8404992},
                                {"2.5", 2},
                                {"3.5", 4},
                                {"-2.5", -2},
                                {"1440.5", 1440},
                                {"1441.5", 1442},
                                {"1e9", 1000000000},
                                {"&H00FF00", 0xFF00},
                                {"&HFFFFFF", 0xFFFFFF}},
                               int32_t{77});
}

TEST(ValueText, WholeNumbersOnlyInsideTheirRange) {
    ExpectConversions<int16_t>(TextToInt16,
                               {{"32767", 32767},
                                {"32767.4", 32767},
                                {"32767.5", std::nullopt},  // rounds to 32768
                                {"32768", std::nullopt},
                                {"99999", std::nullopt},
                                {"-32768", -32768},
                                {"-32768.5", -32768},  // rounds to the even -32768
                                {"-32768.6", std::nullopt},
                                {"-32769", std::nullopt},
                                {"&H7FFF", 32767}},
                               int16_t{77});
    // &H100000000 is 2 to the power of 32; it must be refused, not cut down to its low 32 bits,
    // which would give 0.
    ExpectConversions<int32_t>(TextToInt32,
                               {{"2147483647", 2147483647},
                                {"2147483646.5", 2147483646},
                                {"2147483647.5", std::nullopt},  // rounds to 2147483648
                                {"2147483648", std::nullopt},
                                {"1e10", std::nullopt},
                                {"-2147483648", INT32_MIN},
                                {"-2147483648.5", INT32_MIN},
                                {"-2147483649", std::nullopt},
                                {"&H7FFFFFFF", 2147483647},
                                {"&H100000000", std::nullopt}},
                               int32_t{77});
}

// A bool has no spare third value to start from, so a single pass could miss a reader that reports
// success without writing: "False" read into a field already false would pass. Running both
// starting values exposes it.
TEST(ValueText, BooleansAreTheWordsOrAnyNumber) {
    // Each text read into a field that held false and into one that held true.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "field held True" : "field held False");
        ExpectConversions<bool>(TextToBool,
                                {{"True", true},
                                 {"False", false},
                                 {"true", true},
                                 {"TRUE", true},
                                 {"fAlSe", false},
                                 {" True ", true},
                                 {"1", true},
                                 {"-1", true},  // what the stored True of old numbers reads as
                                 {"2", true},
                                 {"0.4", true},  // any number but zero, not rounded first
                                 {"0", false},
                                 {"0.0", false},
                                 {"-0", false},
                                 {"&H0", false},
                                 {"&H1", true},
                                 {"", std::nullopt},
                                 {"yes", std::nullopt},
                                 {"on", std::nullopt},
                                 {"T", std::nullopt},
                                 {"Truex", std::nullopt},
                                 {"True False", std::nullopt}},
                                before);
    }
}

// None of these texts is a boolean word either, so TextToBool must refuse them like the number
// readers. 1e400 is well formed but too large for a double, and counts as a failure.
TEST(ValueText, TextsThatDoNotConvertLeaveTheFieldAlone) {
    for (const char* text : kNoNumber) {
        SCOPED_TRACE(testing::PrintToString(text));
        int16_t small = 77;
        int32_t large = 77;
        double number = 7.25;
        bool flag = true;
        EXPECT_FALSE(TextToInt16(text, small));
        EXPECT_FALSE(TextToInt32(text, large));
        EXPECT_FALSE(TextToDouble(text, number));
        EXPECT_FALSE(TextToBool(text, flag));
        EXPECT_EQ(small, 77);
        EXPECT_EQ(large, 77);
        EXPECT_EQ(number, 7.25);
        EXPECT_TRUE(flag);
    }
}

TEST(ValueText, WrittenValuesReadBackTheSame) {
    for (bool value : {false, true}) {
        // Starting from the opposite value means the check passes only if the reader really
        // writes.
        bool back = !value;
        EXPECT_TRUE(TextToBool(BoolText(value), back));
        EXPECT_EQ(back, value);
    }
    struct NumberCase {
        double value;
        const char* text;
    };
    // The fractions .5 and .25 are exact in binary, so the values can be compared with plain
    // equality after the round trip.
    for (const NumberCase& c : {NumberCase{0, "0"}, NumberCase{1440, "1440"}, NumberCase{-3, "-3"},
                                NumberCase{1440.5, "1440.5"}, NumberCase{-0.25, "-0.25"}}) {
        EXPECT_EQ(NumberText(c.value), c.text);
        double back = 99;
        EXPECT_TRUE(TextToDouble(NumberText(c.value), back)) << c.text;
        EXPECT_EQ(back, c.value);
    }
}
