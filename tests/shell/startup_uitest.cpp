#include "common/UserSettings.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/AppState.h"
#include "tests/isolation.h"
#include "tests/ui_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a second copy of the editor while this one keeps serving its socket.
// The arguments go over as the bytes given (QProcess would pass them through
// Qt's file-name encoding, which loses the bytes of a name that is no UTF-8).
int RunSecondCopy(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{PELLUX_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, PELLUX_BINARY, nullptr, nullptr, argv.data(), environ) != 0)
        return -100;
    int status = 0;
    bool ended = false;
    if (!WaitUntil([&] { return ended = ended || waitpid(child, &status, WNOHANG) == child; }, 10000)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -200;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -300;
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

QTabBar* Tabs(frmMain* main) { return Child<QTabBar>(main, "tbsMain"); }

}  // namespace

// The first start has no placement to restore: the window takes 60% of the
// screen's width and height, centred, and stores that at the end.
TEST(Startup, EmptyStorePlacesTheWindowNormalOverSixtyPercentOfTheScreenCentred) {
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    EXPECT_FALSE(editor.main->isMaximized());
    const QRect screen = editor.main->screen()->availableGeometry();
    EXPECT_EQ(editor.main->width(), screen.width() * 60 / 100);
    EXPECT_EQ(editor.main->height(), screen.height() * 60 / 100);
    EXPECT_EQ(editor.main->pos(), QPoint(screen.x() + (screen.width() - editor.main->width()) / 2,
                                         screen.y() + (screen.height() - editor.main->height()) / 2));
    EXPECT_EQ(editor.main->windowTitle(), "Pellux V2.3");
    EXPECT_EQ(Tabs(editor.main)->count(), 0);
    EXPECT_FALSE(Child<QTimer>(editor.main, "Timer1")->isActive());
    EXPECT_EQ(editor.main->InitialFolder(), QDir::homePath() + "/");
    EXPECT_FALSE(Settings().Get("Orv", "Pellux", "App Path").empty());
}

// The placement of the first start is the window's real one: stored at the
// end like any other and restored exactly at the next start.
TEST(Startup, TheFirstStartsPlacementIsStoredAtExitAndKeptNextTime) {
    QRect first;
    {
        StartedEditor editor;
        first = QRect(editor.main->pos(), editor.main->size());
        EXPECT_TRUE(editor.main->commands().Run("Exit"));
    }
    EXPECT_NEAR(std::stod(Settings().Get(kAppPellux, "Window", "Width")), PixelsToTwips(first.width()), 15);
    EXPECT_NEAR(std::stod(Settings().Get(kAppPellux, "Window", "Left")), PixelsToTwips(first.x()), 15);
    StartedEditor again;
    EXPECT_EQ(QRect(again.main->pos(), again.main->size()), first);
}

TEST(Startup, StoredPlacementAndBarOptionsAreApplied) {
    Settings().Save(kAppPellux, "Window", "Left", "1500");
    Settings().Save(kAppPellux, "Window", "Top", "not a number");
    Settings().Save(kAppPellux, "Startup", "tBarAlign", "3");
    Settings().Save(kAppPellux, "Startup", "tBar2Visible", "False");
    Settings().Save(kAppPellux, "Startup", "AutoSave", "5");
    StartedEditor editor;
    EXPECT_EQ(editor.main->pos().x(), TwipsToPixels(1500));
    EXPECT_EQ(editor.main->toolBarArea(Child<QToolBar>(editor.main, "Toolbar1")), Qt::LeftToolBarArea);
    EXPECT_EQ(Child<QToolBar>(editor.main, "Toolbar1")->width(), TwipsToPixels(265));
    EXPECT_FALSE(Child<QToolBar>(editor.main, "picToolbar2")->isVisible());
    EXPECT_TRUE(Child<QTimer>(editor.main, "Timer1")->isActive());
}

