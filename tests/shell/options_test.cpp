/*
 * Checks how option values pass between the settings store and an Options record. Most tests save
 * raw text under a section and key, let ReadOptions convert it into a record and compare the
 * fields; one also sends a changed record through WriteOptions and reads it back. Together they
 * separate three cases: a missing key gives the default, text that does not convert leaves the
 * field alone, and a number outside its list falls back to the default.
 */
#include "common/Folders.h"
#include "common/SettingsStore.h"
#include "editor/state/Options.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Each test reads and writes a store of its own.
class OptionsTest : public testing::Test {
protected:
    // Declared before the store because members are built in order and the store's path comes from
    // this folder; on destruction the store goes first.
    TestFolder folder;
    SettingsStore store{folder.File("settings.sqlite")};
};

TEST_F(OptionsTest, EmptyStoreGivesTheDefaults) {
    Options o;
    ReadOptions(store, o);
    EXPECT_EQ(o.EditorFont.Name, "Arial");
    EXPECT_EQ(o.EditorFont.Size, 10);
    EXPECT_FALSE(o.EditorFont.Bold);
    EXPECT_FALSE(o.AutoIndent);
    EXPECT_EQ(o.AutoSave, 0);
    EXPECT_EQ(o.AutoSavePath, DefaultProgramFolder());
    EXPECT_EQ(o.BackupPath, DefaultProgramFolder());
    // The default is the home folder with a trailing slash, so HOME must be set when this test
    // runs.
    EXPECT_EQ(o.DefaultPath, std::string(std::getenv("HOME")) + "/");
    EXPECT_TRUE(o.fBarVisible);
    EXPECT_EQ(o.fBarAlign, 2);
    EXPECT_TRUE(o.sBarVisible && o.tBarVisible && o.tBar2Visible && o.LineUpdate);
    EXPECT_EQ(o.tBarAlign, 1);
    EXPECT_EQ(o.tBar2Align, 1);
    EXPECT_EQ(o.MaxMRU, 5);
    EXPECT_EQ(o.Tabs, 4);
    EXPECT_FALSE(o.WrapText);
    EXPECT_FALSE(o.XWin);
    EXPECT_EQ(o.TagColour, 8404992);
    EXPECT_EQ(o.ErrColour, 255);
    EXPECT_EQ(o.RemColour, 8421440);
    EXPECT_EQ(o.TagCase, "UPPER");
    EXPECT_FALSE(o.AutoScan);
    EXPECT_EQ(o.OpenState, 0);
    // Default names count from 1 while the array counts from 0, so index 4 is "Custom 5".
    EXPECT_EQ(o.CustomBrowsers[0].Name, "Custom 1");
    EXPECT_EQ(o.CustomBrowsers[4].Name, "Custom 5");
    EXPECT_EQ(o.CustomBrowsers[2].Path, "");
    EXPECT_EQ(o.DefaultBrowserIndex, 1);
    EXPECT_EQ(o.DefaultBrowser.Name, "");
    EXPECT_FALSE(o.ConvertEntities);
}

TEST_F(OptionsTest, ValuesThatDoNotConvertLeaveTheFieldAsItWas) {
    store.Save(kAppPellux, "Startup", "Font Size", "abc");
    // Tabs is an int16_t, whose largest value is 32767, so this text counts as not convertible
    // rather than being cut to 16 bits.
    store.Save(kAppPellux, "Startup", "Tabs", "99999");  // beyond a 16-bit number
    store.Save(kAppPellux, "Startup", "WrapText", "True");
    // The &H prefix marks hexadecimal text, which is read as 0xFF00.
    store.Save(kAppPellux, "Tags", "TagColour", "&H00FF00");
    Options o;  // a fresh record: numbers zero, switches off
    ReadOptions(store, o);
    // The key exists, so the default of 10 for a missing key does not apply and the record's own
    // zero stays.
    EXPECT_EQ(o.EditorFont.Size, 0);
    // The zero left by the failed conversion also passes the range check, because 0 is a valid
    // Tabs value; MaxMRU in the same position would become 5.
    EXPECT_EQ(o.Tabs, 0);
    EXPECT_TRUE(o.WrapText);
    EXPECT_EQ(o.TagColour, 0xFF00);
}

