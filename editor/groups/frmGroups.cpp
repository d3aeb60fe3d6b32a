/*
 * Edits the session's group table in a tool window: folders and files of the disk on the left, the
 * groups and the entries of the selected one on the right. Buttons, menus and drags end in the
 * same few methods, which change the table and the entry list side by side and then tell the
 * session. A row number in the entry list serves as the index into the group's entries, so the two
 * must be changed together. The window hides itself when it loses the activation, unless a counter
 * shows that a question, a drag or an opening of its own is running.
 */
#include "editor/groups/frmGroups.h"

#include "common/DirSelect.h"
#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "editor/groups/GroupSession.h"
#include "editor/links/LinksCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QAction* NamedAction(QObject* parent, const char* name, const QString& caption) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

// A list whose drags count as the window's own work while they run.
class DragList : public QListWidget {
public:
    // The counter belongs to the window and is shared by both lists and BusyScope, so it is held
    // by reference.
    DragList(int& busy, QWidget* parent) : QListWidget(parent), busy_(busy) {}

    // The file list: a right-button press drags the selected files at once,
    // and Shift or Ctrl held down at the press turns dragging off so the
    // selection can grow.
    void DragOnRightPress() { fileList_ = true; }

protected:
    // QListWidget::startDrag returns only when the drag has ended, so the counter stays raised for
    // the whole drag and the window remains visible as a drop target even if it loses the
    // activation.
    void startDrag(Qt::DropActions actions) override {
        if (fileList_ && extendingSelection_)
            return;
        ++busy_;
        QListWidget::startDrag(actions);
        --busy_;
    }

    void mousePressEvent(QMouseEvent* event) override {
        extendingSelection_ = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        // What is dragged is the selection as it stood before the press, not the row under the
        // pointer. With nothing selected, or with Shift or Ctrl down, the press gets the list's
        // normal handling.
        if (fileList_ && event->button() == Qt::RightButton && !extendingSelection_ && !selectedItems().isEmpty()) {
            event->accept();
            startDrag(Qt::CopyAction);
            return;
        }
        QListWidget::mousePressEvent(event);
    }

private:
    int& busy_;
    bool fileList_ = false;
    bool extendingSelection_ = false;
};

}  // namespace

// Marks the window busy while one of its own questions is open.
class BusyScope {
public:
    // A counter rather than a flag, so scopes may nest with each other and with a drag: the window
    // counts as idle again only when the last one has ended. The destructor lowers it on every way
    // out of the block.
    explicit BusyScope(frmGroups& window) : window_(window) { ++window_.busy_; }
    ~BusyScope() { --window_.busy_; }

private:
    frmGroups& window_;
};

