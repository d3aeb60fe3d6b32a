// The editor's links to other programs, over real sockets and with fake
// programs on PATH that record how they were started.
#include "common/CommandRegistry.h"
#include "common/Folders.h"
#include "common/DdeClient.h"
#include "common/DdeServer.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/links/ExternalTools.h"
#include "editor/links/LinksCommands.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QDir>
#include <QJsonObject>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QPushButton>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Programs on PATH that record their arguments (one file per start) and a
// copy of the file named by their first argument.
class FakePrograms {
public:
    FakePrograms() : savedPath_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + savedPath_);
    }
    ~FakePrograms() { qputenv("PATH", savedPath_); }

    QString Add(const QString& name) {
        QString path = bin_.filePath(name);
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write(QString("#!/bin/sh\n"
                             "log='%1'/$$\n"
                             "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$log.args\"\n"
                             "[ -f \"$1\" ] && cat \"$1\" > \"$log.file\"\n"
                             "mv \"$log.args\" \"$log.done\"\n")
                         .arg(Log(name))
                         .toUtf8());
        script.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(Log(name));
        return path;
    }
    void Remove(const QString& name) { QFile::remove(bin_.filePath(name)); }

    struct Start {
        QStringList arguments;
        QByteArray file;  // what the first argument's file held
    };
    // The starts of a program so far, waiting a while for at least the
    // number expected.
    QList<Start> Starts(const QString& name, int expected = 1, int waitMs = 3000) {
        QDir folder(Log(name));
        for (int waited = 0; waited < waitMs && folder.entryList({"*.done"}, QDir::Files).size() < expected;
             waited += 20)
            Pump(20);
        QList<Start> starts;
        for (const QString& entry : folder.entryList({"*.done"}, QDir::Files)) {
            QStringList lines = QString::fromUtf8(ReadTestFile(folder.filePath(entry))).split('\n');
            lines.removeLast();  // after the last line end
            int count = lines.takeFirst().toInt();
            Start start{lines.mid(0, count), {}};
            QString copy = folder.filePath(QString(entry).replace(".done", ".file"));
            if (QFile::exists(copy))
                start.file = ReadTestFile(copy);
            starts << start;
        }
        return starts;
    }

private:
    QString Log(const QString& name) const { return logs_.filePath(name); }
    QTemporaryDir bin_;
    QTemporaryDir logs_;
    QByteArray savedPath_;
};

// A server of another program (a browser, the viewer) in a thread of its
// own, so that the editor's waiting client gets its answers.
class ThreadServer : public QThread {
public:
    ThreadServer(const QString& application, int delayMs = 0) : application_(application), delayMs_(delayMs) {}
    ~ThreadServer() override {
        quit();
        wait();
    }
    bool WaitListening() {
        for (int i = 0; i < 300 && !listening_; ++i)
            QThread::msleep(10);
        return listening_;
    }
    QStringList Received() {
        QMutexLocker lock(&mutex_);
        return received_;
    }
    // Sends a new value to the clients advised on the item.
    void Notify(const QString& topic, const QString& item, const QString& value) {
        QMetaObject::invokeMethod(
            server_, [this, topic, item, value] { server_->NotifyChanged(topic, item, value); },
            Qt::BlockingQueuedConnection);
    }

protected:
    void run() override {
        QThread::msleep(static_cast<unsigned long>(delayMs_));
        DdeServer server;
        if (!server.Listen(application_))
            return;
        for (const char* name : {"system", "WWW_OpenURL", "Viewer"}) {
            DdeTopic topic;
            QString topicName = name;
            topic.execute = [this, topicName](const QString& command) {
                QMutexLocker lock(&mutex_);
                received_ << topicName + " execute " + command;
                return true;
            };
            topic.request = [this, topicName](const QString& item) -> std::optional<QString> {
                QMutexLocker lock(&mutex_);
                received_ << topicName + " request " + item;
                return QString();
            };
            server.AddTopic(name, topic);
        }
        server_ = &server;
        listening_ = true;
        exec();
        listening_ = false;
        server_ = nullptr;
    }

private:
    QString application_;
    int delayMs_;
    DdeServer* server_ = nullptr;
    std::atomic<bool> listening_ = false;
    QMutex mutex_;
    QStringList received_;
};

