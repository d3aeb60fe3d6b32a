/*
 * Runs the tiler's window: folder, drive and file lists, a preview of the clicked image as a page
 * background, file operations from a popup menu, and commands sent to the editor. SetFolder is the
 * one place that changes folder_, and it refills the lists with it; file operations work on paths
 * built from folder_ and the raw name kept in each list entry, then call Refresh. A preview asks
 * the link for the current colours, writes the page and has the view load it, and the view fetches
 * the image through LoadPreviewImage. Move, copy and rename go through one lazily made dialog
 * whose callback does the work. Closing stores the folder for the next start.
 */
#include "tiler/frmMozaner.h"

#include "common/DdeServer.h"
#include "common/DirSelect.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "common/QtPathText.h"
#include "common/UserSettings.h"
#include "tiler/frmFile.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Folders and files are named by the bytes the system gives; in the
// window's QStrings they travel in their text form (common/QtPathText.h).
QString Q(const std::string& path) { return PathToQString(path); }
std::string S(const QString& path) { return PathFromQString(path); }

// The file of a file-list entry, exactly as the folder listed it.
std::string RawName(const QListWidgetItem* item) {
    // The bytes FillFiles stored, not the label: previewing, moving, renaming and deleting must
    // reach the listed file even when its name does not survive the conversion to text.
    const QByteArray name = item->data(Qt::UserRole).toByteArray();
    return std::string(name.constData(), static_cast<size_t>(name.size()));
}

}  // namespace

// ---- The viewer ----

QImage LoadPreviewImage(const QString& path) {
    // Opened by its bytes: QFile would encode the name again, and a name that
    // is no UTF-8 would come out as another file's.
    const int descriptor = ::open(S(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    QFile file;
    // Once open succeeds, QFile owns the descriptor and closes it on every return below. When it
    // fails the descriptor is still ours, so it is closed by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {};
    }
    // Checked before anything is read, as the whole file is held in memory further down.
    if (file.size() > kMaxPreviewFileBytes)
        return {};
    // The size from the header first: an image beyond the limits is never decoded.
    QByteArray header = file.read(256 * 1024);
    // A missing size does not refuse the image: the format may be another one, or the frame header
    // may lie beyond these first 256 KiB. The reader's own size is checked below for such cases.
    std::optional<ImageSize> size = ReadImageSize(std::string_view(header.constData(), static_cast<size_t>(header.size())));
    if (size && !ImageWithinLimits(*size))
        return {};
    // A file cut short would decode partly, the rest filled in grey.
    const QByteArray data = header + file.readAll();
    if (!ImageDataComplete(std::string_view(data.constData(), static_cast<size_t>(data.size()))))
        return {};
    // The decoder works on the bytes that were just checked, not on a second reading of a file
    // that might have changed meanwhile.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The picture is shown as its pixels are stored, without being turned by an orientation tag.
    reader.setAutoTransform(false);
    // This second check covers what ReadImageSize could not read. It comes before read(), which
    // allocates the memory for the pixels.
    QSize declared = reader.size();
    if (!declared.isValid() || !ImageWithinLimits({declared.width(), declared.height()}))
        return {};
    return reader.read();  // a GIF gives its first frame
}

QVariant TilerView::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        // Images are taken from local files only; for other addresses an empty image is returned
        // and nothing is fetched.
        if (!name.isLocalFile())
            return QImage();
        // The page names the image by its percent-encoded bytes; toLocalFile
        // would decode them as UTF-8 and lose those that are none.
        const QByteArray path = QByteArray::fromPercentEncoding(name.path(QUrl::FullyEncoded).toLatin1());
        return LoadPreviewImage(Q(std::string(path.constData(), static_cast<size_t>(path.size()))));
    }
    return QTextBrowser::loadResource(type, name);
}

void TilerView::Load(const QUrl& url) {
    document()->clear();  // with the images of the page before: one image at a time, read anew
    // The preview page has one fixed path, so a second preview usually has the same URL as the
    // first. reload then makes the view read the rewritten file, where the unchanged address alone
    // might not.
    if (source() == url)
        reload();
    else
        setSource(url);
}

void TilerView::Stop() {
    clear();
    document()->clear();
}

// ---- The window ----