TEST_F(OptionsTest, SaveRewritesStartupWithExactlyItsTwentyFourKeys) {
    // A key that no option uses must be gone after the write, which shows that the section is
    // replaced and not merely updated.
    store.Save(kAppPellux, "Startup", "Stale", "x");
    Options o;
    ReadOptions(store, o);
    o.MaxMRU = 7;
    // The path comes first and the name second. The section name uses the array index unchanged,
    // so this entry is stored under "Other3".
    o.CustomBrowsers[3] = {"/usr/bin/lynx", "Lynx"};
    WriteOptions(store, o);
    std::vector<std::string> keys;
    for (auto& [key, value] : store.GetAll(kAppPellux, "Startup"))
        keys.push_back(key);
    // Comparing vectors checks the order as well as the names, so a new or moved Startup key has
    // to be changed here too.
    const std::vector<std::string> expected{
        "ConvertEntities", "OpenState", "AutoIndent", "XWin", "Tabs", "Backup", "BackupPath", "AutoSave",
        "AutoSavePath", "LineUpdate", "sBarVisible", "fBarVisible", "fBarAlign", "tBarVisible", "tBarAlign",
        "tBar2Visible", "tBar2Align", "Font Name", "Font Size", "Font Bold", "Font Italic", "WrapText",
        "DefaultPath", "MaxMRU"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(store.Get(kAppPellux, "Startup", "Font Bold"), "False");
    EXPECT_EQ(store.Get(kAppPellux, "Other3", "Name"), "Lynx");
    EXPECT_EQ(store.GetAll(kAppPellux, "Tags").size(), 5u);
    Options back;
    ReadOptions(store, back);
    EXPECT_EQ(back.MaxMRU, 7);
    EXPECT_EQ(back.CustomBrowsers[3].Path, "/usr/bin/lynx");
}

// Generated tags always have a case: a fresh record writes upper case, and a
// stored empty tag case reads as upper case; any other stored text is kept.
TEST_F(OptionsTest, TagCaseIsNeverEmpty) {
    EXPECT_EQ(Options{}.TagCase, "UPPER");
    struct Case {
        const char* stored;
        const char* read;
    };
    for (const Case& c : {Case{"", "UPPER"}, Case{"lower", "lower"}, Case{"UPPER", "UPPER"},
                          Case{"As typed", "As typed"}}) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        store.Save(kAppPellux, "Tags", "TagCase", c.stored);
        Options o;
        // A value other than the default shows that ReadOptions itself sets "UPPER" for an empty
        // entry, instead of leaving what the record held.
        o.TagCase = "previous";
        ReadOptions(store, o);
        EXPECT_EQ(o.TagCase, c.read);
    }
}

// The options that a Preferences list chooses take their default when the
// stored number lies outside the list (or does not convert at all), so the
// menus and bars they drive never see a length of 0 or 99.
TEST_F(OptionsTest, ListBoundOptionsOutOfRangeTakeTheirDefault) {
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to member lets one loop check different fields; o.*c.field picks the one the
        // row names.
        int16_t Options::*field;
        int read;
    };
    // Rows sit on both sides of a limit where they can: MaxMRU keeps 1 and 20 but turns 0 and 21
    // into 5. For "abc" the failed conversion leaves 0, which is then out of range and also
    // becomes 5.
    const Case cases[] = {
        {"MaxMRU", "0", &Options::MaxMRU, 5},         {"MaxMRU", "99", &Options::MaxMRU, 5},
        {"MaxMRU", "abc", &Options::MaxMRU, 5},       {"MaxMRU", "-3", &Options::MaxMRU, 5},
        {"MaxMRU", "1", &Options::MaxMRU, 1},         {"MaxMRU", "20", &Options::MaxMRU, 20},
        {"MaxMRU", "21", &Options::MaxMRU, 5},        {"Tabs", "11", &Options::Tabs, 4},
        {"Tabs", "0", &Options::Tabs, 0},             {"fBarAlign", "3", &Options::fBarAlign, 2},
        {"tBarAlign", "4", &Options::tBarAlign, 4},   {"tBarAlign", "5", &Options::tBarAlign, 1},
        {"tBar2Align", "0", &Options::tBar2Align, 1}, {"OpenState", "2", &Options::OpenState, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        store.Save(kAppPellux, "Startup", c.key, c.stored);
        Options o;
        ReadOptions(store, o);
        EXPECT_EQ(o.*c.field, c.read);
        // Clears the row's key so that the next row reads a store holding only its own value.
        store.DeleteSection(kAppPellux, "Startup");
    }
}