frmEntry* SaveAsNew(StartedEditor& editor, const QString& path, const std::string& text) {
    ScriptedPrompter prompter;
    editor.NewDocumentWith(text);
    prompter.saveAnswers.push_back(path);
    frmEntry* window = editor.documents().ActiveDocument();
    editor.documents().SaveDocumentAs(window->slot());
    return window;
}

}  // namespace

TEST(TextInsert, TextGoesIntoTheActiveDocumentOrANewOne) {
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    DdePeer tiler("TextInsert");
    ASSERT_TRUE(tiler.connected());

    // No document open: a new one takes the text, quotes and all.
    EXPECT_TRUE(tiler.Execute(R"([Text("<img src="a b.gif">")])"));
    ASSERT_EQ(editor.documents().Count(), 1);
    ScintillaRichText* first = editor.documents().ActiveText();
    EXPECT_EQ(first->Text(), R"(<img src="a b.gif">)");
    EXPECT_EQ(first->SelStart(), first->Length());

    // The selection of the active document is replaced.
    ScintillaRichText* second = editor.NewDocumentWith("one two three");
    second->Select(4, 3);
    EXPECT_TRUE(tiler.Execute(R"([Text("2")])"));
    EXPECT_EQ(second->Text(), "one 2 three");
    EXPECT_EQ(second->SelStart(), 5);
    EXPECT_EQ(first->Text(), R"(<img src="a b.gif">)");

    // Recognised commands that change nothing, and ignored ones.
    EXPECT_TRUE(tiler.Execute("[q_Body]"));
    EXPECT_TRUE(tiler.Execute(R"([Span("abc")])"));
    EXPECT_FALSE(tiler.Execute(R"([text("x")])"));
    EXPECT_FALSE(tiler.Execute(R"([Text("x")] )"));
    EXPECT_EQ(second->Text(), "one 2 three");
    EXPECT_EQ(editor.documents().Count(), 2);
}

