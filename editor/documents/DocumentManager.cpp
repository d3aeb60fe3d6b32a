#include "editor/documents/DocumentManager.h"

#include "common/Prompt.h"
#include "common/QtPathText.h"
#include "editor/documents/AtomicFile.h"
#include "editor/documents/OutsideChanges.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <cerrno>

DocumentManager::DocumentManager(QMdiArea& frame, DocumentContext context, TypingServices typing, QObject* parent)
    : QObject(parent),
      frame_(frame),
      context_(context),
      typing_(std::move(typing)),
      outside_(new OutsideChanges(this)) {
    connect(outside_, &OutsideChanges::fileTouched, this, &DocumentManager::OnFileTouched);
}

DocumentManager::~DocumentManager() = default;

frmEntry* DocumentManager::ActiveDocument() const {
    auto isOpen = [this](QMdiSubWindow* sub) {
        auto* window = qobject_cast<frmEntry*>(sub);
        return window && windows_.value(window->slot()) == window && table_[window->slot()].InUse ? window : nullptr;
    };
    if (frmEntry* window = isOpen(frame_.Active()))
        return window;
    // The frame has no active child while it is not active itself (a dialog
    // has the focus); the open document in front is still the active one.
    const QList<QMdiSubWindow*> stack = frame_.InStackingOrder();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (frmEntry* window = isOpen(*it); window && window->isVisible())
            return window;
    return nullptr;
}

ScintillaRichText* DocumentManager::ActiveText() const {
    frmEntry* window = ActiveDocument();
    return window ? window->rtbEntry() : nullptr;
}

void DocumentManager::OnActiveText(const std::function<void(ScintillaRichText&)>& action) const {
    ScintillaRichText* text = ActiveText();
    if (!text)
        return;
    action(*text);
    text->setFocus();
}

frmEntry* DocumentManager::ShowWindow(int slot) {
    frmEntry* window = windows_.value(slot);
    if (!window) {
        DocumentWindowContext context{{context_.options, context_.state, context_.editing},
                                      typing_,
                                      frame_,
                                      table_,
                                      [this](int closing) { return QueryCloseDocument(closing); }};
        window = new frmEntry(slot, context);
        windows_.insert(slot, window);
        connect(window, &frmEntry::becameChanged, this, [this, slot] { emit savedChanged(slot, false); });
        connect(window, &frmEntry::textEdited, this, &DocumentManager::textChanged);
        connect(window, &frmEntry::lineChanged, this, &DocumentManager::lineChanged);
        connect(window, &frmEntry::clipboardTaken, this, &DocumentManager::clipboardTaken);
        connect(window, &frmEntry::editMenuRequested, this, &DocumentManager::editMenuRequested);
    }
    window->ShowRecord();
    emit documentOpened(slot);
    emit countChanged(Count());
    frame_.Show(window);
    return window;
}

frmEntry* DocumentManager::NewDocument(const QString& kind) {
    int slot = table_.FindFreeSlot();
    if (slot < 0) {
        MsgBox("There are already 200 files open... Please close one of these and try again...");
        return nullptr;
    }
    table_.Open(slot);
    DocumentSlot& record = table_[slot];
    record.Caption = record.TabCaption = UntitledCaption(slot);
    frmEntry* window = ShowWindow(slot);
    if (kind == "HTML") {
        // The skeleton is the editor's own text, no change; only its
        // insertion is kept from counting, so that text another program
        // sends while the window settles below still marks the page changed.
        SuppressEventsScope suppress(context_.state);
        ScintillaRichText* text = window->rtbEntry();
        text->SetSelText(HtmlSkeleton(context_.options.TagCase));
        text->SetSelStart(kHtmlSkeletonCaret);
        text->ClearUndo();
    }
    window->rtbEntry()->show();
    QApplication::processEvents();
    return window;
}

int DocumentManager::AskSaveChanges(const QString& text, int mask) {
    int answer = Prompt().CloseQuery(text, mask);
    if (answer == kYesToAll)
        context_.state.YesToAll = true;
    if (answer == kNoToAll)
        context_.state.NoToAll = true;
    return answer;
}

