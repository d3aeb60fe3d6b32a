/*
 * Checks the decisions that come before an outside program is started: which browser, terminal,
 * validator step or manual page is meant, with which arguments, and what the user is told when it
 * fails. The tests hand plain values to functions and compare what they return, often row by row
 * from a table. Two of them also need real files, since the answer depends on what exists on disk:
 * they put small executable scripts into a TestFolder. The first-start test also replaces PATH,
 * which the whole process shares, so OwnPath has to put it back when the test ends.
 */
#include "common/SettingsStore.h"
#include "editor/links/ExternalTools.h"
#include "editor/state/Options.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

// PATH is the test's own folders while the object lives.
class OwnPath {
public:
    // The old value is copied before setenv(), because the pointer from getenv() may no longer be
    // valid after the variable changes.
    explicit OwnPath(const std::string& path) {
        if (const char* old = std::getenv("PATH"))
            saved_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~OwnPath() { setenv("PATH", saved_.c_str(), 1); }
    // A copy would restore PATH when it is destroyed, while the original is still meant to hold
    // the test's own value.
    OwnPath(const OwnPath&) = delete;
    OwnPath& operator=(const OwnPath&) = delete;

private:
    std::string saved_;
};

// The temporary stream is closed at the end of its statement, so the script is complete before
// chmod. The execute bits matter: a newly created file has none and would not pass for a program.
std::string AddProgram(const TestFolder& folder, const std::string& name) {
    const std::string path = folder.File(name);
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), 0755);
    return path;
}

}  // namespace

TEST(BrowserConversation, TheTextsTopicsAndItemsOfEachBrowserCommand) {
    const std::string p = "/site/PellPreview.html";
    struct Case {
        Browser browser;
        BrowserAction action;
        BrowserConversation expected;
    };
    // The expected texts fix each quote and comma. For IExplorer the two actions differ in the
    // request flag alone; for Netscape the topic and the message change as well.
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
    // Set for every row, so the rows that expect an empty program prove that the stored path is
    // used for Kind::Program only.
    options.DefaultBrowser.Path = "/opt/b/browser";
    using Kind = DefaultBrowserChoice::Kind;
    // Covers both ends of the range for stored programs, 3 and 7, and the first index past it, 8,
    // which means no browser just as 0 does.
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
    // The blank must not split the path: the file stays one argument in both expected starts.
    const std::string file = "/home/u/my run.bat";
    // Wineconsole wins although a terminal is there too, and the file need not be executable for
    // it.
    EXPECT_EQ(BatchFileStart(file, "/usr/bin/wineconsole", false, "/usr/bin/x-terminal-emulator"),
              (ProgramStart{"/usr/bin/wineconsole", {file}}));
    EXPECT_EQ(BatchFileStart(file, "", true, "/usr/bin/x-terminal-emulator"),
              (ProgramStart{"/usr/bin/x-terminal-emulator", {"-e", file}}));
    // Without wineconsole both conditions are needed, an executable file and a terminal. Each line
    // here lacks one of them and gets no start.
    EXPECT_FALSE(BatchFileStart(file, "", false, "/usr/bin/x-terminal-emulator"));
    EXPECT_FALSE(BatchFileStart(file, "", true, ""));
}

TEST(Validator, ADocumentWithoutAFileAlwaysGoesThroughSaveAs) {
    // A true first argument settles the matter, whatever the other two say.
    EXPECT_EQ(ValidatorFirstStep(true, false, true), ValidatorStep::Nothing);
    EXPECT_EQ(ValidatorFirstStep(true, true, false), ValidatorStep::Nothing);
    // A new untitled document counts as saved, yet has no file to check.
    EXPECT_EQ(ValidatorFirstStep(false, false, true), ValidatorStep::SaveAs);
    EXPECT_EQ(ValidatorFirstStep(false, false, false), ValidatorStep::SaveAs);
    // Once there is a file, the last argument decides: unsaved changes are saved first, otherwise
    // the check can run.
    EXPECT_EQ(ValidatorFirstStep(false, true, false), ValidatorStep::Save);
    EXPECT_EQ(ValidatorFirstStep(false, true, true), ValidatorStep::Run);
}