frmMozaner::frmMozaner(EditorLink::Starter starter) : QDialog(nullptr), link_(std::move(starter)) {
    setObjectName("frmMozaner");
    setWindowTitle("Background Tiler");
    // Closing only hides the window; whoever created it must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    HTML1 = new TilerView(this);
    HTML1->setObjectName("HTML1");
    // A click on a link must not lead the view away from the preview page.
    HTML1->setOpenLinks(false);
    HTML1->setMinimumSize(600, 300);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    for (const std::string& drive : SystemDrives())
        Drive1->addItem(Q(drive));
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    // Several files can be selected for Move and Copy, which go through the selection. Rename and
    // Delete take the current entry only.
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    File1->setUniformItemSizes(true);
    cmdInsertLink = new QPushButton("Insert &Image", this);
    cmdInsertLink->setObjectName("cmdInsertLink");
    cmdInsert = new QPushButton("Insert &Filename", this);
    cmdInsert->setObjectName("cmdInsert");
    cmdInsertBG = new QPushButton("Insert as &Background", this);
    cmdInsertBG->setObjectName("cmdInsertBG");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    // In a dialog, Enter would otherwise press one of these buttons, for example while the user
    // opens a folder in Dir1 with the keyboard.
    for (QPushButton* button : {cmdInsertLink, cmdInsert, cmdInsertBG, cmdClose})
        button->setAutoDefault(false);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName("mnuPopup");
    // Returns the action so that it can be connected in the same expression; the menu owns it.
    auto addItem = [this](const char* name, const char* caption) {
        QAction* action = mnuPopup->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(addItem("mnuMove", "&Move"), &QAction::triggered, this, [this] { MoveOrCopy(true); });
    connect(addItem("mnuCopy", "&Copy"), &QAction::triggered, this, [this] { MoveOrCopy(false); });
    connect(addItem("mnuRename", "&Rename"), &QAction::triggered, this, &frmMozaner::Rename);
    connect(addItem("mnuDelete", "&Delete"), &QAction::triggered, this, &frmMozaner::Delete);

    auto* folders = new QVBoxLayout;
    folders->addWidget(Dir1);
    folders->addWidget(Drive1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdInsertLink, cmdInsert, cmdInsertBG})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* lower = new QHBoxLayout;
    lower->addLayout(folders, 1);
    lower->addWidget(File1, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HTML1, 3);
    layout->addLayout(lower, 2);
    // A fixed-size frame without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(680, 560);

    // The path comes from the entry's data, because the label is indented and shows only the last
    // part.
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetFolder(item->data(Qt::UserRole).toString()); });
    // activated is sent only for a choice by the user, so SetFolder can change the index without
    // coming back here.
    connect(Drive1, &QComboBox::activated, this, &frmMozaner::ChangeDrive);
    connect(File1, &QListWidget::itemClicked, this, &frmMozaner::Preview);
    // The position arrives in the coordinates of the list's viewport and has to be turned into
    // screen coordinates for the popup.
    connect(File1, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuPopup->popup(File1->viewport()->mapToGlobal(at)); });
    connect(cmdInsert, &QPushButton::clicked, this, &frmMozaner::InsertFilename);
    connect(cmdInsertLink, &QPushButton::clicked, this, &frmMozaner::InsertImage);
    connect(cmdInsertBG, &QPushButton::clicked, this, &frmMozaner::InsertBackground);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Start-up: the stored folder, else the volume it lies on, else the
    // program's current folder.
    const std::string stored = Settings().Get(kTilerApp, kTilerSection, kTilerPathKey, HomeFolder());
    std::error_code noFolder;
    // The error_code form keeps a current folder that has been deleted from throwing; the path is
    // then empty.
    const QString start = Q(StartFolder(stored, SystemDrives(), std::filesystem::current_path(noFolder).string()));
    // SetFolder refuses an empty or unreadable folder and changes nothing, so the next candidate
    // is tried, down to the root.
    if (!SetFolder(start) && !SetFolder(QDir::currentPath()))
        SetFolder(QDir::rootPath());

    // Centres the window, which needs the fixed size set above: on a screen of 1920 by 1080 the
    // 680 by 560 window goes to x = 620 and y = 260.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(static_cast<int>(std::lround((area.width() - width()) / 2.0)),
             static_cast<int>(std::lround((area.height() - height()) / 2.0)));
    }
    HTML1->Stop();  // "file:///blank.html": an empty page

    // Any number of tilers may run; the first serves the name, the others
    // run without a server and leave its socket alone.
    server_ = new DdeServer(this);
    server_->AddTopic("system", DdeTopic{[](const QString&) { return false; },
                                         [](const QString&) { return std::optional<QString>(); }});
    // When the name cannot be served, the object is removed and the pointer set to null, which is
    // what Serving tests.
    if (!server_->Listen("Mozane")) {
        delete server_;
        server_ = nullptr;
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Every 30 seconds. Preview also polls on its own, so a page does not have to wait for the
    // timer to get new colours.
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &frmMozaner::Poll);
    Timer1->start();
}

