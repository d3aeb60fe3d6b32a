/*
 * Stands in for the user and for other programs while tests drive the real editor. A
 * ScriptedPrompter puts itself in place of the current prompter, records the questions and answers
 * them from queues. A StartedEditor runs on the settings store that a TestSettingsFile has put in
 * use, and a DdePeer talks to the editor's socket from the same process. Waiting therefore means
 * running Qt events, since a blocked test would also stop the editor that has to answer. Prompters
 * and settings files each remember the one before them, so nested ones must be destroyed in
 * reverse order.
 */
#include "tests/ui_support.h"

#include "common/CommandRegistry.h"
#include "common/DdeFrame.h"
#include "common/DdeServer.h"
#include "common/Folders.h"
#include "common/UserSettings.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// SetPrompter hands back the prompter that was in use, which the destructor installs again.
ScriptedPrompter::ScriptedPrompter() : previous_(SetPrompter(this)) {}
ScriptedPrompter::~ScriptedPrompter() { SetPrompter(previous_); }

// The question methods call this after recording the question and before looking at their queue,
// so the callback can read what was asked and still queue the answer. It stays set and runs again
// at the next question. Colour, Font and PrintDialog do not call it.
void ScriptedPrompter::RunDuringQuestion() {
    if (duringQuestion)
        duringQuestion();
}

QMessageBox::StandardButton ScriptedPrompter::Message(const QString& text, QMessageBox::StandardButtons buttons,
                                                      const QString&, QMessageBox::Icon) {
    messages.append(text);
    RunDuringQuestion();
    // With nothing queued, a box that offers Cancel gets Cancel, and a box with Ok alone gets Ok.
    if (messageAnswers.empty())
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    auto answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

QMessageBox::StandardButton ScriptedPrompter::MessageWithList(const QString& text, const QStringList& details,
                                                              QMessageBox::StandardButtons buttons,
                                                              const QString& title, QMessageBox::Icon icon) {
    // The list is recorded before Message runs the callback, so the callback sees it too. The
    // answer comes from messageAnswers, as for a plain message.
    detailLists.append(details);
    return Message(text, buttons, title, icon);
}

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString&, const QString&) {
    messages.append(prompt);
    RunDuringQuestion();
    std::optional<QString> answer;
    if (!inputAnswers.empty()) {
        // A queued nullopt gives the same result as an empty queue, while a queued empty string is
        // an answer of its own.
        answer.swap(inputAnswers.front());
        inputAnswers.pop_front();
    }
    return answer;
}

