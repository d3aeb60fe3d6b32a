/*
 * Carries the tiler's requests to the editor, with a new connection for each call. Poll gives
 * nothing on a failure and never asks the user, so it can be repeated quietly. Send may ask the
 * user, start the editor and wait for its socket before the command goes out.
 */
#include "tiler/EditorLink.h"

#include "common/DdeClient.h"
#include "common/Folders.h"
#include "common/Prompt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

namespace {
const QString kEditor = QStringLiteral("Pellux");
const QString kTopic = QStringLiteral("TextInsert");
// Applies to each of Poll's three steps separately, so one poll can take about three times as
// long.
constexpr int kPollTimeoutMs = 1500;
}  // namespace

// Runs a nested event loop, so other timers and slots can run before this returns.
void RunEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

EditorLink::EditorLink(Starter starter) : starter_(std::move(starter)) {}

std::optional<PreviewColours> EditorLink::Poll() {
    DdeClient client;
    if (!client.Connect(kEditor, kTopic, kPollTimeoutMs))
        return std::nullopt;
    client.Execute(QStringLiteral("[q_Body]"), kPollTimeoutMs);
    std::optional<QString> value = client.Request(QStringLiteral("q_Body"), kPollTimeoutMs);
    if (!value)
        return std::nullopt;
    return ParseBodyColours(value->toStdString());
}

bool EditorLink::Send(const QString& command) {
    DdeClient client;
    if (!client.Connect(kEditor, kTopic)) {
        if (DdeClient::ServerAnswers(kEditor))
            return false;  // an editor that runs but refuses the topic: a silent failure
        QMessageBox::StandardButton answer =
            Prompt().Message("Pellux is not running.. Click OK to start it up\ror Cancel if you were just checking..",
                             QMessageBox::Ok | QMessageBox::Cancel, "Mozane", QMessageBox::Question);
        if (answer != QMessageBox::Ok)
            return false;
        // An empty std::function would throw when called, so it is tested first.
        if (!starter_ || !starter_())
            return false;
        // The new editor has no socket yet: wait for it before sending.
        QElapsedTimer clock;
        clock.start();
        // Tries every 50 ms or so, at most about 200 times with the default waitMs. After a
        // time-out the Connect below still has the last word.
        while (!DdeClient::ServerAnswers(kEditor) && clock.elapsed() < waitMs)
            RunEventsFor(50);
        if (!client.Connect(kEditor, kTopic))
            return false;
    }
    return client.Execute(command);
}

bool EditorLink::StartEditorProgram() {
    // A copy in this program's own folder wins over the one on PATH. True means only that the
    // process was started, which is why Send waits for the socket.
    std::string beside = ExecutableFolder() + "/pellux";
    std::string program = access(beside.c_str(), X_OK) == 0 ? beside : FindOnPath("pellux");
    if (program.empty())
        return false;
    return QProcess::startDetached(QString::fromStdString(program), {});
}
