/*
 * Checks the tag dictionary on its way between a settings store on disk and the lookup sets in
 * memory. SaveTagDictionary writes a TagLists value into four sections and refreshes the
 * dictionary it is given; ReadTagLists turns the sections back into lists, while LoadTagDictionary
 * fills KnownTags and KnownAttributes for the checker. clsTagCheck and CheckTags then answer from
 * that dictionary, not from the store, so a change in the store counts after a load or a save. A
 * restart is played by a second TagDictionary, empty until it is loaded.
 */
#include "common/SettingsStore.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/TagScanner.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

namespace {

// Each test has its stores in a folder of its own and a dictionary of its own,
// not yet loaded, as at the start of a run.
class TagDictionaryStore : public testing::Test {
protected:
    // Equal names give the same file within a test, which is how a store can be closed and opened
    // again.
    std::string StorePath(const char* name) const { return folder.File(std::string(name) + ".sqlite"); }

    TestFolder folder;
    TagDictionary dictionary;
};

// The order is deliberately not alphabetical, so a save or a read that sorted the entries would
// show. "TABLE" without brackets is an entry of its own beside "<TABLE>".
TagLists SampleLists() {
    TagLists lists;
    lists.StandardTags = {"<TABLE>", "<TD>", "<P>", "<B>", "TABLE"};
    lists.Attributes = {"border=", "nowrap", "align="};
    lists.Linked = {{"<TABLE>", {"border="}},
                    {"<TD>", {"nowrap", "align="}},
                    {"<P>", {"align="}},
                    {"<B>", {}}};  // a tag without attributes writes nothing
    return lists;
}

}  // namespace

TEST_F(TagDictionaryStore, SaveWritesTheStoreLayout) {
    SettingsStore store(StorePath("save-layout"));
    // These two leftovers sit in the two link sections, which a save has to clear before it
    // writes; otherwise old links would live on beside the new ones.
    store.Save(kAppTags, kSectionSubTags, "<BLINK>\\speed=", "speed=");  // gone after the save
    store.Save(kAppTags, kSectionAttributes, "<blink speed=>", "1");
    SaveTagDictionary(store, SampleLists(), dictionary);

    using P = SettingsStore::Pairs;
    // Keys are positions counted from 1. The section names are spelled out here, since they are
    // the layout on disk that existing stores depend on.
    EXPECT_EQ(store.GetAll(kAppTags, "Tags"),
              (P{{"1", "<TABLE>"}, {"2", "<TD>"}, {"3", "<P>"}, {"4", "<B>"}, {"5", "TABLE"}}));
    EXPECT_EQ(store.GetAll(kAppTags, "Extended Tags"), (P{{"1", "border="}, {"2", "nowrap"}, {"3", "align="}}));
    // The key is tag, backslash, attribute, and the value repeats the attribute. A reader gets the
    // tag by cutting the value and the backslash off the key: "<TD>\nowrap" less "nowrap" and "\"
    // leaves "<TD>".
    EXPECT_EQ(store.GetAll(kAppTags, "Sub Tags"), (P{{"<TABLE>\\border=", "border="},
                                                     {"<TD>\\nowrap", "nowrap"},
                                                     {"<TD>\\align=", "align="},
                                                     {"<P>\\align=", "align="}}));
    EXPECT_EQ(store.GetAll(kAppTags, "Attributes"),
              (P{{"<table border=>", "1"}, {"<td nowrap>", "1"}, {"<td align=>", "1"}, {"<p align=>", "1"}}));
    // The tag options of "Orv\Pellux" "Tags" are a different place.
    EXPECT_TRUE(store.GetAll("Orv\\Pellux", "Tags").empty());
}

TEST_F(TagDictionaryStore, SaveReloadsAtOnceAndAfterRestart) {
    const std::string path = StorePath("save-reload");
    // Made before anything is loaded, yet it follows both saves below, so it has to look into this
    // dictionary and not into a copy.
    const clsTagCheck scanner(dictionary);
    {
        SettingsStore store(path);
        TagLists lists = SampleLists();
        lists.StandardTags.push_back("<BLINK>");
        SaveTagDictionary(store, lists, dictionary);
        EXPECT_TRUE(dictionary.Loaded);
        EXPECT_TRUE(scanner.Match("<BLINK>"));
        lists.StandardTags.pop_back();
        SaveTagDictionary(store, lists, dictionary);
        EXPECT_FALSE(scanner.Match("<BLINK>")) << "removed and saved: unknown at once";
        // The stored link is "<table border=>": case does not matter to the match, and neither
        // does the value after the equals sign.
        EXPECT_TRUE(scanner.Match("<TABLE BORDER=1>"));
        EXPECT_TRUE(scanner.Match("<td nowrap align=left>"));
        // "<B>" is a known tag, but no link allows "align=" on it, and that is enough to fail the
        // match.
        EXPECT_FALSE(scanner.Match("<B ALIGN=left>"));
    }
    TagDictionary restarted;
    // The first store went out of scope above, so what is read here comes from the file.
    SettingsStore reopened(path);
    LoadTagDictionary(reopened, restarted);
    EXPECT_TRUE(restarted.Loaded);
    const clsTagCheck afterRestart(restarted);
    EXPECT_FALSE(afterRestart.Match("<BLINK>"));
    EXPECT_TRUE(afterRestart.Match("<P ALIGN=center>"));
    EXPECT_FALSE(restarted.KnownTags.Contains("<table>")) << "lookups are case-sensitive";
    EXPECT_TRUE(restarted.KnownTags.Contains("TABLE"));

    TagLists back = ReadTagLists(reopened);
    TagLists expected = SampleLists();
    expected.Linked.pop_back();  // "<B>" had no attributes and did not come back
    EXPECT_EQ(back.StandardTags, expected.StandardTags);
    EXPECT_EQ(back.Attributes, expected.Attributes);
    ASSERT_EQ(back.Linked.size(), expected.Linked.size());
    for (std::size_t i = 0; i < back.Linked.size(); ++i) {
        EXPECT_EQ(back.Linked[i].Tag, expected.Linked[i].Tag);
        EXPECT_EQ(back.Linked[i].Attributes, expected.Linked[i].Attributes);
    }
}

