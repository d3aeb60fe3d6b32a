#include "common/SettingsStore.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/TagScanner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string StorePath(const char* name) { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/" + name + ".sqlite"; }

class TagDictionaryStore : public testing::Test {
protected:
    void SetUp() override {
        GlobalTagDictionary() = TagDictionary{};
        State().TagsLoaded = false;
    }
    void TearDown() override {
        GlobalTagDictionary() = TagDictionary{};
        State().TagsLoaded = false;
    }
};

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
    store.Save(kAppTags, kSectionSubTags, "<BLINK>\\speed=", "speed=");  // gone after the save
    store.Save(kAppTags, kSectionAttributes, "<blink speed=>", "1");
    SaveTagDictionary(store, SampleLists());

    using P = SettingsStore::Pairs;
    EXPECT_EQ(store.GetAll(kAppTags, "Tags"),
              (P{{"1", "<TABLE>"}, {"2", "<TD>"}, {"3", "<P>"}, {"4", "<B>"}, {"5", "TABLE"}}));
    EXPECT_EQ(store.GetAll(kAppTags, "Extended Tags"), (P{{"1", "border="}, {"2", "nowrap"}, {"3", "align="}}));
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
    {
        SettingsStore store(path);
        TagLists lists = SampleLists();
        lists.StandardTags.push_back("<BLINK>");
        SaveTagDictionary(store, lists);
        EXPECT_TRUE(State().TagsLoaded);
        EXPECT_TRUE(TagCheck().Match("<BLINK>"));
        lists.StandardTags.pop_back();
        SaveTagDictionary(store, lists);
        EXPECT_FALSE(TagCheck().Match("<BLINK>")) << "removed and saved: unknown at once";
        EXPECT_TRUE(TagCheck().Match("<TABLE BORDER=1>"));
        EXPECT_TRUE(TagCheck().Match("<td nowrap align=left>"));
        EXPECT_FALSE(TagCheck().Match("<B ALIGN=left>"));
    }
    GlobalTagDictionary() = TagDictionary{};
    SettingsStore reopened(path);
    LoadTagDictionary(reopened);
    EXPECT_FALSE(TagCheck().Match("<BLINK>"));
    EXPECT_TRUE(TagCheck().Match("<P ALIGN=center>"));
    EXPECT_FALSE(KnownTags().Contains("<table>")) << "lookups are case-sensitive";
    EXPECT_TRUE(KnownTags().Contains("TABLE"));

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
    store.Save(kAppTags, "Sub Tags", "x", "longer than its key");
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
    LoadTagDictionary(store);
    EXPECT_TRUE(State().TagsLoaded);
    EXPECT_EQ(KnownTags().Size(), 0u);
    Options& o = GlobalOptions();
    const Options saved = o;
    o.TagColour = 1;
    o.ErrColour = 2;
    o.RemColour = 3;
    MemoryRichText doc;
    doc.SetText("<HTML><!-- c --></HTML>");
    CheckDocumentTags(doc);
    std::vector<Colour> expected(doc.Length(), 2);
    std::fill(expected.begin() + 6, expected.begin() + 16, 3);
    EXPECT_EQ(doc.colours(), expected);
    o = saved;
    TagCheckActive = false;
}

TEST_F(TagDictionaryStore, CheckTagsLoadsTheDictionaryOnlyWhenNotLoaded) {
    SettingsStore& store = Settings();
    TagLists lists;
    lists.StandardTags = {"<B>"};
    SaveTagDictionary(store, lists);
    GlobalTagDictionary() = TagDictionary{};
    State().TagsLoaded = false;

    const Options saved = GlobalOptions();
    GlobalOptions().TagCase = "UPPER";
    MemoryRichText doc;
    doc.SetText("<b>");
    CheckTags(doc);
    EXPECT_TRUE(State().TagsLoaded);
    EXPECT_EQ(doc.text(), "<B>");

    // Loaded once per run: later store changes wait for the editor's save.
    store.Save(kAppTags, "Tags", "2", "<I>");
    doc.SetText("<i>");
    CheckTags(doc);
    EXPECT_EQ(doc.text(), "<i>");
    GlobalOptions() = saved;
    TagCheckActive = false;
    for (const char* section : {kSectionTags, kSectionExtendedTags, kSectionSubTags, kSectionAttributes})
        store.DeleteSection(kAppTags, section);
}

TEST(TagDictionaryKeys, AttributeKeysAreLowerCaseFormsOfTheLink) {
    EXPECT_EQ(AttributeKey("<TABLE>", "border="), "<table border=>");
    EXPECT_EQ(AttributeKey("<TD>", "nowrap"), "<td nowrap>");
    EXPECT_EQ(AttributeKey("<TD>", "NoWrap"), "<td nowrap>");
    EXPECT_EQ(AttributeKey("", "x"), " x>");
}
