/*
 * Checks the rules behind the preferences controls by calling them directly, without a window:
 * literal text and paths go in, and the returned value, message or error number is compared. Cases
 * that touch the file system build their files inside a TestFolder. The colour cases take the
 * longer route, saving text in a SettingsStore and loading it with ReadOptions into an Options
 * record. The tests share no state and can run in any order, and the table-driven ones label a
 * failure with its input. The browser cases need permission bits set by chmod and a sh on PATH.
 */
#include "common/SettingsStore.h"
#include "editor/preferences/PreferenceRules.h"
#include "editor/state/Options.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

// The tab size box: numbers clamp into 0 to 10 and say so; text that is no
// number leaves the option alone.
TEST(TabSizeBox, TakesNumbersWithinBoundsAndIgnoresOtherText) {
    // An empty value means the text is refused outright, so clamped is not compared for that row.
    struct Case {
        const char* typed;
        std::optional<int> value;
        bool clamped;
    };
    // The twenty-digit row exceeds 64 bits yet must count as a number above the top: a parser that
    // treats overflow as "no number" would fail it. "10" is the bound itself and reports no
    // clamping, while "25" gives the same 10 and does.
    const Case cases[] = {
        {"4", 4, false},      {"0", 0, false},     {"10", 10, false},    {"25", 10, true},   {"-5", 0, true},
        {"-", std::nullopt, false},  {"", std::nullopt, false},  {"  7 ", 7, false},  {"+3", 3, false},
        {"abc", std::nullopt, false}, {"4x", std::nullopt, false}, {"1.5", std::nullopt, false},
        {"99999999999999999999", 10, true}, {"-0", 0, false},  {"007", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        std::optional<TabSizeEntry> entry = TabSizeFromText(c.typed);
        // Must be an ASSERT: the dereference of c.value below is valid only once both sides agree
        // on having a value.
        ASSERT_EQ(entry.has_value(), c.value.has_value());
        if (!entry)
            continue;
        EXPECT_EQ(entry->value, *c.value);
        EXPECT_EQ(entry->clamped, c.clamped);
    }
}

TEST(FolderBox, DropsOneTrailingSlashButKeepsTheRoot) {
    // "//" loses exactly one slash and ends as "/", while "/" is left alone, since stripping it
    // would leave an empty path.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/backup/", "/home/user/backup"}, {"/home/user", "/home/user"}, {"/", "/"}, {"", ""},
        {"//", "/"}};
    for (auto [typed, checked] : cases)
        EXPECT_EQ(FolderBoxPath(typed), checked) << typed;
}

TEST(FolderBox, CreationMakesOneLevelAndReportsTheSystemsError) {
    TestFolder folder;
    FolderCreation made = CreateOneFolder(folder.File("one"));
    EXPECT_TRUE(made.ok);
    EXPECT_TRUE(fs::is_directory(folder.File("one")));

    FolderCreation deep = CreateOneFolder(folder.File("missing/two"));
    EXPECT_FALSE(deep.ok);
    EXPECT_FALSE(fs::exists(folder.File("missing")));  // no parent is made on the way
    EXPECT_EQ(deep.errorNumber, ENOENT);
    // The expected wording is the C library's English text for ENOENT, so this depends on the
    // message language.
    EXPECT_EQ(FolderCreationFailure(deep),
              "An error occurred creating the directory\n" + std::to_string(ENOENT) + " - No such file or directory");

    // The temporary stream closes at the end of the statement, so the file exists before the
    // folder is tried. A name already taken counts as a failure.
    std::ofstream(folder.File("plain")) << "x";
    FolderCreation overFile = CreateOneFolder(folder.File("plain"));
    EXPECT_FALSE(overFile.ok);
    EXPECT_EQ(overFile.errorNumber, EEXIST);
}

TEST(FolderBox, QuestionNamesThePathOnItsOwnLine) {
    EXPECT_EQ(MissingFolderQuestion("/tmp/x"), "This directory does not exist - \n/tmp/x\nWould you like to create it ?");
}

// A browser is an executable file at the path as typed, capitals and all, or
// a program on PATH; a plain file, a folder or a missing file is none.
TEST(BrowserCheck, AcceptsExecutablesAsTypedAndRefusesTheRest) {
    TestFolder folder;
    const std::string program = folder.File("FireFox");
    std::ofstream(program) << "#!/bin/sh\n";
    chmod(program.c_str(), 0755);
    const std::string text = folder.File("notes.txt");
    std::ofstream(text) << "text";
    fs::create_directory(folder.File("Browsers"));
    // A folder normally carries execute bits too, so a check of permissions alone would accept it.
    chmod(folder.File("Browsers").c_str(), 0755);

    EXPECT_TRUE(IsBrowserProgram(program));
    EXPECT_FALSE(IsBrowserProgram(folder.File("firefox")));  // another name: never lower-cased
    EXPECT_FALSE(IsBrowserProgram(text));
    EXPECT_FALSE(IsBrowserProgram(folder.File("Browsers")));
    EXPECT_FALSE(IsBrowserProgram(""));
    EXPECT_TRUE(IsBrowserProgram("sh"));  // on PATH
    EXPECT_FALSE(IsBrowserProgram("no-such-browser-anywhere"));
    EXPECT_EQ(MissingBrowserMessage("Netscape", "/x"), "Netscape does not exist at this location - \n/x");
}

