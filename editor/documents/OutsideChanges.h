#pragma once
// Watches the files of the open documents, so that a change made by another
// program is seen while the editor runs and not only when the user comes
// back to it. What a change means for a document (reload, ask, tell) is the
// document manager's: this class only says which document's file was
// touched, a moment after the other program's writes have come in.
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QTimer;

class OutsideChanges : public QObject {
    Q_OBJECT
public:
    explicit OutsideChanges(QObject* parent = nullptr);

    // Watches the file of a slot at this path; called again after every load
    // or save, which may have put a new file (a new inode) under the name.
    // A missing file is watched through its folder until it appears.
    void Watch(int slot, const QString& path);
    void Unwatch(int slot);
    // The paths watched now (files, and folders of missing files).
    QStringList WatchedPaths() const;

signals:
    // The slot's file was written, replaced, removed or created. Several
    // notices in a short time come as one.
    void fileTouched(int slot);

private:
    void OnFileChanged(const QString& path);
    void OnFolderChanged(const QString& folder);
    void Touch(int slot);
    void ReportTouched();
    // Brings the watcher in line with the slots' paths. A file path in
    // `renew` is watched afresh: its watch may still follow a file that was
    // replaced under the name.
    void Sync(const QSet<QString>& renew = {});

    QFileSystemWatcher watcher_;
    QHash<int, QString> pathOf_;
    QSet<int> touched_;
    QTimer* settle_;
};
