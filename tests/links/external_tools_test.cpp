#include "editor/links/ExternalTools.h"
#include "editor/state/Options.h"

#include <gtest/gtest.h>

#include <set>

TEST(BrowserConversation, TheTextsTopicsAndItemsOfEachBrowserCommand) {
    const std::string p = "/site/PellPreview.html";
    struct Case {
        Browser browser;
        BrowserAction action;
        BrowserConversation expected;
    };
    const Case cases[] = {
        {Browser::Netscape, BrowserAction::Preview, {"Netscape", "system", false, "[Open(\"" + p + "\")]"}},
        {Browser::IExplorer, BrowserAction::Preview, {"IExplore", "WWW_OpenURL", false, "\"file:" + p + "\",,-1,,,,,"}},
        {Browser::Netscape, BrowserAction::Reload, {"Netscape", "WWW_OpenURL", true, "file:///" + p + ",,0xFFFFFFFF,0x4"}},
        {Browser::IExplorer, BrowserAction::Reload, {"IExplore", "WWW_OpenURL", true, "\"file:" + p + "\",,-1,,,,,"}},
    };
    for (const Case& c : cases) {
        BrowserConversation got = BrowserConversationFor(c.browser, c.action, p);
        EXPECT_EQ(got.application, c.expected.application);
        EXPECT_EQ(got.topic, c.expected.topic);
        EXPECT_EQ(got.request, c.expected.request);
        EXPECT_EQ(got.message, c.expected.message);
    }
}

TEST(DefaultBrowser, TheIndexChoosesTheBrowserOrTheStoredProgram) {
    Options options;
    options.DefaultBrowser.Path = "/opt/b/browser";
    using Kind = DefaultBrowserChoice::Kind;
    const std::pair<int, Kind> cases[] = {{0, Kind::None},    {1, Kind::Netscape}, {2, Kind::IExplorer},
                                          {3, Kind::Program}, {7, Kind::Program},  {8, Kind::None}};
    for (auto [index, kind] : cases) {
        options.DefaultBrowserIndex = static_cast<int16_t>(index);
        DefaultBrowserChoice choice = DefaultBrowserOf(options);
        EXPECT_EQ(choice.kind, kind) << index;
        EXPECT_EQ(choice.program, kind == Kind::Program ? "/opt/b/browser" : "") << index;
    }
}

TEST(BatchFile, WineconsoleFirstThenATerminalForAnExecutableFile) {
    const std::string file = "/home/u/my run.bat";
    EXPECT_EQ(BatchFileStart(file, "/usr/bin/wineconsole", false, "/usr/bin/x-terminal-emulator"),
              (ProgramStart{"/usr/bin/wineconsole", {file}}));
    EXPECT_EQ(BatchFileStart(file, "", true, "/usr/bin/x-terminal-emulator"),
              (ProgramStart{"/usr/bin/x-terminal-emulator", {"-e", file}}));
    EXPECT_FALSE(BatchFileStart(file, "", false, "/usr/bin/x-terminal-emulator"));
    EXPECT_FALSE(BatchFileStart(file, "", true, ""));
}

TEST(Validator, ADocumentWithoutAFileAlwaysGoesThroughSaveAs) {
    EXPECT_EQ(ValidatorFirstStep(true, false, true), ValidatorStep::Nothing);
    EXPECT_EQ(ValidatorFirstStep(true, true, false), ValidatorStep::Nothing);
    // A new untitled document counts as saved, yet has no file to check.
    EXPECT_EQ(ValidatorFirstStep(false, false, true), ValidatorStep::SaveAs);
    EXPECT_EQ(ValidatorFirstStep(false, false, false), ValidatorStep::SaveAs);
    EXPECT_EQ(ValidatorFirstStep(false, true, false), ValidatorStep::Save);
    EXPECT_EQ(ValidatorFirstStep(false, true, true), ValidatorStep::Run);
}

TEST(Manual, EveryHelpKeywordHasAPageAndAnAnchor) {
    EXPECT_EQ(ManualPlaceOf(""), (ManualPlace{"index.html", ""}));
    EXPECT_EQ(ManualPlaceOf("Table Maker"), (ManualPlace{"builders.html", "table-maker"}));
    EXPECT_EQ(ManualPlaceOf("Groups Manager"), (ManualPlace{"groups.html", "groups-manager"}));
    std::set<std::string> anchors;
    for (const std::string& keyword : HelpKeywords()) {
        ManualPlace place = ManualPlaceOf(keyword);
        EXPECT_FALSE(place.page.empty()) << keyword;
        if (!keyword.empty()) {
            EXPECT_TRUE(anchors.insert(place.anchor).second) << keyword;
        }
    }
}

TEST(Manual, TheUrlKeepsEveryCharacterOfThePath) {
    EXPECT_EQ(ManualUrl("/usr/share/doc/pellux/manual", {"builders.html", "table-maker"}),
              "file:///usr/share/doc/pellux/manual/builders.html#table-maker");
    EXPECT_EQ(ManualUrl("/home/u/a b#c%d\xC3\xA9/", {"index.html", ""}),
              "file:///home/u/a%20b%23c%25d%C3%A9/index.html");
    std::vector<std::string> folders = ManualFolders("/opt/pellux/bin/", "/src/docs/manual");
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], "/opt/pellux/bin/manual");
    EXPECT_EQ(folders[1], "/opt/pellux/bin/../share/doc/pellux/manual");
    EXPECT_EQ(folders[3], "/src/docs/manual");
}
