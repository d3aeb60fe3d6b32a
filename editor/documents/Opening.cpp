#include "editor/documents/Opening.h"

#include "common/Prompt.h"
#include "editor/documents/Documents.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/AppState.h"
#include "editor/shell/Options.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/frmMain.h"

#include <QApplication>

namespace {

// Once File > Open has run, every file dialog adds ".html" to a bare name.
bool g_defaultSuffixSet = false;

QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

// Loads one file into a free slot. False when the file was reported as
// unreadable and nothing was opened.
frmEntry* OpenOne(frmMain& main, int slot, const std::string& path, const std::string& title, int windowState) {
    QApplication::processEvents();
    TextFileContents contents = ReadTextFile(path);
    if (contents.Status == ReadStatus::Unreadable) {
        // Opening an empty window on a file that exists but cannot be read
        // would let a later save overwrite text the user never saw.
        MsgBox(QString::fromStdString(UnreadableFileMessage(path, contents.Reason)).replace('\r', '\n'),
               QMessageBox::Ok, QMessageBox::Warning);
        return nullptr;
    }
    DocumentTable& table = Documents();
    table.Open(slot);
    table[slot].FilePath = path;
    table[slot].Encoding = contents.Encoding;
    table[slot].Bom = contents.Bom;
    QString caption = QString::fromStdString(OpenedWindowCaption(path, slot));
    QString tabCaption = QString::fromStdString(OpenedTabCaption(path, title, slot));
    frmEntry* window = main.ShowDocumentWindow(slot, caption, tabCaption, QString::fromStdString(path));
    ScintillaRichText* text = window->rtbEntry();
    text->LoadText(contents.Text);
    std::string().swap(contents.Text);  // the control holds the text now (assigning "" would keep the buffer)
    if (windowState == 1)
        window->showMinimized();
    text->show();
    QApplication::processEvents();
    if (GlobalOptions().AutoScan && !window->isMinimized())
        main.commands.Run("CheckTags");
    SetDocumentSaved(slot, true);  // loading and checking are no changes
    if (State().RecordRecentFiles && RecordsRecentFile(path))
        AddRecentFile(path);
    return window;
}

}  // namespace

frmEntry* OpenDocument(const QString& path, const QString& title, const QString& initialFolder, int windowState) {
    frmMain* main = MainWindow();
    if (!main)
        return nullptr;
    SuppressEventsScope suppress;
    int slot = Documents().FindFreeSlot();
    if (slot < 0)
        return nullptr;  // all 200 in use: nothing opens, silently

    std::vector<std::pair<std::string, std::string>> files;  // path, title
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = kOpenDialogTitle;
        request.folder = QString::fromStdString(
            OpenDialogFolder(initialFolder.toStdString(), GlobalOptions().DefaultPath));
        request.filters = ToQt(OpenDialogFilters());
        request.defaultSuffix = g_defaultSuffixSet ? kOpenDefaultSuffix : "";
        request.multiple = true;
        const QStringList chosen = Prompt().OpenFiles(request);
        if (chosen.isEmpty())
            return nullptr;
        for (const QString& file : chosen)
            files.emplace_back(file.toStdString(), FileTitleOf(file.toStdString()));
    } else {
        files.emplace_back(path.toStdString(), title.toStdString());
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEntry* last = nullptr;
    for (const auto& [filePath, fileTitle] : files) {
        if (slot < 0)
            break;  // every file after the 200th document is skipped
        if (frmEntry* window = OpenOne(*main, slot, filePath, fileTitle, windowState))
            last = window;
        slot = Documents().FindFreeSlot();
    }
    if (frmEntry* active = ActiveDocument())
        main->ShowDocumentIcon(active->slot(), Documents()[active->slot()].Saved);
    QApplication::restoreOverrideCursor();
    return last;
}

void OpenFromDialog() {
    g_defaultSuffixSet = true;
    OpenDocument({}, {});
}

void OpenBackup() { OpenDocument({}, {}, QString::fromStdString(GlobalOptions().BackupPath)); }

void OpenDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths)
        OpenDocument(path, QString::fromStdString(FileTitleOf(path.toStdString())));
}

bool FileDialogsAddHtml() { return g_defaultSuffixSet; }
