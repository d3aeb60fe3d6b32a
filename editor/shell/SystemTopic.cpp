#include "editor/shell/SystemTopic.h"

#include "common/DdeClient.h"
#include "common/DdeCommands.h"
#include "editor/documents/DocumentFrame.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/CommandLine.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Read while the program loads: the X11 and Wayland plugins remove these
// variables from the environment when the application object is made, and a
// second copy hands over only after that.
struct LaunchTokens {
    std::string activationToken = Environment("XDG_ACTIVATION_TOKEN");
    std::string startupId = Environment("DESKTOP_STARTUP_ID");
};
const LaunchTokens kLaunch;

}  // namespace

DdeActivation LaunchActivation() {
    return {QString::fromStdString(kLaunch.activationToken), QString::fromStdString(kLaunch.startupId)};
}

void BringToFront(QWidget* window, const DdeActivation& activation) {
    if (!window)
        return;
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->setWindowState(state & ~Qt::WindowMinimized);  // a maximised window comes back maximised
    window->show();
    window->raise();
    // Qt's Wayland plugin takes a token from the environment when a window
    // asks to be activated; elsewhere the window system decides alone.
    const bool lendToken =
        !activation.activationToken.isEmpty() && QGuiApplication::platformName().startsWith("wayland");
    if (lendToken)
        qputenv("XDG_ACTIVATION_TOKEN", activation.activationToken.toUtf8());
    window->activateWindow();
    if (lendToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");  // never inherited by a program started later
}

bool ExecuteSystemCommand(DocumentManager& documents, const QString& command, QWidget* mainWindow,
                          const DdeActivation& activation) {
    DdeCommand parsed = ParseDdeCommand(command.toStdString());
    if (parsed.kind != DdeCommandKind::Open)
        return false;
    QString path = QString::fromStdString(parsed.argument);
    QString title = QString::fromStdString(TitleOfPath(parsed.argument));
    QPointer<DocumentManager> target(&documents);
    QPointer<QWidget> window(mainWindow);
    const bool toFront = mainWindow != nullptr;
    QTimer::singleShot(0, &documents, [target, window, toFront, activation, path, title] {
        // The window comes first, so that the Open dialog of an empty path
        // shows over it.
        if (toFront && window)
            BringToFront(window, activation);
        if (!target)
            return;
        frmEntry* opened = target->OpenDocument(path, title);
        if (opened && toFront)
            target->frame().Activate(opened);
    });
    return true;
}

void AddSystemTopic(DdeServer& server, DocumentManager& documents, QWidget* mainWindow) {
    QPointer<DocumentManager> target(&documents);
    QPointer<QWidget> window(mainWindow);
    DdeTopic system;
    system.executeActivating = [target, window](const QString& command, const DdeActivation& activation) {
        return target && ExecuteSystemCommand(*target, command, window, activation);
    };
    server.AddTopic("system", system);
}

void HandToRunningCopy(const CommandLineRequest& request) {
    if (!request.pendingOpen)
        return;
    DdeClient client;
    if (client.Connect("Pellux", "system"))
        client.Execute(QString::fromStdString(SecondCopyOpenCommand(request.pendingPath)), LaunchActivation());
}
