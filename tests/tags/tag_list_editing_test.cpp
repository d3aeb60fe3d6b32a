/*
 * Checks the rules behind the tag list window without opening one. The editing functions work on
 * plain strings, on a vector of LinkedTag that stands for the tree, and on a MemoryRichText
 * document, and their results tell whether anything changed. The tests on TagListStore then go
 * through a real store file: one feeds it malformed links, the other makes a save fail part of the
 * way and expects the store and the loaded dictionary to stay as they were.
 */
#include "common/SettingsStore.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/TagListEditing.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the nodes, so comparing the result checks sorting as well as content.
Strings TagsOf(const std::vector<LinkedTag>& linked) {
    Strings tags;
    for (const LinkedTag& node : linked)
        tags.push_back(node.Tag);
    return tags;
}

// Makes the store refuse one write from now on, as a full disk or a store
// gone read-only would, half way through a save.
void RefuseWritesOf(const std::string& storePath, const std::string& key) {
    // The assertions in here end only this helper, not the test that called it; gtest also
    // requires a void function for them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
    // A trigger is part of the database file, so it also stops the connection the store already
    // holds. RAISE(ABORT) undoes the one refused statement and leaves earlier writes of the same
    // transaction pending, so the saving code has to roll those back itself. The key goes between
    // single quotes and must not contain one.
    const std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(TagListEditing, NewEntriesTakeTheDictionarysCase) {
    EXPECT_EQ(StandardTagEntry("<b>"), "<B>");
    EXPECT_EQ(StandardTagEntry("table"), "TABLE");  // no brackets added
    EXPECT_EQ(AttributeEntry("Border="), "border=");
    EXPECT_EQ(AttributeEntry("NOWRAP"), "nowrap");
    EXPECT_EQ(StandardTagEntry("<é>"), "<é>");  // only ASCII letters change
}

TEST(TagListEditing, TheTreeHoldsEachTagAndEachLinkOnceAndInOrder) {
    std::vector<LinkedTag> linked;
    // The result is true when the list changed. Tags go in at their sorted place, so "<TD>", added
    // first, ends up last.
    EXPECT_TRUE(LinkTag(linked, "<TD>"));
    EXPECT_TRUE(LinkTag(linked, "<TABLE>"));
    EXPECT_FALSE(LinkTag(linked, "<TABLE>"));  // dropped twice: one node
    EXPECT_TRUE(LinkTag(linked, "<A>"));
    EXPECT_EQ(TagsOf(linked), (Strings{"<A>", "<TABLE>", "<TD>"}));

    EXPECT_TRUE(LinkAttribute(linked, "<TD>", "nowrap"));
    EXPECT_TRUE(LinkAttribute(linked, "<TD>", "align="));
    EXPECT_FALSE(LinkAttribute(linked, "<TD>", "align="));
    // Linking to an unknown tag does not create a node for it.
    EXPECT_FALSE(LinkAttribute(linked, "<P>", "align="));  // not in the tree
    // "<TD>" is third after "<A>" and "<TABLE>". Its attributes are placed in order too: "align="
    // was linked second but comes first.
    EXPECT_EQ(linked[2].Attributes, (Strings{"align=", "nowrap"}));

    EXPECT_TRUE(UnlinkAttribute(linked, "<TD>", "nowrap"));
    EXPECT_FALSE(UnlinkAttribute(linked, "<TD>", "nowrap"));
    EXPECT_TRUE(UnlinkTag(linked, "<TABLE>"));
    EXPECT_EQ(TagsOf(linked), (Strings{"<A>", "<TD>"}));
    // A node key is the path from the root, so the same attribute under two tags still has two
    // different keys.
    EXPECT_EQ(TagNodeKey("<TD>"), "Extended Tags\\<TD>");
    EXPECT_EQ(AttributeNodeKey("<TD>", "align="), "Extended Tags\\<TD>\\align=");
}

TEST(TagListEditing, ColumnsSortBothWaysWithoutRegardToCase) {
    Strings entries{"<b>", "<A>", "<C>", "<a>"};
    SortEntries(entries, false);
    EXPECT_EQ(entries, (Strings{"<A>", "<a>", "<b>", "<C>"}));
    SortEntries(entries, true);
    // The descending order is the exact reverse of the ascending one, even for "<a>" and "<A>",
    // which differ in case alone.
    EXPECT_EQ(entries, (Strings{"<C>", "<b>", "<a>", "<A>"}));
}

// Each row: the entry, the editor's case choice, the document's text and
// selection before; the text and caret after.
TEST(TagListEditing, DoubleClickInsertions) {
    enum Kind { Standard, Attribute, Linked };
    struct Case {
        const char* what;
        Kind kind;
        std::string tag, attribute;
        bool upper;
        std::string text;
        long selStart, selLength;
        std::string after;
        long caret;
    };
    // A standard tag leaves the caret before the closing tag: after "<P>Hello" that is 3 + 5 = 8,
    // and with nothing selected it is right behind the opening tag, 1 + 3 = 4, ahead of the line
    // break. A linked attribute writes an empty element and leaves the caret behind it: "<TABLE
    // BORDER=>" and "</TABLE>" make 15 + 8 = 23. It replaces a selection and does not wrap it.
    const Case cases[] = {
        {"tag around a selection", Standard, "<P>", "", true, "Hello", 0, 5, "<P>Hello</P>", 8},
        {"tag with nothing selected", Standard, "<P>", "", true, "ab", 1, 0, "a<P>\r\n</P>b", 4},
        {"tag in lower case", Standard, "<TD>", "", false, "", 0, 0, "<td>\r\n</td>", 4},
        {"attribute in upper case", Attribute, "", "border=", true, "x", 1, 0, "xBORDER=", 8},
        {"attribute as listed", Attribute, "", "border=", false, "<TABLE >", 7, 0, "<TABLE border=>", 14},
        {"linked, upper case", Linked, "<TABLE>", "border=", true, "", 0, 0, "<TABLE BORDER=></TABLE>", 23},
        {"linked, lower case", Linked, "<TD>", "align=", false, "", 0, 0, "<td align=></td>", 16},
        {"linked, replacing a selection", Linked, "<TD>", "nowrap", true, "old", 0, 3, "<TD NOWRAP></TD>", 16},
    };
    for (const Case& c : cases) {
        // Names the row in any failure below, as all rows share the same assertions.
        SCOPED_TRACE(c.what);
        MemoryRichText document;
        document.SetText(c.text);
        document.Select(c.selStart, c.selLength);
        if (c.kind == Standard)
            InsertStandardTag(document, c.tag, c.upper);
        else if (c.kind == Attribute)
            InsertAttribute(document, c.attribute, c.upper);
        else
            InsertLinkedAttribute(document, c.tag, c.attribute, c.upper);
        EXPECT_EQ(document.Text(), c.after);
        EXPECT_EQ(document.SelStart(), c.caret);
        EXPECT_EQ(document.SelLength(), 0);
    }
}

class TagListStore : public testing::Test {
protected:
    // The order of these members matters: path is built from folder and store from path.
    // Destruction runs the other way, so the store closes before its folder goes.
    TestFolder folder;
    std::string path = folder.File("settings.sqlite");
    SettingsStore store{path};
    TagDictionary dictionary;
};

// "Sub Tags" entries that the editor did not write load safely: a value
// longer than its key, a key that does not end in "\" and the value, an
// empty tag or attribute, and one tag's entries apart from each other.
TEST_F(TagListStore, OddLinkEntriesLoadSafelyWithoutRepeatedNodes) {
    // Four different links are sound: "nowrap", "align=" and "valign=" for "<TD>" and "href=" for
    // "<A>". "<TD>\nowrap2" and "<A>\href=x" fail because the key does not end in the value,
    // "\alone" has no tag and "<B>\" no attribute. The entries of "<TD>" are spread out, so a
    // reader that compared only neighbouring entries would make several nodes of it.
    const SettingsStore::Pairs stored{
        {"<TD>\\nowrap", "nowrap"},   {"<A>\\href=", "href="},         {"x", "a value longer than its key"},
        {"<TD>|align=", "align="},    {"<TD>\\align=", "align="},      {"\\alone", "alone"},
        {"<B>\\", ""},                {"<TD>\\nowrap2", "nowrap"},     {"<TD>\\valign=", "valign="},
        {"<A>\\href=x", "href="},     {"<A>\\href=", "href="},
    };
    for (const auto& [key, value] : stored)
        store.Save(kAppTags, kSectionSubTags, key, value);
    TagLists lists = ReadTagLists(store);
    // Sorts the tags but not the attributes inside them, which stay in stored order: "nowrap"
    // before "align=".
    SortLinkedTags(lists.Linked);
    ASSERT_EQ(TagsOf(lists.Linked), (Strings{"<A>", "<TD>"}));
    EXPECT_EQ(lists.Linked[0].Attributes, (Strings{"href="}));
    EXPECT_EQ(lists.Linked[1].Attributes, (Strings{"nowrap", "align=", "valign="}));
}

TEST_F(TagListStore, AFailedSaveKeepsTheStoredDictionaryAndTheLoadedOne) {
    TagLists old;
    old.StandardTags = {"<OLD>"};
    old.Attributes = {"old="};
    old.Linked = {{"<OLD>", {"old="}}};
    ASSERT_TRUE(SaveTagDictionary(store, old, dictionary));

    TagLists changed;
    changed.StandardTags = {"<NEW>", "<B>"};
    changed.Attributes = {"new="};
    changed.Linked = {{"<NEW>", {"new="}}};
    RefuseWritesOf(path, "<NEW>\\new=");  // the links fail after the lists were rewritten
    EXPECT_FALSE(SaveTagDictionary(store, changed, dictionary));

    // The old lists are back in full, so the sections rewritten before the failure were undone
    // along with the refused link.
    TagLists back = ReadTagLists(store);
    EXPECT_EQ(back.StandardTags, (Strings{"<OLD>"}));
    EXPECT_EQ(back.Attributes, (Strings{"old="}));
    ASSERT_EQ(back.Linked.size(), 1u);
    EXPECT_EQ(back.Linked[0].Tag, "<OLD>");
    EXPECT_EQ(store.GetAll(kAppTags, kSectionAttributes), (SettingsStore::Pairs{{"<old old=>", "1"}}));
    // The dictionary in memory must change only once the store has accepted everything, or
    // checking would disagree with the next start.
    EXPECT_TRUE(dictionary.KnownTags.Contains("<OLD>"));
    EXPECT_FALSE(dictionary.KnownTags.Contains("<NEW>"));
    // The store works on: the next save goes through whole.
    changed.Linked = {{"<B>", {"new="}}};
    // The trigger is still there, but this link has the key "<B>\new=", which it lets through.
    // Success also shows that the failed save left no transaction open.
    EXPECT_TRUE(SaveTagDictionary(store, changed, dictionary));
    EXPECT_TRUE(dictionary.KnownTags.Contains("<NEW>"));
}
