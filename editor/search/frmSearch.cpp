/*
 * Searches and replaces a list of text pairs in the current document, in all open documents or in
 * files on disk. The menu commands lead to StartRun, which copies the pairs and options so that
 * later edits in the window do not reach a run under way. In documents, BeginDocument and
 * AdvanceFrom select one match, remember it in waiting_ and return to the event loop until the
 * next command. Files go through one loop in RunFiles that handles events itself, so fileRun_,
 * filling_ and stop_ guard against commands arriving in the middle. A run ends in EndRun, which
 * also carries out a postponed close of the main window.
 */
#include "editor/search/frmSearch.h"

#include "common/Prompt.h"
#include "common/TopMost.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/groups/GroupSession.h"
#include "editor/search/frmSearching.h"
#include "editor/state/Options.h"

#include <Qsci/qsciscintillabase.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace {

// How often a file run lets the windows paint and the menu bar answer.
constexpr int kPumpMilliseconds = 40;
// A group fills the search list this many files at a time at most.
constexpr int kFillChunk = 500;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The result is a view of the editor's own text, not a copy. It must not be used after an edit, so
// callers copy what they need or finish the scan before they change the document.
std::string_view WholeText(const ScintillaRichText& text) {
    const char* data = text.TextData();
    return data ? std::string_view(data, static_cast<size_t>(text.Length())) : std::string_view();
}

}  // namespace

// ---- The search list ----

void SearchFileList::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without a source widget comes from another program and is not taken. Neither is one
    // that starts in this list, which would add its own entries again.
    if (event->source() && event->source() != this)
        event->acceptProposedAction();
}

// Qt asks again while the drag moves over the list, so the test of dragEnterEvent has to be
// repeated here.
void SearchFileList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() && event->source() != this)
        event->acceptProposedAction();
}

// The dropped data is not read. The signal names the source widget, and DropOnSearchList fetches
// the paths from it, because the visible item text is only a file name without its folder.
void SearchFileList::dropEvent(QDropEvent* event) {
    if (auto* source = qobject_cast<QWidget*>(event->source()); source && source != this) {
        event->acceptProposedAction();
        emit droppedFrom(source);
    }
}

// ---- The window ----