frmMozaner::~frmMozaner() = default;

bool frmMozaner::Serving() const { return server_ && server_->IsListening(); }

bool frmMozaner::SetFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    // Makes the path absolute and removes "..", "." and doubled slashes as text, so
    // "/pics/../art/" is kept as "/art".
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // All refusals come before the first change, so after false the folder and the lists are as
    // they were.
    if (!FolderReadable(S(clean)))
        return false;
    folder_ = clean;
    std::vector<std::string> drives;
    for (int i = 0; i < Drive1->count(); ++i)
        drives.push_back(S(Drive1->itemText(i)));
    {
        // Signals of the drive box are held while its index follows the folder, so that this does
        // not look like a choice of drive. The inner block ends the hold before the lists are
        // filled.
        QSignalBlocker hold(Drive1);
        // findText gives -1 for a volume that is not in the box; max turns that into the first
        // entry.
        Drive1->setCurrentIndex(std::max(0, Drive1->findText(Q(DriveOf(S(folder_), drives)))));
    }
    FillFolders();
    FillFiles();
    return true;
}

void frmMozaner::FillFolders() {
    Dir1->clear();
    const std::string current = S(folder_);
    int depth = 0;
    // One entry per step of the chain, each indented two blanks more than the one before. After a
    // chain of three entries, depth is 3 and the subfolders below are indented by six.
    for (const std::string& path : FolderChain(current)) {
        QString name = path == "/" ? QString("/") : Q(FileTitleOf(path));
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, Dir1);
        item->setData(Qt::UserRole, Q(path));
        ++depth;
    }
    // Selects the last entry of the chain, so it has to run before the subfolders are appended.
    Dir1->setCurrentRow(Dir1->count() - 1);
    for (const std::string& name : SubFolders(current)) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + Q(name), Dir1);
        item->setData(Qt::UserRole, Q(ChildFolder(current, name)));
    }
}

