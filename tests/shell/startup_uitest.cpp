#include "common/UserSettings.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/AppState.h"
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

namespace {

// Runs a second copy of the editor while this one keeps serving its socket.
int RunSecondCopy(const QStringList& arguments) {
    QProcess process;
    process.start(PELLUX_BINARY, arguments);
    if (!process.waitForStarted(5000))
        return -100;
    for (int i = 0; i < 400 && process.state() != QProcess::NotRunning; ++i)
        Pump(25);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        return -200;
    }
    return process.exitCode();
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

TEST(Startup, QuotedPathOnTheCommandLineOpensOnTheFirstTimerTick) {
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "page one.html", "<P>hello</P>");
    StartedEditor editor("\"" + path + "\"");
    EXPECT_TRUE(editor.main->state().PendingOpen);
    Pump(700);
    EXPECT_FALSE(editor.main->state().PendingOpen);
    ASSERT_EQ(Tabs(editor.main)->count(), 1);
    EXPECT_EQ(Tabs(editor.main)->tabText(0), path);  // the tab shows the whole path
    ASSERT_NE(editor.documents().ActiveText(), nullptr);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "<P>hello</P>");
}

TEST(Startup, ShortCommandLineOpensNothing) {
    StartedEditor editor("ab");
    Pump(700);
    EXPECT_EQ(Tabs(editor.main)->count(), 0);
}

TEST(Startup, SecondCopyHandsItsFileToTheFirstAndEnds) {
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "handed.html", "<B>x</B>");
    StartedEditor first;
    ASSERT_TRUE(first.started);
    EXPECT_EQ(RunSecondCopy({path}), 0);
    Pump(100);
    ASSERT_EQ(Tabs(first.main)->count(), 1);
    EXPECT_EQ(Tabs(first.main)->tabText(0), "handed.html");
    ASSERT_NE(first.documents().ActiveText(), nullptr);
    EXPECT_EQ(first.documents().ActiveText()->Text(), "<B>x</B>");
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