TEST_F(TagDictionaryStore, ReadingSkipsRepeatsAndForeignEntries) {
    SettingsStore store(StorePath("read-lists"));
    store.Save(kAppTags, "Tags", "1", "<A>");
    store.Save(kAppTags, "Tags", "2", "<A>");
    store.Save(kAppTags, "Extended Tags", "1", "href=");
    store.Save(kAppTags, "Extended Tags", "2", "href=");
    store.Save(kAppTags, "Sub Tags", "<A>\\href=", "href=");
    // The key has one character and the value many more, so a reader must compare lengths before
    // cutting the value off the key.
    store.Save(kAppTags, "Sub Tags", "x", "longer than its key");
    // This key does end in its value, but "/" stands where the backslash belongs, so the entry is
    // skipped.
    store.Save(kAppTags, "Sub Tags", "<A>/name=", "name=");
    store.Save(kAppTags, "Sub Tags", "<A>\\target=", "target=");
    TagLists lists = ReadTagLists(store);
    EXPECT_EQ(lists.StandardTags, std::vector<std::string>{"<A>"});
    EXPECT_EQ(lists.Attributes, std::vector<std::string>{"href="});
    ASSERT_EQ(lists.Linked.size(), 1u);
    EXPECT_EQ(lists.Linked[0].Tag, "<A>");
    EXPECT_EQ(lists.Linked[0].Attributes, (std::vector<std::string>{"href=", "target="}));
}

TEST_F(TagDictionaryStore, EmptyStoreMakesEveryTagAnError) {
    SettingsStore store(StorePath("empty"));
    dictionary.KnownTags.Add("<HTML>");  // whatever was there before goes
    LoadTagDictionary(store, dictionary);
    // Loaded tells that a read took place, not that it found any tags.
    EXPECT_TRUE(dictionary.Loaded);
    EXPECT_EQ(dictionary.KnownTags.Size(), 0u);
    Options o;
    o.TagColour = 1;
    o.ErrColour = 2;
    o.RemColour = 3;
    MemoryRichText doc;
    doc.SetText("<HTML><!-- c --></HTML>");
    EXPECT_TRUE(CheckDocumentTags(doc, TagCheckSetupFor(dictionary, o)));
    // The text has 23 characters: 6 for the opening tag, 10 for the comment, 7 for the closing
    // tag. Everything starts as the error colour, then positions 6 to 15 take the comment colour.
    std::vector<Colour> expected(doc.Length(), 2);
    std::fill(expected.begin() + 6, expected.begin() + 16, 3);
    EXPECT_EQ(doc.colours(), expected);
}

TEST_F(TagDictionaryStore, CheckTagsLoadsTheDictionaryOnlyWhenNotLoaded) {
    SettingsStore store(StorePath("check-tags"));
    TagLists lists;
    lists.StandardTags = {"<B>"};
    TagDictionary editorsCopy;  // the tag list editor's save, in an earlier run
    SaveTagDictionary(store, lists, editorsCopy);

    TagChecking checking;  // this run: nothing loaded yet
    ASSERT_FALSE(checking.dictionary.Loaded);
    const Options options;
    // The expected "<B>" below rests on this default.
    ASSERT_EQ(options.TagCase, "UPPER");
    MemoryRichText doc;
    doc.SetText("<b>");
    CheckTags(doc, checking, store, options);
    EXPECT_TRUE(checking.dictionary.Loaded);
    EXPECT_EQ(doc.text(), "<B>");

    // Loaded once per run: later store changes wait for the editor's save.
    store.Save(kAppTags, "Tags", "2", "<I>");
    // "<I>" is in the store but not in the loaded dictionary, so the tag counts as unknown and
    // keeps its case.
    doc.SetText("<i>");
    CheckTags(doc, checking, store, options);
    EXPECT_EQ(doc.text(), "<i>");
    // EnsureTagDictionary leaves a loaded dictionary alone; LoadTagDictionary reads the store
    // again whatever Loaded says.
    EnsureTagDictionary(store, checking.dictionary);
    EXPECT_FALSE(checking.dictionary.KnownTags.Contains("<I>"));
    LoadTagDictionary(store, checking.dictionary);
    EXPECT_TRUE(checking.dictionary.KnownTags.Contains("<I>"));
}

TEST(TagDictionaryKeys, AttributeKeysAreLowerCaseFormsOfTheLink) {
    EXPECT_EQ(AttributeKey("<TABLE>", "border="), "<table border=>");
    EXPECT_EQ(AttributeKey("<TD>", "nowrap"), "<td nowrap>");
    EXPECT_EQ(AttributeKey("<TD>", "NoWrap"), "<td nowrap>");
    // The key is the tag less its last character, a space, the attribute and ">". An empty tag has
    // no character to drop, so only the rest remains.
    EXPECT_EQ(AttributeKey("", "x"), " x>");
}
