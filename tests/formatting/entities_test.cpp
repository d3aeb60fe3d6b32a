/*
 * Checks the table that pairs characters with HTML entity names, and the conversions that rest on
 * it. Strings go through ConvertToEntities and ConvertFromEntities in both directions, and the
 * document variants do the same to a MemoryRichText. Typed characters and choices by list index
 * are then tried against the same names. Decode reads UTF-8 on its own, so the expected values do
 * not depend on the converters being tested.
 */
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/Entities.h"
#include "editor/state/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Code points of a UTF-8 text, decoded here independently of the code under test.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow. The input must be complete
        // UTF-8, because the loop below reads that many bytes without checking the length.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // Shifting the mask drops the length bits of the lead byte. For C3 A9 extra is 1, the mask
        // is 0x1F and cp starts as 3; adding the six bits 0x29 gives 0xE9, which is é.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += extra + 1;
    }
    return out;
}

TEST(EntityTableTest, HoldsTheSixtySevenRowsInOrder) {
    const auto& rows = EntityTable();
    // A fatal check, since the spots below index the rows directly.
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_TRUE(EntityTableLoaded());
    // Positions count from 1, so the comparison subtracts 1 to reach the row.
    struct Spot {
        int position;
        const char* entity;
        int code;
    };
    const Spot spots[] = {
        {1, "&Aacute;", 193}, {3, "&Agrave;", 192}, {8, "&ETH;", 208},    {24, "&THORN;", 222},
        {29, "&Yacute;", 221}, {30, "&aacute;", 225}, {32, "&aelig;", 230}, {54, "&szlig;", 223},
        {61, "&yuml;", 255},  {62, "&lt;", 60},      {63, "&gt;", 62},     {64, "&amp;", 38},
        {65, "&quot;", 34},   {66, "&reg;", 174},    {67, "&copy;", 169},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(rows[s.position - 1].entity, s.entity) << s.position;
        EXPECT_EQ(rows[s.position - 1].code, s.code) << s.position;
    }
    std::set<int> codes;
    for (const EntityRow& row : rows) {
        codes.insert(row.code);
        // Every row is found both ways.
        EXPECT_EQ(CharToEntity(row.code), row.entity);
        EXPECT_EQ(EntityToCode(row.entity), row.code);
    }
    // 67 different codes in 67 rows mean that no code occurs twice. A duplicate would leave one of
    // its two rows out of reach of a lookup by code.
    EXPECT_EQ(codes.size(), 67u);
    EXPECT_EQ(codes.count(198), 0u) << "the capital AE ligature has no row";
}

TEST(EntityTableTest, LookupsAnswerNoneOutsideTheTable) {
    // A miss is the text "-1" in this direction and the number -1 in the other.
    for (int code : {198, 65, 0, -1, 256, 0x20AC})
        EXPECT_EQ(CharToEntity(code), "-1") << code;
    EXPECT_EQ(EntityToCode("&Auml;"), 196);
    EXPECT_EQ(EntityToCode("&auml;"), 228);
    // The name must match whole and in its exact case, with both "&" and ";". A real HTML entity
    // such as &nbsp; also misses, because the table has no row for it.
    for (const char* text : {"&AUML;", "&auml", "auml;", "&AElig;", "", "&", "&;", "&aacute;x", "&nbsp;"})
        EXPECT_EQ(EntityToCode(text), -1) << text;
}

TEST(EntityTableTest, ConvertibleSetIsTheSixtyThreeCharacters) {
    EXPECT_EQ(ConvertibleCharacters(),
              "ÁÂÀÅÃÄÇÐÉÊÈËÍÎÌÏÑÓÔÒØÕÖÞÚÛÙÜÝáâæàåãäçéêèðëíîìïñóôòøõößþúûùüýÿ®©");
    // 63 is the 67 rows less the four markup characters <, >, & and ". The loop runs past 255 to
    // show that nothing above Latin-1 slips in; the euro sign lies beyond its end and is tried
    // separately.
    int count = 0;
    for (char32_t code = 0; code < 0x300; ++code)
        count += IsConvertibleCharacter(code);
    EXPECT_EQ(count, 63);
    for (char32_t code : {U'<', U'>', U'&', U'"', U'\u00C6', U'A', U'\u20AC'})
        EXPECT_FALSE(IsConvertibleCharacter(code)) << static_cast<int>(code);
}

