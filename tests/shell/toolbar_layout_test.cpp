/*
 * Checks toolbar layouts as plain lists of button keys and separators, without opening a window.
 * The layouts that ship are compared with the button tables, then go through text and back, which
 * ties LayoutText and ParseLayout together. Further tests store layouts in a SettingsStore inside
 * a test folder and read them back by set and bar. The rest feed fixed tables of inputs to the
 * rules for popup entries, bar alignment and tab choice, where the expected values stand beside
 * the inputs.
 */
#include "common/SettingsStore.h"
#include "editor/state/Options.h"
#include "editor/shell/ToolbarLayout.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A set drops repeats, so comparing with this result alone cannot show that a key occurs twice;
// callers have to compare counts as well.
std::set<std::string> KeysOf(const std::vector<ToolButtonSpec>& buttons) {
    std::set<std::string> keys;
    for (const ToolButtonSpec& button : buttons)
        keys.insert(button.key);
    return keys;
}
}  // namespace

TEST(ToolbarLayout, ShippedLayoutsShowEveryButtonOnce) {
    struct Case {
        ToolbarLayout layout;
        const std::vector<ToolButtonSpec>& buttons;
    };
    for (const Case& c : {Case{DefaultMainBarLayout(), MainBarButtons()}, Case{DefaultToolsBarLayout(), ToolsBarButtons()}}) {
        // A multiset keeps repeats, which the size check below relies on.
        std::multiset<std::string> shown;
        for (const std::string& entry : c.layout)
            if (entry != kSeparator)
                shown.insert(entry);
        // The set comparison finds a missing or foreign key, and the size comparison finds a
        // repeated one. With "Save" listed twice the sets would still match, but the multiset
        // would be one entry larger than the button table.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), KeysOf(c.buttons));
        EXPECT_EQ(shown.size(), c.buttons.size());
        EXPECT_TRUE(ButtonsNotIn(c.layout, c.buttons).empty());
        // Stored and read back, a layout is unchanged.
        EXPECT_EQ(ParseLayout(LayoutText(c.layout), c.buttons), c.layout);
    }
}

