#include "editor/documents/Saving.h"

#include "common/Prompt.h"
#include "editor/documents/Documents.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/Opening.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/Options.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/frmMain.h"

#include <QMdiArea>

namespace {

QString Lines(const std::string& message) { return QString::fromStdString(message).replace('\r', '\n'); }

std::string CaptionOf(int slot) {
    frmEntry* window = DocumentWindow(slot);
    return window ? window->windowTitle().toStdString() : std::string();
}

// Writes a slot's text to path and reports what went wrong. A text the file's
// encoding cannot hold is saved as UTF-8 only when the user agrees; with
// quiet set (the autosave) nothing is asked and such a document is skipped.
bool WriteSlot(int slot, const std::string& path, const SaveRules& rules, bool quiet) {
    frmEntry* window = DocumentWindow(slot);
    if (!window)
        return false;
    DocumentSlot& document = Documents()[slot];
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

}  // namespace

bool SaveDocumentAs(int slot) {
    frmMain* main = MainWindow();
    frmEntry* window = DocumentWindow(slot);
    if (!main || !window)
        return false;
    FileDialogRequest request;
    request.title = kSaveAsDialogTitle;
    request.folder = QString::fromStdString(OpenDialogFolder("", GlobalOptions().DefaultPath));
    request.fileName = QString::fromStdString(SaveAsFileName(window->windowTitle().toStdString()));
    for (const std::string& filter : SaveAsDialogFilters())
        request.filters << QString::fromStdString(filter);
    request.defaultSuffix = FileDialogsAddHtml() ? kOpenDefaultSuffix : "";
    request.confirmOverwrite = true;
    const std::string chosen = Prompt().SaveFile(request).toStdString();
    if (chosen.empty())
        return false;
    // The document takes its new name only once the file is written, so a
    // failed Save As leaves it as it was.
    if (!WriteSlot(slot, chosen, SaveRules{false, {}, false}, false))
        return false;
    AddRecentFile(chosen);
    Documents()[slot].FilePath = chosen;
    window->setWindowTitle(QString::fromStdString(chosen));
    main->SetDocumentTab(slot, QString::fromStdString(FileTitleOf(chosen)), QString::fromStdString(chosen));
    SetDocumentSaved(slot, true);
    return true;
}

bool SaveDocument(int slot, int mode) {
    if (mode != kSaveNormal)
        return !SavePreviewCopy().isEmpty();
    DocumentSlot& document = Documents()[slot];
    if (NeedsSaveAs(CaptionOf(slot), document.FilePath))
        return SaveDocumentAs(slot);
    const Options& options = GlobalOptions();
    if (!WriteSlot(slot, document.FilePath, SaveRules{options.Backup, options.BackupPath, true}, false))
        return false;
    SetDocumentSaved(slot, true);
    return true;
}

QString SavePreviewCopy() {
    frmEntry* window = ActiveDocument();
    if (!window)
        return {};
    const DocumentSlot& document = Documents()[window->slot()];
    std::string path = PreviewPath(window->windowTitle().toStdString());
    FileWriteResult result = WritePreviewCopy(path, window->rtbEntry()->Text(), document.Encoding, document.Bom);
    if (!result) {
        MsgBox(Lines(SaveFailedMessage(path, result.Reason)), QMessageBox::Ok, QMessageBox::Critical);
        return {};
    }
    return QString::fromStdString(path);
}

void SaveAllDocuments(bool autosave) {
    frmMain* main = MainWindow();
    const std::vector<int> openSlots = Documents().OpenDocuments();
    for (int slot : openSlots) {
        if (!Documents()[slot].InUse)
            continue;
        switch (SaveAllStepFor(CaptionOf(slot), Documents()[slot].FilePath, autosave)) {
            case SaveAllStep::Skip:
                break;
            case SaveAllStep::SaveAs:
                // Save As works on the document being visited: bring it to the front.
                if (main && DocumentWindow(slot))
                    main->mdiArea->setActiveSubWindow(DocumentWindow(slot));
                SaveDocumentAs(slot);
                break;
            case SaveAllStep::Write:
                if (WriteSlot(slot, Documents()[slot].FilePath, SaveRules{false, {}, true}, autosave))
                    SetDocumentSaved(slot, true);
                break;
        }
    }
}

void SaveActiveDocument() {
    if (frmEntry* window = ActiveDocument())
        SaveDocument(window->slot(), kSaveNormal);
}

void SaveActiveDocumentAs() {
    if (frmEntry* window = ActiveDocument())
        SaveDocumentAs(window->slot());
}

void AutoSaveTick() {
    static AutoSaveCounter counter;
    if (counter.Tick(GlobalOptions().AutoSave))
        SaveAllDocuments(true);
}
