#include "tests/ui_support.h"

#include "editor/documents/Documents.h"
#include "editor/documents/Editing.h"
#include "editor/shell/AppState.h"
#include "editor/shell/Options.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"
#include "editor/tags/TagCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

ScriptedPrompter::ScriptedPrompter() : previous_(SetPrompter(this)) {}
ScriptedPrompter::~ScriptedPrompter() { SetPrompter(previous_); }

QMessageBox::StandardButton ScriptedPrompter::Message(const QString& text, QMessageBox::StandardButtons buttons,
                                                      const QString&, QMessageBox::Icon) {
    messages.append(text);
    if (messageAnswers.empty())
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    auto answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString&, const QString&) {
    messages.append(prompt);
    if (inputAnswers.empty())
        return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QStringList ScriptedPrompter::OpenFiles(const FileDialogRequest& request) {
    fileDialogs.append(request);
    if (openAnswers.empty())
        return {};
    QStringList answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

QString ScriptedPrompter::SaveFile(const FileDialogRequest& request) {
    fileDialogs.append(request);
    if (saveAnswers.empty())
        return {};
    QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<QColor> ScriptedPrompter::Colour(const QColor&) { return std::nullopt; }
std::optional<QFont> ScriptedPrompter::Font(const QFont&) { return std::nullopt; }

int ScriptedPrompter::CloseQuery(const QString& text, int mask) {
    closeQueries.append({text, mask});
    if (closeAnswers.empty())
        return -1;
    int answer = closeAnswers.front();
    closeAnswers.pop_front();
    return answer;
}

StartedEditor::StartedEditor(const QString& commandLine) { started = StartEditor(commandLine, main); }

StartedEditor::~StartedEditor() {
    delete main;
    // The globals of the run go with the editor, so the next test starts afresh.
    Documents() = DocumentTable{};
    State() = AppState{};
    GlobalOptions() = Options{};
    TagCheckActive = false;
    ResetCaretLineMemory();
}

void Pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < milliseconds);
}

QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray ReadTestFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