frmGroups::frmGroups(GroupSession& session, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName("frmGroups");
    setWindowTitle("Groups");

    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    for (const std::string& drive : SystemDrives())
        Drive1->addItem(Q(drive));
    Dir1 = new DragList(busy_, this);
    Dir1->setObjectName("Dir1");
    Dir1->setDragEnabled(true);
    Dir1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* files = new DragList(busy_, this);
    files->DragOnRightPress();
    File1 = files;
    File1->setObjectName("File1");
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setDragEnabled(true);
    cmbPattern = new QComboBox(this);
    cmbPattern->setObjectName("cmbPattern");
    cmbPattern->addItems({"*.*", "*.htm;*.html", "*.bat", "*.txt"});
    cmbGroups = new QComboBox(this);
    cmbGroups->setObjectName("cmbGroups");
    cmbGroups->setMinimumWidth(200);
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName("lstFiles");
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles->setAcceptDrops(true);
    lstFiles->viewport()->setAcceptDrops(true);
    // Drops are handled in eventFilter. Drag events of an item view arrive at its viewport, so the
    // filter is installed there and not on the list itself.
    lstFiles->viewport()->installEventFilter(this);
    lstFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdAddFile = new QPushButton(">", this);
    cmdAddFile->setObjectName("cmdAddFile");
    cmdRemFile = new QPushButton("<", this);
    cmdRemFile->setObjectName("cmdRemFile");
    txtFilePath = new QLineEdit(this);
    txtFilePath->setObjectName("txtFilePath");
    txtFilePath->setReadOnly(true);
    txtFilePath->setPlaceholderText("Full File Path...");
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    // Without tracking, mouse moves are reported only while a button is held, and the hints that
    // eventFilter puts in the status bar would not appear on mere hovering.
    File1->setMouseTracking(true);
    Dir1->setMouseTracking(true);
    File1->viewport()->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);

    auto* menuBar = new QMenuBar(this);
    mnuAddGroup = NamedAction(this, "mnuAddGroup", "Add &Group");
    mnuDeleteGroup = NamedAction(this, "mnuDeleteGroup", "Delete G&roup");
    mnuOpenGroup = NamedAction(this, "mnuOpenGroup", "&Open Group");
    mnuOpenFile = NamedAction(this, "mnuOpenFile", "&Open File");
    mnuRemoveFile = NamedAction(this, "mnuRemoveFile", "Remove &File");
    mnuClose = NamedAction(this, "mnuClose", "Cl&ose");
    mnuHelp = NamedAction(this, "mnuHelp", "&Help");
    for (QAction* action : {mnuAddGroup, mnuDeleteGroup, mnuOpenGroup, mnuOpenFile, mnuRemoveFile, mnuClose, mnuHelp})
        menuBar->addAction(action);
    // These four need a group or an entry. EnableGroupCommands turns the two group actions on when
    // there are groups, SelectEntry the two entry actions when a row is selected.
    for (QAction* action : {mnuDeleteGroup, mnuOpenGroup, mnuOpenFile, mnuRemoveFile})
        action->setEnabled(false);

    // The actions of this menu are not enabled or disabled along with those of the menu bar, so
    // the methods behind them have to check for a group, a path or a selection themselves.
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName("mnuPopup");
    QAction* addSite = NamedAction(mnuPopup, "mnuAddSite", "Add &Site");
    QAction* deleteSite = NamedAction(mnuPopup, "mnuDeleteSite", "Delete Sit&e");
    QAction* openGroup = NamedAction(mnuPopup, "mnuPopOpenGroup", "&Open Group");
    QAction* openFile = NamedAction(mnuPopup, "mnuPopOpenFile", "&Open File");
    QAction* deleteFile = NamedAction(mnuPopup, "mnuDeleteFile", "Delete &File");
    QAction* restore = NamedAction(mnuPopup, "mnuRestoreGroups", "Restore Groups");
    QAction* save = NamedAction(mnuPopup, "mnuSaveGroups", "Save Groups");
    mnuPopup->addActions({addSite, deleteSite, openGroup, openFile, deleteFile});
    mnuPopup->addSeparator();
    mnuPopup->addActions({restore, save});
    mnuDirPopup = new QMenu(this);
    mnuDirPopup->setObjectName("mnuDirPopup");
    QAction* setDefault = NamedAction(mnuDirPopup, "mnuSetDefault", "Set as default directory");
    mnuDirPopup->addAction(setDefault);

    auto* left = new QVBoxLayout;
    left->addWidget(Dir1, 1);
    left->addWidget(Drive1);
    left->addWidget(File1, 1);
    left->addWidget(cmbPattern);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAddFile);
    middle->addWidget(cmdRemFile);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Groups", this));
    right->addWidget(cmbGroups);
    right->addWidget(new QLabel("Files", this));
    right->addWidget(lstFiles, 1);
    right->addWidget(txtFilePath);
    auto* sides = new QHBoxLayout;
    sides->addLayout(left, 1);
    sides->addLayout(middle);
    sides->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(sides, 1);
    layout->addWidget(StatusBar);
    resize(640, 440);
    // The size is fixed at what the layout asks for, but at least 640 by 440: a hint of 700 by 400
    // gives 700 by 440.
    setFixedSize(sizeHint().expandedTo(QSize(640, 440)));

    connect(Drive1, &QComboBox::activated, this, [this](int index) {
        if (!SetFolder(Drive1->itemText(index))) {
            {
                BusyScope busy(*this);
                MsgBox("Drive not available...", QMessageBox::Ok, QMessageBox::Warning);
            }
            SetFolder(folder_);  // back to the drive shown before
        }
    });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetFolder(item->data(Qt::UserRole).toString()); });
    connect(cmbPattern, &QComboBox::currentIndexChanged, this, [this] { FillFiles(); });
    connect(cmbGroups, &QComboBox::activated, this, [this](int index) { SelectGroup(index); });
    connect(lstFiles, &QListWidget::itemClicked, this, [this] { SelectEntry(); });
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, [this] { SelectEntry(); });
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, [this] { OpenSelectedEntries(); });
    connect(lstFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuPopup->popup(lstFiles->viewport()->mapToGlobal(at)); });
    connect(Dir1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuDirPopup->popup(Dir1->viewport()->mapToGlobal(at)); });
    connect(cmdAddFile, &QPushButton::clicked, this, [this] { AddSelectedFiles(); });
    connect(cmdRemFile, &QPushButton::clicked, this, [this] { RemoveSelectedEntries(); });
    connect(mnuAddGroup, &QAction::triggered, this, [this] { AddGroup(); });
    connect(addSite, &QAction::triggered, this, [this] { AddGroup(); });
    connect(mnuDeleteGroup, &QAction::triggered, this, [this] { DeleteGroup(false); });
    connect(deleteSite, &QAction::triggered, this, [this] { DeleteGroup(true); });
    connect(mnuOpenGroup, &QAction::triggered, this, [this] { OpenGroupFromMenu(); });
    connect(openGroup, &QAction::triggered, this, [this] { OpenGroupFromPopup(); });
    connect(mnuOpenFile, &QAction::triggered, this, [this] { OpenSelectedEntries(); });
    connect(openFile, &QAction::triggered, this, [this] { OpenShownEntry(); });
    connect(mnuRemoveFile, &QAction::triggered, this, [this] { RemoveSelectedEntries(); });
    connect(deleteFile, &QAction::triggered, this, [this] { RemoveSelectedEntries(); });
    connect(restore, &QAction::triggered, this, [this] { RestoreGroups(); });
    connect(save, &QAction::triggered, this, [this] { session_.Save(); });
    connect(mnuClose, &QAction::triggered, this, [this] { hide(); });
    connect(mnuHelp, &QAction::triggered, this,
            [this] { OpenManual(session_.documents(), "Groups Manager", parentWidget()); });
    connect(setDefault, &QAction::triggered, this, [this] { SetDefaultDirectory(); });

    // First load: the stored folder, the groups, "*.*".
    folder_ = QDir::homePath();
    const QString stored =
        Q(Settings().Get(kGroupsApp, kGroupDefaultsSection, kGroupDirectoryKey, QDir::homePath().toStdString()));
    if (!SetFolder(stored))
        SetFolder(QDir::homePath());
    FillGroups(0);
    cmbPattern->setCurrentIndex(0);
}

