#include "editor/tags/TagScanner.h"

#include <gtest/gtest.h>

namespace {

TagDictionary SmallDictionary() {
    TagDictionary d;
    for (const char* tag : {"<A>", "<B>", "<HR>", "<TD>"})
        d.KnownTags.Add(tag);
    for (const char* attribute : {"<a href=>", "<hr noshade>", "<td nowrap>"})
        d.KnownAttributes.Add(attribute);
    return d;
}

struct MatchCase {
    const char* tag;
    bool correct;
};

}  // namespace

TEST(TagScanner, JudgesTagsByTheDictionary) {
    const TagDictionary dictionary = SmallDictionary();
    const clsTagCheck scanner(dictionary);
    const MatchCase cases[] = {
        {"<B>", true},
        {"</B>", true},  // closing tag by its opening form
        {"<b>", true},
        {"<BLINK>", false},
        {"<B >", true},  // a known name with only white space after it
        {"<HR\tNOSHADE >", true},
        {"<A HREF=x>", true},
        {"<A HREF = x>", true},
        {"<A HREF=#top>", true},
        {"<A HREF=\"Page One.htm\">", true},
        {"<a href=\"x\" href=y>", true},
        {"<A HREF=caf\xC3\xA9.htm>", true},
        {"<A HREF=>", true},  // an empty value is passed over like any other
        {"<TD NOWRAP>", true},
        {"<HR NOSHADE>", true},
        {"<td nowrap>", true},
        {"<A HREF>", false},  // known only with a value, and no "=" follows
        {"<A HREF x=y>", false},
        {"<A NAME=x>", false},
        {"<B CLASS=x>", false},  // B has no attributes at all
        {"<A HREF=\"open>", false},  // the quote is not closed before the ">"
        {"</A >", false},         // with a blank the closing form is not mapped
        {"< B>", false},          // the name is empty
        {"<A\r\nHREF=x>", false},  // no blank: judged whole
        {"<A\nHREF=x>", false},
        {"<B\xC3\xA9>", false},
        {"<B", false},  // not a whole tag
    };
    for (const MatchCase& c : cases) {
        std::string text = c.tag;
        EXPECT_EQ(scanner.Match(text), c.correct) << c.tag;
        EXPECT_EQ(text, c.tag) << "the tag must come back unchanged";
    }
}

TEST(TagScanner, EmptyDictionaryKnowsNothing) {
    const TagDictionary empty;
    const clsTagCheck scanner(empty);
    for (const char* tag : {"<B>", "</B>", "<A HREF=x>", "<>"})
        EXPECT_FALSE(scanner.Match(tag)) << tag;
}

TEST(TagScanner, LookupsAreExactNotSubstrings) {
    TagDictionary d;
    d.KnownTags.Add("<TABLE>");
    d.KnownTags.Add("TD");  // typed without brackets: stored, never matches
    d.KnownAttributes.Add("<table border=>");
    const clsTagCheck scanner(d);
    EXPECT_TRUE(scanner.Match("<TABLE BORDER=1>"));
    EXPECT_FALSE(scanner.Match("<TD>"));
    EXPECT_FALSE(scanner.Match("<TABLE BORD=1>"));
    EXPECT_FALSE(scanner.Match("<TABLE BORDER>"));
    EXPECT_FALSE(scanner.Match("<TABL>"));
}

TEST(TagScanner, SetTagCaseChangesNamesOnly) {
    struct CaseCase {
        const char* tagCase;
        const char* tag;
        const char* expected;
    };
    const CaseCase cases[] = {
        {"UPPER", "<td nowrap>", "<TD NOWRAP>"},
        {"UPPER", "</b>", "</B>"},
        {"lower", "<A HREF=Page.htm>", "<a href=Page.htm>"},
        {"lower", "<A HREF=\"My Page.HTM\" TARGET=Top>", "<a href=\"My Page.HTM\" target=Top>"},
        {"UPPER", "<a href = \"x y\">", "<A HREF = \"x y\">"},
        {"UPPER", "<a href=\"never closed x>", "<A HREF=\"never closed x>"},
        {"UPPER", "<a href=#\"top y\">", "<A HREF=#\"top y\">"},
        {"UPPER", "<td\r\nnowrap>", "<TD\r\nNOWRAP>"},
        {"UPPER", "<a href=caf\xC3\xA9 name=x>", "<A HREF=caf\xC3\xA9 NAME=x>"},
        {"lower", "<IMG SRC=A.GIF ALT=[X]>", "<img src=A.GIF alt=[x]>"},
        {"As typed", "<Td NoWrap>", "<Td NoWrap>"},
    };
    const TagDictionary dictionary = SmallDictionary();
    for (const CaseCase& c : cases) {
        const clsTagCheck scanner(dictionary, TagCaseModeOf(c.tagCase));
        std::string tag = c.tag;
        std::string result = scanner.SetTagCase(tag);
        EXPECT_EQ(result, c.expected) << c.tag;
        EXPECT_EQ(tag, c.expected) << "the argument holds the result too";
        EXPECT_EQ(result.size(), std::string(c.tag).size());
    }
}

// The scanner takes the options' tag case as ApplyTagCase reads it: the two
// words exactly as stored, anything else leaves the letters as they are.
TEST(TagScanner, TagCaseModeFollowsTheOption) {
    struct ModeCase {
        const char* tagCase;
        TagCaseMode mode;
    };
    for (const ModeCase& c : {ModeCase{"UPPER", TagCaseMode::Upper}, ModeCase{"lower", TagCaseMode::Lower},
                              ModeCase{"As typed", TagCaseMode::Keep}, ModeCase{"Upper", TagCaseMode::Keep}}) {
        EXPECT_EQ(TagCaseModeOf(c.tagCase), c.mode) << c.tagCase;
    }
}
