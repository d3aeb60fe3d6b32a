/*
 * Registers the commands that reach outside programs (browsers, viewer, validator, batch files,
 * the manual) and serves the TextInsert topic, through which other programs reach the active
 * document. A command runs either through LinksState, which keeps its conversations between
 * commands, or through a free function here; both take their decisions and texts from
 * ExternalTools and do the writing, starting and reporting themselves. The command lambdas hold
 * plain pointers to the LinksState, the documents and the options, so they must not run once one
 * of these is gone.
 */
#include "editor/links/LinksCommands.h"

#include "common/CommandRegistry.h"
#include "common/DdeClient.h"
#include "common/DdeCommands.h"
#include "common/DdeServer.h"
#include "common/Folders.h"
#include "common/MenuCaption.h"
#include "common/Prompt.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/SavePolicy.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/links/ExternalTools.h"
#include "editor/links/TextInsert.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>

#ifndef PELLUX_SOURCE_MANUAL
// A build can define this to give ManualFolders the source manual as its last candidate; the
// fallback lets the code compile without it.
#define PELLUX_SOURCE_MANUAL ""
#endif

namespace {

// In milliseconds, as showMessage takes it: the text goes after 15 seconds.
constexpr int kStatusMs = 15000;

void ShowStatus(QWidget* owner, const QString& text) {
    // With an owner that is null or no QMainWindow the text is dropped silently.
    if (auto* window = qobject_cast<QMainWindow*>(owner))
        window->statusBar()->showMessage(text, kStatusMs);
}

// Starts a program detached with its arguments, never through a shell.
bool StartProgram(const std::string& program, const QStringList& arguments, qint64* pid = nullptr) {
    // An empty name counts as a failed start, so callers can pass on the result of a search that
    // found nothing and handle both cases in one place.
    if (program.empty())
        return false;
    // True means that the process was started, not that it did its work. pid is filled in on
    // success.
    return QProcess::startDetached(QString::fromStdString(program), arguments, QString(), pid);
}

bool StartProgram(const ProgramStart& start) {
    QStringList arguments;
    for (const std::string& argument : start.arguments)
        arguments << QString::fromStdString(argument);
    return StartProgram(start.program, arguments);
}

// A companion program is looked for beside the running executable, then on
// PATH; found is "" when neither has it.
ProgramSearch CompanionSearch(const std::string& name) {
    const QString beside = QDir(QString::fromStdString(ExecutableFolder())).filePath(QString::fromStdString(name));
    // beside is filled in even when no such file exists, because the message for a missing program
    // names the place that was tried.
    ProgramSearch search{name, beside.toStdString(), ProgramSearchPath(), {}};
    QFileInfo file(beside);
    // isFile is needed besides isExecutable, since a folder can carry the execute permission too.
    // A file beside the editor hides one of the same name on PATH.
    search.found = file.isFile() && file.isExecutable() ? file.absoluteFilePath().toStdString() : FindOnPath(name);
    return search;
}

std::string CompanionProgram(const std::string& name) { return CompanionSearch(name).found; }

// A helper program that is not there: the message names it and where it was
// looked for.
void ReportMissingAddOn(const std::string& name) {
    // The search runs again here, so the message describes the places as they are now. Should the
    // program have turned up meanwhile, the text says that it could not be started.
    MsgBox(MessageLines(AddOnMissingMessage(CompanionSearch(name))));
}

// Starts a browser with the page; a browser that cannot be started is named
// to the user, with where to choose another.
void StartBrowser(const std::string& browser, const std::string& setting, const QString& page) {
    // The empty setting is tested first and is not split at all; BrowserNotStartedMessage has a
    // text of its own for it.
    if (setting.empty() || !StartProgram(BrowserStart(setting, page.toStdString())))
        MsgBox(MessageLines(BrowserNotStartedMessage(browser, setting)), QMessageBox::Ok, QMessageBox::Warning);
}

// The editor's ends of its conversations with outside programs: the browser
// conversation (one at a time, kept until the next browser command) and the
// hot links to the Quick Viewer.
class LinksState : public QObject {
public:
    // owner serves twice: as the QObject parent that deletes this object, and as the window whose
    // status bar shows the messages.
    LinksState(DocumentManager& documents, QWidget* owner) : QObject(owner), documents_(documents), owner_(owner) {
        setObjectName("frmDDESource");
    }

