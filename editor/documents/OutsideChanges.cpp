// The watcher of the open documents' files. What a change means for a
// document is the document manager's (DocumentManager.cpp).
#include "editor/documents/OutsideChanges.h"

#include <QFileInfo>
#include <QTimer>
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