// The index of the selected group, or -1 when there is none. The box is disabled while there are
// no groups, and the upper bound guards against a table that has become shorter than the box.
// Callers test the result before they index the table.
int frmGroups::Group() const {
    return cmbGroups->isEnabled() && cmbGroups->currentIndex() < static_cast<int>(session_.Table().groups.size())
               ? cmbGroups->currentIndex()
               : -1;
}

// Shows a folder in the drive box, the folder list and the file list. All checks come before the
// first change, so a false result leaves the window as it was. Callers rely on that to fall back
// to another folder.
bool frmGroups::SetFolder(const QString& folder) {
    QFileInfo info(folder);
    // Reading a folder lists its names, but the execute permission is needed to reach what is
    // inside, so both are required.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    std::vector<std::string> drives;
    for (int i = 0; i < Drive1->count(); ++i)
        drives.push_back(Drive1->itemText(i).toStdString());
    {
        QSignalBlocker quiet(Drive1);
        // findText gives -1 for a drive that is not in the box; the first drive is shown then.
        Drive1->setCurrentIndex(std::max(0, Drive1->findText(Q(DriveOf(folder_.toStdString(), drives)))));
    }
    Dir1->clear();
    int depth = 0;
    // The folders down to the current one are indented by two spaces a level, and its subfolders
    // by one level more. If the chain is "/", "/srv" and "/srv/www", these get 0, 2 and 4 spaces,
    // and the subfolders of "/srv/www" get 6. The full path is kept in the item's data, since the
    // text is only the indented name.
    for (const std::string& path : FolderChain(folder_.toStdString())) {
        QString name = path == "/" ? QString("/") : QFileInfo(Q(path)).fileName();
        auto* item = new QListWidgetItem(QString(depth++ * 2, ' ') + name, Dir1);
        item->setData(Qt::UserRole, Q(path));
    }
    // Must come before the subfolders are added: at this point the last row is the current folder
    // itself.
    Dir1->setCurrentRow(Dir1->count() - 1);
    for (const std::string& name : SubFolders(folder_.toStdString())) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + Q(name), Dir1);
        item->setData(Qt::UserRole, Q(ChildFolder(folder_.toStdString(), name)));
    }
    FillFiles();
    return true;
}

