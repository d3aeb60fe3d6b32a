#include "editor/shell/Startup.h"

#include "common/DdeClient.h"
#include "common/DdeServer.h"
#include "common/Folders.h"
#include "common/ProgramInfo.h"
#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "editor/shell/CommandLine.h"
#include "editor/shell/SystemTopic.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmStartup.h"
#include "editor/tags/TagDictionary.h"
#include "PelluxVersion.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>

bool StartEditor(const std::vector<std::string>& arguments, frmMain*& mainOut) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CommandLineRequest request = InterpretArguments(arguments);

    // The splash's creation checks for a running copy first.
    if (DdeClient::ServerAnswers("Pellux")) {
        HandToRunningCopy(request);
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
        HandToRunningCopy(request);
        QApplication::restoreOverrideCursor();
        return false;
    }
    mainOut = main;
    CreateProgramFolders();
    AppState& state = main->state();
    state.RecordRecentFiles = true;
    Settings().Save("Orv", "Pellux", "App Path", ExecutableFolder());

    bool maximized = main->PlaceFromStore();
    main->LoadOptions();  // also aligns and shows the main tool bar
    main->RestoreButtonLayouts("Custom1");

    state.SuppressEvents = true;
    state.GroupsChanged = true;

    if (request.loadDictionary) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadTagDictionary(Settings(), main->tagChecking().dictionary);
        QApplication::restoreOverrideCursor();
    }
    main->LoadRecentFiles();
    main->EnableAddOnEntries();
    state.ClosingAll = false;
    QDir::setCurrent(QString::fromStdString(ProgramFolder()));
    main->FillTemplateMenus();

    splash->close();
    splash->deleteLater();
    QApplication::restoreOverrideCursor();
    if (maximized)
        main->showMaximized();
    else
        main->show();
    state.SuppressEvents = false;
    main->PrepareSecondBar();
    if (request.pendingOpen)
        main->SetPendingFile(request.pendingPath);

    // The user hears of a damaged settings file moved aside, of settings that
    // could not be written, and of a DDE socket folder the editor would not use.
    if (!Settings().notice().empty())
        QTimer::singleShot(0, main, [] { MsgBox(QString::fromStdString(Settings().notice())); });
    QPointer<frmMain> window(main);
    Settings().SetNoticeListener([window](const std::string& notice) {
        if (window)
            QTimer::singleShot(0, window, [notice] { MsgBox(QString::fromStdString(notice)); });
    });
    if (const QString problem = main->Dde()->Problem(); !problem.isEmpty())
        QTimer::singleShot(0, main, [problem] { MsgBox(problem); });
    return true;
}

int RunEditor(int argc, char** argv) {
    // "--help" and "--version" are answered before any window (or display) is
    // needed.
    const std::string information =
        InformationRequested(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), "Pellux", kVersionText,
                             EditorHelpText({DefaultSettingsPath(), ProgramFolderPath()}));
    if (!information.empty()) {
        std::fputs(information.c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellux");
    QApplication::setApplicationVersion(kVersionText);
    // The arguments as the system gave them: Qt's own list decodes them and
    // loses the bytes of a name that is no UTF-8. QApplication has taken its
    // own options out of argv by now.
    const std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
    frmMain* main = nullptr;
    // Paths are made absolute against the folder the editor was started in
    // before anything changes the current folder or hands them to a running copy.
    std::error_code noFolder;
    const std::vector<std::string> arguments =
        ArgumentsWithAbsolutePath(given, std::filesystem::current_path(noFolder).string());
    if (!StartEditor(arguments, main))
        return 0;
    int code = QApplication::exec();
    delete main;
    return code;
}