bool DocumentManager::QueryCloseDocument(int slot) {
    AppState& state = context_.state;
    if (!table_[slot].InUse)
        return true;
    if (!table_[slot].Saved) {
        int answer = 0;
        if (!state.YesToAll && !state.NoToAll) {
            QString question = QString::fromStdString(CloseQuestion(table_[slot].Caption));
            int mask = Count() > 1 && state.ClosingAll ? 15 : 6;
            answer = AskSaveChanges(question, mask);
            if (answer == kCancel)
                return false;
        }
        // A save that did not happen (Save As cancelled, a failed write)
        // keeps the document open, as if the close had been cancelled.
        if ((state.YesToAll || answer == kYes) && !SaveDocument(slot))
            return false;
    }
    table_.Close(slot);
    outside_->Unwatch(slot);
    if (frmEntry* window = windows_.value(slot)) {
        SuppressEventsScope suppress(state);
        window->rtbEntry()->LoadText("");  // the closed text leaves no undo copy behind
    }
    emit documentClosed(slot);
    emit countChanged(Count());
    return true;
}

void DocumentManager::CloseActiveDocument() {
    if (frmEntry* window = ActiveDocument())
        window->close();
    if (!context_.state.ClosingAll) {
        context_.state.YesToAll = false;
        context_.state.NoToAll = false;
    }
}

bool DocumentManager::CloseAllDocuments() {
    AppState& state = context_.state;
    state.YesToAll = state.NoToAll = false;
    state.ClosingAll = true;
    bool closedAll = true;
    while (Count() > 0) {
        frmEntry* window = ActiveDocument();
        if (!window)
            break;
        window->close();
        if (table_[window->slot()].InUse) {  // cancelled: the whole close ends here
            closedAll = false;
            break;
        }
    }
    state.ClosingAll = false;
    return closedAll;
}

// After a file was read into its window (opened or read again): AutoScan
// checks it here.
void DocumentManager::CheckLoadedText(int slot) {
    ScintillaRichText* text = Window(slot)->rtbEntry();
    const long length = text->Length();
    {
        SuppressEventsScope suppress(context_.state);
        emit documentLoaded(slot);
    }
    // Check Tags changes at most the case of tag words. A text of another
    // length was changed by someone else while the check let events run (a
    // command from another program), which stopped the check: that change
    // is the user's, and counts.
    if (table_[slot].InUse && text->Length() != length)
        SetSaved(slot, false);
}

void DocumentManager::SetSaved(int slot, bool saved) {
    table_[slot].Saved = saved;
    emit savedChanged(slot, saved);
}

void DocumentManager::WindowActivated(frmEntry& window) {
    if (!table_[window.slot()].InUse)
        return;
    window.OnActivated();
    emit activeDocumentChanged(window.slot());
}

// Saving documents: Save, Save As, Save All, the preview copy and autosave.

// Writes a slot's text to path and reports what went wrong. A text the file's
// encoding cannot hold is saved as UTF-8 only when the user agrees; with
// quiet set (the autosave) nothing is asked and such a document is skipped.
bool DocumentManager::WriteSlot(int slot, const std::string& path, const SaveRules& rules, bool quiet) {
    frmEntry* window = Window(slot);
    if (!window)
        return false;
    DocumentSlot& document = table_[slot];
    const std::string text = window->rtbEntry()->Text();
    SaveResult result = SaveTextFile(path, text, document.Encoding, document.Bom, rules);
    if (result.Status == SaveStatus::Unencodable) {
        if (quiet)
            return false;
        if (MsgBox(MessageLines(SaveAsUtf8Question(path, text, result)), QMessageBox::Yes | QMessageBox::Cancel,
                   QMessageBox::Question) != QMessageBox::Yes)
            return false;
        document.Encoding = TextEncoding::Utf8;
        document.Bom = false;
        result = SaveTextFile(path, text, document.Encoding, document.Bom, rules);
    }
    if (!result.BackupReason.empty() && context_.state.BackupFailuresTold.insert(LocalFolder(rules.BackupFolder)).second)
        MsgBox(MessageLines(BackupFailedMessage(rules.BackupFolder, result.BackupReason)), QMessageBox::Ok,
               QMessageBox::Warning);
    switch (result.Status) {
        case SaveStatus::Saved:
            return true;
        case SaveStatus::ReadOnly:
            if (quiet)
                return false;  // the autosave does not nag about a file that cannot change
            MsgBox(MessageLines(ReadOnlyFileMessage(path)), QMessageBox::Ok, QMessageBox::Warning);
            return false;
        default:
            MsgBox(MessageLines(SaveFailedMessage(path, result.Reason)), QMessageBox::Ok, QMessageBox::Critical);
            return false;
    }
}

