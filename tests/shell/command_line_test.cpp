#include "common/DdeCommands.h"
#include "common/PathText.h"
#include "common/ProgramInfo.h"
#include "common/Utf8.h"
#include "editor/shell/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using Arguments = std::vector<std::string>;

TEST(CommandLine, OnlyAFirstArgumentThatIsExactlySlashDIsTheSwitch) {
    struct Case {
        Arguments arguments;
        bool loadDictionary;
        const char* pendingPath;  // empty: nothing opens
    };
    const Case cases[] = {
        {{}, false, ""},
        {{"/home/ann/page.html"}, false, "/home/ann/page.html"},
        {{"/d", "/home/ann/page.html"}, true, "/home/ann/page.html"},
        {{"/d"}, true, ""},
        // Paths that begin with the two characters of the switch are paths.
        {{"/dev/shm/x/index.html"}, false, "/dev/shm/x/index.html"},
        {{"/data/site/index.html"}, false, "/data/site/index.html"},
        {{"/docs"}, false, "/docs"},
        {{"/d/home/ann/page.html"}, false, "/d/home/ann/page.html"},
        {{"/d", "/downloads/a.html"}, true, "/downloads/a.html"},
        {{"/D", "/home/ann/page.html"}, false, "/D /home/ann/page.html"},
        {{"/d ", "x.html"}, false, "/d  x.html"},
        // The shell has removed the quotes: those left are part of the name.
        {{"/home/ann/report.html\""}, false, "/home/ann/report.html\""},
        {{"\"/home/ann/page.html\""}, false, "\"/home/ann/page.html\""},
        {{"\"a\""}, false, "\"a\""},
        // A name with blanks given unquoted is one path; the switch only counts first.
        {{"/home/ann/My", "Site/index.html"}, false, "/home/ann/My Site/index.html"},
        {{"/home/ann/page.html", "/d"}, false, "/home/ann/page.html /d"},
        // A name that is no UTF-8 keeps its bytes.
        {{"/tmp/caf\xE9.html"}, false, "/tmp/caf\xE9.html"},
        {{"/d", "/tmp/\xFF\xFE"}, true, "/tmp/\xFF\xFE"},
        // One or two characters open nothing.
        {{"a"}, false, ""},
        {{"ab"}, false, ""},
        {{"/d", "ab"}, true, ""},
        {{"abc"}, false, "abc"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLineRequest request = InterpretArguments(c.arguments);
        EXPECT_EQ(request.loadDictionary, c.loadDictionary);
        EXPECT_EQ(request.pendingOpen, *c.pendingPath != '\0');
        EXPECT_EQ(request.pendingPath, c.pendingPath);
    }
}

// The first copy opens the argument of the command as the path: whatever the
// second copy was given must come out there byte for byte.
TEST(CommandLine, TheSecondCopysOpenCommandNamesExactlyItsFile) {
    struct Case {
        std::string path;
        const char* command;  // null: only the round trip is checked
    };
    const Case cases[] = {
        {"/tmp/a.html", "[Open(\"/tmp/a.html\")]"},
        {"/tmp/a b.html", "[Open(\"/tmp/a b.html\")]"},
        {"/tmp/report.html\"", "[Open(\"/tmp/report.html\"\")]"},  // its quote is part of the name
        {"/dev/shm/x/index.html", "[Open(\"/dev/shm/x/index.html\")]"},
        {"/tmp/caf\xC3\xA9.html", "[Open(\"/tmp/caf\xC3\xA9.html\")]"},
        {"/tmp/caf\xE9.html", nullptr},
        {"/tmp/\xEF\xBF\xBD.html", nullptr},  // the look-alike of the one above
        {"/tmp/(x)\")].html", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string command = SecondCopyOpenCommand(c.path);
        if (c.command) {
            EXPECT_EQ(command, c.command);
        }
        EXPECT_TRUE(IsValidUtf8(command));  // it travels in UTF-8 JSON
        const DdeCommand parsed = ParseDdeCommand(command);
        ASSERT_EQ(parsed.kind, DdeCommandKind::Open);
        EXPECT_EQ(PathFromText(parsed.argument), c.path);
    }
    EXPECT_NE(SecondCopyOpenCommand("/tmp/caf\xE9.html"), SecondCopyOpenCommand("/tmp/caf\xEF\xBF\xBD.html"));
}

TEST(DdeCommands, RecognisedOnlyWithBothPartsAndArgumentTakenUnchanged) {
    struct Case {
        const char* command;
        DdeCommandKind kind;
        const char* argument;
    };
    const Case cases[] = {
        {"[Open(\"/tmp/a.html\")]", DdeCommandKind::Open, "/tmp/a.html"},
        {"[Open(\"\")]", DdeCommandKind::Open, ""},
        {"[Open(\")]", DdeCommandKind::None, ""},  // the parts would overlap
        {"[open(\"/tmp/a\")]", DdeCommandKind::None, ""},
        {"[Text(\"<img src=\"a.gif\">\")]", DdeCommandKind::Text, "<img src=\"a.gif\">"},
        {"[Background(\" x \")]", DdeCommandKind::Background, " x "},
        {"[SpanTo(\"ab\")]", DdeCommandKind::SpanTo, "ab"},
        {"[Span(\"ab\")]", DdeCommandKind::Span, "ab"},
        {"[q_Body]", DdeCommandKind::QueryBody, ""},
        {"[Open(\"/tmp/a.html\")", DdeCommandKind::None, ""},
    };
    for (const auto& c : cases) {
        DdeCommand parsed = ParseDdeCommand(c.command);
        EXPECT_EQ(parsed.kind, c.kind) << c.command;
        EXPECT_EQ(parsed.argument, c.argument) << c.command;
    }
    EXPECT_EQ(TitleOfPath("/home/ann/index.html"), "index.html");
    EXPECT_EQ(TitleOfPath("index.html"), "index.html");
}

TEST(CommandLine, RelativePathsAreResolvedAgainstTheStartingFolder) {
    const std::pair<Arguments, Arguments> cases[] = {
        {{"page.html"}, {"/home/ann/site/page.html"}},
        {{"sub/page.html"}, {"/home/ann/site/sub/page.html"}},
        {{"my", "page.html"}, {"/home/ann/site/my page.html"}},
        {{"/d", "page.html"}, {"/d", "/home/ann/site/page.html"}},
        {{"caf\xE9.html"}, {"/home/ann/site/caf\xE9.html"}},
        {{"/srv/www/index.html"}, {"/srv/www/index.html"}},  // absolute: as typed
        {{"/d", "/srv/index.html"}, {"/d", "/srv/index.html"}},
        {{"/dev/shm/x/index.html"}, {"/dev/shm/x/index.html"}},
        {{}, {}},            // nothing to open
        {{"/d"}, {"/d"}},    // the switch alone
        {{"ab"}, {"ab"}},    // too short to name a file
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(ArgumentsWithAbsolutePath(typed, "/home/ann/site"), expected) << (typed.empty() ? "" : typed[0]);
    // A folder given with its separator joins without doubling it, a folder
    // that is no UTF-8 keeps its bytes, and the command a second copy sends
    // names the resolved file.
    EXPECT_EQ(ArgumentsWithAbsolutePath({"page.html"}, "/home/ann/"), Arguments{"/home/ann/page.html"});
    EXPECT_EQ(ArgumentsWithAbsolutePath({"page.html"}, "/home/\xE9t\xE9"), Arguments{"/home/\xE9t\xE9/page.html"});
    EXPECT_EQ(SecondCopyOpenCommand(InterpretArguments(ArgumentsWithAbsolutePath({"page.html"}, "/tmp")).pendingPath),
              "[Open(\"/tmp/page.html\")]");
}

TEST(CommandLine, HelpAndVersionAreAnsweredOnlyAsTheFirstArgument) {
    const std::string help = EditorHelpText({"/home/ann/.config/pellux/settings.sqlite", "/home/ann/.local/share/pellux"});
    EXPECT_EQ(help.rfind("Usage: pellux", 0), 0u);
    EXPECT_NE(help.find("Settings: /home/ann/.config/pellux/settings.sqlite\n"), std::string::npos);
    EXPECT_NE(help.find("/home/ann/.local/share/pellux\n"), std::string::npos);

    EXPECT_EQ(InformationRequested({"--version"}, "Pellux", "2.3.12", help), "Pellux 2.3.12\n");
    for (const char* asked : {"--help", "-h"})
        EXPECT_EQ(InformationRequested({asked}, "Pellux", "2.3.12", help), help) << asked;
    // An ordinary start: no arguments, a file, or a file named after a switch
    // that comes second.
    for (const std::vector<std::string>& ordinary :
         {std::vector<std::string>{}, {"page.html"}, {"/d", "page.html"}, {"page.html", "--help"}})
        EXPECT_EQ(InformationRequested(ordinary, "Pellux", "2.3.12", help), "");
}
