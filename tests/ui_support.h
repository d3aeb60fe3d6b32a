#pragma once
// Helpers for tests that drive the real windows: a scripted prompter that
// answers every question from a queue and records what was asked, the
// settings store of one test, a started editor, and the lookup of a window's
// controls by their object names.
#include "common/DdeFrame.h"
#include "common/Prompt.h"

#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class DdeFrameDecoder;
class DocumentManager;
class QProcess;
class QJsonObject;
class QLocalSocket;
class QTemporaryDir;
class QWidget;
class frmMain;
struct Options;
struct PreferenceValues;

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
    // Indexes of the buttons chosen in Choice questions; with none queued,
    // the default button.
    std::deque<int> choiceAnswers;
    // Runs inside every question before it is answered: what happens while a
    // dialog is open (a command from another program, a file written).
    std::function<void()> duringQuestion;
    // A print dialog is answered with the PDF file to print to; an empty
    // name, or none queued, cancels it.
    std::deque<QString> printAnswers;

    // What was asked. A message with a list records its text in messages
    // and its list in detailLists, at the same place among the lists.
    QStringList messages;
    QList<QStringList> detailLists;
    QList<std::pair<QString, int>> closeQueries;
    QList<FileDialogRequest> fileDialogs;
    struct ChoiceAsked {
        QString text;
        QStringList buttons;
        int defaultButton;
    };
    QList<ChoiceAsked> choices;
    int printDialogs = 0;

    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, QMessageBox::Icon icon) override;
    QMessageBox::StandardButton MessageWithList(const QString& text, const QStringList& details,
                                                QMessageBox::StandardButtons buttons, const QString& title,
                                                QMessageBox::Icon icon) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& initial) override;
    QStringList OpenFiles(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    std::optional<QColor> Colour(const QColor& initial) override;
    std::optional<QFont> Font(const QFont& initial) override;
    int CloseQuery(const QString& text, int mask) override;
    int Choice(const QString& text, const QStringList& buttons, int defaultButton, const QString& title,
               QMessageBox::Icon icon) override;
    bool PrintDialog(QPrinter& printer) override;

private:
    void RunDuringQuestion();
    Prompter* previous_;
};

// The settings store of one test: a new, empty database in a folder of its
// own, the store of the run from construction to destruction. ui_tests makes
// one for every test before the test begins (ui_test_main.cpp), so a test may
// store settings before it starts the editor, and a second editor started in
// the same test reads what the first one stored.
class TestSettingsFile {
public:
    TestSettingsFile();
    ~TestSettingsFile();
    TestSettingsFile(const TestSettingsFile&) = delete;
    TestSettingsFile& operator=(const TestSettingsFile&) = delete;

    QString path() const;
    // The file in use now, or null when none is.
    static const TestSettingsFile* Current();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    const TestSettingsFile* previous_;
};

// Starts the editor as the program does, with the program's arguments (bytes,
// as the system would hand them over; the program's name left out). The editor uses
// the settings file of the running test (a file of its own when no test has
// one); the main window, and with it every record of the run, is deleted with
// the object.
class ScintillaRichText;

class StartedEditor {
public:
    explicit StartedEditor(const std::vector<std::string>& arguments = {});
    ~StartedEditor();
    StartedEditor(const StartedEditor&) = delete;
    StartedEditor& operator=(const StartedEditor&) = delete;

    DocumentManager& documents() const;
    // A new untitled document holding the text; its edit field.
    ScintillaRichText* NewDocumentWith(const std::string& text) const;

    frmMain* main = nullptr;
    bool started = false;

private:
    std::unique_ptr<TestSettingsFile> ownSettings_;
};

// A client of the running editor's DDE socket in this process ("Pellux" and
// a topic): what it sends is answered while it waits, pumping the events.
class DdePeer {
public:
    explicit DdePeer(const QString& topic);
    bool connected() const { return connected_; }
    void Send(const QJsonObject& message);
    // The next message of the editor; {"timeout": true} when none comes within WaitUntil's limit.
    QJsonObject Reply();
    bool Execute(const QString& command);
    QJsonObject Request(const QString& item);

private:
    QLocalSocket socket_;
    DdeFrameDecoder decoder_;
    bool connected_ = false;
};

// Runs a command that shows a modal dialog and acts on the dialog from inside
// its modal loop; false when no dialog came up.
bool RunWithDialog(StartedEditor& editor, const char* key, const std::function<void(QWidget*)>& act);

// A control a test needs and did not find: the test ends with this message.
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The child of root (at any depth) with that object name and type. A missing
// one ends the test with a failure that names it.
template <class T>
T* Child(QObject* root, const char* name) {
    T* child = root ? root->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    if (!child)
        throw MissingControl(std::string("no control \"") + name + "\" of type " + T::staticMetaObject.className() + " under " +
                             (root ? root->objectName().toStdString() : std::string("(null)")));
    return child;
}

// The Preferences dialog's values for the options as they are: applied
// unchanged, they change nothing; a test changes the fields it is about.
PreferenceValues PreferencesOf(const Options& options);

// Ends the process at once with the exit code, running no destructors: the
// end of a death test's statement, which runs in a copy of the test program.
[[noreturn]] void EndTestProcess(int code);

// Lets queued events and timers run for a while.
void Pump(int milliseconds = 50);
// Lets events run until the condition holds; false when it still does not
// after the time limit (generous: a loaded machine is slow, a test that
// passes returns at once).
bool WaitUntil(const std::function<bool()>& condition, int limitMs = 10000);

// A program run to its end while this process keeps its events running, so
// that a server of this process answers it: its exit code (-1 when it did
// not start, crashed or did not end within the limit, when it is killed)
// and what it wrote to its standard output.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};
ProgramRun RunToTheEnd(QProcess& process, const QString& program, const QStringList& arguments,
                       int limitMs = 30000);

// Writes a file into a test folder and returns its path; reads one back.
QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
QByteArray ReadTestFile(const QString& path);