bool DocumentManager::SaveDocumentAs(int slot) {
    if (!Window(slot) || !table_[slot].InUse)
        return false;
    FileDialogRequest request;
    request.title = kSaveAsDialogTitle;
    request.folder = QString::fromStdString(OpenDialogFolder("", context_.options.DefaultPath));
    request.fileName = PathToQString(SaveAsFileName(table_[slot].Caption));
    for (const std::string& filter : SaveAsDialogFilters())
        request.filters << QString::fromStdString(filter);
    request.defaultSuffix = addHtmlSuffix_ ? kOpenDefaultSuffix : "";
    request.confirmOverwrite = true;
    const std::string chosen = PathFromQString(Prompt().SaveFile(request));
    if (chosen.empty())
        return false;
    // The document takes its new name only once the file is written, so a
    // failed Save As leaves it as it was.
    if (!WriteSlot(slot, chosen, SaveRules{false, {}, false}, false))
        return false;
    emit fileNamed(PathToQString(chosen));
    DocumentSlot& record = table_[slot];
    record.FilePath = chosen;
    record.Caption = chosen;
    record.TabCaption = FileTitleOf(chosen);
    TakeDiskIdentity(slot, ReadFileIdentity(chosen));
    Window(slot)->ShowRecord();
    emit titleChanged(slot);
    SetSaved(slot, true);
    return true;
}

bool DocumentManager::SaveDocument(int slot, SaveMode mode) {
    if (mode == SaveMode::Preview)
        return !SavePreviewCopy().isEmpty();
    DocumentSlot& document = table_[slot];
    if (NeedsSaveAs(document.Caption, document.FilePath))
        return SaveDocumentAs(slot);
    if (!ConfirmSaveOverOutsideChange(slot))
        return false;
    const Options& options = context_.options;
    if (!WriteSlot(slot, document.FilePath, SaveRules{options.Backup, options.BackupPath, true}, false))
        return false;
    TakeDiskIdentity(slot, ReadFileIdentity(document.FilePath));
    SetSaved(slot, true);
    return true;
}

QString DocumentManager::SavePreviewCopy() {
    frmEntry* window = ActiveDocument();
    if (!window)
        return {};
    const DocumentSlot& document = table_[window->slot()];
    std::string path = PreviewPath(document.Caption);
    FileWriteResult result = WritePreviewCopy(path, window->rtbEntry()->Text(), document.Encoding, document.Bom);
    if (!result) {
        MsgBox(MessageLines(SaveFailedMessage(path, result.Reason)), QMessageBox::Ok, QMessageBox::Critical);
        return {};
    }
    return QString::fromStdString(path);
}

void DocumentManager::SaveAllDocuments(bool autosave) {
    const std::vector<int> openSlots = table_.OpenDocuments();
    for (int slot : openSlots) {
        if (!table_[slot].InUse)
            continue;
        switch (SaveAllStepFor(table_[slot].Caption, table_[slot].FilePath, autosave)) {
            case SaveAllStep::Skip:
                break;
            case SaveAllStep::SaveAs:
                // Save As works on the document being visited: bring it to the front.
                if (frmEntry* window = Window(slot))
                    frame_.Activate(window);
                SaveDocumentAs(slot);
                break;
            case SaveAllStep::Write:
                // The autosave never writes over what another program did
                // (nor brings back a file it removed); the question about it
                // comes when the user is back in the editor.
                if (autosave ? ChangedOnDisk(slot) : !ConfirmSaveOverOutsideChange(slot))
                    break;
                if (WriteSlot(slot, table_[slot].FilePath, SaveRules{false, {}, true}, autosave)) {
                    TakeDiskIdentity(slot, ReadFileIdentity(table_[slot].FilePath));
                    SetSaved(slot, true);
                }
                break;
        }
    }
}