void frmGroups::FillFiles() {
    File1->clear();
    // One choice may hold several patterns: "*.htm;*.html" becomes two name filters, and a file
    // matching either is listed.
    const QStringList patterns = cmbPattern->currentText().split(';', Qt::SkipEmptyParts);
    QDir dir(folder_);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : dir.entryInfoList())
        if (info.isFile())
            File1->addItem(info.fileName());
}

// Rebuilds the box and then the entry list, which is needed whenever groups were added, removed or
// reloaded, since the indexes shown before may no longer fit. The wanted index is brought into
// range: 3 with two groups selects index 1. With no groups the box is disabled, which makes
// Group() return -1.
void frmGroups::FillGroups(int select) {
    QSignalBlocker quiet(cmbGroups);
    cmbGroups->clear();
    const QStringList names = session_.Names();
    for (const QString& name : names)
        cmbGroups->addItem(name);
    cmbGroups->setEnabled(!names.isEmpty());
    if (!names.isEmpty())
        cmbGroups->setCurrentIndex(std::clamp(select, 0, static_cast<int>(names.size()) - 1));
    EnableGroupCommands();
    FillEntries();
}

void frmGroups::EnableGroupCommands() {
    const bool any = !session_.Table().groups.empty();
    mnuOpenGroup->setEnabled(any);
    mnuDeleteGroup->setEnabled(any);
}

// Empties the list, the path and the entry commands before it looks for a group, so nothing of the
// previous group remains when there is none.
void frmGroups::FillEntries() {
    lstFiles->clear();
    txtFilePath->clear();
    mnuOpenFile->setEnabled(false);
    mnuRemoveFile->setEnabled(false);
    const int group = Group();
    if (group < 0)
        return;
    for (const GroupEntry& entry : session_.Table().groups[group].entries)
        lstFiles->addItem(Q(entry.name));
}

void frmGroups::SelectGroup(int index) {
    if (index < 0 || index >= cmbGroups->count())
        return;
    {
        QSignalBlocker quiet(cmbGroups);
        cmbGroups->setCurrentIndex(index);
    }
    FillEntries();
    EnableGroupCommands();
}

// Shows the path of the current row, which in a multiple selection is one row among several.
// Besides user clicks, this also runs while rows are being removed, so a missing item or a row
// beyond the entries is simply ignored.
void frmGroups::SelectEntry() {
    const int group = Group();
    QListWidgetItem* item = lstFiles->currentItem();
    if (group < 0 || !item || lstFiles->selectedItems().isEmpty())
        return;
    const auto& entries = session_.Table().groups[group].entries;
    const int row = lstFiles->row(item);
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    mnuOpenFile->setEnabled(true);
    mnuRemoveFile->setEnabled(true);
    txtFilePath->setText(Q(entries[row].path));
}

