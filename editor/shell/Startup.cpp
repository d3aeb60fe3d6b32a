#include "editor/shell/Startup.h"

#include "common/DdeClient.h"
#include "common/DdeCommands.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "common/SettingsStore.h"
#include "common/ValueText.h"
#include "editor/documents/Opening.h"
#include "editor/shell/AppState.h"
#include "editor/shell/CommandLine.h"
#include "editor/shell/Options.h"
#include "editor/shell/Toolbars.h"
#include "editor/shell/Twips.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmStartup.h"
#include "editor/tags/TagDictionary.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// A second copy hands its command line to the first and ends.
void HandToRunningCopy(const QString& commandLine) {
    if (commandLine.isEmpty())
        return;
    DdeClient client;
    if (client.Connect("Pellux", "system"))
        client.Execute(QString::fromStdString(SecondCopyOpenCommand(commandLine.toStdString())));
}

// Window placement from section "Window", in twips; a value that is not a
// number leaves that edge as it is.
bool PlaceMainWindow(frmMain& main) {
    const SettingsStore& store = Settings();
    auto read = [&store](const char* key, const char* fallback, double current) {
        double value = current;
        TextToDouble(store.Get(kAppPellux, "Window", key, fallback), value);
        return value;
    };
    int16_t state = 0;
    TextToInt16(store.Get(kAppPellux, "Window", "State", "vbNormal"), state);
    // Top and Left place the window's frame; Width and Height size the window.
    double top = read("Top", "0", PixelsToTwips(main.pos().y()));
    double left = read("Left", "0", PixelsToTwips(main.pos().x()));
    double height = read("Height", "4000", PixelsToTwips(main.height()));
    double width = read("Width", "6000", PixelsToTwips(main.width()));
    main.move(TwipsToPixels(left), TwipsToPixels(top));
    main.resize(TwipsToPixels(width), TwipsToPixels(height));
    return state == 2;
}

}  // namespace

void LoadOptions(frmMain& main) {
    Options& options = GlobalOptions();
    ReadOptions(Settings(), options);
    if (options.AutoSave != 0)
        main.Timer1->start();
    else
        main.Timer1->stop();
    main.InitialFolder = QString::fromStdString(options.DefaultPath);
    main.ApplyBarOptions();
}

void SaveOptions() { WriteOptions(Settings(), GlobalOptions()); }

bool ExecuteSystemCommand(const QString& command) {
    DdeCommand parsed = ParseDdeCommand(command.toStdString());
    if (parsed.kind != DdeCommandKind::Open)
        return false;
    QString path = QString::fromStdString(parsed.argument);
    if (path.isEmpty()) {
        // The Open dialog comes from the event loop, after the client has its answer.
        QTimer::singleShot(0, qApp, [] { OpenDocument({}, {}); });
        return true;
    }
    OpenDocument(path, QString::fromStdString(TitleOfPath(parsed.argument)));
    return true;
}

void OpenPendingDocument(const QString& path, const QString& title) { OpenDocument(path, title); }

void SaveRecentFileList() {}

bool StartEditor(const QString& commandLine, frmMain*& mainOut) {
    AppState& state = State();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The splash's creation checks for a running copy first.
    if (DdeClient::ServerAnswers("Pellux")) {
        HandToRunningCopy(commandLine);
        QApplication::restoreOverrideCursor();
        return false;
    }
    auto* splash = new frmStartup;
    splash->ShowCentred();

    auto* main = new frmMain;
    if (!main->StartDdeServer()) {
        // Another copy started at the same moment and won the name.
        delete main;
        delete splash;
        HandToRunningCopy(commandLine);
        QApplication::restoreOverrideCursor();
        return false;
    }
    mainOut = main;
    main->InitialFolder =
        QString::fromStdString(Settings().Get(kAppPellux, "Startup", "DefaultPath", DefaultDocumentFolder()));
    state.RecordRecentFiles = true;
    Settings().Save("Orv", "Pellux", "App Path", ExecutableFolder());

    bool maximized = PlaceMainWindow(*main);
    LoadOptions(*main);  // also aligns and shows the main tool bar
    RestoreButtonLayouts(*main, "Custom1");

    state.SuppressEvents = true;
    state.GroupsChanged = true;

    CommandLineRequest request = InterpretCommandLine(commandLine.toStdString());
    if (request.loadDictionary) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadTagDictionary();
        QApplication::restoreOverrideCursor();
    }

    if (request.pendingOpen) {
        state.PendingPath = request.pendingPath;
        state.PendingTitle = request.pendingPath;
        state.PendingOpen = true;
    }
    EnableAddOnEntries(*main);
    state.ClosingAll = false;
    QDir::setCurrent(QString::fromStdString(ProgramFolder()));

    splash->close();
    splash->deleteLater();
    QApplication::restoreOverrideCursor();
    if (maximized)
        main->showMaximized();
    else
        main->show();
    state.SuppressEvents = false;
    PrepareSecondBar(*main);
    main->Timer2->start();

    if (!Settings().notice().empty())
        QTimer::singleShot(0, main, [] { MsgBox(QString::fromStdString(Settings().notice())); });
    return true;
}

int RunEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellux");
    QApplication::setApplicationVersion("2.3.12");
    // The raw command line: the arguments joined by single blanks.
    QStringList arguments = QApplication::arguments().mid(1);
    frmMain* main = nullptr;
    if (!StartEditor(arguments.join(' '), main))
        return 0;
    int code = QApplication::exec();
    delete main;
    return code;
}
