#include "editor/documents/DocumentManager.h"

#include "common/Prompt.h"
#include "common/QtPathText.h"
#include "editor/documents/OutsideChanges.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QMdiSubWindow>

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