void DocumentManager::SaveActiveDocument() {
    if (frmEntry* window = ActiveDocument())
        SaveDocument(window->slot());
}

void DocumentManager::SaveActiveDocumentAs() {
    if (frmEntry* window = ActiveDocument())
        SaveDocumentAs(window->slot());
}

void DocumentManager::AutoSaveTick() {
    if (autosave_.Tick(context_.options.AutoSave))
        SaveAllDocuments(true);
}

// Files changed by other programs: what a change the watcher saw, or one
// found on activation or before a save, means for a document.

namespace {

std::string FilePathOf(const DocumentSlot& document) {
    return document.InUse && !NeedsSaveAs(document.Caption, document.FilePath) ? document.FilePath : std::string();
}

// Where the user was in a document: the caret's line and column, and the
// scroll position, put back after its text was read again.
struct FieldView {
    long line = 0;
    long column = 0;
    long firstVisible = 0;
    long xOffset = 0;
};

FieldView ViewOf(ScintillaRichText& field) {
    const long caret = field.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    return {field.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret),
            field.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, caret),
            field.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE),
            field.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET)};
}

void ShowView(ScintillaRichText& field, const FieldView& view) {
    const long lastLine = std::max(0L, field.LineCount() - 1);
    const long line = std::min(view.line, lastLine);
    // The same column, or the line's end when the line is shorter now.
    field.SetSelStart(field.SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, line, view.column));
    field.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, view.firstVisible);
    field.SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, view.xOffset);
}

