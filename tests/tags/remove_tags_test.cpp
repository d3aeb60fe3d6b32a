#include "editor/tags/RemoveTags.h"

#include "editor/documents/MemoryRichText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TagDictionary Dictionary() {
    TagDictionary d;
    for (const char* tag : {"<B>", "<A>", "<P>", "<TD>"})
        d.KnownTags.Add(tag);
    for (const char* attribute : {"<a href=>", "<td nowrap>"})
        d.KnownAttributes.Add(attribute);
    return d;
}

TEST(RemoveTags, KnownTagsAndCommentsGo) {
    const TagDictionary d = Dictionary();
    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c : {
             Case{"<B>bold</B> <!-- note --> <BLINK>x</BLINK>", "bold  <BLINK>x</BLINK>"},
             Case{"<b>x</b><p>", "x"},
             Case{"<A HREF=\"a.html\">link</A>", "link"},
             Case{"<A TARGET=x>link</A>", "<A TARGET=x>link"},  // an attribute it does not know
             Case{"<TD NOWRAP>cell", "cell"},
             Case{"<x <B>y", "<x y"},  // a kept tag's text is scanned again after its "<"
             Case{"a <!--> b", "a  b"},  // "<!-->" opens and closes a comment
             Case{"a<!-- x -- y -->b", "ab"},
             Case{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
             Case{"<B>x < y", "x < y"},  // a "<" without ">" ends the scan
             Case{"<B>a<!-- open <B> c", "a<!-- open <B> c"},  // so does a comment without "-->"
             Case{"<B>a<!-- open", "a<!-- open"},
             Case{"<<B>B>", "<B>"},  // the scan goes on after what it removed
             Case{"caf\xC3\xA9<B>\xE2\x82\xAC</B>", "caf\xC3\xA9\xE2\x82\xAC"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoveKnownTagsText(c.text, d), c.result);
    }
}

TEST(RemoveTags, WithAnEmptyDictionaryOnlyCommentsGo) {
    const TagDictionary empty;
    EXPECT_EQ(RemoveKnownTagsText("<B>x</B><!-- c -->y<P>", empty), "<B>x</B>y<P>");
}

TEST(RemoveTags, LongTagsAndLongStretchesWithoutClosingBracket) {
    const TagDictionary d = Dictionary();
    const std::string longValue(5000, 'u');
    // A long known tag goes, a long unknown one stays.
    EXPECT_EQ(RemoveKnownTagsText("<A HREF=\"" + longValue + "\">x</A>", d), "x");
    EXPECT_EQ(RemoveKnownTagsText("<A REL=\"" + longValue + "\">x", d), "<A REL=\"" + longValue + "\">x");
    const std::string longName = "<" + longValue + ">";
    EXPECT_EQ(RemoveKnownTagsText(longName + "<B>", d), longName);
    // Many "<" before the one ">": each is judged with the same ">", and the
    // last of them is a known closing tag.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += i % 2 ? "a < b\t" : "<<";
    EXPECT_EQ(RemoveKnownTagsText(text + "</B>!", d), text + "!");
    EXPECT_EQ(RemoveKnownTagsText(text + ">", d), text + ">");
}

TEST(RemoveTags, TheDictionaryKnowsItsLongestTag) {
    TagNameSet tags;
    EXPECT_EQ(tags.LongestLength(), 0u);
    tags.Add("<B>");
    tags.Add("<TABLE>");
    tags.Add("<P>");
    EXPECT_EQ(tags.LongestLength(), 7u);
    tags.Clear();
    EXPECT_EQ(tags.LongestLength(), 0u);
}

TEST(RemoveTags, TheDocumentTurnsPlain) {
    const TagDictionary d = Dictionary();
    MemoryRichText doc;
    doc.SetRichText({"<B>x</B>", {{3, 0x804000}, {1, kBlack}, {4, 0x804000}}});
    RemoveKnownTags(doc, d);
    EXPECT_EQ(doc.Text(), "x");
    EXPECT_EQ(doc.ColourAt(0), kBlack);
}

}  // namespace