TEST(Manual, EveryHelpKeywordHasAPageAndAnAnchor) {
    EXPECT_EQ(ManualPlaceOf(""), (ManualPlace{"index.html", ""}));
    EXPECT_EQ(ManualPlaceOf("Table Maker"), (ManualPlace{"builders.html", "table-maker"}));
    EXPECT_EQ(ManualPlaceOf("Groups Manager"), (ManualPlace{"groups.html", "groups-manager"}));
    // insert() reports false for a value already in the set, so two keywords that share an anchor
    // make the test fail.
    std::set<std::string> anchors;
    for (const std::string& keyword : HelpKeywords()) {
        ManualPlace place = ManualPlaceOf(keyword);
        EXPECT_FALSE(place.page.empty()) << keyword;
        // The empty keyword stands for the start page, which has no anchor, so it stays out of the
        // comparison.
        if (!keyword.empty()) {
            EXPECT_TRUE(anchors.insert(place.anchor).second) << keyword;
        }
    }
}

TEST(Manual, TheUrlKeepsEveryCharacterOfThePath) {
    EXPECT_EQ(ManualUrl("/usr/share/doc/pellux/manual", {"builders.html", "table-maker"}),
              "file:///usr/share/doc/pellux/manual/builders.html#table-maker");
    // Left as it is, # would start the fragment and % an escape. The accented letter is two UTF-8
    // bytes and becomes two escapes, %C3%A9. The closing slash is not doubled, and an empty anchor
    // adds no #.
    EXPECT_EQ(ManualUrl("/home/u/a b#c%d\xC3\xA9/", {"index.html", ""}),
              "file:///home/u/a%20b%23c%25d%C3%A9/index.html");
    std::vector<std::string> folders = ManualFolders("/opt/pellux/bin/", "/src/docs/manual");
    // Stops the test on a wrong count, as the lines below index up to 3.
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], "/opt/pellux/bin/manual");
    EXPECT_EQ(folders[1], "/opt/pellux/bin/../share/doc/pellux/manual");
    EXPECT_EQ(folders[3], "/src/docs/manual");
}

// On a first start (nothing stored), the "Netscape" entry, the default
// browser, is the desktop's browser: x-www-browser names a browser for
// certain, xdg-open may hand a page to an editor, firefox is the last resort.
TEST(FirstStartBrowser, TheDesktopsBrowserFoundOnPathComesFirst) {
    TestFolder bin;
    TestFolder other;
    // Declared after both folders and so destroyed before them: PATH no longer names the folders
    // by the time they are removed.
    OwnPath path(bin.path() + ":" + other.path());
    const std::string firefox = AddProgram(other, "firefox");
    const std::string xdgOpen = AddProgram(other, "xdg-open");
    const std::string alternative = AddProgram(bin, "x-www-browser");
    SettingsStore store(bin.File("settings.sqlite"));
    // Each row removes the winner of the row before. xdg-open and firefox lie in the same folder,
    // so the name decides between them and not the order of PATH. With nothing left, the bare name
    // "firefox" remains.
    const std::pair<std::string, std::string> steps[] = {
        {"", alternative}, {alternative, xdgOpen}, {xdgOpen, firefox}, {firefox, "firefox"}};
    for (const auto& [removed, expected] : steps) {
        if (!removed.empty())
            std::remove(removed.c_str());
        Options options;
        // All rounds read the same store. A found path must therefore not be written back, or the
        // next round would get the removed program.
        ReadOptions(store, options);
        EXPECT_EQ(options.NetscapePath, expected) << "after removing " << removed;
        EXPECT_EQ(options.DefaultBrowserIndex, 1);
    }
    // A path the user stored is kept, found or not.
    AddProgram(bin, "x-www-browser");
    // x-www-browser is back on PATH at this point, so the stored path has a rival that would win
    // on a first start.
    store.Save(kAppPellux, "Netscape", "Path", "/opt/stored/browser");
    Options options;
    ReadOptions(store, options);
    EXPECT_EQ(options.NetscapePath, "/opt/stored/browser");
}