TEST(TextInsert, BackgroundWithNoDocumentMakesOneAndThePageColoursAreAnswered) {
    StartedEditor editor;
    DdePeer tiler("TextInsert");
    EXPECT_EQ(tiler.Request("q_Body").value("value").toString(), "TEXT=\nLINK=\nALINK=\nVLINK=");

    EXPECT_TRUE(tiler.Execute(R"([Background("tile.gif")])"));
    ASSERT_EQ(editor.documents().Count(), 1);
    ScintillaRichText* page = editor.documents().ActiveText();
    EXPECT_EQ(page->Text(), R"(<body background="tile.gif">)");

    page->SetText(R"(<BODY TEXT="#000000" background="old.gif" VLINK="#800080">)");
    page->SetSelStart(page->Length());
    EXPECT_TRUE(tiler.Execute(R"([Background("n.gif")])"));
    EXPECT_EQ(page->Text(), R"(<BODY TEXT="#000000" background="n.gif" VLINK="#800080">)");
    EXPECT_EQ(page->SelStart(), page->Length());  // clamped after the shorter name
    EXPECT_EQ(tiler.Request("q_Body").value("value").toString(), "TEXT=#000000\nLINK=\nALINK=\nVLINK=#800080");
    EXPECT_EQ(tiler.Request("[q_Body]").value("ok").toBool(), true);
    EXPECT_FALSE(tiler.Request("other").value("ok").toBool());
}

// A second copy started in another folder hands over "rel.html" as a path
// in that folder.
TEST(TextInsert, ARelativePathFromASecondCopyOpensTheFileOfItsFolder) {
    QTemporaryDir elsewhere;
    QString path = WriteTestFile(elsewhere, "rel.html", "<P>elsewhere</P>");
    StartedEditor first;
    ASSERT_TRUE(first.started);
    QProcess second;
    second.setWorkingDirectory(elsewhere.path());
    second.start(PELLUX_BINARY, {"rel.html"});
    ASSERT_TRUE(second.waitForStarted(5000));
    for (int i = 0; i < 400 && second.state() != QProcess::NotRunning; ++i)
        Pump(25);
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitCode(), 0);
    Pump(100);
    ASSERT_EQ(first.documents().Count(), 1);
    EXPECT_EQ(first.documents().Record(first.documents().ActiveDocument()->slot()).FilePath, path.toStdString());
    EXPECT_EQ(first.documents().ActiveText()->Text(), "<P>elsewhere</P>");
}

TEST(QuickViewer, TheViewersHotLinksOpenOneDocumentPerChangeToOpen) {
    FakePrograms programs;
    programs.Add("mozane");
    programs.Add("viewer");
    QTemporaryDir site;
    QString page = WriteTestFile(site, "viewed page.html", "<P>viewed</P>");
    ThreadServer viewer("VIEWER");
    viewer.start();
    ASSERT_TRUE(viewer.WaitListening());
    StartedEditor editor;
    ASSERT_TRUE(editor.main->commands().Run("QuickViewer"));
    EXPECT_TRUE(programs.Starts("viewer", 1, 200).isEmpty());  // it was running: not started again

    viewer.Notify("Viewer", "txtFullPath", page);
    viewer.Notify("Viewer", "txtFilename", "viewed page.html");
    viewer.Notify("Viewer", "txtAction", "Open");
    for (int i = 0; i < 100 && editor.documents().Count() == 0; ++i)
        Pump(10);
    ASSERT_EQ(editor.documents().Count(), 1);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "<P>viewed</P>");
    EXPECT_EQ(editor.documents().Record(editor.documents().ActiveDocument()->slot()).TabCaption, "viewed page.html");

    // The same value again is no change; another value then "Open" is. (The
    // viewer names another file now: the same file would only come to the
    // front again.)
    QString second = WriteTestFile(site, "second.html", "<P>second</P>");
    viewer.Notify("Viewer", "txtFullPath", second);
    viewer.Notify("Viewer", "txtFilename", "second.html");
    viewer.Notify("Viewer", "txtAction", "Open");
    Pump(100);
    EXPECT_EQ(editor.documents().Count(), 1);
    viewer.Notify("Viewer", "txtAction", "Wait");
    viewer.Notify("Viewer", "txtAction", "Open");
    for (int i = 0; i < 100 && editor.documents().Count() == 1; ++i)
        Pump(10);
    EXPECT_EQ(editor.documents().Count(), 2);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "<P>second</P>");
}

// A viewer started by the editor opens its socket a moment later: the
// editor waits for it and then links.
TEST(QuickViewer, AViewerJustStartedIsWaitedFor) {
    FakePrograms programs;
    programs.Add("mozane");
    programs.Add("viewer");
    QTemporaryDir site;
    QString page = WriteTestFile(site, "late.html", "late");
    StartedEditor editor;
    ThreadServer viewer("VIEWER", 400);
    viewer.start();
    ASSERT_TRUE(editor.main->commands().Run("QuickViewer"));
    EXPECT_EQ(programs.Starts("viewer").size(), 1);
    ASSERT_TRUE(viewer.WaitListening());
    viewer.Notify("Viewer", "txtFullPath", page);
    viewer.Notify("Viewer", "txtFilename", "late.html");
    viewer.Notify("Viewer", "txtAction", "Open");
    for (int i = 0; i < 100 && editor.documents().Count() == 0; ++i)
        Pump(10);
    ASSERT_EQ(editor.documents().Count(), 1);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "late");
}