TEST(BrowserName, DerivedFromThePathsLastPart) {
    // A final ".exe" goes in any case, then the first letter is raised and the rest lowered:
    // "OPERA.EXE" becomes "OPERA", then "Opera". "web.exe.sh" keeps its middle part, and a
    // non-ASCII first letter stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/FireFox", "Firefox"},     {"/opt/Opera/OPERA.EXE", "Opera"}, {"/usr/bin/lynx.Exe", "Lynx"},
        {"/usr/bin/exe", "Exe"},             {"/usr/bin/.exe", ""},             {"/usr/bin/", ""},
        {"", ""},                            {"konqueror", "Konqueror"},        {"/usr/bin/web.exe.sh", "Web.exe.sh"},
        {"/usr/bin/épiphany", "épiphany"},
    };
    for (auto [path, name] : cases)
        EXPECT_EQ(BrowserNameFromPath(path), name) << path;
    // The index counts from 0, the shown number from 1.
    EXPECT_EQ(DefaultCustomBrowserName(0), "Custom 1");
    EXPECT_EQ(DefaultCustomBrowserName(4), "Custom 5");
}

TEST(AutoSaveList, OffersTheStoredIntervalWhenItIsNotAmongTheSteps) {
    // 0 adds no entry of its own; other missing values are inserted in ascending order, as 7 is
    // between 5 and 10.
    EXPECT_EQ(AutoSaveChoices(0), (std::vector<int>{5, 10, 15, 30}));
    EXPECT_EQ(AutoSaveChoices(15), (std::vector<int>{5, 10, 15, 30}));
    EXPECT_EQ(AutoSaveChoices(7), (std::vector<int>{5, 7, 10, 15, 30}));
    EXPECT_EQ(AutoSaveChoices(45), (std::vector<int>{5, 10, 15, 30, 45}));
}

// Stored colours beyond 24 bits cannot be shown by a swatch: they load as
// their defaults, and valid ones as they are.
TEST(OptionsLoading, ColoursOutsideTwentyFourBitsTakeTheirDefaults) {
    TestFolder folder;
    SettingsStore store(folder.File("settings.sqlite"));
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to member lets one loop check different colour fields.
        int32_t Options::*field;
        int32_t read;
    };
    // 16777215 is 0xFFFFFF, the largest 24-bit value, and one more already falls back. 0 is a
    // valid colour and must not be taken for a missing one.
    const Case cases[] = {
        {"TagColour", "-1", &Options::TagColour, 8404992},     {"TagColour", "16777216", &Options::TagColour, 8404992},
        {"TagColour", "16777215", &Options::TagColour, 16777215}, {"ErrColour", "-2147483643", &Options::ErrColour, 255},
        {"RemColour", "0", &Options::RemColour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        store.Save(kAppPellux, "Tags", c.key, c.stored);
        // A fresh record for each row, so a colour loaded earlier cannot pass for this row's
        // result.
        Options o;
        ReadOptions(store, o);
        EXPECT_EQ(o.*c.field, c.read);
        store.DeleteSection(kAppPellux, "Tags");
    }
}

// Options the user adds after a browser's program are the browser's own: the
// check looks at the program alone.
TEST(BrowserCheck, OptionsAfterTheProgramAreNotChecked) {
    TestFolder folder;
    const std::string spaced = folder.File("My Browser");
    std::ofstream(spaced) << "#!/bin/sh\n";
    chmod(spaced.c_str(), 0755);
    EXPECT_TRUE(IsBrowserProgram("sh --new-tab"));
    // The whole text names an executable here, so its space does not split it; once options
    // follow, quotes must mark where the path ends.
    EXPECT_TRUE(IsBrowserProgram(spaced));
    EXPECT_TRUE(IsBrowserProgram("\"" + spaced + "\" -remote x"));
    EXPECT_FALSE(IsBrowserProgram(spaced + " -remote x"));  // unquoted: "…/My" is no program
    EXPECT_FALSE(IsBrowserProgram("no-such-browser-anywhere --new-tab"));
    EXPECT_FALSE(IsBrowserProgram("--new-tab"));
}