// The shell hands a quoted path over as one argument, without its quotes.
TEST(Startup, APathWithABlankGivenAsOneArgumentOpensOnTheFirstTimerTick) {
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "page one.html", "<P>hello</P>");
    StartedEditor editor({path.toStdString()});
    EXPECT_TRUE(editor.main->state().PendingOpen);
    ASSERT_TRUE(WaitUntil([&] { return Tabs(editor.main)->count() == 1; }, 10000));
    EXPECT_FALSE(editor.main->state().PendingOpen);
    EXPECT_EQ(Tabs(editor.main)->tabText(0), path);  // the tab shows the whole path
    ASSERT_NE(editor.documents().ActiveText(), nullptr);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "<P>hello</P>");
}

TEST(Startup, ShortCommandLineOpensNothing) {
    StartedEditor editor({"ab"});
    EXPECT_FALSE(editor.main->state().PendingOpen);
    Pump(100);
    EXPECT_EQ(Tabs(editor.main)->count(), 0);
}

// The file named is the file opened and the file saved: a path that begins
// with the switch's two characters, a name that ends in a quote, and a name
// that is no UTF-8, each beside a file that the old readings would have taken
// for it.
TEST(Startup, TheFileNamedIsOpenedAndSavedWhateverItsName) {
    QTemporaryDir shm("/dev/shm/pellux-test-XXXXXX");
    TestFolder dir;  // removed by its bytes: Qt's removal misses names that are no UTF-8
    const std::string folder = dir.path();
    struct Case {
        const char* name;
        std::string path;
        std::string lookAlike;  // the file a lossy reading names instead
    };
    std::vector<Case> cases = {
        {"a trailing quote", folder + "/report.html\"", folder + "/report.html"},
        {"a Latin-1 name", folder + "/caf\xE9.html", folder + "/caf\xEF\xBF\xBD.html"},
        {"a Latin-1 folder", folder + "/\xE9t\xE9/page.html", folder + "/\xEF\xBF\xBDt\xEF\xBF\xBD/page.html"},
    };
    if (shm.isValid())  // a path under /dev: not the switch and "v/..."
        cases.push_back({"a path beginning with /d", shm.path().toStdString() + "/index.html", ""});
    else
        ADD_FAILURE() << "no folder could be made under /dev/shm; that case was not run";
    std::filesystem::create_directory(folder + "/\xE9t\xE9");
    std::filesystem::create_directory(folder + "/\xEF\xBF\xBDt\xEF\xBF\xBD");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.path, "<P>the named file</P>");
        if (!c.lookAlike.empty())
            WriteBytes(c.lookAlike, "<P>another file</P>");
        StartedEditor editor({c.path});
        EXPECT_FALSE(editor.main->tagChecking().dictionary.Loaded);
        ASSERT_TRUE(WaitUntil([&] { return Tabs(editor.main)->count() == 1; }, 10000));
        frmEntry* window = editor.documents().ActiveDocument();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->rtbEntry()->Text(), "<P>the named file</P>");
        EXPECT_EQ(editor.documents().Record(window->slot()).FilePath, c.path);
        window->rtbEntry()->SetText("<P>saved</P>");
        EXPECT_TRUE(editor.documents().SaveDocument(window->slot()));
        EXPECT_EQ(ReadBytes(c.path), "<P>saved</P>");
        if (!c.lookAlike.empty()) {
            EXPECT_EQ(ReadBytes(c.lookAlike), "<P>another file</P>");
        }
    }
    // Nothing was written beside them.
    EXPECT_EQ(FolderListing(folder),
              (std::vector<std::string>{"caf\xE9.html", "caf\xEF\xBF\xBD.html", "report.html", "report.html\"",
                                        "\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"}));
}

TEST(Startup, SecondCopyHandsItsFileToTheFirstAndEnds) {
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "handed.html", "<B>x</B>");
    StartedEditor first;
    ASSERT_TRUE(first.started);
    EXPECT_EQ(RunSecondCopy({path.toStdString()}), 0);
    ASSERT_TRUE(WaitUntil([&] { return Tabs(first.main)->count() == 1; }, 10000));
    EXPECT_EQ(Tabs(first.main)->tabText(0), "handed.html");
    ASSERT_NE(first.documents().ActiveText(), nullptr);
    EXPECT_EQ(first.documents().ActiveText()->Text(), "<B>x</B>");
}

