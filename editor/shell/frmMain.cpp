#include "editor/shell/frmMain.h"

#include "common/DdeServer.h"
#include "common/Prompt.h"
#include "common/SettingsStore.h"
#include "common/ValueText.h"
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmCloseQuery.h"
#include "editor/documents/EditCommands.h"
#include "editor/documents/Opening.h"
#include "editor/documents/Saving.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/FormattingCommands.h"
#include "editor/tags/TagCommands.h"
#include "editor/state/AppState.h"
#include "editor/shell/Menus.h"
#include "editor/state/Options.h"
#include "editor/shell/Startup.h"
#include "editor/shell/Toolbars.h"
#include "common/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace {
frmMain* g_main = nullptr;

}  // namespace

frmMain* MainWindow() { return g_main; }

frmMain::frmMain() {
    g_main = this;
    setObjectName("frmMain");
    setWindowTitle("Pellux V2.3");
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setBackground(palette().dark());
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::OnSubWindowActivated);

    savedIcon_ = style()->standardIcon(QStyle::SP_DialogApplyButton);
    changedIcon_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(60000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(500);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmMain::OpenPendingFile);
    connect(Timer1, &QTimer::timeout, this, [] { AutoSaveTick(); });

    CreateCommands();
    CreateBars();
    CreateMenus();
    ShowTagCheckState(*this, true, false);
    DisableDocumentCommands();
    SetCloseQueryDialog([this](const QString& text, int mask) { return CloseQueryDialog()->Ask(text, mask); });
}

frmMain::~frmMain() {
    SetCloseQueryDialog(nullptr);
    if (g_main == this)
        g_main = nullptr;
}

frmCloseQuery* frmMain::CloseQueryDialog() {
    if (!closeQuery_)
        closeQuery_ = new frmCloseQuery(this);
    return closeQuery_;
}

void frmMain::CreateCommands() {
    commands.Add("New", [] { NewDocument("Text"); });
    commands.Add("NewHTML", [] { NewDocument("HTML"); });
    commands.Add("Open", [] { OpenFromDialog(); });
    commands.Add("OpenBackup", [] { OpenBackup(); });
    commands.Add("Save", [] { SaveActiveDocument(); });
    commands.Add("SaveAs", [] { SaveActiveDocumentAs(); });
    commands.Add("SaveAll", [] { SaveAllDocuments(); });
    commands.Add("Close", [] { CloseActiveDocument(); });
    commands.Add("CloseAll", [] { CloseAllDocuments(); });
    commands.Add("Exit", [this] { ExitProgram(); });
    commands.Add("TileHorizontally", [this] { TileDocuments(Qt::Vertical); });
    commands.Add("TileVertically", [this] { TileDocuments(Qt::Horizontal); });
    commands.Add("Cascade", [this] { mdiArea->cascadeSubWindows(); });
    commands.Add("ArrangeIcons", [this] { ArrangeIcons(); });
    RegisterFormattingCommands(*this);
    RegisterTagCommands(*this);
    RegisterEditCommands(*this);
}

void frmMain::CreateMenus() {
    mainMenus_ = BuildMainMenus(commands, this);
    documentMenus_ = BuildDocumentMenus(commands, this);
    ShowMenus(mainMenus_);
}

void frmMain::ShowMenus(const QList<QMenu*>& menus) {
    QMenuBar* bar = menuBar();
    if (bar->actions().size() == menus.size() && !menus.isEmpty() && bar->actions().first() == menus.first()->menuAction())
        return;
    bar->clear();
    for (QMenu* menu : menus)
        bar->addMenu(menu);
}

void frmMain::CreateBars() {
    // ImageList2: icon 1 while a document has unsaved changes, icon 2 once saved.
    savedIcon_ = ChromeIcon("dialog-ok-apply");
    changedIcon_ = ChromeIcon("document-edit");
    setWindowIcon(ChromeIcon("accessories-text-editor"));
    BuildChrome(*this);
    connect(tbsMain, &QTabBar::tabBarClicked, this, &frmMain::OnTabClicked);
    // Files dropped on the strip from the desktop open in the order of the list.
    tbsMain->setAcceptDrops(true);
    tbsMain->installEventFilter(this);
}

void frmMain::ApplyBarOptions() { LayBars(*this); }

bool frmMain::StartDdeServer() {
    dde_ = new DdeServer(this);
    if (!dde_->Listen("Pellux"))
        return false;
    DdeTopic system;
    system.execute = [](const QString& command) { return ExecuteSystemCommand(command); };
    dde_->AddTopic("system", system);
    return true;
}