void frmGroups::AddGroup() {
    std::optional<QString> name;
    {
        // The scope ends with the prompt. Without it, the window would risk hiding as the prompt
        // takes the activation.
        BusyScope busy(*this);
        name = Prompt().Input("Enter the new group name...", "Pellux", "");
    }
    // Cancelling and confirming an empty name both leave the table alone. A name already in use is
    // accepted, as groups are addressed by index here.
    if (!name || name->isEmpty())
        return;
    session_.Table().groups.push_back({name->toStdString(), {}});
    FillGroups(static_cast<int>(session_.Table().groups.size()) - 1);
    session_.Changed();
}

void frmGroups::DeleteGroup(bool fromPopup) {
    const int group = Group();
    if (group < 0)
        return;
    session_.RemoveGroup(group);
    FillGroups(0);
    if (!fromPopup)
        lstFiles->clear();
}

// Goes through the rows rather than the selected items, so the files are added in the order shown
// and not in the order they were picked. "index.htm" in "/srv/www" becomes an entry with that name
// and the path "/srv/www/index.htm". A file already in the group is added a second time. The
// session is told once for the whole batch, and not at all if nothing was selected.
void frmGroups::AddSelectedFiles() {
    const int group = Group();
    if (group < 0)
        return;
    auto& entries = session_.Table().groups[group].entries;
    bool added = false;
    for (int row = 0; row < File1->count(); ++row) {
        QListWidgetItem* item = File1->item(row);
        if (!item->isSelected())
            continue;
        entries.push_back(FileEntryFor(folder_.toStdString(), item->text().toStdString()));
        lstFiles->addItem(item->text());
        added = true;
    }
    if (added)
        session_.Changed();
}

void frmGroups::AddFolder(const QString& folder) {
    const int group = Group();
    if (group < 0 || folder.isEmpty())
        return;
    // "/srv/www" is stored as "/srv/www/" for both name and path; this ending is what sets a
    // folder entry apart from a file entry.
    GroupEntry entry = FolderEntryFor(folder.toStdString());
    session_.Table().groups[group].entries.push_back(entry);
    lstFiles->addItem(Q(entry.name));
    session_.Changed();
}

void frmGroups::RemoveSelectedEntries() {
    const int group = Group();
    if (group < 0 || lstFiles->selectedItems().isEmpty())
        return;
    auto& entries = session_.Table().groups[group].entries;
    // From the last row to the first, so that a removal does not shift rows still to be visited.
    // With rows 1 and 3 selected, 3 goes first and 1 keeps its number; going upwards, the old row
    // 3 would have become row 2.
    for (int row = lstFiles->count() - 1; row >= 0; --row) {
        if (!lstFiles->item(row)->isSelected())
            continue;
        if (row < static_cast<int>(entries.size()))
            entries.erase(entries.begin() + row);
        // takeItem hands the item over to the caller, who must delete it.
        delete lstFiles->takeItem(row);
    }
    // Done after the loop, because removing selected rows can trigger SelectEntry, which would
    // fill in a path and enable the two commands again.
    txtFilePath->clear();
    mnuOpenFile->setEnabled(false);
    mnuRemoveFile->setEnabled(false);
    session_.Changed();
}

void frmGroups::OpenSelectedEntries() {
    const int group = Group();
    if (group < 0)
        return;
    // The chosen entries are copied before the first one is opened, so the loop depends neither on
    // the selection nor on the table while documents are loading.
    std::vector<GroupEntry> chosen;
    const auto& entries = session_.Table().groups[group].entries;
    for (int row = 0; row < lstFiles->count() && row < static_cast<int>(entries.size()); ++row)
        if (lstFiles->item(row)->isSelected())
            chosen.push_back(entries[row]);
    BusyScope busy(*this);
    for (const GroupEntry& entry : chosen) {
        // A file that the session does not open ends the loop and leaves the remaining entries
        // unopened; the result of opening a folder is not looked at.
        if (IsFolderEntry(entry))
            session_.OpenFolder(Q(entry.path));
        else if (!session_.OpenFile(Q(entry.path), Q(entry.path), false))
            break;
    }
}