TEST(ConvertToEntitiesTest, ReplacesOnlyConvertibleCharacters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Markup characters stay, so tags and existing references survive the conversion. Æ stays
    // because it has no row. The last literal is split after \xC3 because "A" is a hex digit and
    // would otherwise be read as part of the escape.
    const Case cases[] = {
        {"Müller & Söhne", "M&uuml;ller & S&ouml;hne"},
        {"<a href=\"x\">&</a>", "<a href=\"x\">&</a>"},
        {"Æble ærø", "Æble &aelig;r&oslash;"},
        {"® © ¡ ¿", "&reg; &copy; ¡ ¿"},
        {"€ Ā ÿ", "€ Ā &yuml;"},
        {"ÀÁ", "&Agrave;&Aacute;"},
        {"", ""},
        {"\xC3", "\xC3"},         // a lone lead byte stays as it is
        {"\xC3" "A\xC3", "\xC3" "A\xC3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToEntities(c.text), c.expected) << c.text;
}

TEST(ConvertFromEntitiesTest, DecodesClosedCandidates) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The result of one reference is not read again: "&amp;lt;" gives "&", and the "lt;" after it
    // is plain text. Named references need the table's exact case, while numeric ones may carry
    // leading zeros.
    const Case cases[] = {
        {"M&uuml;ller &amp; S&ouml;hne", "Müller & Söhne"},
        {"&amp;lt;", "&lt;"},            // decoded once only
        {"&amp;amp;", "&amp;"},
        {"&lt;b&gt; &quot;x&quot;", "<b> \"x\""},
        {"&#65;", "A"},
        {"&#065;&#233;", "Aé"},
        {"&#8364; &#128; &#150;", "€ € –"},  // 128-159 are code-page positions
        {"&AUML;", "&AUML;"},
        {"& b;", "& b;"},
        {"&a &auml;", "&a ä"},            // a later "&" opens the candidate anew
        {"&&auml;", "&ä"},
        {"&auml", "&auml"},               // never closed
        {"AT&T; x", "AT&T; x"},
        {"&x\r\ny;&eacute;", "&x\r\ny;é"},  // a candidate may hold anything
        {"a;b;&", "a;b;&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFromEntities(c.text), c.expected) << c.text;
}

TEST(ConvertFromEntitiesTest, ReferencesThatNameNoCharacterStay) {
    // Only decimal digits count, so the hex form stays. 129 has no character in the code page,
    // 55296 is 0xD800, a surrogate, and 1114112 is one past the last code point. The longest
    // number does not fit in 64 bits, so reading it must not wrap round to a valid code.
    for (const char* text : {"&#;", "&#x41;", "&#12a;", "&#-5;", "&# 65;", "&#0;", "&#129;", "&#55296;",
                             "&#1114112;", "&#99999999999999999999;"})
        EXPECT_EQ(ConvertFromEntities(text), text) << text;
    EXPECT_EQ(ConvertFromEntities("&#1114111;"), "\xF4\x8F\xBF\xBF");
}

TEST(ConvertEntitiesTest, RoundTripsEveryConvertibleCharacter) {
    // The round trip holds only for text without ready-made references: an "&eacute;" already
    // present would pass the first step unchanged and come back as é.
    std::string text = "x " + std::string(ConvertibleCharacters()) + " <p class=\"a\"> y\r\n";
    std::string encoded = ConvertToEntities(text);
    // Compared by code point, because single UTF-8 bytes such as the lead byte C3 are shared with
    // characters outside the set.
    EXPECT_EQ(Decode(encoded).find_first_of(Decode(std::string(ConvertibleCharacters()))), std::u32string::npos);
    EXPECT_EQ(ConvertFromEntities(encoded), "x " + std::string(ConvertibleCharacters()) + " <p class=\"a\"> y\r\n");
}

TEST(ConvertEntitiesTest, WholeDocumentOfSeventyThousandCharacters) {
    // 70000 accented characters and a plain ending, far beyond any piece size.
    std::u32string characters = Decode(std::string(ConvertibleCharacters()));
    std::string text;
    std::string expected;
    for (int i = 0; i < 70000; ++i) {
        // The set is repeated in order. The last index gives 69999 % 63 = 6, which is Ç.
        char32_t c = characters[i % characters.size()];
        text += Utf8Of(c);
        expected += CharToEntity(static_cast<int>(c));
    }
    text += "END";
    expected += "END";
    MemoryRichText document;
    document.SetText(text);
    // Colours the start so that the check for black after the conversion has something to lose.
    document.SetColour(0, 10, 0xFF);
    ConvertDocumentToEntities(document);
    EXPECT_EQ(document.Text(), expected);
    // The last character, number 69999, is the seventh of the set.
    EXPECT_EQ(document.Text().substr(document.Length() - 11), "&Ccedil;END");
    std::string converted = document.Text();
    // One "&" for each accented character: none was skipped and no reference was encoded a second
    // time.
    EXPECT_EQ(std::count(converted.begin(), converted.end(), '&'), 70000);
    EXPECT_EQ(document.ColourAt(0), kBlack) << "replacing the text drops its colouring";
    ConvertDocumentFromEntities(document);
    EXPECT_EQ(document.Text(), text);
}

TEST(TypedEntityTest, ConvertsOnlyTheSetAndOnlyWhenSwitchedOn) {
    EXPECT_EQ(EntityForTypedCharacter(U'\u00E9', true), "&eacute;");
    EXPECT_EQ(EntityForTypedCharacter(U'\u00D6', true), "&Ouml;");
    EXPECT_EQ(EntityForTypedCharacter(U'\u00A9', true), "&copy;");
    for (char32_t code : {U'\u00C6', U'<', U'&', U'"', U'e', U'\u20AC'})
        EXPECT_FALSE(EntityForTypedCharacter(code, true)) << static_cast<int>(code);
    EXPECT_FALSE(EntityForTypedCharacter(U'\u00E9', false));
}

TEST(TypedEntityTest, ReplacesTheSelectionWhenTheOptionIsOn) {
    Options options;
    EXPECT_FALSE(options.ConvertEntities) << "the option starts off";
    MemoryRichText document;
    document.SetText("abc");
    document.Select(1, 1);

    EXPECT_FALSE(ConvertTypedCharacter(document, U'\u00E9', options.ConvertEntities));
    EXPECT_EQ(document.Text(), "abc");

    options.ConvertEntities = true;
    EXPECT_FALSE(ConvertTypedCharacter(document, U'\u00C6', options.ConvertEntities));
    EXPECT_EQ(document.Text(), "abc");
    EXPECT_TRUE(ConvertTypedCharacter(document, U'\u00E9', options.ConvertEntities));
    EXPECT_EQ(document.Text(), "a&eacute;c");
    // The caret lands behind the inserted text: 1 plus the 8 characters of "&eacute;".
    EXPECT_EQ(document.SelStart(), 9);
    EXPECT_EQ(document.SelLength(), 0);
}

TEST(EntitiesWindowTest, ListAndChoices) {
    // Indexes here count from 0, one less than the table positions, so æ at position 32 is entry
    // 31.
    auto characters = EntityListCharacters();
    EXPECT_EQ(characters[0], "Á");
    EXPECT_EQ(characters[31], "æ");
    EXPECT_EQ(characters[61], "<");
    EXPECT_EQ(characters[64], "\"");
    EXPECT_EQ(characters[66], "©");

    auto e = EntityChoiceAt(37);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->character, "é");
    EXPECT_EQ(e->entity, "&eacute;");
    EXPECT_EQ(e->numeric, "&#233;");
    EXPECT_EQ(EntityInsertText(*e, EntityInsertForm::Entity), "&eacute;");
    EXPECT_EQ(EntityInsertText(*e, EntityInsertForm::Ascii), "&#233;");
    auto amp = EntityChoiceAt(63);
    ASSERT_TRUE(amp);
    EXPECT_EQ(amp->entity, "&amp;");
    EXPECT_EQ(amp->numeric, "&#38;");
    // -1 and 67 are the first indexes outside the 67 rows on either side, and both give no choice.
    EXPECT_FALSE(EntityChoiceAt(-1));
    EXPECT_FALSE(EntityChoiceAt(67));

    MemoryRichText document;
    document.SetText("a-b");
    document.Select(1, 1);
    InsertEntityText(document, e->character);
    EXPECT_EQ(document.Text(), "aéb");
    // Positions count UTF-8 bytes: the caret starts at 1 and é takes two bytes, which gives 3.
    EXPECT_EQ(document.SelStart(), 3);
}

}  // namespace