TEST(AddOns, TheTilerStartsAndMissingProgramsAreReported) {
    FakePrograms programs;
    programs.Add("mozane");
    StartedEditor editor;
    ScriptedPrompter prompter;
    CommandRegistry& commands = editor.main->commands();
    ASSERT_TRUE(commands.Run("BackgroundTiler"));
    QList<FakePrograms::Start> starts = programs.Starts("mozane");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].arguments, QStringList{});

    // No viewer anywhere.
    ASSERT_TRUE(commands.Run("QuickViewer"));
    // The tiler gone after the start.
    programs.Remove("mozane");
    ASSERT_TRUE(commands.Run("BackgroundTiler"));
    // Each message names the program and where it was looked for.
    auto missing = [](const QString& program) {
        return "This application is not present.\nThe program " + program + " was looked for at " +
               QDir(QString::fromStdString(ExecutableFolder())).filePath(program) + " and in the folders of PATH (" +
               qEnvironmentVariable("PATH") + ").\nRe-install Pellux to correct this problem.";
    };
    EXPECT_EQ(prompter.messages, QStringList({missing("viewer"), missing("mozane")}));
}

TEST(AddOns, WithoutTheTilerTheEntriesAreDisabled) {
    StartedEditor editor;
    EXPECT_FALSE(editor.main->commands().IsEnabled("BackgroundTiler"));
    EXPECT_FALSE(editor.main->commands().IsEnabled("QuickViewer"));
    EXPECT_TRUE(editor.main->commands().IsEnabled("RunBatchFile"));
}

// Every way to a browser starts the right program with exactly one
// argument: the preview copy, holding the text as it is now, beside the
// document, whatever its folder is called.
TEST(Preview, EachCommandStartsItsBrowserWithThePreviewCopy) {
    FakePrograms programs;
    const QString firefox = programs.Add("firefox");
    const QString chromium = programs.Add("chromium");
    const QString custom = programs.Add("my browser");
    QTemporaryDir root;
    QString folder = root.filePath(R"(a b "c";d)");
    ASSERT_TRUE(QDir().mkpath(folder));
    StartedEditor editor;
    Options& options = editor.main->options();
    options.NetscapePath = firefox.toStdString();  // the desktop's browser may come first on this machine
    options.CustomBrowsers[1].Path = custom.toStdString();
    options.DefaultBrowser.Path = custom.toStdString();
    ShowCustomBrowsers(editor.main->commands(), options);  // as applying Preferences does
    frmEntry* window = SaveAsNew(editor, folder + "/page.html", "saved text");
    window->rtbEntry()->SetText("text now, not saved");
    const QString preview = folder + "/PellPreview.html";

    struct Case {
        const char* command;
        int defaultIndex;
        QString program;
    };
    const Case cases[] = {{"PreviewNetscape", 1, "firefox"}, {"PreviewIExplorer", 1, "chromium"},
                          {"ReloadNetscape", 1, "firefox"},  {"ReloadIExplorer", 1, "chromium"},
                          {"PreviewCustom2", 1, "my browser"}, {"Browse", 1, "firefox"},
                          {"Browse", 2, "chromium"},         {"Browse", 5, "my browser"},
                          {"Reload", 2, "chromium"}};
    int expected[3] = {0, 0, 0};
    const QStringList names{"firefox", "chromium", "my browser"};
    for (const Case& c : cases) {
        options.DefaultBrowserIndex = static_cast<int16_t>(c.defaultIndex);
        ASSERT_TRUE(editor.main->commands().Run(c.command)) << c.command;
        ++expected[names.indexOf(c.program)];
        for (int i = 0; i < 3; ++i) {
            QList<FakePrograms::Start> starts = programs.Starts(names[i], expected[i]);
            ASSERT_EQ(starts.size(), expected[i]) << c.command << " " << names[i].toStdString();
            if (starts.isEmpty())
                continue;
            EXPECT_EQ(starts.last().arguments, QStringList{preview}) << c.command;
            EXPECT_EQ(starts.last().file, "text now, not saved") << c.command;
        }
    }
    // Reload with a custom default does nothing.
    options.DefaultBrowserIndex = 5;
    ASSERT_TRUE(editor.main->commands().Run("Reload"));
    Pump(200);
    EXPECT_EQ(programs.Starts("my browser", expected[2]).size(), expected[2]);
    EXPECT_EQ(ReadTestFile(folder + "/page.html"), "saved text");
}