    // Writes the preview copy of the active document and returns its path;
    // "" when no document is open. A failed write keeps the flow (the browser
    // is still asked), and the status bar says the page shown is an old copy.
    QString WritePreview() {
        frmEntry* window = documents_.ActiveDocument();
        if (!window)
            return {};
        const DocumentSlot& document = documents_.Record(window->slot());
        const std::string path = PreviewPath(document.Caption);
        // The text comes from the editor control, not from the document's file, so the preview
        // shows unsaved changes and leaves that file alone. The document's own encoding and byte
        // order mark setting are used.
        FileWriteResult result = WritePreviewCopy(path, window->rtbEntry()->Text(), document.Encoding, document.Bom);
        if (!result)
            ShowStatus(owner_, QString("The preview copy %1 could not be written (%2): the browser shows the copy "
                                       "written before.")
                                   .arg(QString::fromStdString(path), QString::fromStdString(result.Reason)));
        return QString::fromStdString(path);
    }

    // The copy is written before the browser is contacted, for a reload too; otherwise the browser
    // would fetch the text of the last preview. Only then is a conversation tried, and a program
    // started if no server answers at all.
    void AskBrowser(Browser browser, BrowserAction action) {
        const QString path = WritePreview();
        if (path.isEmpty())
            return;
        BrowserConversation talk = BrowserConversationFor(browser, action, path.toStdString());
        const QString application = QString::fromStdString(talk.application);
        if (!browserClient_.Connect(application, QString::fromStdString(talk.topic), 2000)) {
            // No server: the browser is started with the file. A server that
            // refused the conversation is left alone.
            if (!DdeClient::ServerAnswers(application))
                StartBrowser(BrowserCaption(browser), BrowserProgram(documents_.options(), browser), path);
            return;
        }
        // The flag set by BrowserConversationFor decides how the message is sent: as the item of a
        // request or as a command to execute.
        if (talk.request)
            browserClient_.Request(QString::fromStdString(talk.message));
        else
            browserClient_.Execute(QString::fromStdString(talk.message));
    }

    // A browser that is only started, never asked: a custom browser, or the
    // default browser when it is one.
    void StartWithPreview(const BrowserEntry& browser) {
        // An empty path means that no document is open; then no browser is started.
        const QString path = WritePreview();
        if (!path.isEmpty())
            StartBrowser(browser.Name, browser.Path, path);
    }

    // Looks for the viewer program first, then tries to link to one that is already running, and
    // starts a new one only when that fails. After a start the link is tried once more, if the
    // server appears in time.
    void QuickViewer() {
        const std::string viewer = CompanionProgram("viewer");
        if (viewer.empty()) {
            ReportMissingAddOn("viewer");
            return;
        }
        // This comes before the start, so that a viewer already running is used again instead of a
        // second one being opened.
        if (LinkViewer())
            return;
        qint64 pid = 0;
        if (!StartProgram(viewer, {}, &pid))
            return;
        // Only a viewer started here is recorded; linking to one that was already running leaves
        // the former value.
        viewerTask_ = pid;
        // A program just started has no socket yet: wait for it.
        if (DdeClient::WaitForServer("VIEWER"))
            LinkViewer();
    }

    qint64 viewerTask() const { return viewerTask_; }

private:
    bool LinkViewer() {
        if (!viewerClient_.Connect("VIEWER", "Viewer", 2000))
            return false;
        // The handler is set before the items are advised, so that a value arriving during those
        // calls already finds it.
        viewerClient_.SetDataHandler([this](const QString& item, const QString& value) {
            if (std::optional<ViewerOpen> open = viewerLinks_.Update(item.toStdString(), value.toStdString()))
                documents_.OpenDocument(QString::fromStdString(open->fullPath), QString::fromStdString(open->title));
        });
        for (const char* item : {"txtAction", "txtFilename", "txtFullPath"})
            viewerClient_.Advise(item);
        return true;
    }