frmSearch::frmSearch(DocumentManager& documents, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      documents_(documents), owner_(owner) {
    setObjectName("frmSearch");
    setWindowTitle("Search");
    setModal(false);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    // A native menu bar would leave the window on macOS, and the collapsed window consists of
    // nothing but this bar.
    menuBar->setNativeMenuBar(false);
    auto action = [this](const char* name, const char* caption) {
        QAction* a = menuBar->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuFind = action("mnuFind", "&Find");
    mnuReplace = action("mnuReplace", "&Replace");
    mnuReplaceAll = action("mnuReplaceAll", "Replace &All");
    // This caption is also state: ToggleOptions compares it, so the text here and the text there
    // must stay identical.
    mnuHideOptions = action("mnuHideOptions", "Hide &Options");
    mnuClose = action("mnuClose", "&Close");

    // The pair list and the pair being edited.
    lstFind = new QListWidget(this);
    lstFind->setObjectName("lstFind");
    lstReplace = new QListWidget(this);
    lstReplace->setObjectName("lstReplace");
    txtFind = new ScintillaRichText(this);
    txtFind->setObjectName("txtFind");
    txtReplace = new ScintillaRichText(this);
    txtReplace->setObjectName("txtReplace");
    for (ScintillaRichText* field : {txtFind, txtReplace}) {
        field->setFixedHeight(48);
        field->setMarginWidth(0, 0);
        field->setMarginWidth(1, 0);
        field->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 0L);
    }
    for (QListWidget* list : {lstFind, lstReplace})
        list->setFixedHeight(90);
    cmdAdd = new QPushButton("&Add", this);
    cmdAdd->setObjectName("cmdAdd");
    cmdModify = new QPushButton("&Modify", this);
    cmdModify->setObjectName("cmdModify");
    // Modify needs a chosen row and stays off until SelectPair has put one into the fields.
    cmdModify->setEnabled(false);
    cmdRemove = new QPushButton("&Remove", this);
    cmdRemove->setObjectName("cmdRemove");

    auto* options = new QWidget(this);
    options->setObjectName("fraOptions");
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(lstFind, 0, 0);
    optionsLayout->addWidget(lstReplace, 0, 1);
    optionsLayout->addWidget(new QLabel("Search for :", this), 1, 0);
    optionsLayout->addWidget(new QLabel("Replace with :", this), 1, 1);
    optionsLayout->addWidget(txtFind, 2, 0);
    optionsLayout->addWidget(txtReplace, 2, 1);
    auto* pairButtons = new QVBoxLayout;
    pairButtons->addWidget(cmdAdd);
    pairButtons->addWidget(cmdModify);
    pairButtons->addWidget(cmdRemove);
    optionsLayout->addLayout(pairButtons, 0, 2, 3, 1);

    auto* match = new QGroupBox("Match", this);
    chkTweak0 = new QCheckBox("Match Whole Word", match);
    chkTweak0->setObjectName("chkTweak0");
    chkTweak1 = new QCheckBox("Match Case", match);
    chkTweak1->setObjectName("chkTweak1");
    auto* matchLayout = new QVBoxLayout(match);
    matchLayout->addWidget(chkTweak0);
    matchLayout->addWidget(chkTweak1);
    auto* scope = new QGroupBox("Multi-File Options", this);
    optMultiSearch0 = new QRadioButton("Search Current File", scope);
    optMultiSearch0->setObjectName("optMultiSearch0");
    optMultiSearch1 = new QRadioButton("Search All Open Files", scope);
    optMultiSearch1->setObjectName("optMultiSearch1");
    optMultiSearch2 = new QRadioButton("Search Selected Files", scope);
    optMultiSearch2->setObjectName("optMultiSearch2");
    chkBackup = new QCheckBox("Create Backups", scope);
    chkBackup->setObjectName("chkBackup");
    auto* scopeLayout = new QVBoxLayout(scope);
    for (QWidget* w : {static_cast<QWidget*>(optMultiSearch0), static_cast<QWidget*>(optMultiSearch1),
                       static_cast<QWidget*>(optMultiSearch2), static_cast<QWidget*>(chkBackup)})
        scopeLayout->addWidget(w);
    auto* direction = new QGroupBox("Search Direction", this);
    optSearch1 = new QRadioButton("Search From Cursor", direction);
    optSearch1->setObjectName("optSearch1");
    optSearch2 = new QRadioButton("Search From Top", direction);
    optSearch2->setObjectName("optSearch2");
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(optSearch1);
    directionLayout->addWidget(optSearch2);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(match);
    boxes->addWidget(scope);
    boxes->addWidget(direction);
    optionsLayout->addLayout(boxes, 3, 0, 1, 3);

    // The file area of scope 2.
    auto* files = new QWidget(this);
    files->setObjectName("fraFiles");
    TabStrip1 = new QTabBar(files);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab("Files");
    TabStrip1->addTab("Folders");
    filSearch = new QListWidget(files);
    filSearch->setObjectName("filSearch");
    filSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dirSearch = new QListWidget(files);
    dirSearch->setObjectName("dirSearch");
    dirSearch->hide();
    for (QListWidget* list : {filSearch, dirSearch}) {
        list->setDragEnabled(true);
        list->setDragDropMode(QAbstractItemView::DragOnly);
        list->setFixedHeight(120);
    }
    drvSearch = new QComboBox(files);
    drvSearch->setObjectName("drvSearch");
    // The home folder comes first and is therefore the choice shown at the start. The volumes
    // follow, without those that are not ready and without a second entry for the same path.
    QStringList volumes{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volumes.contains(volume.rootPath()))
            volumes << volume.rootPath();
    drvSearch->addItems(volumes);
    chkRecurse = new QCheckBox("Recurse Subdirectories", files);
    chkRecurse->setObjectName("chkRecurse");
    cmbGroups = new QComboBox(files);
    cmbGroups->setObjectName("cmbGroups");
    cmbFiles = new QComboBox(files);
    cmbFiles->setObjectName("cmbFiles");
    cmdOpenGroup = new QPushButton(QString::fromUtf8("\u2192"), files);
    cmdOpenGroup->setObjectName("cmdOpenGroup");
    lstSearchFiles = new SearchFileList(files);
    lstSearchFiles->setObjectName("lstSearchFiles");
    lstSearchFiles->setAcceptDrops(true);
    lstSearchFiles->setFixedHeight(190);
    lstSearchFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    lstSearchFiles->setUniformItemSizes(true);  // a list of thousands lays out without measuring each line
    Command1 = new QPushButton("Remove &File", files);
    Command1->setObjectName("Command1");
    cmdClearAll = new QPushButton("Remove A&ll", files);
    cmdClearAll->setObjectName("cmdClearAll");
    auto* filesLayout = new QGridLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(TabStrip1);
    left->addWidget(filSearch);
    left->addWidget(dirSearch);
    left->addWidget(drvSearch);
    left->addWidget(chkRecurse);
    auto* groups = new QGridLayout;
    groups->addWidget(new QLabel("Groups", files), 0, 0);
    groups->addWidget(cmbGroups, 0, 1);
    groups->addWidget(new QLabel("Files", files), 1, 0);
    groups->addWidget(cmbFiles, 1, 1);
    groups->addWidget(cmdOpenGroup, 0, 2);
    left->addLayout(groups);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Search Files", files));
    right->addWidget(lstSearchFiles);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(Command1);
    listButtons->addWidget(cmdClearAll);
    right->addLayout(listButtons);
    filesLayout->addLayout(left, 0, 0);
    filesLayout->addLayout(right, 0, 1);
    filesLayout->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(options);
    layout->addWidget(files);
    // FitHeight sets the size of the window itself, so the layout must not impose one of its own.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    connect(mnuFind, &QAction::triggered, this, &frmSearch::FindCommand);
    connect(mnuReplace, &QAction::triggered, this, &frmSearch::ReplaceCommand);
    connect(mnuReplaceAll, &QAction::triggered, this, &frmSearch::ReplaceAllCommand);
    connect(mnuHideOptions, &QAction::triggered, this, &frmSearch::ToggleOptions);
    connect(mnuClose, &QAction::triggered, this, &frmSearch::CloseCommand);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSearch::AddPair);
    connect(cmdModify, &QPushButton::clicked, this, &frmSearch::ModifyPair);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSearch::RemovePair);
    // Both lists report a row to SelectPair, which selects it in both. This keeps a search text
    // and its replacement side by side.
    connect(lstFind, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) { SelectPair(lstFind->row(item)); });
    connect(lstReplace, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectPair(lstReplace->row(item)); });
    // These signals come from clicks alone. Code that checks a scope with setChecked must call
    // ScopeChanged itself, as ShowSearch does.
    for (QRadioButton* option : {optMultiSearch0, optMultiSearch1, optMultiSearch2})
        connect(option, &QRadioButton::clicked, this, &frmSearch::ScopeChanged);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int tab) {
        filSearch->setVisible(tab == 0);
        dirSearch->setVisible(tab == 1);
    });
    connect(dirSearch, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowFolder(item->data(Qt::UserRole).toString()); });
    connect(drvSearch, &QComboBox::textActivated, this, [this](const QString& root) { ShowFolder(root); });
    connect(lstSearchFiles, &SearchFileList::droppedFrom, this, &frmSearch::DropOnSearchList);
    connect(cmbGroups, &QComboBox::activated, this, &frmSearch::FillGroupFiles);
    connect(cmdOpenGroup, &QPushButton::clicked, this, &frmSearch::OpenGroupIntoSearchList);
    // Deleting an item also takes it out of its list, and with no current item the delete does
    // nothing. The filling_ test is needed for the context menu, which EnableListCommands does not
    // switch off.
    auto removeFile = [this] {
        if (!filling_)
            delete lstSearchFiles->currentItem();
    };
    connect(Command1, &QPushButton::clicked, this, removeFile);
    connect(cmdClearAll, &QPushButton::clicked, lstSearchFiles, &QListWidget::clear);
    connect(lstSearchFiles, &QListWidget::customContextMenuRequested, this, [this, removeFile](const QPoint& at) {
        QMenu menu(this);
        QAction* remove = menu.addAction("Remove File...");
        remove->setObjectName("mnuRemoveFile");
        if (menu.exec(lstSearchFiles->viewport()->mapToGlobal(at)) == remove)
            removeFile();
    });
    connect(&documents_, &DocumentManager::documentClosed, this, &frmSearch::DocumentClosed);
    // The filter sees the Close event of the main window before the window does, which lets
    // eventFilter hold it back during a run.
    owner_->installEventFilter(this);
}