// The first copy opens exactly the file the second was given: a name that
// is no UTF-8 (beside its look-alike), one that ends in a quote, and one
// given with the switch, which the running copy has no use for.
TEST(Startup, SecondCopyHandsOverTheBytesOfItsFile) {
    TestFolder dir;
    const std::string folder = dir.path();
    WriteBytes(folder + "/caf\xEF\xBF\xBD.html", "look-alike");
    WriteBytes(folder + "/report.html", "without the quote");
    struct Case {
        std::vector<std::string> arguments;
        std::string path;
    };
    const Case cases[] = {
        {{folder + "/caf\xE9.html"}, folder + "/caf\xE9.html"},
        {{folder + "/report.html\""}, folder + "/report.html\""},
        {{"/d", folder + "/with switch.html"}, folder + "/with switch.html"},
    };
    StartedEditor first;
    ASSERT_TRUE(first.started);
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WriteBytes(c.path, "named " + std::to_string(opened));
        EXPECT_EQ(RunSecondCopy(c.arguments), 0);
        ++opened;
        ASSERT_TRUE(WaitUntil([&] { return first.documents().Count() == opened; }, 10000));
        frmEntry* window = first.documents().ActiveDocument();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(first.documents().Record(window->slot()).FilePath, c.path);
        EXPECT_EQ(window->rtbEntry()->Text(), "named " + std::to_string(opened - 1));
    }
}

TEST(Startup, SecondCopyWithoutArgumentsEndsSilently) {
    StartedEditor first;
    EXPECT_EQ(RunSecondCopy({}), 0);
    Pump(100);
    EXPECT_EQ(Tabs(first.main)->count(), 0);
    EXPECT_TRUE(first.main->isVisible());
}

TEST(Shutdown, CancelDuringMainWindowCloseKeepsWindowAndRemainingDocuments) {
    StartedEditor editor;
    ScriptedPrompter prompter;
    for (int i = 0; i < 3; ++i)
        editor.documents().NewDocument("Text")->rtbEntry()->SetSelText("changed");
    prompter.closeAnswers = {4, -1};
    editor.main->close();
    EXPECT_TRUE(editor.main->isVisible());
    EXPECT_EQ(editor.documents().Count(), 2);
    EXPECT_FALSE(editor.main->state().ClosingAll);
    EXPECT_FALSE(editor.main->Exiting());
    // The options were saved before anything closed.
    EXPECT_EQ(Settings().GetAll(kAppPellux, "Startup").size(), 24u);
}

TEST(Shutdown, ExitClosesEverythingAndStoresThePlacementInTwips) {
    StartedEditor editor;
    ScriptedPrompter prompter;
    editor.documents().NewDocument("Text")->rtbEntry()->SetSelText("changed");
    prompter.closeAnswers = {4};
    editor.main->move(TwipsToPixels(300), TwipsToPixels(600));
    editor.main->resize(TwipsToPixels(9000), TwipsToPixels(7000));
    EXPECT_TRUE(editor.main->commands().Run("Exit"));
    EXPECT_TRUE(editor.main->Exiting());
    EXPECT_EQ(editor.documents().Count(), 0);
    auto window = Settings().GetAll(kAppPellux, "Window");
    ASSERT_EQ(window.size(), 5u);
    EXPECT_EQ(window[0], (std::pair<std::string, std::string>{"State", "0"}));
    EXPECT_NEAR(std::stod(Settings().Get(kAppPellux, "Window", "Width")), 9000, 15);
    EXPECT_NEAR(std::stod(Settings().Get(kAppPellux, "Window", "Left")), 300, 15);
}

// The records of the run live in the main window. Deleting it while a
// document window still shows must end cleanly, without the chrome's handlers
// running on records already destroyed. The statement runs in a process of
// its own, so a crash fails this test alone.
TEST(ShutdownDeathTest, DeletingTheMainWindowWithADocumentShowingEndsCleanly) {
    EXPECT_EXIT(
        {
            StartedEditor editor;
            editor.documents().NewDocument("Text");
            delete editor.main;
            editor.main = nullptr;
            EndTestProcess(0);
        },
        testing::ExitedWithCode(0), "");
}