// A browser setting is a program, with options of the user's after it.
TEST(BrowserSetting, AProgramNamedWholeOrAProgramWithOptions) {
    TestFolder folder;
    const std::string spaced = AddProgram(folder, "My Browser");
    struct Case {
        std::string setting;
        BrowserCommand expected;
    };
    // A setting that names an existing program is taken whole; otherwise blanks separate the
    // options and quotes hold a part together. So "My Browser" needs quotes only when options
    // follow it. Several blanks count as one, a pair of quotes with nothing between them is an
    // empty option, and a setting of blanks alone is returned unchanged.
    const Case cases[] = {
        {"", {"", {}}},
        {"/usr/bin/firefox", {"/usr/bin/firefox", {}}},
        {spaced, {spaced, {}}},  // an existing program, blanks and all
        {"firefox --new-tab", {"firefox", {"--new-tab"}}},
        {"firefox  -P  \"my profile\" --new-window", {"firefox", {"-P", "my profile", "--new-window"}}},
        {"\"" + spaced + "\" --remote x", {spaced, {"--remote", "x"}}},
        {"browser \"\"", {"browser", {""}}},
        {"   ", {"   ", {}}},
    };
    for (const Case& c : cases) {
        BrowserCommand got = SplitBrowserSetting(c.setting);
        EXPECT_EQ(got.program, c.expected.program) << c.setting;
        EXPECT_EQ(got.options, c.expected.options) << c.setting;
    }
    // The page goes last, after the user's own options.
    EXPECT_EQ(BrowserStart("firefox --new-tab", "/s/PellPreview.html"),
              (ProgramStart{"firefox", {"--new-tab", "/s/PellPreview.html"}}));
    EXPECT_EQ(BrowserStart(spaced, "/s/p.html"), (ProgramStart{spaced, {"/s/p.html"}}));
}

TEST(Messages, NameTheProgramAndWhereItWasLookedFor) {
    EXPECT_EQ(BrowserNotStartedMessage("Netscape", "firefox --new-tab"),
              "The browser \"Netscape\" could not be started: the program \"firefox --new-tab\" was not found or "
              "cannot be run.\r\nChoose its program on the Browsers page of Preferences (Window menu).");
    // An empty setting gets a text of its own, as there is no program name to show.
    EXPECT_EQ(BrowserNotStartedMessage("Custom 3", ""),
              "No program is set for the browser \"Custom 3\".\r\nChoose its program on the Browsers page of "
              "Preferences (Window menu).");
    EXPECT_EQ(AddOnMissingMessage({"viewer", "/opt/pellux/viewer", "/usr/bin:/bin", ""}),
              "This application is not present.\r\nThe program viewer was looked for at /opt/pellux/viewer and in "
              "the folders of PATH (/usr/bin:/bin).\r\nRe-install Pellux to correct this problem.");
    // The second field is the place looked at besides PATH. When it is empty, the text names the
    // folders of PATH alone.
    EXPECT_EQ(ValidatorMissingMessage({"tarvick", "", "/usr/bin", ""}),
              "This application is not present or has not been correctly installed.\r\nThe program tarvick was "
              "looked for in the folders of PATH (/usr/bin).\r\nRe-install Pellux to correct this problem.");
    // A filled last field means that the program was found but did not start, so the text names
    // that file instead of the places searched.
    EXPECT_EQ(ValidatorMissingMessage({"tarvick", "", "/usr/bin", "/usr/bin/tarvick"}),
              "This application is not present or has not been correctly installed.\r\nThe program "
              "/usr/bin/tarvick could not be started.\r\nRe-install Pellux to correct this problem.");
}