frmEntry* frmMain::ShowDocumentWindow(int slot, const QString& caption, const QString& tabCaption,
                                      const QString& toolTip) {
    frmEntry* window = windows_.value(slot);
    if (!window) {
        window = new frmEntry(slot);
        mdiArea->addSubWindow(window);
        windows_.insert(slot, window);
        window->resize(mdiArea->width() * 3 / 4, mdiArea->height() * 3 / 4);
    }
    window->SetTag(QString::number(slot));
    window->setWindowTitle(caption);
    window->setWindowIcon(savedIcon_);
    SetDocumentTab(slot, tabCaption, toolTip);
    ShowDocumentIcon(slot, true);
    window->showNormal();
    mdiArea->setActiveSubWindow(window);
    return window;
}

int frmMain::TabIndexOfSlot(int slot) const {
    QString key = QString::fromStdString(SlotKey(slot));
    for (int i = 0; i < tbsMain->count(); ++i)
        if (tbsMain->tabData(i).toString() == key)
            return i;
    return -1;
}

void frmMain::SetDocumentTab(int slot, const QString& caption, const QString& toolTip) {
    int index = TabIndexOfSlot(slot);
    if (index < 0) {
        index = tbsMain->addTab(caption);
        tbsMain->setTabData(index, QString::fromStdString(SlotKey(slot)));
    }
    tbsMain->setTabText(index, caption);
    tbsMain->setTabToolTip(index, toolTip);
}

void frmMain::RemoveDocumentTab(int slot) {
    int index = TabIndexOfSlot(slot);
    if (index >= 0) {
        State().SelectingTab = true;
        tbsMain->removeTab(index);
        State().SelectingTab = false;
    }
}

void frmMain::SelectDocumentTab(int slot) {
    int index = TabIndexOfSlot(slot);
    if (index < 0)
        return;
    State().SelectingTab = true;
    tbsMain->setCurrentIndex(index);
    State().SelectingTab = false;
}

void frmMain::ShowDocumentIcon(int slot, bool saved) {
    const QIcon& icon = saved ? savedIcon_ : changedIcon_;
    int index = TabIndexOfSlot(slot);
    if (index >= 0)
        tbsMain->setTabIcon(index, icon);
    if (frmEntry* window = windows_.value(slot))
        window->setWindowIcon(icon);
    frmEntry* active = ActiveDocument();
    if (!active || active->slot() == slot)
        StatusPanels[0]->setPixmap(icon.pixmap(16, 16));
}

void frmMain::OnTabClicked(int index) {
    if (State().SelectingTab || index < 0)
        return;
    int slot = SlotFromKey(tbsMain->tabData(index).toString().toStdString());
    frmEntry* window = slot >= 0 ? windows_.value(slot) : nullptr;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    mdiArea->setActiveSubWindow(window);
    window->rtbEntry()->setFocus();
    QApplication::processEvents();
}

void frmMain::OnSubWindowActivated(QMdiSubWindow* subWindow) {
    auto* window = qobject_cast<frmEntry*>(subWindow);
    if (window && !window->Tag().isEmpty()) {
        ShowMenus(documentMenus_);
        window->OnActivated();
    } else if (Documents().OpenCount() == 0) {
        ShowMenus(mainMenus_);
        StatusPanels[0]->clear();
    }
}

static const char* const kDocumentCommands[] = {
    "Close", "CloseAll", "Save", "SaveAs", "SaveAll", "CheckTags", "Validate", "Browse", "Reload", "Undo",
    "Cut", "Copy", "Paste", "Delete", "ColourPicker", "TableMaker", "ButtonMaker", "FormsEditor", "FramesEditor",
    "InsertImage", "Entities", "ToEntity", "FromEntity", "OrderedList", "UnorderedList", "QuickTable", "RemoveTags",
    "RemoveTabs", "ReplaceSlashes", "Bold", "Italics", "Underline", "HR", "BR", "P", "Center", "Font", "Indent",
    "UnIndent"};
// Tools buttons whose commands the main window's own menus offer as well
// (Tools and Function Keys): only the buttons follow the documents.
static const char* const kDocumentButtonsOnly[] = {"GroupsManager", "CodeLibrary", "ClipboardViewer", "FKeys",
                                                   "UserKeys"};