// ---- Showing the window ----

void frmSearch::ShowSearch() {
    // The defaults, the scope and the centred place are set at the first showing only, so later
    // calls keep what the user chose. The folder and group lists are read anew each time.
    const bool anyOpen = documents_.Count() > 0;
    if (firstActivation_) {
        firstActivation_ = false;
        chkTweak0->setChecked(false);
        chkTweak1->setChecked(false);
        optSearch2->setChecked(true);
        (anyOpen ? optMultiSearch0 : optMultiSearch2)->setChecked(true);
        ScopeChanged();
        if (QScreen* screen = owner_->screen()) {
            // The size must be settled before the centre is worked out. On an area 1920 wide a
            // window 680 wide starts 620 from its left edge.
            adjustSize();
            QRect area = screen->availableGeometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
    }
    // Scopes 0 and 1 need an open document, so without one they cannot be clicked.
    optMultiSearch0->setEnabled(anyOpen);
    optMultiSearch1->setEnabled(anyOpen);
    ShowFolder(FromUtf8(LocalFolder(documents_.options().DefaultPath)));
    FillGroups();
    ShowOnTop(this);
}

void frmSearch::FillGroups() {
    // The group names in order, the first selected with its files listed;
    // with no groups both lists say so and stay disabled.
    GroupSession* groups = GroupSession::Of(owner_);
    // The main window may have no group session, which is treated like a session without groups.
    const QStringList names = groups ? groups->Names() : QStringList();
    cmbGroups->clear();
    if (names.isEmpty())
        cmbGroups->addItem("No Groups");
    else
        cmbGroups->addItems(names);
    cmbGroups->setCurrentIndex(0);
    cmbGroups->setEnabled(!names.isEmpty());
    // This must follow the setEnabled call above, because cmdOpenGroup takes its state from
    // cmbGroups.
    EnableListCommands();
    // The -1 makes FillGroupFiles show its placeholder instead of asking for the files of a group
    // that does not exist.
    FillGroupFiles(names.isEmpty() ? -1 : 0);
}

// The list here is for display. OpenGroupIntoSearchList asks the group session for the files
// itself and does not read cmbFiles.
void frmSearch::FillGroupFiles(int group) {
    GroupSession* groups = GroupSession::Of(owner_);
    const QStringList paths = groups && group >= 0 ? groups->FilePaths(group) : QStringList();
    cmbFiles->clear();
    if (paths.isEmpty())
        cmbFiles->addItem("No Files");
    else
        cmbFiles->addItems(paths);
    cmbFiles->setCurrentIndex(0);
    cmbFiles->setEnabled(!paths.isEmpty());
}

// Appends the files of the chosen group to the search list. Nothing is cleared first, so several
// groups can be collected one after the other.
void frmSearch::OpenGroupIntoSearchList() {
    GroupSession* groups = GroupSession::Of(owner_);
    if (!groups || !cmbGroups->isEnabled() || filling_)
        return;
    // The list takes the files a chunk at a time, and the windows paint in
    // between. Until the last chunk is in, nothing may run over the list or
    // change it: a run would search only the files listed so far.
    filling_ = true;
    // The stop request belongs to one filling, so an old one must be dropped before the walk
    // starts.
    stopFill_ = false;
    EnableListCommands();
    QStringList chunk;
    QElapsedTimer sinceFlush;
    sinceFlush.start();
    // The events handled here may include the close of the main window. eventFilter then sets
    // stopFill_ and postpones the close, so the walk below must look at the flag again after each
    // flush.
    auto flush = [&] {
        lstSearchFiles->addItems(chunk);
        chunk.clear();
        QApplication::processEvents();
        sinceFlush.restart();
    };
    groups->OpenGroup(cmbGroups->currentIndex(), false, [&](const QString& path) {
        if (stopFill_)
            return;  // the main window is closing: the rest of the walk adds nothing
        chunk << path;
        // Whichever limit is reached first sends the chunk. With 1200 paths delivered within 40
        // ms, chunks of 500 go in twice and the last 200 are added after the walk.
        if (chunk.size() >= kFillChunk || sinceFlush.elapsed() >= kPumpMilliseconds)
            flush();
    });
    if (!stopFill_)
        lstSearchFiles->addItems(chunk);
    // The flag must fall before the next two calls: EnableListCommands would otherwise leave the
    // commands off, and CloseOwnerIfAsked would refuse to close.
    filling_ = false;
    EnableListCommands();
    CloseOwnerIfAsked();
}

// The one place that derives these states from filling_, the scope and the group list. Call it
// after a change to any of them. Replace is off for scope 2, since a file run does not wait at
// single matches.
void frmSearch::EnableListCommands() {
    mnuFind->setEnabled(!filling_);
    mnuReplace->setEnabled(!filling_ && Scope() != 2);
    mnuReplaceAll->setEnabled(!filling_);
    cmdOpenGroup->setEnabled(!filling_ && cmbGroups->isEnabled());
    Command1->setEnabled(!filling_);
    cmdClearAll->setEnabled(!filling_);
}

// Lists one folder in both tabs, and an empty name means the home folder. The items show bare
// names and keep the absolute path in UserRole, which double clicks and drops use.
void frmSearch::ShowFolder(const QString& folder) {
    QString path = folder.isEmpty() ? QDir::homePath() : folder;
    if (!path.endsWith('/'))
        path += '/';
    folder_ = path;
    QDir dir(path);
    filSearch->clear();
    dirSearch->clear();
    // The root has no parent, so it gets no ".." entry.
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem("..", dirSearch);
        QDir parent(path);
        parent.cdUp();
        up->setData(Qt::UserRole, parent.absolutePath());
    }
    const auto entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                           QDir::Name | QDir::IgnoreCase | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        // Names that begin with a dot are left out, files and folders alike.
        if (entry.fileName().startsWith('.'))
            continue;
        if (entry.isDir()) {
            auto* item = new QListWidgetItem(entry.fileName(), dirSearch);
            item->setData(Qt::UserRole, entry.absoluteFilePath());
        } else if (entry.isFile() && MatchesFilePattern(entry.fileName().toStdString(), kSearchFilePattern)) {
            auto* item = new QListWidgetItem(entry.fileName(), filSearch);
            item->setData(Qt::UserRole, entry.absoluteFilePath());
        }
    }
}

