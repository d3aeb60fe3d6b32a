// Saving documents: Save, Save As, Save All, the preview copy and autosave.
#include "editor/documents/DocumentManager.h"

#include "common/Prompt.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/Options.h"

namespace {

QString Lines(const std::string& message) { return QString::fromStdString(message).replace('\r', '\n'); }

}  // namespace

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
        if (MsgBox(Lines(SaveAsUtf8Question(path, text, result)), QMessageBox::Yes | QMessageBox::Cancel,
                   QMessageBox::Question) != QMessageBox::Yes)
            return false;
        document.Encoding = TextEncoding::Utf8;
        document.Bom = false;
        result = SaveTextFile(path, text, document.Encoding, document.Bom, rules);
    }
    switch (result.Status) {
        case SaveStatus::Saved:
            return true;
        case SaveStatus::ReadOnly:
            if (quiet)
                return false;  // the autosave does not nag about a file that cannot change
            MsgBox(Lines(ReadOnlyFileMessage(path)), QMessageBox::Ok, QMessageBox::Warning);
            return false;
        default:
            MsgBox(Lines(SaveFailedMessage(path, result.Reason)), QMessageBox::Ok, QMessageBox::Critical);
            return false;
    }
}

bool DocumentManager::SaveDocumentAs(int slot) {
    if (!Window(slot) || !table_[slot].InUse)
        return false;
    FileDialogRequest request;
    request.title = kSaveAsDialogTitle;
    request.folder = QString::fromStdString(OpenDialogFolder("", context_.options.DefaultPath));
    request.fileName = QString::fromStdString(SaveAsFileName(table_[slot].Caption));
    for (const std::string& filter : SaveAsDialogFilters())
        request.filters << QString::fromStdString(filter);
    request.defaultSuffix = addHtmlSuffix_ ? kOpenDefaultSuffix : "";
    request.confirmOverwrite = true;
    const std::string chosen = Prompt().SaveFile(request).toStdString();
    if (chosen.empty())
        return false;
    // The document takes its new name only once the file is written, so a
    // failed Save As leaves it as it was.
    if (!WriteSlot(slot, chosen, SaveRules{false, {}, false}, false))
        return false;
    emit fileNamed(QString::fromStdString(chosen));
    DocumentSlot& record = table_[slot];
    record.FilePath = chosen;
    record.Caption = chosen;
    record.TabCaption = FileTitleOf(chosen);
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
    const Options& options = context_.options;
    if (!WriteSlot(slot, document.FilePath, SaveRules{options.Backup, options.BackupPath, true}, false))
        return false;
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
        MsgBox(Lines(SaveFailedMessage(path, result.Reason)), QMessageBox::Ok, QMessageBox::Critical);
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
                if (WriteSlot(slot, table_[slot].FilePath, SaveRules{false, {}, true}, autosave))
                    SetSaved(slot, true);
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
