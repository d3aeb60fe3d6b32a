#include "common/DdeCommands.h"
#include "common/ProgramInfo.h"
#include "editor/shell/CommandLine.h"

#include <gtest/gtest.h>

struct CommandLineCase {
    const char* commandLine;
    bool loadDictionary;
    bool pendingOpen;
    const char* pendingPath;
};

TEST(CommandLine, SwitchAndPathAreReadAsTheEditorAlwaysHas) {
    const CommandLineCase cases[] = {
        {"", false, false, ""},
        {"\"/home/ann/My Site/index.html\"", false, true, "/home/ann/My Site/index.html"},
        {"/home/ann/page.html", false, true, "/home/ann/page.html"},
        {"/d /home/ann/page.html", true, true, "/home/ann/page.html"},
        {"/d/home/ann/page.html", true, true, "home/ann/page.html"},  // three characters go, whatever they are
        {"/d", true, false, ""},
        {"/d ", true, false, ""},
        {"/D /home/ann/page.html", false, true, "/D /home/ann/page.html"},
        {"a", false, false, ""},
        {"ab", false, false, ""},
        {"abc", false, true, "abc"},
        {"\"a\"", false, true, "a"},
    };
    for (const auto& c : cases) {
        CommandLineRequest request = InterpretCommandLine(c.commandLine);
        EXPECT_EQ(request.loadDictionary, c.loadDictionary) << c.commandLine;
        EXPECT_EQ(request.pendingOpen, c.pendingOpen) << c.commandLine;
        EXPECT_EQ(request.pendingPath, c.pendingPath) << c.commandLine;
    }
}

TEST(CommandLine, SecondCopyBuildsItsOpenCommandFromTheWholeLine) {
    EXPECT_EQ(SecondCopyOpenCommand("/tmp/a.html"), "[Open(\"/tmp/a.html\")]");
    EXPECT_EQ(SecondCopyOpenCommand("\"/tmp/a b.html\""), "[Open(\"/tmp/a b.html\")]");
    EXPECT_EQ(SecondCopyOpenCommand("/d /tmp/a.html"), "[Open(\"/d /tmp/a.html\")]");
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
    const std::pair<const char*, const char*> cases[] = {
        {"page.html", "/home/ann/site/page.html"},
        {"sub/page.html", "/home/ann/site/sub/page.html"},
        {"\"my page.html\"", "/home/ann/site/my page.html"},
        {"/d page.html", "/d /home/ann/site/page.html"},
        {"/srv/www/index.html", "/srv/www/index.html"},  // absolute: as typed
        {"/d /srv/index.html", "/d /srv/index.html"},
        {"", ""},      // nothing to open
        {"/d", "/d"},  // the switch alone
        {"ab", "ab"},  // too short to name a file
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(CommandLineWithAbsolutePath(typed, "/home/ann/site"), expected) << typed;
    // A folder given with its separator joins without doubling it, and the
    // command a second copy sends names the resolved file.
    EXPECT_EQ(CommandLineWithAbsolutePath("page.html", "/home/ann/"), "/home/ann/page.html");
    EXPECT_EQ(SecondCopyOpenCommand(CommandLineWithAbsolutePath("page.html", "/tmp")), "[Open(\"/tmp/page.html\")]");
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