TEST(ToolbarLayout, ReadingADamagedValueKeepsOnlyKnownButtonsOnce) {
    struct Case {
        std::string text;
        ToolbarLayout expected;
    };
    // Separators are exempt from the rule against repeats. In "Save,Save,-,-,Save" the first Save
    // stays, the second is dropped, both separators stay and the last Save is dropped, which gives
    // Save, -, -.
    const Case cases[] = {
        {"", {}},
        {"Save,-,New", {"Save", "-", "New"}},
        {"Save,Bogus,New", {"Save", "New"}},
        {"Save,Save,-,-,Save", {"Save", "-", "-"}},
        {"ColourPicker,New", {"New"}},  // a tools button is not a main bar button
        {",,New,", {"New"}},
        {"save", {}},  // keys are exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLayout(c.text, MainBarButtons()), c.expected) << c.text;
}

TEST(ToolbarLayout, ButtonsLeftOffKeepTheBarsOrder) {
    // The separator is not a button, so these four entries take only three keys away from the bar.
    // The given order, Delete before New, has no effect on the order of what is left.
    std::vector<ToolButtonSpec> missing = ButtonsNotIn({"Delete", "-", "New", "Open"}, MainBarButtons());
    // The size has to be asserted first, because front, back and the index below need a list that
    // is not empty.
    ASSERT_EQ(missing.size(), MainBarButtons().size() - 3);
    EXPECT_STREQ(missing.front().key, "NewHTML");
    EXPECT_STREQ(missing[1].key, "Close");
    EXPECT_STREQ(missing.back().key, "Paste");
}

TEST(ToolbarLayout, LayoutsAreStoredPerSetAndBar) {
    TestFolder folder;
    SettingsStore store(folder.File("layouts.sqlite"));
    // Starts with a recognisable entry, so that a failed load which cleared or changed the layout
    // would show.
    ToolbarLayout layout{"Undo"};
    EXPECT_FALSE(LoadLayout(store, "Custom1", "Toolbar1", MainBarButtons(), layout));
    EXPECT_EQ(layout, ToolbarLayout{"Undo"});  // untouched when nothing is stored

    SaveLayout(store, "Custom1", "Toolbar2", {"RemoveTags", "-", "ColourPicker"});
    // The set name is part of the section and the bar name is the value's name, so the same bar in
    // two sets is stored apart.
    EXPECT_EQ(store.Get(kAppPellux, "Toolbars\\Custom1", "Toolbar2"), "RemoveTags,-,ColourPicker");
    // Only Custom1 with Toolbar2 is stored by now, so neither the other bar of that set nor the
    // same bar of another set may find anything.
    EXPECT_FALSE(LoadLayout(store, "Custom1", "Toolbar1", MainBarButtons(), layout));
    EXPECT_FALSE(LoadLayout(store, "Pellux", "Toolbar2", ToolsBarButtons(), layout));
    ASSERT_TRUE(LoadLayout(store, "Custom1", "Toolbar2", ToolsBarButtons(), layout));
    EXPECT_EQ(layout, (ToolbarLayout{"RemoveTags", "-", "ColourPicker"}));

    // A bar the user emptied stays empty.
    SaveLayout(store, "Custom1", "Toolbar1", {});
    // An empty stored layout loads with true, while a layout that was never stored gives false.
    // The variable still holds three entries from the load before, so finding it empty proves that
    // it was overwritten.
    ASSERT_TRUE(LoadLayout(store, "Custom1", "Toolbar1", MainBarButtons(), layout));
    EXPECT_TRUE(layout.empty());
}

TEST(ToolbarLayout, PopupEntriesDependOnTheBar) {
    struct Case {
        PopupSource source;
        ToolTab toolTab;
        BarTarget target;
        PopupEntries expected;
    };
    // The expected flags are given by position, so they depend on the order of the fields in
    // PopupEntries. The frame of the second bar is the source tried with several tabs: one entry
    // offered with Tools is withheld with File and Font.
    const Case cases[] = {
        {PopupSource::MainBar, ToolTab::File, BarTarget::MainBar, {true, true, true, true, true, true, true}},
        {PopupSource::ToolsBar, ToolTab::Tools, BarTarget::SecondBar, {false, false, true, true, true, true, true}},
        {PopupSource::SecondBarFrame, ToolTab::Tools, BarTarget::SecondBar,
         {false, false, true, true, true, true, true}},
        {PopupSource::SecondBarFrame, ToolTab::File, BarTarget::SecondBar,
         {false, false, true, true, false, true, true}},
        {PopupSource::SecondBarFrame, ToolTab::Font, BarTarget::SecondBar,
         {false, false, true, true, false, true, true}},
        {PopupSource::FileBar, ToolTab::Tools, BarTarget::FileBar, {false, false, true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        PopupEntries e = PopupEntriesFor(c.source, c.toolTab);
        // Packs both inputs into one number for the failure message: the tens are the source and
        // the last digit is the tab.
        SCOPED_TRACE(static_cast<int>(c.source) * 10 + static_cast<int>(c.toolTab));
        EXPECT_EQ(PopupTargetOf(c.source), c.target);
        EXPECT_EQ(e.left, c.expected.left);
        EXPECT_EQ(e.right, c.expected.right);
        EXPECT_EQ(e.top, c.expected.top);
        EXPECT_EQ(e.bottom, c.expected.bottom);
        EXPECT_EQ(e.customize, c.expected.customize);
        EXPECT_EQ(e.saveConfiguration, c.expected.saveConfiguration);
        EXPECT_EQ(e.restore, c.expected.restore);
    }
}

TEST(ToolbarLayout, AlignmentChangesOnlyTheTargetsOption) {
    struct Case {
        BarTarget target;
        int align;
        bool changes;
        int16_t tBar, tBar2, fBar;
    };
    constexpr BarTarget kMain = BarTarget::MainBar, kSecond = BarTarget::SecondBar, kFile = BarTarget::FileBar,
                        kNone = BarTarget::None;
    // Starting from tBarAlign 1, tBar2Align 1, fBarAlign 2.
    const Case cases[] = {
        {kMain, kAlignLeft, true, 3, 1, 2},     {kMain, kAlignRight, true, 4, 1, 2},
        {kMain, kAlignBottom, true, 2, 1, 2},   {kSecond, kAlignBottom, true, 1, 2, 2},
        {kSecond, kAlignLeft, false, 1, 1, 2},  {kSecond, kAlignRight, false, 1, 1, 2},
        {kFile, kAlignTop, true, 1, 1, 1},      {kFile, kAlignLeft, false, 1, 1, 2},
        {kNone, kAlignTop, false, 1, 1, 2},     {kMain, 0, false, 1, 1, 2},
        {kMain, 5, false, 1, 1, 2},
    };
    // Each row starts from fresh options, so one row's change cannot carry over into the next.
    for (const Case& c : cases) {
        Options options;
        options.tBarAlign = 1;
        options.tBar2Align = 1;
        options.fBarAlign = 2;
        SCOPED_TRACE(static_cast<int>(c.target) * 10 + c.align);
        // The result tells whether the alignment was accepted, and the three options are compared
        // even when it was refused. For the second bar, bottom gives true and 1, 2, 2, while left
        // gives false and leaves 1, 1, 2.
        EXPECT_EQ(AlignBar(options, c.target, c.align), c.changes);
        EXPECT_EQ(options.tBarAlign, c.tBar);
        EXPECT_EQ(options.tBar2Align, c.tBar2);
        EXPECT_EQ(options.fBarAlign, c.fBar);
    }
}

TEST(ToolbarLayout, MainBarThicknessFollowsItsAlignment) {
    EXPECT_TRUE(MainBarIsHorizontal(kAlignTop));
    EXPECT_TRUE(MainBarIsHorizontal(kAlignBottom));
    EXPECT_FALSE(MainBarIsHorizontal(kAlignLeft));
    EXPECT_FALSE(MainBarIsHorizontal(kAlignRight));
    // An out-of-range stored value puts the bar at the top, lying across.
    EXPECT_TRUE(MainBarIsHorizontal(0));
    EXPECT_TRUE(MainBarIsHorizontal(9));
}

// The second argument is the tab in use before. Format is tried with two different ones, which
// shows that the old tab is handed back and not a fixed one.
TEST(ToolbarLayout, FormatTabLeavesToolTabAsItWas) {
    EXPECT_EQ(ToolTabAfter("File", ToolTab::Font), ToolTab::File);
    EXPECT_EQ(ToolTabAfter("Tools", ToolTab::File), ToolTab::Tools);
    EXPECT_EQ(ToolTabAfter("Font", ToolTab::File), ToolTab::Font);
    EXPECT_EQ(ToolTabAfter("Format", ToolTab::Font), ToolTab::Font);
    EXPECT_EQ(ToolTabAfter("Format", ToolTab::File), ToolTab::File);
}