// With "Netscape" answering, the preview is an execute on its topic
// "system" and the reload a request on "WWW_OpenURL"; nothing is started.
TEST(Preview, ARunningBrowserIsAskedAndNotStarted) {
    FakePrograms programs;
    programs.Add("firefox");
    ThreadServer netscape("Netscape");
    netscape.start();
    ASSERT_TRUE(netscape.WaitListening());
    QTemporaryDir folder;
    StartedEditor editor;
    SaveAsNew(editor, folder.filePath("p.html"), "x");
    const QString preview = folder.filePath("PellPreview.html");
    ASSERT_TRUE(editor.main->commands().Run("PreviewNetscape"));
    ASSERT_TRUE(editor.main->commands().Run("ReloadNetscape"));
    EXPECT_EQ(netscape.Received(),
              QStringList({"system execute [Open(\"" + preview + "\")]",
                           "WWW_OpenURL request file:///" + preview + ",,0xFFFFFFFF,0x4"}));
    EXPECT_TRUE(programs.Starts("firefox", 1, 200).isEmpty());
}

TEST(Preview, AFailedPreviewWriteIsShownAndTheBrowserStillAsked) {
    FakePrograms programs;
    programs.Add("firefox");
    QTemporaryDir folder;
    // A folder where the preview copy should go: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("PellPreview.html/inside")));
    StartedEditor editor;
    editor.main->options().NetscapePath = FindOnPath("firefox");
    SaveAsNew(editor, folder.filePath("p.html"), "x");
    ScriptedPrompter prompter;
    ASSERT_TRUE(editor.main->commands().Run("PreviewNetscape"));
    EXPECT_EQ(programs.Starts("firefox").size(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(editor.main->statusBar()->currentMessage().contains("could not be written"))
        << editor.main->statusBar()->currentMessage().toStdString();
}

TEST(Validator, RunsOnTheSavedFileAndAsksForANameFirst) {
    FakePrograms programs;
    programs.Add("tarvick");
    QTemporaryDir root;
    QString folder = root.filePath("my site; \"new\"");
    ASSERT_TRUE(QDir().mkpath(folder));
    StartedEditor editor;
    ScriptedPrompter prompter;

    // An untitled document counts as saved, yet goes through Save As; Cancel stops.
    editor.NewDocumentWith("<P>x</P>");
    editor.documents().SetSaved(editor.documents().ActiveDocument()->slot(), true);
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    EXPECT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_TRUE(programs.Starts("tarvick", 1, 300).isEmpty());

    // Named now, then changed: saved first, then checked.
    prompter.saveAnswers.push_back(folder + "/v.html");
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    frmEntry* named = editor.documents().ActiveDocument();
    QList<FakePrograms::Start> starts = programs.Starts("tarvick");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].arguments, QStringList{folder + "/v.html"});
    EXPECT_EQ(starts[0].file, "<P>x</P>");
    editor.documents().ActiveText()->SetText("<P>changed</P>");
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    starts = programs.Starts("tarvick", 2);
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(ReadTestFile(folder + "/v.html"), "<P>changed</P>");

    // An empty document: nothing at all. No validator: the message.
    editor.NewDocumentWith("");
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    EXPECT_EQ(prompter.fileDialogs.size(), 2);
    programs.Remove("tarvick");
    editor.documents().frame().Activate(named);
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    EXPECT_EQ(prompter.messages.last(),
              "This application is not present or has not been correctly installed.\n"
              "The program tarvick was looked for in the folders of PATH (" +
                  qEnvironmentVariable("PATH") + ").\nRe-install Pellux to correct this problem.");
}

