// Files changed by other programs: the watcher, and what the document
// manager does when a document's file is no longer the one it knows.
#include "editor/documents/OutsideChanges.h"

#include "common/Prompt.h"
#include "editor/documents/AtomicFile.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// Another program's save is often several writes (truncate, write, rename,
// change of mode); they are taken as one when they come this close together.
constexpr int kSettleMs = 100;

}  // namespace

OutsideChanges::OutsideChanges(QObject* parent) : QObject(parent), settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &OutsideChanges::ReportTouched);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &OutsideChanges::OnFileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &OutsideChanges::OnFolderChanged);
}

void OutsideChanges::Watch(int slot, const QString& path) {
    pathOf_.insert(slot, path);
    Sync({path});
}

void OutsideChanges::Unwatch(int slot) {
    if (pathOf_.remove(slot) == 0)
        return;
    touched_.remove(slot);
    Sync();
}

QStringList OutsideChanges::WatchedPaths() const { return watcher_.files() + watcher_.directories(); }

void OutsideChanges::Sync(const QSet<QString>& renew) {
    QSet<QString> files;
    QSet<QString> folders;
    for (const QString& path : std::as_const(pathOf_)) {
        QFileInfo file(path);
        if (file.isFile()) {
            files.insert(path);
        } else if (QFileInfo(file.absolutePath()).isDir()) {
            folders.insert(file.absolutePath());
        }
    }
    const QStringList watchedFiles = watcher_.files();
    for (const QString& path : watchedFiles)
        if (!files.contains(path) || renew.contains(path))
            watcher_.removePath(path);
    const QStringList watchedFolders = watcher_.directories();
    for (const QString& folder : watchedFolders)
        if (!folders.contains(folder))
            watcher_.removePath(folder);
    const QStringList stillFiles = watcher_.files();
    for (const QString& path : std::as_const(files))
        if (!stillFiles.contains(path))
            watcher_.addPath(path);
    const QStringList stillFolders = watcher_.directories();
    for (const QString& folder : std::as_const(folders))
        if (!stillFolders.contains(folder))
            watcher_.addPath(folder);
}

void OutsideChanges::OnFileChanged(const QString& path) {
    for (auto it = pathOf_.cbegin(); it != pathOf_.cend(); ++it)
        if (it.value() == path)
            Touch(it.key());
    // A file replaced by a rename, or removed, takes its watch with it: the
    // name is watched again, as a file or through its folder.
    Sync({path});
}

void OutsideChanges::OnFolderChanged(const QString& folder) {
    for (auto it = pathOf_.cbegin(); it != pathOf_.cend(); ++it)
        if (QFileInfo(it.value()).absolutePath() == folder)
            Touch(it.key());
    Sync();
}

void OutsideChanges::Touch(int slot) {
    touched_.insert(slot);
    if (!settle_->isActive())
        settle_->start();
}

void OutsideChanges::ReportTouched() {
    const QSet<int> touched = std::exchange(touched_, {});
    for (int slot : touched)
        emit fileTouched(slot);
}

// ---- The document manager's side ----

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
    emit statusMessage(QString::fromStdString(ReloadedStatusText(path)));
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
