/*
 * Lets the user walk the folder tree and pick a folder, answering through a callback. After
 * construction, SetFolder is the one place that changes folder_: it checks the folder, then brings
 * the drive box, lastDrive_ and the list into line. Choose stores the callback and returns at
 * once; the buttons, Escape and the close box end in Finish, which hides the dialog and hands over
 * the result. The object lives on, so its folder carries over to the next Choose.
 */
#include "common/frmDirSelect.h"

#include "common/Centre.h"
#include "common/DirSelect.h"
#include "common/DialogFrame.h"
#include "common/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Listing a folder needs read permission, and entering it to reach what it holds needs execute
// permission, so both are asked for.
bool Readable(const QString& folder) {
    QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

frmDirSelect::frmDirSelect(const QString& startFolder, QWidget* mainWindow, Placement placement)
    : QDialog(mainWindow) {
    setObjectName("frmDirSelect");
    setWindowTitle("Select Directory...");
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    for (const std::string& drive : SystemDrives())
        Drive1->addItem(QString::fromStdString(drive));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Dir1->setMinimumSize(260, 220);
    cmdCreate = new QPushButton("Create", this);
    cmdCreate->setObjectName("cmdCreate");
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would take
    // Enter away from OK.
    cmdCreate->setAutoDefault(false);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCreate);
    buttons->addStretch();
    auto* lists = new QVBoxLayout;
    lists->addWidget(Dir1);
    lists->addWidget(Drive1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    UseModalDialogFrame(*this);

    // Fallbacks for the case where no SetFolder below succeeds: the plain Fill then lists the
    // root, and lastDrive_ still names an entry of the drive box if it has one.
    folder_ = QDir::rootPath();
    lastDrive_ = Drive1->count() > 0 ? Drive1->itemText(0) : QDir::rootPath();
    // The remembered drive starts as the volume of the starting folder, so a
    // drive that cannot be read goes back to a drive that can.
    if (!SetFolder(startFolder)) {
        std::vector<std::string> drives;
        for (int i = 0; i < Drive1->count(); ++i)
            drives.push_back(Drive1->itemText(i).toStdString());
        const QString volume = startFolder.isEmpty()
                                   ? QString()
                                   : QString::fromStdString(
                                         DriveOf(QDir::cleanPath(QDir(startFolder).absolutePath()).toStdString(), drives));
        if (!SetFolder(volume) && !SetFolder(QDir::rootPath()))
            Fill();
    }
    connect(Drive1, &QComboBox::activated, this, &frmDirSelect::ChangeDrive);
    connect(Dir1, &QListWidget::itemActivated, this, &frmDirSelect::OpenItem);
    connect(cmdCreate, &QPushButton::clicked, this, &frmDirSelect::CreateFolder);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(false); });
    // Escape and the frame's close box cancel.
    connect(this, &QDialog::rejected, this, [this] {
        if (done_)
            Finish(false);
    });
    if (placement == Placement::Centred)
        CentreOn(*this, mainWindow);
}

// The lookup relies on the object name set in the constructor. Once a chooser exists, startFolder
// and placement have no effect, and the owner must not be null.
frmDirSelect* frmDirSelect::Of(QWidget* owner, const QString& startFolder, Placement placement) {
    auto* chooser = owner->findChild<frmDirSelect*>("frmDirSelect", Qt::FindDirectChildrenOnly);
    if (!chooser)
        chooser = new frmDirSelect(startFolder, owner, placement);
    return chooser;
}

// The checks come before the first assignment, so a refused folder leaves the list, the drive box
// and folder_ as they were. Relative paths are made absolute and ".." is resolved first.
bool frmDirSelect::SetFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (!Readable(clean))
        return false;
    folder_ = clean;
    const std::vector<std::string> drives = [this] {
        std::vector<std::string> list;
        for (int i = 0; i < Drive1->count(); ++i)
            list.push_back(Drive1->itemText(i).toStdString());
        return list;
    }();
    const QString drive = QString::fromStdString(DriveOf(folder_.toStdString(), drives));
    {
        QSignalBlocker hold(Drive1);
        // findText gives -1 for a drive that is not listed; the first entry is shown then. Signals
        // are held because this change follows the folder and is not a choice by the user.
        Drive1->setCurrentIndex(std::max(0, Drive1->findText(drive)));
    }
    lastDrive_ = Drive1->currentText();
    Fill();
    return true;
}

// Lists the folders from the root down to folder_, then its subfolders, indenting two spaces a
// level. For a chain of /, /srv and /srv/maps the indents are 0, 2 and 4, and the subfolders get
// 6. The full path travels in UserRole, since the shown text is only an indented name.
void frmDirSelect::Fill() {
    Dir1->clear();
    const std::string current = folder_.toStdString();
    const std::vector<std::string> chain = FolderChain(current);
    int depth = 0;
    for (const std::string& path : chain) {
        QString name = path == "/" ? QString("/") : QFileInfo(QString::fromStdString(path)).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, Dir1);
        item->setData(Qt::UserRole, QString::fromStdString(path));
        ++depth;
    }
    // At this point the last row is folder_ itself, so OK without a click gives the current
    // folder. This has to run before the subfolders are added.
    Dir1->setCurrentRow(Dir1->count() - 1);
    for (const std::string& name : SubFolders(current)) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(name), Dir1);
        item->setData(Qt::UserRole, QString::fromStdString(ChildFolder(current, name)));
    }
}

void frmDirSelect::OpenItem(QListWidgetItem* item) {
    // The path is copied out of the item first, because SetFolder refills the list and so deletes
    // the item.
    if (item)
        SetFolder(item->data(Qt::UserRole).toString());
}

// The box already shows the new drive when this runs, so a drive that cannot be read has to be put
// back to lastDrive_. Either button of the message has the same effect.
void frmDirSelect::ChangeDrive(int index) {
    const QString drive = Drive1->itemText(index);
    if (!SetFolder(drive)) {
        MsgBox("Drive not available...", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning);
        QSignalBlocker hold(Drive1);
        Drive1->setCurrentIndex(std::max(0, Drive1->findText(lastDrive_)));
    }
    lastDrive_ = Drive1->currentText();
}

// The new folder goes into folder_, the folder being shown, and not into a subfolder that is
// merely highlighted. Refilling moves the highlight back to folder_, even after a cancelled
// prompt.
void frmDirSelect::CreateFolder() {
    std::optional<QString> name = Prompt().Input("Enter the new diretory name...", "Pellux", QString());
    // A name with a "/", ".", ".." or nothing makes nothing.
    if (name && !name->isEmpty())
        CreateChildFolder(folder_.toStdString(), name->toStdString());  // a failure is not reported
    Fill();
}

void frmDirSelect::Choose(std::function<void(std::optional<QString>)> done) {
    done_ = std::move(done);
    Fill();  // folders made or removed since it was last shown
    // Modal to the whole program, so that the dialog that asked waits too.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void frmDirSelect::Finish(bool chosen) {
    // OK gives the folder highlighted in the list, which a single click
    // chooses without opening it; the list then shows it for the next time.
    QString folder = folder_;
    if (QListWidgetItem* highlighted = Dir1->currentItem(); chosen && highlighted) {
        folder = highlighted->data(Qt::UserRole).toString();
        SetFolder(folder);
    }
    // The callback is taken out of done_ and the dialog hidden before it is called, so it may call
    // Choose again without its new callback being cleared.
    auto done = std::move(done_);
    done_ = nullptr;
    hide();
    setResult(chosen ? QDialog::Accepted : QDialog::Rejected);
    if (done)
        done(chosen ? std::optional<QString>(folder) : std::nullopt);
}