void ReportReloadFailed(const std::string& path, const std::string& reason) {
    MsgBox(MessageLines(UnreadableFileMessage(path, reason)), QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace

void DocumentManager::WatchFile(int slot) {
    const std::string path = FilePathOf(table_[slot]);
    if (path.empty()) {
        outside_->Unwatch(slot);
        return;
    }
    outside_->Watch(slot, QString::fromStdString(path));
}

void DocumentManager::TakeDiskIdentity(int slot, const FileIdentity& identity) {
    table_[slot].Disk.Took(identity);
    WatchFile(slot);
}

bool DocumentManager::ReloadFromDisk(int slot) {
    std::string reason;
    return ReadAgain(slot, reason);
}

bool DocumentManager::ReadAgain(int slot, std::string& reason) {
    frmEntry* window = Window(slot);
    const std::string path = window ? FilePathOf(table_[slot]) : std::string();
    if (path.empty())
        return false;
    // Taken before the file is read: a write that comes in between shows as
    // a change at the next check rather than being missed.
    const FileIdentity identity = ReadFileIdentity(path);
    if (!identity.Exists) {
        reason = FileErrorText(ENOENT);
        return false;
    }
    TextFileReader file(path);
    // The whole text first, so that a read that fails part way leaves the
    // window as it was.
    std::string text;
    if (file.Status() == ReadStatus::Ok) {
        text.reserve(file.TextSize());
        file.ReadText([&text](std::string_view piece) { text.append(piece); });
    }
    if (file.Status() != ReadStatus::Ok) {  // gone since, or unreadable
        reason = file.Reason();
        return false;
    }

    ScintillaRichText* field = window->rtbEntry();
    const FieldView view = ViewOf(*field);
    {
        SuppressEventsScope suppress(context_.state);
        field->BeginLoading(text.size(), OpensWithColours(file.FileSize(), file.TextSize()));
        for (size_t at = 0; at < text.size(); at += TextFileReader::kPieceBytes)
            field->AppendLoaded(std::string_view(text).substr(at, TextFileReader::kPieceBytes));
        field->EndLoading();
    }
    std::string().swap(text);
    DocumentSlot& document = table_[slot];
    document.Encoding = file.Encoding();
    document.Bom = file.Bom();
    TakeDiskIdentity(slot, identity);
    SetSaved(slot, true);
    ShowView(*field, view);
    if (window == ActiveDocument() && !window->isMinimized()) {
        CheckLoadedText(slot);
        ShowView(*field, view);  // the check may have scrolled to the caret
    }
    return true;
}

bool DocumentManager::ConfirmSaveOverOutsideChange(int slot) {
    const DocumentSlot& document = table_[slot];
    if (!SaveOverwritesOutsideChange(document.Disk, ReadFileIdentity(document.FilePath)))
        return true;
    return MsgBox(MessageLines(OverwriteOutsideChangeQuestion(document.FilePath)), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Warning) == QMessageBox::Yes;
}

bool DocumentManager::ChangedOnDisk(int slot) const {
    const DocumentSlot& document = table_[slot];
    return CompareIdentity(document.Disk.Known, ReadFileIdentity(document.FilePath)) != DiskChange::None;
}

QStringList DocumentManager::WatchedPaths() const { return outside_->WatchedPaths(); }

void DocumentManager::CheckOutsideChanges() {
    for (int slot : std::vector<int>(table_.OpenDocuments()))
        CheckOutsideChange(slot, true);
}

void DocumentManager::OnFileTouched(int slot) {
    // A question waits until the user is back in the editor; a document
    // without changes simply follows its file.
    CheckOutsideChange(slot, QGuiApplication::applicationState() == Qt::ApplicationActive);
}

bool DocumentManager::Reload(int slot, const std::string& path) {
    std::string reason;
    if (!ReadAgain(slot, reason)) {
        ReportReloadFailed(path, reason);
        return false;
    }
    emit statusMessage(QString::fromStdString(ReloadedStatusText(FileTitleOf(path))));
    return true;
}

void DocumentManager::CheckOutsideChange(int slot, bool mayAsk) {
    if (checkingOutside_) {
        // A question is open (its dialog lets events run): this check comes
        // once it has been answered.
        checkAgain_ = true;
        return;
    }
    // No questions while the documents close.
    const std::string path = FilePathOf(table_[slot]);
    if (path.empty() || context_.state.ClosingAll)
        return;
    DocumentSlot& document = table_[slot];
    const FileIdentity now = ReadFileIdentity(path);
    const bool reloadOnly = document.Saved && CompareIdentity(document.Disk.Known, now) == DiskChange::Changed;
    if (!mayAsk && !reloadOnly)
        return;  // the check on the editor's activation asks

    checkingOutside_ = true;
    // The same document still open under the same name after a question.
    auto stillOpen = [this, slot, &path] { return table_[slot].InUse && table_[slot].FilePath == path; };
    switch (document.Disk.Check(now, document.Saved)) {
        case DiskStep::Nothing:
            break;
        case DiskStep::Reload:
            Reload(slot, path);
            break;
        case DiskStep::Ask: {
            if (frmEntry* window = Window(slot))
                frame_.Activate(window);
            const int answer = AskChoice(MessageLines(ChangedOnDiskQuestion(path)),
                                         {kReloadButton, kKeepMineButton}, 1, QMessageBox::Warning);
            if (!stillOpen())
                break;
            if (answer != 0 || !Reload(slot, path))
                table_[slot].Disk.Answered(ReadFileIdentity(path));
            break;
        }
        case DiskStep::TellGone:
            SetSaved(slot, false);
            MsgBox(MessageLines(GoneFromDiskMessage(path)), QMessageBox::Ok, QMessageBox::Warning);
            break;
    }
    checkingOutside_ = false;
    if (std::exchange(checkAgain_, false))
        QTimer::singleShot(0, this, [this] {
            for (int open : std::vector<int>(table_.OpenDocuments()))
                OnFileTouched(open);
        });
}