    DocumentManager& documents_;
    QWidget* owner_;
    DdeClient browserClient_;  // txtCommand
    DdeClient viewerClient_;
    // Kept between updates, because the action, the file name and the full path arrive as separate
    // items; an update that completes no open returns nothing and the handler leaves the documents
    // alone.
    ViewerLinks viewerLinks_;
    // The process id of the last viewer started here, 0 until there is one.
    qint64 viewerTask_ = 0;
};

void Validate(DocumentManager& documents) {
    frmEntry* window = documents.ActiveDocument();
    if (!window)
        return;
    // The slot number is kept because the record is read again after saving, when the path may
    // have changed.
    const int slot = window->slot();
    const DocumentSlot& record = documents.Record(slot);
    // Caption and path together decide whether the document has a file of its own;
    // ValidatorFirstStep then chooses between Save As, Save and running at once.
    bool hasFile = !NeedsSaveAs(record.Caption, record.FilePath);
    switch (ValidatorFirstStep(window->rtbEntry()->Length() == 0, hasFile, record.Saved)) {
        case ValidatorStep::Nothing:
            return;
        case ValidatorStep::SaveAs:
            if (!documents.SaveDocumentAs(slot))
                return;  // cancelled, or the file was not written
            break;
        case ValidatorStep::Save:
            if (!documents.SaveDocument(slot))
                return;
            break;
        case ValidatorStep::Run:
            break;
    }
    // The validator is looked for on PATH alone, not beside the editor as the companions are.
    // beside therefore stays empty, and the message leaves that place out.
    const ProgramSearch validator{"tarvick", {}, ProgramSearchPath(), FindOnPath("tarvick")};
    // The path is read from the slot only now: after Save As it is the name just chosen. A
    // validator not found and one that would not start both end in this message, which tells them
    // apart by found.
    if (!StartProgram(validator.found, {QString::fromStdString(documents.Record(slot).FilePath)}))
        MsgBox(MessageLines(ValidatorMissingMessage(validator)), QMessageBox::Ok, QMessageBox::NoIcon,
               "Application Not Found");
}

void RunBatchFile() {
    FileDialogRequest request;
    request.title = "Select DOS batch file to run...";
    request.filters << "DOS batch files (*.bat)";
    request.multiple = false;
    const QStringList chosen = Prompt().OpenFiles(request);
    // An empty list, or an empty first name, ends the command without a message.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const std::string file = chosen.first().toStdString();
    // The decision itself looks nothing up, so the two programs and the file's execute permission
    // are found here. With wineconsole missing, an executable a.bat starts as the terminal with
    // "-e" and the file; without that permission start stays empty and nothing runs.
    std::optional<ProgramStart> start = BatchFileStart(file, FindOnPath("wineconsole"),
                                                       QFileInfo(chosen.first()).isExecutable(),
                                                       FindOnPath("x-terminal-emulator"));
    if (start)
        StartProgram(*start);
}

// The browser that shows the manual: the editor's default browser when its
// program is found (with the options the user gave it), else the desktop's.
ProgramStart ManualBrowser(const Options& options, const std::string& url) {
    // The program is checked before it is returned, so that an outdated setting falls through to
    // the desktop's browser instead of failing at the start. Kind::None brings an empty setting
    // and takes the same way.
    DefaultBrowserChoice choice = DefaultBrowserOf(options);
    const std::string setting = choice.kind == DefaultBrowserChoice::Kind::Netscape    ? options.NetscapePath
                                : choice.kind == DefaultBrowserChoice::Kind::IExplorer ? options.IExplorerPath
                                                                                       : choice.program;
    ProgramStart start = BrowserStart(setting, url);
    if (!start.program.empty()) {
        QFileInfo file(QString::fromStdString(start.program));
        // An absolute path must name an executable file as it stands; PATH is not searched for it.
        if (file.isAbsolute() && file.isFile() && file.isExecutable())
            return start;
        // Any other name must be found on PATH and is replaced by the path found there; the user's
        // options and the URL stay in the arguments.
        if (!file.isAbsolute() && !FindOnPath(start.program).empty()) {
            start.program = FindOnPath(start.program);
            return start;
        }
    }
    // If xdg-open is missing too, the program is empty, StartProgram returns false and OpenManual
    // reports it.
    return {FindOnPath("xdg-open"), {url}};
}

}  // namespace