// Adds the selected files, or one folder, to the search list. A path already listed is added
// again, as nothing here compares entries.
void frmSearch::DropOnSearchList(QWidget* source) {
    if (source == filSearch) {
        for (QListWidgetItem* item : filSearch->selectedItems())
            lstSearchFiles->addItem(item->data(Qt::UserRole).toString());
    } else if (source == dirSearch) {
        QListWidgetItem* item = dirSearch->currentItem();
        // With no current folder item the folder on display is taken. A folder entry ends in a
        // slash, so "/home/docs" is added as "/home/docs/", while file entries keep their path as
        // it is.
        QString folder = item ? item->data(Qt::UserRole).toString() : folder_;
        if (!folder.endsWith('/'))
            folder += '/';
        lstSearchFiles->addItem(folder);
    }
}

// Returns 0 for the current file, 1 for all open files and 2 for the selected files. With no
// button checked the answer is 0.
int frmSearch::Scope() const { return optMultiSearch2->isChecked() ? 2 : optMultiSearch1->isChecked() ? 1 : 0; }

void frmSearch::ScopeChanged() {
    const int scope = Scope();
    optSearch1->setEnabled(scope == 0);
    // A start at the cursor makes sense for a single document only, so the other scopes fall back
    // to the top.
    if (scope != 0) {
        optSearch1->setChecked(false);
        optSearch2->setChecked(true);
    }
    EnableListCommands();
    chkBackup->setEnabled(scope == 2);
    // A collapsed window shows the menu bar whatever the scope is. ToggleOptions fits the height
    // when it opens again.
    if (!collapsed_)
        FitHeight();
}

void frmSearch::FitHeight() {
    // The width stays; the height follows what is shown: the options, the
    // file area of scope 2, or only the menu bar when collapsed.
    findChild<QWidget*>("fraOptions")->setVisible(!collapsed_);
    findChild<QWidget*>("fraFiles")->setVisible(!collapsed_ && Scope() == 2);
    // The window is at least 680 wide, and wider when the layout asks for more.
    const int width = std::max(680, layout()->sizeHint().width());
    // The visibility has just changed, so the layout is worked out anew before its height is read.
    layout()->activate();
    const int height = collapsed_ ? menuBar->sizeHint().height() + 4 : layout()->sizeHint().height();
    setFixedSize(width, height);
}

// The caption tells what a click will do, so "Hide &Options" means the options are visible now.
// collapsed_ has to be set before FitHeight, which reads it.
void frmSearch::ToggleOptions() {
    collapsed_ = mnuHideOptions->text() == "Hide &Options";
    mnuHideOptions->setText(collapsed_ ? "Show &Options" : "Hide &Options");
    FitHeight();
}

// ---- The pair list ----

void frmSearch::AddPair() {
    // The two lists belong together by row number, so both get an item at the same time, even when
    // the replacement is empty. An empty search text adds nothing, and the fields keep their
    // content.
    const std::string find = txtFind->Text();
    if (find.empty())
        return;
    lstFind->addItem(FromUtf8(find));
    lstReplace->addItem(FromUtf8(txtReplace->Text()));
    txtFind->SetText("");
    txtReplace->SetText("");
    txtFind->setFocus();
}

// Selecting by code raises neither itemPressed nor itemClicked, so setting the row in both lists
// does not call this method again.
void frmSearch::SelectPair(int row) {
    if (row < 0 || row >= lstFind->count())
        return;
    lstFind->setCurrentRow(row);
    lstReplace->setCurrentRow(row);
    txtFind->SetText(lstFind->item(row)->text().toStdString());
    txtReplace->SetText(lstReplace->item(row)->text().toStdString());
    cmdModify->setEnabled(true);
}

// Changes the chosen row in both lists. A run under way works on its own copy in pairs_ and takes
// the change up only when the next run starts.
void frmSearch::ModifyPair() {
    const int row = lstFind->currentRow();
    const std::string find = txtFind->Text();
    if (row < 0 || find.empty())
        return;  // an empty search text never enters the list
    lstFind->item(row)->setText(FromUtf8(find));
    lstReplace->item(row)->setText(FromUtf8(txtReplace->Text()));
}

// takeItem hands the item over to the caller, who must delete it. The same row leaves both lists,
// or every later pair would be matched with the wrong replacement.
void frmSearch::RemovePair() {
    const int row = lstFind->currentRow();
    if (row < 0)
        return;
    delete lstFind->takeItem(row);
    delete lstReplace->takeItem(row);
    txtFind->SetText("");
    txtReplace->SetText("");
}

// The order of the rows is the order of precedence. With "ab" listed before "abc", the text "abc"
// matches as "ab". A row without a counterpart gets an empty replacement, which deletes the match.
std::vector<SearchPair> frmSearch::Pairs() const {
    std::vector<SearchPair> pairs;
    for (int k = 0; k < lstFind->count(); ++k)
        pairs.push_back({lstFind->item(k)->text().toStdString(),
                         k < lstReplace->count() ? lstReplace->item(k)->text().toStdString() : std::string()});
    return pairs;
}

// The values go in by position and must follow the order of the fields in ScanOptions: whole word
// first, then case.
ScanOptions frmSearch::Options() const { return {chkTweak0->isChecked(), chkTweak1->isChecked()}; }

// ---- The menu bar ----