void frmMozaner::FillFiles() {
    // Holds back repainting until the list is complete, which matters in folders with many files.
    File1->setUpdatesEnabled(false);
    File1->clear();
    // Each entry carries its file's name as the folder gave it: two names
    // that show alike are still two files.
    for (const std::string& name : ListImageFiles(S(folder_))) {
        auto* item = new QListWidgetItem(Q(name), File1);
        item->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    File1->setUpdatesEnabled(true);
}

void frmMozaner::Refresh() {
    // Fails when the folder has vanished or become unreadable. folder_ is kept, and the lists are
    // filled again by hand so that they no longer show files that are gone.
    if (!SetFolder(folder_)) {
        FillFolders();
        FillFiles();
    }
}

void frmMozaner::ChangeDrive(int index) {
    const QString remembered = folder_;
    // The box already shows the drive picked by the user when this runs. A refusal leaves folder_
    // alone, and the second call is there to set the box back to the drive of that folder.
    if (!SetFolder(Drive1->itemText(index)))
        SetFolder(remembered);  // a drive that cannot be read: back without a word
}

void frmMozaner::Poll() {
    // No answer leaves the colours from the last successful poll in use.
    if (std::optional<PreviewColours> colours = link_.Poll())
        colours_ = *colours;
}

void frmMozaner::Preview(QListWidgetItem* item) {
    if (!item)
        return;
    // The order matters: the colours go into the page, and the page must be on disk before the
    // view loads it.
    Poll();
    const std::string programFolder = ProgramFolder();
    if (!WriteBackView(programFolder, colours_, S(folder_), RawName(item)))
        return;  // the page shown stays
    HTML1->Load(QUrl::fromLocalFile(Q(BackViewPath(programFolder))));
}

frmFile* frmMozaner::FileDialog() {
    // Made at the first use and then kept as a child of the window. Transfer and DoRename use
    // file_ without a test because they run only as callbacks of this dialog.
    if (!file_)
        file_ = new frmFile(this, [this] { return folder_; });
    return file_;
}

void frmMozaner::MoveOrCopy(bool move) {
    // Open returns at once. The lambda keeps the chosen direction until the action button is
    // pressed, and the target is read only then.
    FileDialog()->Open(move ? frmFile::Mode::Move : frmFile::Mode::Copy, {}, [this, move] { Transfer(move); });
}

void frmMozaner::Transfer(bool move) {
    const std::string target = WithTrailingSlash(S(file_->cmbFile->currentText()));
    // Problems are gathered and shown together at the end, so one failing file does not stop the
    // others.
    QStringList problems;
    // The list is not refilled before the loop is over, so the row numbers stay valid even though
    // moved files have already left the folder.
    for (int row = 0; row < File1->count(); ++row) {
        QListWidgetItem* item = File1->item(row);
        if (!item->isSelected())
            continue;
        const std::string name = RawName(item);
        // The first try never replaces anything. Its outcome decides which question follows, and
        // each yes leads to another try.
        TransferResult result = TransferFile(S(folder_), name, target, move, ExistingTarget::Keep);
        // Asked for each file as long as the folder is missing: after a No the next selected file
        // asks again, after a Yes the later files find the folder made.
        if (result.outcome == TransferOutcome::TargetMissing) {
            if (Prompt().Message("Directory does not exist.. Do you want to create it ?",
                                 QMessageBox::Yes | QMessageBox::No, "Mozane",
                                 QMessageBox::Question) != QMessageBox::Yes)
                continue;  // that file stays; the next one follows
            if (!MakeFolder(target)) {
                problems << QStringLiteral("%1: the folder %2 could not be made (%3).")
                                .arg(item->text(), Q(target), QString::fromLocal8Bit(std::strerror(errno)));
                continue;
            }
            // This result runs on into the next test, so a file that has turned up in the target
            // folder meanwhile still brings the question about replacing.
            result = TransferFile(S(folder_), name, target, move, ExistingTarget::Keep);
        }
        if (result.outcome == TransferOutcome::TargetExists) {
            // The file there may be the only copy of another picture: it is
            // replaced only on the user's word; No keeps both as they are.
            if (Prompt().Message(Q(JoinPath(target, name)) + " already exists.\nDo you want to replace it ?",
                                 QMessageBox::Yes | QMessageBox::No, "Mozane",
                                 QMessageBox::Question) != QMessageBox::Yes)
                continue;
            result = TransferFile(S(folder_), name, target, move, ExistingTarget::Replace);
        }
        switch (result.outcome) {
        case TransferOutcome::Done:
        case TransferOutcome::TargetMissing:
        case TransferOutcome::TargetExists:
            break;
        case TransferOutcome::SameFile:
            problems << QStringLiteral("%1 is already in that folder; it was kept.").arg(item->text());
            break;
        case TransferOutcome::CopyFailed:
            problems << QStringLiteral("%1 could not be copied (%2); it was kept.").arg(item->text(), Q(result.reason));
            break;
        case TransferOutcome::SourceKept:
            problems << QStringLiteral("%1 was copied but could not be removed here (%2).")
                            .arg(item->text(), Q(result.reason));
            break;
        }
    }
    // The dialog goes and the list is read again first, so the message appears over a window that
    // shows the true state.
    file_->hide();
    Refresh();
    if (!problems.isEmpty())
        Prompt().Message(problems.join('\n'), QMessageBox::Ok, "Mozane", QMessageBox::Warning);
}

void frmMozaner::Rename() {
    QListWidgetItem* item = File1->currentItem();
    if (!item)
        return;
    // The field is filled with the full path. NameFromRenameText later takes the folder part off
    // again, so the user may edit just the end or type a plain name.
    FileDialog()->Open(frmFile::Mode::Rename, Q(JoinPath(S(folder_), RawName(item))), [this] { DoRename(); });
}

void frmMozaner::DoRename() {
    QListWidgetItem* item = File1->currentItem();
    // The current entry is looked up anew, as the callback runs some time after Rename; without
    // one the dialog just closes.
    if (!item) {
        file_->hide();
        return;
    }
    const QString text = file_->txtRename->text();
    RenameResult result = RenameImageFile(S(folder_), RawName(item), S(text));
    switch (result.outcome) {
    case RenameOutcome::Exists:
        Prompt().Message(QStringLiteral("A file named \"%1\" already exists. Nothing was renamed.").arg(Q(result.newName)),
                         QMessageBox::Ok, "Mozane", QMessageBox::Warning);
        return;  // the dialog stays open for another name
    // Like a taken name, this returns early and leaves the dialog open with the text to be
    // corrected. The other outcomes go on to hide it and refresh the list.
    case RenameOutcome::InvalidName:
        Prompt().Message(QStringLiteral("\"%1\" is not a name for a file in this folder.").arg(text), QMessageBox::Ok,
                         "Mozane", QMessageBox::Warning);
        return;
    case RenameOutcome::Failed:
        Prompt().Message(QStringLiteral("%1 could not be renamed (%2).").arg(item->text(), Q(result.reason)),
                         QMessageBox::Ok, "Mozane", QMessageBox::Warning);
        break;
    case RenameOutcome::Done:
    case RenameOutcome::Unchanged:
        break;
    }
    file_->hide();
    Refresh();
}

void frmMozaner::Delete() {
    QListWidgetItem* item = File1->currentItem();
    if (File1->count() == 0 || !item)
        return;
    // Row and path are taken now because Refresh clears the list and destroys the item.
    const int row = File1->row(item);
    const std::string path = JoinPath(S(folder_), RawName(item));
    if (Prompt().Message("Sure you want to delete - \r" + Q(path), QMessageBox::Yes | QMessageBox::No, "Mozane",
                         QMessageBox::Question) != QMessageBox::Yes)
        return;
    // A second question for a write-protected file; No ends here with its permissions unchanged.
    if (FileIsReadOnly(path)) {
        if (Prompt().Message("File is read-only. Delete anyway ?", QMessageBox::Yes | QMessageBox::No,
                             "Confirm Delete ?", QMessageBox::Question) != QMessageBox::Yes)
            return;
        AddOwnerWrite(path);
    }
    // Empties the view first, so the deleted picture does not stay on display.
    HTML1->Stop();
    if (unlink(path.c_str()) != 0)
        Prompt().Message(QStringLiteral("%1 could not be deleted (%2).").arg(Q(path), QString::fromLocal8Bit(std::strerror(errno))),
                         QMessageBox::Ok, "Mozane", QMessageBox::Warning);
    // Runs after a failure too, so the list shows what is really in the folder.
    Refresh();
    // Uses the count after the refresh. Deleting the last of five entries (row 4) leaves four and
    // selects row 3; deleting the only one gives -1.
    const int next = RowAfterDelete(row, File1->count());
    File1->clearSelection();
    if (next >= 0) {
        // The new entry is selected but not previewed, since Preview is tied to clicks.
        File1->setCurrentRow(next);
        File1->item(next)->setSelected(true);
    } else {
        File1->setCurrentRow(-1);
    }
}

QString frmMozaner::SelectedName() const {
    QListWidgetItem* current = File1->currentItem();
    // The current entry can be unselected, for instance after a Ctrl-click on it. In that case the
    // first selected row from the top is used, and an empty text means there is none.
    if (current && current->isSelected())
        return current->text();
    for (int row = 0; row < File1->count(); ++row)
        if (File1->item(row)->isSelected())
            return File1->item(row)->text();
    return {};
}

void frmMozaner::SendForSelection(const QString& opening, const QString& closing) {
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // Only the file name is put between the two parts, without its folder: for "a.gif",
    // InsertFilename sends [Text("a.gif")].
    link_.Send(opening + name + closing);
}

void frmMozaner::InsertFilename() { SendForSelection("[Text(\"", "\")]"); }
void frmMozaner::InsertImage() { SendForSelection("[Text(\"<img src=\"", "\">\")]"); }
void frmMozaner::InsertBackground() { SendForSelection("[Background(\"", "\")]"); }

// Escape closes the program as Close does.
void frmMozaner::reject() { close(); }

void frmMozaner::closeEvent(QCloseEvent* event) {
    // The flag makes the saving happen once, even if the window is closed again later.
    if (!closed_) {
        closed_ = true;
        // The constructor reads this same key at the next start and opens the folder, or the
        // volume it lies on.
        Settings().Save(kTilerApp, kTilerSection, kTilerPathKey, S(folder_));
        // The object outlives the closing, so without this the timer would go on polling the
        // editor for a hidden window.
        Timer1->stop();
    }
    event->accept();
}
