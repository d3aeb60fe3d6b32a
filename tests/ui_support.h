#pragma once
// Helpers for tests that drive the real windows: a scripted prompter that
// answers every question from a queue and records what was asked, and a
// started editor.
#include "common/Prompt.h"

#include <QStringList>
#include <deque>
#include <memory>

class frmMain;
class QTemporaryDir;

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Answers, taken in order; a question with no answer queued gets Cancel.
    std::deque<int> closeAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;
    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<std::optional<QString>> inputAnswers;

    // What was asked.
    QStringList messages;
    QList<std::pair<QString, int>> closeQueries;
    QList<FileDialogRequest> fileDialogs;

    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, QMessageBox::Icon icon) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& initial) override;
    QStringList OpenFiles(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    std::optional<QColor> Colour(const QColor& initial) override;
    std::optional<QFont> Font(const QFont& initial) override;
    int CloseQuery(const QString& text, int mask) override;

private:
    Prompter* previous_;
};

// Starts the editor as the program does, with a command line; the main window
// is deleted with the object.
class StartedEditor {
public:
    explicit StartedEditor(const QString& commandLine = {});
    ~StartedEditor();
    frmMain* main = nullptr;
    bool started = false;
};

// Lets queued events and timers run for a while.
void Pump(int milliseconds = 50);

// Writes a file into a test folder and returns its path; reads one back.
QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
QByteArray ReadTestFile(const QString& path);