TEST(Help, OpensTheManualAtTheKeywordsAnchorInTheDefaultBrowser) {
    FakePrograms programs;
    programs.Add("firefox");
    StartedEditor editor;
    editor.main->options().NetscapePath = FindOnPath("firefox");
    editor.main->options().DefaultBrowserIndex = 1;
    ASSERT_TRUE(editor.main->commands().Run("Help"));
    // A dialog's Help button opens the manual at the dialog's own keyword.
    editor.NewDocumentWith("");
    ASSERT_TRUE(editor.main->commands().Run("TableMaker"));
    Child<QPushButton>(editor.main, "cmdHelp")->click();
    QList<FakePrograms::Start> starts = programs.Starts("firefox", 2);
    ASSERT_EQ(starts.size(), 2);
    QStringList urls{starts[0].arguments.value(0), starts[1].arguments.value(0)};
    urls.sort();
    const QString manual = QDir::cleanPath(PELLUX_SOURCE_DIR "/docs/manual");
    EXPECT_EQ(urls, QStringList({"file://" + manual + "/builders.html#table-maker", "file://" + manual + "/index.html"}));
}

// The client's hot links: several items on one connection, their values
// handed over from the event loop in the order sent, also those that came
// while a call waited for its answer.
TEST(DdeClientHotLinks, ValuesArriveInOrderAndOnlyForAdvisedItems) {
    ThreadServer server("HotLinkProbe");
    server.start();
    ASSERT_TRUE(server.WaitListening());
    DdeClient client;
    ASSERT_TRUE(client.Connect("HotLinkProbe", "Viewer"));
    QStringList got;
    client.SetDataHandler([&got](const QString& item, const QString& value) { got << item + "=" + value; });
    ASSERT_TRUE(client.Advise("a"));
    ASSERT_TRUE(client.Advise("b"));

    server.Notify("Viewer", "a", "1");
    server.Notify("Viewer", "b", "1");
    server.Notify("Viewer", "c", "1");  // not advised: never sent
    server.Notify("Viewer", "a", "2");
    // The request reads those values before its answer; they wait for the loop.
    EXPECT_TRUE(client.Request("x").has_value());
    EXPECT_TRUE(got.isEmpty());
    for (int i = 0; i < 100 && got.size() < 3; ++i)
        Pump(10);
    EXPECT_EQ(got, QStringList({"a=1", "b=1", "a=2"}));

    ASSERT_TRUE(client.Unadvise("a"));
    server.Notify("Viewer", "a", "3");
    server.Notify("Viewer", "b", "2");
    for (int i = 0; i < 100 && got.size() < 4; ++i)
        Pump(10);
    Pump(50);
    EXPECT_EQ(got, QStringList({"a=1", "b=1", "a=2", "b=2"}));
}

// A save that fails leaves the file as it was: the validator must not check it.
TEST(Validator, AFailedSaveStopsIt) {
    FakePrograms programs;
    programs.Add("tarvick");
    QTemporaryDir folder;
    StartedEditor editor;
    const QString path = folder.filePath("stale.html");
    frmEntry* window = SaveAsNew(editor, path, "<P>old</P>");
    window->rtbEntry()->SetText("<P>new</P>");
    // Where the file was, a folder now stands: the write cannot succeed.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    ScriptedPrompter prompter;
    ASSERT_TRUE(editor.main->commands().Run("Validate"));
    EXPECT_EQ(prompter.messages.size(), 1);  // the save's own report
    EXPECT_TRUE(programs.Starts("tarvick", 1, 300).isEmpty());
}

