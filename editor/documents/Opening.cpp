// Opening files into document windows.
#include "editor/documents/DocumentManager.h"

#include "common/Prompt.h"
#include "common/QtPathText.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>

namespace {

QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

void ReportUnreadable(const std::string& path, const std::string& reason) {
    MsgBox(MessageLines(UnreadableFileMessage(path, reason)), QMessageBox::Ok,
           QMessageBox::Warning);
}

}  // namespace

// Two windows on one file would let the stale one overwrite the other's
// edits: the window of the document that has the file open (under any
// spelling of its path) comes to the front instead, unless the caller opens
// minimised. A template is never "open": it always gives a new document.
frmEntry* DocumentManager::WindowOfOpenFile(const std::string& path, bool minimized) {
    const int open = IsTemplatePath(path) ? -1 : table_.FindByFile(path);
    if (open < 0)
        return nullptr;
    if (context_.state.RecordRecentFiles)
        emit fileNamed(QString::fromStdString(table_[open].FilePath));
    return minimized ? Window(open) : BringToFront(open);
}

// Loads one file into a free slot; null when the file was reported as
// unreadable and nothing was opened.
frmEntry* DocumentManager::OpenOne(int slot, const std::string& path, const std::string& title, bool minimized,
                                   bool asTemplate) {
    asTemplate = asTemplate || IsTemplatePath(path);
    QApplication::processEvents();
    // A very large file can take the machine's memory for minutes: the user
    // says first whether to open it.
    if (std::optional<uint64_t> bytes = RegularFileSize(path); bytes && IsLargeFile(*bytes)) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        bool open = MsgBox(MessageLines(LargeFileQuestion(path, *bytes)),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) == QMessageBox::Yes;
        QApplication::restoreOverrideCursor();
        if (!open)
            return nullptr;
    }
    // The file is examined first and read into the control afterwards, piece
    // by piece: its text is never whole in memory beside the control's copy.
    // Its identity is taken before: a write that comes in between shows as a
    // change at the next check rather than being missed.
    const FileIdentity identity = ReadFileIdentity(path);
    TextFileReader file(path);
    if (file.Status() == ReadStatus::Unreadable) {
        // Opening an empty window on a file that exists but cannot be read
        // would let a later save overwrite text the user never saw.
        ReportUnreadable(path, file.Reason());
        return nullptr;
    }
    table_.Open(slot);
    DocumentSlot& record = table_[slot];
    record.FilePath = path;
    record.Encoding = file.Encoding();
    record.Bom = file.Bom();
    record.Caption = asTemplate ? UntitledCaption(slot) : OpenedWindowCaption(path, slot);
    record.TabCaption = asTemplate ? UntitledCaption(slot) : OpenedTabCaption(path, title, slot);
    frmEntry* window = ShowWindow(slot);
    ScintillaRichText* text = window->rtbEntry();
    bool read = false;
    {
        // The load is the editor's own, no change; events run only outside it.
        SuppressEventsScope suppress(context_.state);
        text->BeginLoading(file.TextSize(), OpensWithColours(file.FileSize(), file.TextSize()));
        read = file.ReadText([text](std::string_view piece) { text->AppendLoaded(piece); });
        text->EndLoading();
    }
    if (!read) {
        // Part of the text is no document: the window goes again, unsaved
        // changes or not.
        SetSaved(slot, true);
        window->close();
        ReportUnreadable(path, file.Reason());
        return nullptr;
    }
    TakeDiskIdentity(slot, identity);
    if (minimized)
        window->showMinimized();
    text->show();
    QApplication::processEvents();
    if (!window->isMinimized())
        CheckLoadedText(slot);
    if (context_.state.RecordRecentFiles && !asTemplate && RecordsRecentFile(path))
        emit fileNamed(PathToQString(path));
    return window;
}

frmEntry* DocumentManager::BringToFront(int slot) {
    frmEntry* window = Window(slot);
    if (window->isMinimized())
        window->showNormal();
    frame_.Activate(window);
    window->rtbEntry()->setFocus();
    return window;
}

// Nothing here runs under SuppressEvents but the load itself: the Open
// dialog and the large-file question let events run, and text another
// program sends meanwhile is a change like any other.
frmEntry* DocumentManager::OpenDocument(const QString& path, const QString& title, const QString& initialFolder,
                                        bool minimized) {
    int slot = table_.FindFreeSlot();
    if (slot < 0 && path.isEmpty())
        return nullptr;  // all 200 in use: nothing opens, silently

    std::vector<std::pair<std::string, std::string>> files;  // path, title
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = kOpenDialogTitle;
        request.folder = QString::fromStdString(
            OpenDialogFolder(initialFolder.toStdString(), context_.options.DefaultPath));
        request.filters = ToQt(OpenDialogFilters());
        request.defaultSuffix = addHtmlSuffix_ ? kOpenDefaultSuffix : "";
        request.multiple = true;
        const QStringList chosen = Prompt().OpenFiles(request);
        if (chosen.isEmpty())
            return nullptr;
        for (const QString& file : chosen)
            files.emplace_back(PathFromQString(file), FileTitleOf(PathFromQString(file)));
    } else {
        files.emplace_back(PathFromQString(path), PathFromQString(title));
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEntry* last = nullptr;
    openingSeveral_ = files.size() > 1;
    for (const auto& [filePath, fileTitle] : files) {
        if (frmEntry* open = WindowOfOpenFile(filePath, minimized)) {
            last = open;
            continue;
        }
        if (slot < 0)
            continue;  // every file after the 200th document is skipped
        if (frmEntry* window = OpenOne(slot, filePath, fileTitle, minimized))
            last = window;
        slot = table_.FindFreeSlot();
    }
    openingSeveral_ = false;
    emit openFinished();
    if (frmEntry* active = ActiveDocument())
        emit savedChanged(active->slot(), table_[active->slot()].Saved);
    QApplication::restoreOverrideCursor();
    return last;
}

frmEntry* DocumentManager::OpenTemplate(const QString& path) {
    int slot = table_.FindFreeSlot();
    if (slot < 0)
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEntry* window = OpenOne(slot, PathFromQString(path), FileTitleOf(PathFromQString(path)), false, true);
    if (frmEntry* active = ActiveDocument())
        emit savedChanged(active->slot(), table_[active->slot()].Saved);
    QApplication::restoreOverrideCursor();
    return window;
}

void DocumentManager::OpenFromDialog() {
    addHtmlSuffix_ = true;
    OpenDocument({}, {});
}

void DocumentManager::OpenBackup() { OpenDocument({}, {}, QString::fromStdString(context_.options.BackupPath)); }

void DocumentManager::OpenDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths)
        OpenDocument(path, PathToQString(FileTitleOf(PathFromQString(path))));
}