// Works from the path shown in the text field, not from the selected rows. The title is the name
// of the entry with that path; if several entries share it, the last one's name is used, and the
// path itself if none matches.
void frmGroups::OpenShownEntry() {
    const int group = Group();
    const QString path = txtFilePath->text();
    if (group < 0 || path.isEmpty())
        return;
    const auto& entries = session_.Table().groups[group].entries;
    QString title = path;
    for (const GroupEntry& entry : entries)
        if (Q(entry.path) == path)
            title = Q(entry.name);
    if (QFileInfo(path).exists()) {
        BusyScope busy(*this);
        session_.OpenFile(path, title, true);
        return;
    }
    QMessageBox::StandardButton answer;
    {
        BusyScope busy(*this);
        answer = MsgBox(Q(MissingFileAskRemoveMessage(path.toStdString())), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Question, kFileNotFoundTitle);
    }
    // Removes all selected rows, which may be more than the one whose path was asked about.
    if (answer == QMessageBox::Yes)
        RemoveSelectedEntries();
}

void frmGroups::OpenGroupFromMenu() {
    const int group = Group();
    if (group < 0)
        return;
    hide();
    session_.OpenGroup(group, false);
}

void frmGroups::OpenGroupFromPopup() {
    const int group = Group();
    if (group < 0)
        return;
    hide();
    session_.OpenGroupUnchecked(group);
}

// The reload replaces the table, so the box and the entry list are rebuilt from it, starting again
// at the first group.
void frmGroups::RestoreGroups() {
    session_.Reload();
    FillGroups(0);
}

// Stores the folder whose files are listed, not the row that was right-clicked. The constructor
// reads the same key to choose its starting folder.
void frmGroups::SetDefaultDirectory() {
    Settings().Save(kGroupsApp, kGroupDefaultsSection, kGroupDirectoryKey, folder_.toStdString());
}

void frmGroups::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        session_.Table();
        StatusBar->showMessage("Click in the \"Groups\" box for more menu options");
        // The command that creates this window sets a wait cursor just before. It is taken off
        // here once only, so that a later activation does not remove an override cursor set by
        // someone else.
        if (firstActivation_) {
            firstActivation_ = false;
            if (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        }
        return;
    }
    // Losing the activation to a question or a drag of its own keeps it shown.
    QWidget* modal = QApplication::activeModalWidget();
    // A modal dialog counts as the window's own if it lies within it or has it as its parent,
    // which also covers dialogs opened without a BusyScope.
    const bool ownDialog = modal && (modal == this || isAncestorOf(modal) || modal->parentWidget() == this);
    if (busy_ == 0 && !ownDialog)
        hide();
}

// Closing only hides the window. It stays a child of the main window, so the Groups Manager
// command finds it again with its folder and selection intact.
void frmGroups::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

bool frmGroups::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstFiles->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Enter and move events are both derived from QDropEvent, so one cast serves them.
            // Only drags from this window's own two lists are accepted; others get the default
            // handling.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == File1 || drag->source() == Dir1) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The drop carries no data that is read here: the source list tells what was dragged,
            // and its selection or current row supplies the files or the folder.
            if (drop->source() == File1)
                AddSelectedFiles();
            else if (drop->source() == Dir1 && Dir1->currentItem())
                AddFolder(Dir1->currentItem()->data(Qt::UserRole).toString());
            drop->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == File1->viewport())
            StatusBar->showMessage("Drag files to a previously created site in the \"Site\" box");
        else if (watched == Dir1->viewport())
            StatusBar->showMessage("Right-click to set the default directory");
    }
    return QWidget::eventFilter(watched, event);
}