// Browse used to do nothing when its browser could not start (on a fresh
// system the default "Netscape" program may not be installed). The message
// names the browser and its program, and says where to choose another.
TEST(Preview, ABrowserThatCannotStartIsNamedWithWhereToChooseAnother) {
    FakePrograms programs;
    QTemporaryDir folder;
    StartedEditor editor;
    SaveAsNew(editor, folder.filePath("p.html"), "x");
    ScriptedPrompter prompter;
    Options& options = editor.main->options();
    options.NetscapePath = "no-such-browser";
    options.IExplorerPath = "/opt/none/chromium";
    options.CustomBrowsers[2] = {"", "Custom 3"};
    options.CustomBrowsers[3] = {"/opt/none/lynx --dump", "Lynx"};
    ShowCustomBrowsers(editor.main->commands(), options);  // as applying Preferences does
    struct Case {
        const char* command;
        int defaultIndex;
        const char* browser;
        std::string setting;
    };
    const Case cases[] = {
        {"Browse", 1, "Netscape", "no-such-browser"},
        {"Browse", 2, "Internet Explorer", "/opt/none/chromium"},
        {"Reload", 1, "Netscape", "no-such-browser"},
        {"PreviewIExplorer", 1, "Internet Explorer", "/opt/none/chromium"},
        {"Browse", 5, "Custom 3", ""},
        {"Browse", 6, "Lynx", "/opt/none/lynx --dump"},
        {"PreviewCustom4", 1, "Lynx", "/opt/none/lynx --dump"},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        options.DefaultBrowserIndex = static_cast<int16_t>(c.defaultIndex);
        if (c.defaultIndex >= 3)
            options.DefaultBrowser = options.CustomBrowsers[static_cast<size_t>(c.defaultIndex - 3)];
        ASSERT_TRUE(editor.main->commands().Run(c.command)) << c.command;
        EXPECT_EQ(prompter.messages, QStringList{MessageLines(BrowserNotStartedMessage(c.browser, c.setting))})
            << c.command << " " << c.defaultIndex;
    }
}

// A browser's setting may carry options of the browser's own after the
// program (a remote-control option, say): every start passes them before
// the page.
TEST(Preview, OptionsTheUserGaveABrowserComeBeforeThePage) {
    FakePrograms programs;
    const QString firefox = programs.Add("firefox");
    const QString custom = programs.Add("my browser");
    QTemporaryDir folder;
    StartedEditor editor;
    SaveAsNew(editor, folder.filePath("p.html"), "x");
    const QString preview = folder.filePath("PellPreview.html");
    Options& options = editor.main->options();
    options.NetscapePath = "firefox --new-tab";
    options.CustomBrowsers[0] = {"\"" + custom.toStdString() + "\" -remote \"open page\"", "Mine"};
    options.DefaultBrowserIndex = 1;
    ShowCustomBrowsers(editor.main->commands(), options);
    for (const char* command : {"Browse", "Reload"})
        ASSERT_TRUE(editor.main->commands().Run(command)) << command;
    QList<FakePrograms::Start> starts = programs.Starts("firefox", 2);
    ASSERT_EQ(starts.size(), 2);
    for (const FakePrograms::Start& start : starts)
        EXPECT_EQ(start.arguments, QStringList({"--new-tab", preview}));
    ASSERT_TRUE(editor.main->commands().Run("PreviewCustom1"));
    starts = programs.Starts("my browser");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].arguments, QStringList({"-remote", "open page", preview}));
}

// The example client of the manual's DDE page, run as it is printed there
// against the running editor: what it prints and what the page then holds
// are what the manual says.
TEST(ManualExample, ThePythonClientOfTheDdePageWorksAsDescribed) {
    const QString page = QString::fromUtf8(ReadTestFile(PELLUX_SOURCE_DIR "/docs/manual/dde.html"));
    const QString open = "<pre id=\"example-client\">";
    const qsizetype start = page.indexOf(open);
    ASSERT_GE(start, 0) << "the example is gone from the manual";
    const qsizetype end = page.indexOf("</pre>", start);
    ASSERT_GT(end, start);
    QString script = page.mid(start + open.size(), end - start - open.size());
    script.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    QTemporaryDir folder;
    const QString file = WriteTestFile(folder, "client.py", script.toUtf8());

    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    QProcess python;
    ProgramRun run = RunToTheEnd(python, "python3", {file});
    EXPECT_EQ(run.exitCode, 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(run.output, "{'ok': True}\n{'ok': True}\n{'ok': True}\nTEXT=\nLINK=\nALINK=\nVLINK=");
    ASSERT_EQ(editor.documents().Count(), 1);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), R"(<p>Hello</p><body background="tile.gif">)");
    // The manual shows that outcome too.
    EXPECT_TRUE(page.contains("<code>&lt;p&gt;Hello&lt;/p&gt;&lt;body background=\"tile.gif\"&gt;</code>"));
}