QStringList ScriptedPrompter::OpenFiles(const FileDialogRequest& request) {
    fileDialogs.append(request);
    RunDuringQuestion();
    if (openAnswers.empty())
        return {};
    QStringList answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

QString ScriptedPrompter::SaveFile(const FileDialogRequest& request) {
    fileDialogs.append(request);
    RunDuringQuestion();
    if (saveAnswers.empty())
        return {};
    QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

// Colour and font questions have no queue and leave no record; they get no value whatever the test
// has set up.
std::optional<QColor> ScriptedPrompter::Colour(const QColor&) { return std::nullopt; }
std::optional<QFont> ScriptedPrompter::Font(const QFont&) { return std::nullopt; }

int ScriptedPrompter::CloseQuery(const QString& text, int mask) {
    closeQueries.append({text, mask});
    RunDuringQuestion();
    if (closeAnswers.empty())
        return -1;
    int answer = closeAnswers.front();
    closeAnswers.pop_front();
    return answer;
}

int ScriptedPrompter::Choice(const QString& text, const QStringList& buttons, int defaultButton, const QString&,
                             QMessageBox::Icon) {
    choices.append({text, buttons, defaultButton});
    RunDuringQuestion();
    // A queued index is returned without a look at buttons, so a test must queue one that the
    // question offers.
    if (choiceAnswers.empty())
        return defaultButton;
    int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

// Counts the dialog even when it is cancelled. A queued empty name is used up and cancels this
// dialog alone, so a later name still serves the next one.
bool ScriptedPrompter::PrintDialog(QPrinter& printer) {
    ++printDialogs;
    QString answer;
    if (!printAnswers.empty()) {
        answer = printAnswers.front();
        printAnswers.pop_front();
    }
    if (answer.isEmpty())
        return false;
    // The format is set explicitly, so the output is a PDF whatever the ending of the file name.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer);
    return true;
}

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor of TestSettingsFile
// can assign through the call. It is null while no such object exists.
const TestSettingsFile*& CurrentSettingsFile() {
    static const TestSettingsFile* current = nullptr;
    return current;
}
}  // namespace

// The folder lies in the test process's own configuration folder.
TestSettingsFile::TestSettingsFile()
    : dir_(std::make_unique<QTemporaryDir>(QDir(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::tempPath()))
                                               .filePath("settings-XXXXXX"))),
      previous_(CurrentSettingsFile()) {
    // Checked before anything global changes: no destructor runs after a throw here, so nothing
    // would put the previous store back.
    if (!dir_->isValid())
        throw std::runtime_error("no folder for the test's settings file: " + dir_->errorString().toStdString());
    UseSettingsFile(path().toStdString());
    CurrentSettingsFile() = this;
}

TestSettingsFile::~TestSettingsFile() {
    // The database closes before its folder goes. Outside a test the store
    // is the process's own file, which no test reads.
    CurrentSettingsFile() = previous_;
    // With file A and then file B made, the end of B returns to A's path and the end of A to the
    // default path.
    UseSettingsFile(previous_ ? previous_->path().toStdString() : DefaultSettingsPath());
}

QString TestSettingsFile::path() const { return dir_->filePath("settings.sqlite"); }

const TestSettingsFile* TestSettingsFile::Current() { return CurrentSettingsFile(); }

StartedEditor::StartedEditor(const std::vector<std::string>& arguments) {
    // The file must be in use before StartEditor reads the settings. As a member it also outlives
    // the destructor's body, so what the closing editor stores still goes there.
    if (!TestSettingsFile::Current())
        ownSettings_ = std::make_unique<TestSettingsFile>();
    started = StartEditor(arguments, main);
}

StartedEditor::~StartedEditor() {
    // Read now, because main is gone by the time the answer is needed.
    bool endRequested = main && main->Exiting();
    if (main) {
        // As at the program's end, the documents close before the main window
        // goes, here without questions: whatever a test left changed is dropped.
        DocumentManager& documents = main->documents();
        // Loops over a copy of the slots, so a change to the table during SetSaved cannot upset
        // the loop.
        for (int slot : std::vector<int>(documents.Table().OpenDocuments()))
            documents.SetSaved(slot, true);
        documents.CloseAllDocuments();
    }
    // The records of the run (options, flags, tag checking, documents) live
    // in the main window and go with it.
    delete main;
    // Objects given to deleteLater wait for an event loop, and none is running here. This deletes
    // them now instead of during a later test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (endRequested) {
        // The exit steps asked the application to end, and no loop of the
        // test process took the request up: it would stay and make every
        // later modal loop of the process return at once. The application's
        // own loop runs for a moment and takes it up, as at the program's end.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        QApplication::exec();
    }
}

DocumentManager& StartedEditor::documents() const {
    if (!main)
        throw MissingControl("the editor did not start: no main window");
    return main->documents();
}

// The timer is set before the command runs, because Run does not return while the modal dialog is
// open; the timer then fires inside the dialog's own loop. The act must close the dialog, or Run
// keeps waiting.
bool RunWithDialog(StartedEditor& editor, const char* key, const std::function<void(QWidget*)>& act) {
    bool shown = false;
    QTimer::singleShot(0, editor.main, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shown = true;
        act(dialog);
    });
    editor.main->commands().Run(key);
    return shown;
}

// Goes through documents(), so an editor without a main window ends the test with MissingControl
// here as well.
ScintillaRichText* StartedEditor::NewDocumentWith(const std::string& text) const {
    ScintillaRichText* field = documents().NewDocument("Text")->rtbEntry();
    field->SetText(text);
    return field;
}