void frmMain::EnableDocumentCommands() {
    for (const char* key : kDocumentCommands)
        commands.SetEnabled(key, true);
    for (const char* key : kDocumentButtonsOnly)
        if (QAction* button = ButtonAction(Toolbar2, key))
            button->setEnabled(commands.IsEnabled(key));
    for (QComboBox* list : {cmbHeadings, cmbTextTags, cmbFontSize})
        list->setEnabled(true);
}

void frmMain::DisableDocumentCommands() {
    for (const char* key : kDocumentCommands)
        commands.SetEnabled(key, false);
    for (const char* key : kDocumentButtonsOnly)
        if (QAction* button = ButtonAction(Toolbar2, key))
            button->setEnabled(false);
    for (QComboBox* list : {cmbHeadings, cmbTextTags, cmbFontSize})
        list->setEnabled(false);
    ShowMenus(mainMenus_);
    StatusPanels[0]->clear();
}

void frmMain::EnableFileCommands() {
    for (QMenu* menu : mainMenus_)
        if (menu->title() == "Function &Keys" || menu->title() == "&Window")
            menu->menuAction()->setEnabled(true);
    for (const char* key : {"Close", "CloseAll", "CheckTags", "Save", "SaveAs", "SaveAll", "Browse", "Reload"})
        commands.SetEnabled(key, true);
}

void frmMain::TileDocuments(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> visible;
    for (QMdiSubWindow* window : mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            visible.append(window);
    if (visible.isEmpty())
        return;
    QRect area = mdiArea->viewport()->rect();
    int n = static_cast<int>(visible.size());
    for (int i = 0; i < n; ++i) {
        QRect cell = orientation == Qt::Vertical
                         ? QRect(0, area.height() * i / n, area.width(), area.height() / n)
                         : QRect(area.width() * i / n, 0, area.width() / n, area.height());
        visible[i]->showNormal();
        visible[i]->setGeometry(cell);
    }
}

void frmMain::ArrangeIcons() {
    int x = 0;
    QRect area = mdiArea->viewport()->rect();
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        window->move(x, area.height() - window->height());
        x += window->width();
    }
}

void frmMain::OpenPendingFile() {
    Timer2->stop();
    AppState& state = State();
    if (!state.PendingOpen)
        return;
    state.PendingOpen = false;
    OpenPendingDocument(QString::fromStdString(state.PendingPath), QString::fromStdString(state.PendingTitle));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbsMain && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            OpenDroppedFiles(paths);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Activation also opens the file named on the command line (PendingOpen).
    if (isActiveWindow())
        OnMainActivated(*this);
    else
        OnMainDeactivated(*this);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    OnMainResized(*this);
}

void ShowOnTop(QWidget* window) {
    if (!window)
        return;
    // Changing the flags of a shown window hides it; it is shown again below.
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    window->activateWindow();
}

void KeepOnTop(QWidget* window) {
    if (!window)
        return;
    bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void frmMain::WritePlacement() {
    SettingsStore& store = Settings();
    store.Begin();
    store.DeleteSection(kAppPellux, "Window");
    int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // A maximised or minimised window stores the place it comes back to.
    QRect frame = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    store.Save(kAppPellux, "Window", "State", std::to_string(state));
    store.Save(kAppPellux, "Window", "Top", NumberText(PixelsToTwips(frame.top())));
    store.Save(kAppPellux, "Window", "Left", NumberText(PixelsToTwips(frame.left())));
    store.Save(kAppPellux, "Window", "Height", NumberText(PixelsToTwips(frame.height())));
    store.Save(kAppPellux, "Window", "Width", NumberText(PixelsToTwips(frame.width())));
    store.Commit();
}

bool frmMain::ExitProgram() {
    if (!CloseAllDocuments())
        return false;  // a close query was cancelled: keep running
    SaveRecentFileList();
    WritePlacement();
    exiting_ = true;
    QApplication::exit(0);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The main window never closes by itself: it closes every document with its
    // query, and then the exit steps end the program.
    event->ignore();
    if (exiting_) {
        event->accept();
        return;
    }
    SaveOptions();
    AppState& state = State();
    state.YesToAll = state.NoToAll = false;
    state.ClosingAll = true;
    while (Documents().OpenCount() > 0) {
        frmEntry* window = ActiveDocument();
        if (!window || !window->close()) {
            state.ClosingAll = false;
            return;
        }
    }
    state.ClosingAll = false;
    ExitProgram();
}