// Takes the first candidate folder that holds an index.html, builds the URL for the keyword and
// starts a browser on it. True means that a browser was started, not that the page was shown; each
// failure puts its reason in the owner's status bar.
bool OpenManual(DocumentManager& documents, const QString& keyword, QWidget* owner) {
    std::string folder;
    for (const std::string& candidate : ManualFolders(ExecutableFolder(), PELLUX_SOURCE_MANUAL))
        if (QFileInfo(QString::fromStdString(candidate + "/index.html")).isFile()) {
            // The candidates can hold "..": "/usr/bin/../share" becomes "/usr/share" before it
            // goes into the URL.
            folder = QDir::cleanPath(QString::fromStdString(candidate)).toStdString();
            break;
        }
    if (folder.empty()) {
        ShowStatus(owner, "The manual is not installed.");
        return false;
    }
    const std::string url = ManualUrl(folder, ManualPlaceOf(keyword.toStdString()));
    if (!StartProgram(ManualBrowser(documents.options(), url))) {
        ShowStatus(owner, "No browser was found to show the manual.");
        return false;
    }
    return true;
}

// Brings captions and enabled states in line with the options. The commands must have been added
// before, as RegisterLinksCommands does.
void ShowCustomBrowsers(CommandRegistry& commands, const Options& options) {
    for (size_t i = 0; i < options.CustomBrowsers.size(); ++i) {
        const BrowserEntry& browser = options.CustomBrowsers[i];
        // Command names count from 1 and the list from 0: entry 0 belongs to PreviewCustom1.
        const QString key = QString("PreviewCustom%1").arg(i + 1);
        commands.SetCaption(key, QString::fromStdString(LiteralMenuCaption(browser.Name)));
        // An entry without a program stays in place but is disabled, so the numbers of the others
        // do not shift.
        commands.SetEnabled(key, !browser.Path.empty());
    }
}

void RegisterLinksCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    auto* links = new LinksState(documents, owner);
    DocumentManager* d = &documents;
    // A pointer to the options, not a copy: the commands read the settings when they run, so a
    // browser changed later takes effect without registering again.
    const Options* o = &documents.options();

    commands.Add("PreviewNetscape", [links] { links->AskBrowser(Browser::Netscape, BrowserAction::Preview); });
    commands.Add("PreviewIExplorer", [links] { links->AskBrowser(Browser::IExplorer, BrowserAction::Preview); });
    commands.Add("ReloadNetscape", [links] { links->AskBrowser(Browser::Netscape, BrowserAction::Reload); });
    commands.Add("ReloadIExplorer", [links] { links->AskBrowser(Browser::IExplorer, BrowserAction::Reload); });
    // The entries are read by index without a check when the command runs, so CustomBrowsers must
    // hold at least five. i is captured by value, as the loop variable is gone by then.
    for (int i = 0; i < 5; ++i)
        commands.Add(QString("PreviewCustom%1").arg(i + 1),
                     [links, o, i] { links->StartWithPreview(o->CustomBrowsers[static_cast<size_t>(i)]); });
    ShowCustomBrowsers(commands, *o);

    // The tool bar's default browser; then the pending events run and the
    // document takes the focus back.
    auto done = [d] {
        QApplication::processEvents();
        d->OnActiveText([](ScintillaRichText&) {});
    };
    commands.Add("Browse", [links, o, done] {
        DefaultBrowserChoice choice = DefaultBrowserOf(*o);
        switch (choice.kind) {
            case DefaultBrowserChoice::Kind::Netscape:
                links->AskBrowser(Browser::Netscape, BrowserAction::Preview);
                break;
            case DefaultBrowserChoice::Kind::IExplorer:
                links->AskBrowser(Browser::IExplorer, BrowserAction::Preview);
                break;
            case DefaultBrowserChoice::Kind::Program: {
                // A copy, so that a missing name can be filled in without changing the options.
                // Kind::Program comes only with an index from 3 to 7, so taking off 3 gives 0 to
                // 4: index 5 takes the name of entry 2, the third custom browser.
                BrowserEntry browser = o->DefaultBrowser;
                if (browser.Name.empty())  // a store written without the name
                    browser.Name = o->CustomBrowsers[static_cast<size_t>(o->DefaultBrowserIndex - 3)].Name;
                links->StartWithPreview(browser);
                break;
            }
            case DefaultBrowserChoice::Kind::None:
                break;
        }
        done();
    });
    commands.Add("Reload", [links, o, done] {
        // A browser of Kind::Program is only started, never spoken to, so there is nothing to
        // reload; it and None go straight on to done.
        DefaultBrowserChoice choice = DefaultBrowserOf(*o);
        if (choice.kind == DefaultBrowserChoice::Kind::Netscape)
            links->AskBrowser(Browser::Netscape, BrowserAction::Reload);
        else if (choice.kind == DefaultBrowserChoice::Kind::IExplorer)
            links->AskBrowser(Browser::IExplorer, BrowserAction::Reload);
        done();
    });
    commands.Add("Validate", [d] { Validate(*d); });

    // The add-ons need the tiler: their entries are enabled when it is there.
    const bool tiler = !CompanionProgram("mozane").empty();
    commands.Add("QuickViewer", [links] { links->QuickViewer(); }, tiler);
    commands.Add("BackgroundTiler", [] {
        // Searched again at each run, since the program may have gone since the command was
        // enabled.
        const std::string program = CompanionProgram("mozane");
        if (program.empty()) {
            ReportMissingAddOn("mozane");
            return;
        }
        StartProgram(program, {});
    }, tiler);
    commands.Add("RunBatchFile", [] { RunBatchFile(); });
    // The empty keyword opens the index page. The result can be ignored, because OpenManual
    // reports its own failures.
    commands.Add("Help", [d, owner] { OpenManual(*d, QString(), owner); });
}

void AddTextInsertTopic(DdeServer& server, DocumentManager& documents) {
    // The server keeps the handlers and may call them after the manager is gone; the QPointer is
    // null by then, and both handlers test it first.
    QPointer<DocumentManager> target(&documents);
    DdeTopic topic;
    topic.execute = [target](const QString& command) {
        if (!target)
            return false;
        DdeCommand parsed = ParseDdeCommand(command.toStdString());
        switch (parsed.kind) {
            case DdeCommandKind::Text:
            case DdeCommandKind::Background: {
                // Text sent while no document is open gets a new one, so the sender need not open
                // it first.
                if (!target->ActiveDocument())
                    target->NewDocument("Text");
                // Fetched after NewDocument, so that it can be the text of the document just made.
                ScintillaRichText* text = target->ActiveText();
                if (!text)
                    return false;
                if (parsed.kind == DdeCommandKind::Text)
                    text->SetSelText(parsed.argument);
                else
                    ApplyBackground(*text, parsed.argument);
                return true;
            }
            case DdeCommandKind::Span:
            case DdeCommandKind::SpanTo:
            case DdeCommandKind::QueryBody:
                return true;  // recognised; the document stays as it is
            // Other kinds of command are refused with false, unlike the three above, which are
            // accepted without effect.
            default:
                return false;
        }
    };
    topic.request = [target](const QString& item) -> std::optional<QString> {
        // No value, for a manager that is gone or an item that is not about the body colours,
        // differs from an answer with default colours.
        if (!target || !IsBodyColoursItem(item.toStdString()))
            return std::nullopt;
        // Without an active text these stay as constructed, and an answer is sent all the same.
        BodyColours colours;
        if (ScintillaRichText* text = target->ActiveText()) {
            // Declared outside the call, so that whatever TextInPlace puts into it lasts until
            // ReadBodyColours is done.
            std::string copy;
            colours = ReadBodyColours(TextInPlace(*text, copy));
        }
        return QString::fromStdString(BodyColoursAnswer(colours));
    };
    server.AddTopic("TextInsert", topic);
}