// Most values are copied as they are; the start state, the automatic saving and the file bar's
// place are stored differently in the options and are converted.
PreferenceValues PreferencesOf(const Options& o) {
    PreferenceValues v;
    v.fontName = o.EditorFont.Name;
    v.fontSize = o.EditorFont.Size;
    v.bold = o.EditorFont.Bold;
    v.italics = o.EditorFont.Italic;
    v.wrapText = o.WrapText;
    v.convertEntities = o.ConvertEntities;
    v.openMinimized = o.OpenState == 1;
    v.autoIndent = o.AutoIndent;
    v.tagColour = o.TagColour;
    v.errColour = o.ErrColour;
    v.remColour = o.RemColour;
    v.tagCase = o.TagCase;
    v.autoScan = o.AutoScan;
    v.xWin = o.XWin;
    // AutoSave is both switch and minutes: 10 gives active with 10 minutes, 0 gives inactive and
    // leaves autoSaveMinutes at its initial value.
    v.autoSaveActive = o.AutoSave != 0;
    if (o.AutoSave != 0)
        v.autoSaveMinutes = o.AutoSave;
    v.autoSavePath = o.AutoSavePath;
    v.backup = o.Backup;
    v.backupPath = o.BackupPath;
    v.autoLine = o.LineUpdate;
    v.statusBar = o.sBarVisible;
    v.fileBar = o.fBarVisible;
    // The option counts from 1 and the dialog's index from 0, so a stored 1 becomes 0. The two
    // toolbar places need no such shift.
    v.fileAlignIndex = o.fBarAlign - 1;
    v.toolbar = o.tBarVisible;
    v.toolbar2 = o.tBar2Visible;
    v.toolbarAlign = o.tBarAlign;
    v.toolbar2Align = o.tBar2Align;
    v.maxFiles = o.MaxMRU;
    v.defaultDir = o.DefaultPath;
    v.netscape = o.NetscapePath;
    v.iexplorer = o.IExplorerPath;
    return v;
}

void EndTestProcess(int code) {
    // _Exit need not write out buffered output, so it is flushed first or the last messages could
    // be lost.
    std::fflush(nullptr);
    std::_Exit(code);
}

// Runs the events at least once, even for 0 ms. The 10 limits one round of processing; with
// nothing pending processEvents returns at once and the loop goes round again.
void Pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < milliseconds);
}

bool WaitUntil(const std::function<bool()>& condition, int limitMs) { return QTest::qWaitFor(condition, limitMs); }

DdePeer::DdePeer(const QString& topic) {
    socket_.connectToServer(DdeServer::SocketPath("Pellux"));
    socket_.waitForConnected(1000);
    Send(QJsonObject{{"op", "connect"}, {"topic", topic}});
    // False on a refusal and also on a time-out, as the time-out object has no "ok" and a missing
    // value reads as false.
    connected_ = Reply().value("ok").toBool();
}

void DdePeer::Send(const QJsonObject& message) {
    std::string frame = EncodeDdeFrame(QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString());
    socket_.write(frame.data(), static_cast<qint64>(frame.size()));
    // Pushes the bytes out now, without waiting for the event loop to do it.
    socket_.flush();
}

QJsonObject DdePeer::Reply() {
    std::optional<std::string> frame;
    const bool arrived = WaitUntil([this, &frame] {
        // The decoder is asked before the socket is read, so a message left from an earlier read
        // comes first. Bytes fed below are looked at in the next round, and a partial message
        // stays in decoder_ until the rest arrives.
        frame = decoder_.Next();
        if (frame)
            return true;
        QByteArray bytes = socket_.readAll();
        decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
        return false;
    });
    if (!arrived)
        return QJsonObject{{"timeout", true}};
    // Bytes that are not a JSON object give an empty object, which callers see as a missing "ok".
    return QJsonDocument::fromJson(QByteArray::fromStdString(*frame)).object();
}

bool DdePeer::Execute(const QString& command) {
    Send(QJsonObject{{"op", "execute"}, {"command", command}});
    return Reply().value("ok").toBool();
}

QJsonObject DdePeer::Request(const QString& item) {
    Send(QJsonObject{{"op", "request"}, {"item", item}});
    return Reply();
}

ProgramRun RunToTheEnd(QProcess& process, const QString& program, const QStringList& arguments, int limitMs) {
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    // waitForFinished would block this process's events, and a server here could not answer the
    // program; WaitUntil keeps them running.
    if (!WaitUntil([&process] { return process.state() == QProcess::NotRunning; }, limitMs)) {
        process.kill();
        // Waits for the killed program to be gone, so the caller does not destroy a QProcess that
        // is still running.
        process.waitForFinished(5000);
        return {};
    }
    // After a crash exitCode() means nothing, so -1 is given instead.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).trimmed()};
}

// Replaces a file of the same name. The QFile closes on return, so the bytes are written out
// before the caller uses the path.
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