void frmSearch::FindCommand() {
    if (fileRun_ || filling_)
        return;  // a file run does not wait at matches; a list still filling is not searched yet
    // A stop request left from an earlier run would end the new one before its first document.
    stop_ = false;
    if (running_) {
        // Find Next: on from the match, or from the caret when it is gone.
        ScintillaRichText* text = CurrentText();
        if (!text) {
            NextDocument();
            return;
        }
        // The user may have edited the document while the match waited, so its bytes are compared
        // first. The search then goes on one byte after the start of the match and not after its
        // end: in "aaa" the text "aa" is found at 0 and again at 1.
        const bool there = text->TextRange(waiting_.position, static_cast<long>(waiting_.text.size())) == waiting_.text;
        AdvanceFrom(there ? waiting_.position + 1 : text->SelStart());
        return;
    }
    const std::string find = txtFind->Text();
    // A text typed but not yet added joins the list here, so a single search needs no press of
    // Add. The exact comparison keeps it from being listed twice.
    if (!find.empty() && lstFind->findItems(FromUtf8(find), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        AddPair();
    // A document search folds the window down to its menu bar to uncover the text. The collapsed_
    // test matters, as a second toggle would open it again.
    if (Scope() != 2 && !collapsed_)
        ToggleOptions();
    StartRun();
}

// Without a run this starts one with replaceRequest_ set, and AdvanceFrom then replaces the first
// match and selects the second. During a run it replaces the waiting match and moves on to the
// next.
void frmSearch::ReplaceCommand() {
    if (Scope() == 2 || fileRun_ || filling_)
        return;
    replaceRequest_ = true;
    if (!running_) {
        FindCommand();
        return;
    }
    // The request is carried out right here. If it stayed set, AdvanceFrom would replace the
    // following match as well.
    replaceRequest_ = false;
    ScintillaRichText* text = CurrentText();
    if (!text) {
        NextDocument();
        return;
    }
    // The search resumes behind the new text, so a replacement that contains the search text is
    // not found again. A match at 10 replaced by three bytes continues at 13.
    if (ReplaceWaitingMatch())
        AdvanceFrom(waiting_.position + static_cast<long>(pairs_[waiting_.pair].Replace.size()));
    else
        AdvanceFrom(text->SelStart());  // the text changed there: on from the caret
}

// Sets the mode before anything starts, because BeginDocument and RunFiles decide by it between
// replacing and finding. During a document search it takes the waiting match and the rest of that
// document, then the remaining documents. EndRun clears the mode.
void frmSearch::ReplaceAllCommand() {
    if (fileRun_ || filling_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    replaceAllMode_ = true;
    if (!running_) {
        FindCommand();
    } else if (ScintillaRichText* text = CurrentText()) {
        const bool there = text->TextRange(waiting_.position, static_cast<long>(waiting_.text.size())) == waiting_.text;
        // The start is the match itself and not the place after it, so the match still waiting is
        // replaced too.
        ReplaceAllInDocument(there ? waiting_.position : text->SelStart());
        NextDocument();
    } else {
        NextDocument();
    }
    QApplication::restoreOverrideCursor();
}

// The same menu entry stops a run or, without one, hides the window. The stop does not undo
// replacements already made.
void frmSearch::CloseCommand() {
    stop_ = true;
    if (running_) {
        mnuClose->setText("&Close");
        if (!fileRun_)
            EndRun();  // a document search only waits; a file run sees the request between files
        return;
    }
    hide();
}

// ---- A run ----

void frmSearch::StartRun() {
    // From here on the run reads these copies. Match results refer to pairs_ by index, so the list
    // must not change before the run ends.
    pairs_ = Pairs();
    options_ = Options();
    running_ = true;
    mnuFind->setText("&Find Next");
    mnuClose->setText("&Stop");
    if (Scope() == 2) {
        // RunFiles handles events while it works, and this flag makes the commands refuse to start
        // a second run inside it. It is cleared before EndRun, since CloseOwnerIfAsked waits for
        // it to fall.
        fileRun_ = true;
        RunFiles();
        fileRun_ = false;
        EndRun();
        return;
    }
    // The run keeps slot numbers and not window pointers, because documents can be closed while a
    // match is waiting.
    runSlots_.clear();
    if (Scope() == 0) {
        if (frmEntry* active = documents_.ActiveDocument())
            runSlots_.push_back(active->slot());
    } else {
        runSlots_ = documents_.Table().OpenDocuments();
    }
    // The choice is read once, at the start. BeginDocument applies it to the first document of the
    // run.
    fromCursor_ = Scope() == 0 && optSearch1->isChecked();
    runIndex_ = 0;
    BeginDocument();
}

// Brings the flags and captions back to the idle state. The close of the main window comes last,
// when running_ is already false and eventFilter no longer holds the event back.
void frmSearch::EndRun() {
    running_ = false;
    waiting_.active = false;
    replaceRequest_ = false;
    replaceAllMode_ = false;
    runSlots_.clear();
    currentSlot_ = -1;
    mnuFind->setText("&Find");
    mnuClose->setText("&Close");
    CloseOwnerIfAsked();
}

void frmSearch::CloseOwnerIfAsked() {
    if (!closeAfterRun_ || fileRun_ || filling_)
        return;
    // Cleared first, so one request leads to one close. The close itself waits for the event loop,
    // which lets the calls now on the stack return before the main window goes, and the guarded
    // pointer covers an owner deleted meanwhile.
    closeAfterRun_ = false;
    QTimer::singleShot(0, owner_, [owner = QPointer<QWidget>(owner_)] {
        if (owner)
            owner->close();
    });
}

// Gives null when no slot is current, when its document is closed or when it has no window. The
// document may vanish between two commands, so callers ask again each time and test the result.
ScintillaRichText* frmSearch::CurrentText() const {
    if (currentSlot_ < 0 || !documents_.Record(currentSlot_).InUse)
        return nullptr;
    frmEntry* window = documents_.Window(currentSlot_);
    return window ? window->rtbEntry() : nullptr;
}

// A closed slot is marked with -1 and not erased, so runIndex_ still points to the right entry.
// The mark also keeps the run away from a new document that might receive the same slot number.
void frmSearch::DocumentClosed(int slot) {
    for (int& s : runSlots_)
        if (s == slot)
            s = -1;
    if (slot != currentSlot_)
        return;
    currentSlot_ = -1;
    // The scan of a closed document ends; the run goes on with the next one.
    if (running_ && waiting_.active)
        QTimer::singleShot(0, this, [this] {
            // A command may have moved the run to another document before this call arrives.
            // currentSlot_ is then set again, and stepping on would skip that document.
            if (running_ && currentSlot_ < 0)
                NextDocument();
        });
}

// Moves on whether the document is finished, closed or has no more matches. After the last one
// BeginDocument finds nothing left and ends the run.
void frmSearch::NextDocument() {
    waiting_.active = false;
    ++runIndex_;
    BeginDocument();
}

// Starts at runIndex_ and passes over slots without a usable document. When finding, it hands the
// first usable one to AdvanceFrom and returns; when replacing all, it works through the rest in
// this loop. Running out of slots or a stop request ends the run.
void frmSearch::BeginDocument() {
    for (; runIndex_ < runSlots_.size() && !stop_; ++runIndex_) {
        currentSlot_ = runSlots_[runIndex_];
        ScintillaRichText* text = CurrentText();
        if (!text)
            continue;
        if (frmEntry* window = documents_.Window(currentSlot_)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                documents_.frame().Activate(sub);
            text->setFocus();
        }
        // The caret counts only for the first document of a run that starts at the cursor. Every
        // other document is searched from its beginning.
        const long from = fromCursor_ && runIndex_ == 0 ? text->SelStart() : 0;
        if (replaceAllMode_) {
            ReplaceAllInDocument(from);
            continue;
        }
        // The loop must end here. If this document has no match, AdvanceFrom calls NextDocument,
        // which comes back to this method with the next index.
        AdvanceFrom(from);
        return;
    }
    EndRun();
}

// Selects the next match at or after a byte position and leaves it waiting. Without a match it
// goes on to the next document, so the document may have changed or the run may be over when it
// returns.
void frmSearch::AdvanceFrom(long position) {
    ScintillaRichText* text = CurrentText();
    if (!text || stop_) {
        stop_ ? EndRun() : NextDocument();
        return;
    }
    std::string_view all = WholeText(*text);
    PairScanner scanner(all, pairs_, options_);
    // A negative position would become a huge number in the conversion to size_t, so it is raised
    // to 0.
    auto match = scanner.Next(static_cast<size_t>(std::max(0L, position)));
    if (!match) {
        NextDocument();
        return;
    }
    // The matched bytes are copied out of the view, because later commands compare them with the
    // document after it may have been edited.
    waiting_ = {true, static_cast<long>(match->Position), std::string(all.substr(match->Position, match->Length)),
                match->Pair};
    text->Select(waiting_.position, static_cast<long>(match->Length));
    if (replaceRequest_) {
        // Replace with no search running: the first match goes at once.
        replaceRequest_ = false;
        // The request is already cleared, so the call that follows selects the next match without
        // replacing it. It starts behind the inserted text.
        ReplaceWaitingMatch();
        AdvanceFrom(waiting_.position + static_cast<long>(pairs_[waiting_.pair].Replace.size()));
    }
}

// Replaces the waiting match only if the document still holds the same bytes there. Otherwise it
// changes nothing and returns false, and ReplaceCommand then continues from the caret.
// waiting_.position stays valid as the start of the new text.
bool frmSearch::ReplaceWaitingMatch() {
    ScintillaRichText* text = CurrentText();
    if (!text || !waiting_.active)
        return false;
    const long length = static_cast<long>(waiting_.text.size());
    if (text->TextRange(waiting_.position, length) != waiting_.text)
        return false;
    text->Select(waiting_.position, length);
    text->SetSelText(pairs_[waiting_.pair].Replace);
    return true;
}

// Replaces every match from a byte position to the end of the current document, in two passes. The
// bytes before that position stay as they are, and the whole change is undone in one step.
void frmSearch::ReplaceAllInDocument(long from) {
    ScintillaRichText* text = CurrentText();
    if (!text)
        return;
    from = std::clamp(from, 0L, text->Length());
    // A first pass counts the matches and sizes the result; nothing found
    // leaves the document untouched and unchanged.
    size_t count = 0, newLength = static_cast<size_t>(text->Length());
    {
        PairScanner scanner(WholeText(*text), pairs_, options_);
        // The loop ends when Next returns no match. One scanner serves the whole pass, and its
        // starts only grow, so each search text is looked up once across the document.
        for (size_t position = static_cast<size_t>(from); auto match = scanner.Next(position);) {
            // The match is subtracted before the replacement is added, which keeps the unsigned
            // value from passing below zero. In 100 bytes, two matches of 3 bytes replaced by 5
            // bytes each give 104.
            newLength = newLength - match->Length + pairs_[match->Pair].Replace.size();
            position = match->Position + match->Length;
            ++count;
        }
    }
    if (count == 0)
        return;
    // The text is then rewritten in place, a piece of about 2 MB at a time,
    // all in one undo step: the document never exists twice in memory
    // beside the copy its undo keeps. The pieces are heard as one change at
    // the end.
    constexpr size_t kPieceBytes = size_t(2) << 20;
    size_t longestReplacement = 0;
    for (const SearchPair& pair : pairs_)
        longestReplacement = std::max(longestReplacement, pair.Replace.size());
    const long caret = text->SelStart();
    // The buffer gets room for the final size at once, so it does not have to grow again with each
    // piece.
    text->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(newLength + 1));
    // The undo step encloses the quiet edits, and both are closed in the reverse order below. Each
    // way out of the loop is a break, so the closing calls are reached.
    text->BeginUndoStep();
    text->BeginQuietEdits();
    long position = from;  // everything before is done; from here on the text is as it was
    std::string piece;
    piece.reserve(kPieceBytes + longestReplacement);
    while (position < text->Length()) {
        // The rest of the text, from one byte before (the whole-word rule looks at it).
        const long viewStart = position > 0 ? position - 1 : 0;
        const long viewLength = text->Length() - viewStart;
        // Scintilla makes this range contiguous and returns a pointer that holds until the next
        // change. ReplaceRange ends its life, so each round asks for the pointer again and builds
        // a new scanner on it.
        const char* bytes = reinterpret_cast<const char*>(text->SendScintilla(
            QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(viewStart), viewLength));
        if (!bytes)
            break;
        const std::string_view rest(bytes, static_cast<size_t>(viewLength));
        PairScanner scanner(rest, pairs_, options_);
        // The start is relative to the view: 1 when a byte before it was included, 0 at the very
        // beginning of the text.
        auto match = scanner.Next(static_cast<size_t>(position - viewStart));
        if (!match)
            break;  // nothing more to replace
        // One piece: from the first match on, up to about kPieceBytes of new text.
        const size_t pieceStart = match->Position;
        // Marks how far the old text has been carried into the piece. It starts at the match, so
        // unchanged text before the first match is not rewritten.
        size_t copied = pieceStart;
        piece.clear();
        do {
            const size_t gap = match->Position - copied;
            const std::string& replacement = pairs_[match->Pair].Replace;
            // The size is tested only once the piece has content, so the first match goes in even
            // when its replacement alone is larger than the limit. Without that the loop would not
            // advance.
            if (!piece.empty() && piece.size() + gap + replacement.size() > kPieceBytes)
                break;
            piece.append(rest.data() + copied, gap);
            piece.append(replacement);
            copied = match->Position + match->Length;
        } while ((match = scanner.Next(copied)));
        // In "a b a" with "a" replaced by "xy", the piece is "xy b xy": 5 old bytes give way to 7
        // new ones and position becomes 7. Text after the last match of the piece stays where it
        // is for the next round.
        text->ReplaceRange(viewStart + static_cast<long>(pieceStart), static_cast<long>(copied - pieceStart), piece);
        position = viewStart + static_cast<long>(pieceStart + piece.size());
    }
    text->EndQuietEdits();
    // The caret returns to its old byte offset, or to the end when the text has become shorter
    // than that.
    text->SetSelStart(std::min(caret, text->Length()));
    text->EndUndoStep();
}

// Searches the listed files one after another, and either asks about each file found or replaces
// in all of them and reports at the end. StartRun must have set pairs_, options_ and fileRun_,
// since events are handled on the way.
void frmSearch::RunFiles() {
    if (!searching_)
        searching_ = new frmSearching(owner_);
    ShowOnTop(searching_);
    // The entries are copied before any event is handled, so changes to the visible list during
    // the run do not affect it.
    std::vector<std::string> entries;
    for (int k = 0; k < lstSearchFiles->count(); ++k)
        entries.push_back(lstSearchFiles->item(k)->text().toStdString());
    const std::vector<std::string> files = ExpandSearchList(entries, chkRecurse->isChecked());
    const bool replacing = replaceAllMode_;
    BackupRun backups(documents_.options().BackupPath);
    const bool backingUp = replacing && chkBackup->isChecked();
    // Both requests point to pairs_ and this one also to the local backups object, so these must
    // outlive the scans made with them.
    const FileScanRequest request{&pairs_, options_, replacing, backingUp ? &backups : nullptr};
    // An open document with unsaved changes keeps its file: a scan without
    // backups only tells whether it would have been rewritten.
    const FileScanRequest scanOnly{&pairs_, options_, replacing, nullptr};
    ReplaceRunSummary summary;
    summary.Listed = files.size();
    summary.BackupsAsked = backingUp;
    OpenFileIndex openFiles;
    // Maps the paths of open documents to their slots. Untitled documents are left out, as they
    // have no file that the run could meet.
    auto indexOpenFiles = [&] {
        openFiles.Clear();
        for (int slot : documents_.Table().OpenDocuments())
            if (!IsUntitledCaption(documents_.Record(slot).Caption))
                openFiles.Add(slot, documents_.Record(slot).FilePath);
    };
    if (replacing)
        indexOpenFiles();
    // Files whose window has already been dealt with, so that the last step does not read them in
    // a second time.
    std::set<std::string> reloaded;
    // A rewritten file that is open in a window with no unsaved changes is
    // read into it again, so that the window shows the new text and a later
    // save cannot put the old one back.
    auto reloadOpenCopy = [&](const std::string& file, int slot) {
        // The index may be older than the last events, so the slot is checked again. A window with
        // unsaved changes is not reloaded, which would throw those changes away; the summary
        // mentions it instead.
        if (slot < 0 || !documents_.Record(slot).InUse)
            return;
        if (!documents_.Record(slot).Saved)
            summary.Notes.push_back({file, "rewritten while its window had unsaved changes; that window still "
                                           "shows the old text"});
        else if (!documents_.ReloadFromDisk(slot))
            summary.Notes.push_back({file, "rewritten, but its window could not read it again and still shows "
                                           "the old text"});
        reloaded.insert(file);
    };
    RewriteQueue writes;  // rewrites overlap their waits for the disk while the scan goes on
    bool saidFull = false;
    QElapsedTimer sincePump;
    sincePump.start();
    QApplication::processEvents();
    for (const std::string& file : files) {
        // The interval is measured in time and not in files, so many small files are not slowed
        // down by painting. A single long scan is not interrupted: Stop takes effect before the
        // next file.
        if (sincePump.elapsed() >= kPumpMilliseconds) {
            if (searching_)
                searching_->ShowFile(FromUtf8(file));
            QApplication::processEvents();  // paints, and lets Stop through
            if (replacing)
                indexOpenFiles();  // documents may have opened or closed meanwhile
            sincePump.restart();
        }
        if (stop_)
            break;
        ++summary.Searched;
        // Gives -1 when the file is not open. A plain search does not need the index, because it
        // changes no file.
        const int slot = replacing ? openFiles.Find(file) : -1;
        const bool unsavedWindow = slot >= 0 && !documents_.Record(slot).Saved;
        PendingRewrite pending;
        FileScanResult result = ScanFileDeferred(file, unsavedWindow ? scanOnly : request, pending);
        if (result.Status == FileScanStatus::Replaced && unsavedWindow) {
            // The scan only found out that there was something to replace. The pending rewrite is
            // dropped here, so the file on disk stays unchanged.
            summary.Skipped.push_back({file, "it is open in a window with unsaved changes"});
        } else if (result.Status == FileScanStatus::Replaced && slot >= 0) {
            // Written and read back at once: no event runs in between, so
            // the window cannot take an edit that the reload would discard.
            result = CommitRewrite(pending, std::move(result));
            if (result.Status == FileScanStatus::Replaced) {
                ++summary.Changed;
                summary.Replaced += result.Count;
                reloadOpenCopy(file, slot);
            } else {
                summary.Skipped.push_back({file, result.Reason});
            }
        } else if (result.Status == FileScanStatus::Replaced) {
            // Nothing is counted yet. The outcome is known when the queue is finished, and the
            // replacements of this file enter the summary there.
            writes.Submit(std::move(pending), std::move(result));
        } else if (result.Status == FileScanStatus::NotRewritten) {
            summary.Skipped.push_back({file, result.Reason});
        } else if (result.Status == FileScanStatus::Unreadable) {
            if (replacing)
                summary.Skipped.push_back({file, "it could not be read: " + result.Reason});
        } else if (result.Status == FileScanStatus::Found) {
            if (searching_)
                searching_->ShowFile(FromUtf8(file));
            const QString path = FromUtf8(file);
            // The question goes above the progress window, which is top-most
            // again afterwards.
            if (searching_) {
                // Changing a window flag hides the window in Qt, so it has to be shown again.
                searching_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
                searching_->show();
            }
            AskOverThisWindow();
            auto answer = Prompt().Message("Text found in file\r" + path + "\rWould you like to open it ?",
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, "Pellux",
                                           QMessageBox::Question);
            if (answer == QMessageBox::Cancel) {
                // Cancel ends the whole run: the loop sees stop_ before it takes the next file. No
                // merely passes over this file.
                stop_ = true;
            } else if (answer == QMessageBox::Yes) {
                // The limit is checked before opening. Its message appears once per run, and the
                // search goes on asking about further files.
                const bool full = documents_.Count() >= kMaxDocuments;
                frmEntry* opened = full ? nullptr : documents_.OpenDocument(path, path);
                if (opened) {
                    opened->rtbEntry()->Select(static_cast<long>(result.Match.Position),
                                               static_cast<long>(result.Match.Length));
                } else if (full && !saidFull) {
                    saidFull = true;
                    AskOverThisWindow();
                    MsgBox("No more documents can be opened: " + QString::number(kMaxDocuments) +
                               " are open already.",
                           QMessageBox::Ok, QMessageBox::Information);
                }
            }
            KeepOnTop(searching_);
            // The time spent on the question does not count as working time, so the next file does
            // not set off a pump at once.
            sincePump.restart();
        }
    }
    // Windows may have opened or closed since the last index, and the queued results below are
    // looked up in it.
    if (replacing)
        indexOpenFiles();
    // Takes in the results of the queued rewrites, also after a stop, because these files were
    // already handed over for writing.
    for (auto& [file, result] : writes.Finish()) {
        if (result.Status == FileScanStatus::NotRewritten) {
            summary.Skipped.push_back({file, result.Reason});
            continue;
        }
        ++summary.Changed;
        summary.Replaced += result.Count;
        // A window opened on the file while its write waited in the queue.
        if (!reloaded.count(file))
            reloadOpenCopy(file, openFiles.Find(file));
    }
    if (searching_)
        searching_->hide();
    // Only a replacement ends with a summary. A search has already reported each file it found.
    if (!replacing)
        return;
    // The message lists the files in the order of the run.
    std::map<std::string, size_t> order;
    // emplace keeps the first index, so a path that occurs twice in the run is sorted by its first
    // place.
    for (size_t k = 0; k < files.size(); ++k)
        order.emplace(files[k], k);
    auto byRun = [&order](const SkippedFile& a, const SkippedFile& b) { return order[a.Path] < order[b.Path]; };
    // The queued files report after the others, so the entries are not yet in the order of the
    // run. The stable sort leaves several entries for one file in the order they were noted.
    std::stable_sort(summary.Skipped.begin(), summary.Skipped.end(), byRun);
    std::stable_sort(summary.Notes.begin(), summary.Notes.end(), byRun);
    // The backup folder is named only when at least one file was really rewritten.
    if (summary.Changed > 0)
        summary.BackupFolder = backups.Folder();
    AskOverThisWindow();
    MsgBox(MessageLines(ReplaceSummaryMessage(summary)), QMessageBox::Ok,
           summary.Skipped.empty() && summary.Notes.empty() ? QMessageBox::Information : QMessageBox::Warning);
}

void frmSearch::AskOverThisWindow() {
    // Questions belong to the active window: this one is top-most, so a
    // question that belonged to the main window would open beneath it.
    if (!isVisible())
        return;
    // activateWindow is a request that the window system may grant later. The second call changes
    // Qt's own record at once, so the question that follows already finds this window active.
    activateWindow();
    QApplication::setActiveWindow(this);
}

// ---- Events ----

void frmSearch::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Documents may have been opened or closed while another window was active, so the two
        // document scopes are checked again.
        const bool anyOpen = documents_.Count() > 0;
        optMultiSearch0->setEnabled(anyOpen);
        optMultiSearch1->setEnabled(anyOpen);
        // Groups made or changed in the Groups window meanwhile show here at once.
        FillGroups();
    }
}

// The close button acts like the menu entry and the window is hidden, not destroyed. During a file
// run running_ is still true after CloseCommand, so the window stays until the run has seen the
// stop.
void frmSearch::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseCommand();
    if (!running_)
        hide();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    // Closing the main window stops a search first; a file run still on the
    // way lets the close happen once it has ended.
    if (watched == owner_ && event->type() == QEvent::Close && (running_ || filling_)) {
        // Both flags are set, since either a run or a filling can be under way and each loop looks
        // at its own.
        stop_ = true;
        stopFill_ = true;
        if (fileRun_ || filling_) {
            // The loop still on the stack uses this window, so the close is swallowed now.
            // CloseOwnerIfAsked sends a new one when the loop is done.
            closeAfterRun_ = true;
            event->ignore();
            return true;
        }
        // A document search holds no loop open and can end at once. The event then passes on, and
        // the main window closes as usual.
        EndRun();
    }
    return QDialog::eventFilter(watched, event);
}
