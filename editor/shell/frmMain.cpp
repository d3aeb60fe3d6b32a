#include "editor/shell/frmMain.h"

#include "common/AsciiText.h"
#include "common/Centre.h"
#include "common/DdeServer.h"
#include "common/Folders.h"
#include "common/LiteralToolTips.h"
#include "common/QtPathText.h"
#include "common/Prompt.h"
#include "common/ScreenPlacement.h"
#include "common/UserSettings.h"
#include "common/TopMost.h"
#include "common/Twips.h"
#include "common/ValueText.h"
#include "editor/aids/AidsCommands.h"
#include "editor/builders/BuilderCommands.h"
#include "editor/builders/FormsCommands.h"
#include "editor/builders/FramesCommands.h"
#include "editor/builders/InserterCommands.h"
#include "editor/documents/EditCommands.h"
#include "editor/documents/Printing.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmCloseQuery.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/ColourPickerCommands.h"
#include "editor/formatting/Entities.h"
#include "editor/formatting/FormattingCommands.h"
#include "editor/formatting/Indent.h"
#include "editor/formatting/TagWrap.h"
#include "editor/groups/GroupsCommands.h"
#include "editor/links/LinksCommands.h"
#include "editor/preferences/PreferencesCommands.h"
#include "editor/search/SearchCommands.h"
#include "editor/shell/BarParts.h"
#include "editor/shell/BarPopup.h"
#include "editor/shell/ButtonLayouts.h"
#include "editor/shell/ChromeIcons.h"
#include "editor/shell/FileBar.h"
#include "editor/shell/Menus.h"
#include "editor/shell/SecondToolBar.h"
#include "editor/shell/StatusBar.h"
#include "editor/shell/SystemTopic.h"
#include "editor/shell/TemplateCommands.h"
#include "editor/shell/frmAbout.h"
#include "editor/shell/frmCustomize.h"
#include "editor/tags/TagCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {

// How long a word from the documents stays in the status bar.
constexpr int kStatusMessageMs = 15000;

// Lock-key state from the keyboard's LEDs, which the display server keeps in
// step with the keys; false when the machine shows none.
bool LockLedOn(const QString& suffix) {
    QDir leds("/sys/class/leds");
    const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        if (!name.endsWith(suffix))
            continue;
        QFile brightness(leds.filePath(name) + "/brightness");
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

// The commands that need an open document.
const char* const kDocumentCommands[] = {
    "Close", "CloseAll", "Save", "SaveAs", "SaveAll", "CheckTags", "Validate", "Browse", "Reload", "Undo",
    "Cut", "Copy", "Paste", "Delete", "ColourPicker", "TableMaker", "ButtonMaker", "FormsEditor", "FramesEditor",
    "InsertImage", "Entities", "ToEntity", "FromEntity", "OrderedList", "UnorderedList", "QuickTable", "RemoveTags",
    "RemoveTabs", "ReplaceSlashes", "Bold", "Italics", "Underline", "HR", "BR", "P", "Center", "Font", "Indent",
    "UnIndent", "Table", "TR", "TD"};
// Tools buttons whose commands the main window's own menus offer as well
// (Tools and Function Keys): only the buttons follow the documents.
const char* const kDocumentButtonsOnly[] = {"GroupsManager", "CodeLibrary", "ClipboardViewer", "FKeys", "UserKeys"};
// The tools buttons that hand the focus back to the document when they are done.
const char* const kFocusBackTools[] = {"ToEntity", "FromEntity", "OrderedList", "UnorderedList", "QuickTable"};

// A window with no stored placement takes this share of the screen.
constexpr int kFirstStartPercent = 60;

// Whether section "Window" holds a placement: any of its edges or sizes. The
// state alone (maximised) still leaves the normal placement to be made.
bool HasStoredPlacement(const SettingsStore& store) {
    for (const auto& entry : store.GetAll(kAppPellux, "Window"))
        for (const char* edge : {"Top", "Left", "Height", "Width"})
            if (EqualsNoCase(entry.first, edge))
                return true;
    return false;
}


}  // namespace

frmMain::frmMain() {
    setObjectName("frmMain");
    setWindowTitle("Pellux V2.3");
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("mdiArea");
    mdiArea_->setBackground(palette().dark());
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &frmMain::OnSubWindowActivated);
    documents_ = std::make_unique<DocumentManager>(*mdiArea_, DocumentContext{options_, state_, editingState_},
                                                   MakeTypingServices(), this);

    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setObjectName("Timer1");
    autosaveTimer_->setInterval(60000);
    connect(autosaveTimer_, &QTimer::timeout, documents_.get(), &DocumentManager::AutoSaveTick);
    pendingOpenTimer_ = new QTimer(this);
    pendingOpenTimer_->setObjectName("Timer2");
    pendingOpenTimer_->setInterval(500);
    pendingOpenTimer_->setSingleShot(true);
    connect(pendingOpenTimer_, &QTimer::timeout, this, &frmMain::OpenPendingFile);

    CreateCommands();
    CreateBars();
    CreateChromeCommands();
    CreateMenus();
    ConnectDocuments();
    ShowTagCheckState(commands_, tagChecking_.active, true, false);
    DisableDocumentCommands();
    SetCloseQueryDialog([this](const QString& text, int mask) { return CloseQueryDialog()->Ask(text, mask); });
}

frmMain::~frmMain() {
    SetCloseQueryDialog(nullptr);
    qApp->removeEventFilter(this);
    // The document windows go first, while the manager they report to still
    // exists; the frame's activation signals no longer reach this window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    delete mdiArea_;
}

frmCloseQuery* frmMain::CloseQueryDialog() {
    if (!closeQuery_)
        closeQuery_ = new frmCloseQuery(this);
    return closeQuery_;
}

void frmMain::CreateCommands() {
    DocumentManager* d = documents_.get();
    commands_.Add("New", [d] { d->NewDocument("Text"); });
    commands_.Add("NewHTML", [d] { d->NewDocument("HTML"); });
    commands_.Add("Open", [d] { d->OpenFromDialog(); });
    commands_.Add("OpenBackup", [d] { d->OpenBackup(); });
    commands_.Add("Save", [d] { d->SaveActiveDocument(); });
    commands_.Add("SaveAs", [d] { d->SaveActiveDocumentAs(); });
    commands_.Add("SaveAll", [d] { d->SaveAllDocuments(); });
    commands_.Add("Close", [d] { d->CloseActiveDocument(); });
    commands_.Add("CloseAll", [d] { d->CloseAllDocuments(); });
    commands_.Add("Exit", [this] { ExitProgram(); });
    commands_.Add("TileHorizontally", [d] { d->frame().Tile(DocumentFrame::Stacked); });
    commands_.Add("TileVertically", [d] { d->frame().Tile(DocumentFrame::SideBySide); });
    commands_.Add("Cascade", [this] { mdiArea_->cascadeSubWindows(); });
    commands_.Add("ArrangeIcons", [d] { d->frame().ArrangeIcons(); });
    RegisterFormattingCommands(commands_, *d, this, [this](const QString& text) { OnClipboardTaken(text); });
    RegisterTextConversionCommands(commands_, *d);
    // The dialogs' Help buttons open the manual at their keyword.
    const HelpOpener help = [d, this](const QString& keyword) { OpenManual(*d, keyword, this); };
    RegisterBuilderCommands(commands_, *d, tableDefaults_, tableMaker_, this, help);
    RegisterFormsCommands(commands_, *d, this);
    RegisterFramesCommands(commands_, *d, this);
    RegisterInserterCommands(commands_, *d, this);
    RegisterColourPickerCommands(commands_, *d, this, help);
    RegisterTagCommands(commands_, *d, tagChecking_, this);
    RegisterEditCommands(commands_, *d, this);
    RegisterLinksCommands(commands_, *d, this);
    RegisterGroupsCommands(commands_, *d, [this] { EnableFileCommands(); }, this);
    RegisterPreferencesCommands(
        commands_,
        {&options_, &state_, &tableDefaults_, [this](const PreferenceValues& v) { ApplyPreferences(v); },
         [this] { SaveTableDefaults(Settings(), tableDefaults_); }, [this] { ClearRecentFiles(true); },
         [this](int bar) { CustomizeBar(bar == 0 ? BarTarget::MainBar : BarTarget::SecondBar); },
         [this] { buttonLayouts_->Restore("Custom1"); }, [this] { return !statusBar_->isHidden(); },
         [this] { return !fileBar_->isHidden(); },
         [this](int bar) { return bar == 0 ? !mainBar_->isHidden() : !secondBar_->isHidden(); }},
        this);
    RegisterAidsCommands(
        commands_, *d, aids_, this, [this](const QString& text) { statusBar_->setClipboardText(text); }, help);
    RegisterSearchCommands(commands_, *d, this);
}

void frmMain::CreateChromeCommands() {
    commands_.Add("About", [this] { ShowAbout(this); });
    commands_.Add("Print", [this] {
        if (frmEntry* window = documents_->ActiveDocument())
            PrintDocument(*window->rtbEntry(),
                          QString::fromStdString(documents_->Record(window->slot()).Caption));
    });
    // Status bar panels: clicks count only while a document is open.
    for (auto [panel, command] : {std::pair{1, "Save"}, std::pair{5, "ClipboardViewer"}, std::pair{6, "GoTo"}})
        commands_.Add(QString("StatusPanel%1").arg(panel), [this, command = QString(command)] {
            if (documents_->ActiveDocument())
                commands_.Run(command);
        });
    commands_.Add("StatusPanel7", [this] {
        statusBar_->refreshDate();
        std::string date = TodayText().toStdString();
        documents_->OnActiveText([&date](ScintillaRichText& text) { text.SetSelText(date); });
    });
    // The bars' pop-up menu works on the bar it was opened for.
    commands_.Add("BarAlignLeft", [this] { AlignFromPopup(kAlignLeft); });
    commands_.Add("BarAlignRight", [this] { AlignFromPopup(kAlignRight); });
    commands_.Add("BarAlignTop", [this] { AlignFromPopup(kAlignTop); });
    commands_.Add("BarAlignBottom", [this] { AlignFromPopup(kAlignBottom); });
    commands_.Add("BarCustomize", [this] { CustomizeBar(barPopup_->Target()); });
    commands_.Add("BarSaveConfiguration", [this] { SaveBarConfiguration(); });
    commands_.Add("BarRestore", [this] { buttonLayouts_->RestoreShipped(barPopup_->Target()); });
    for (const char* tab : {"Tools", "Font", "File", "Format"})
        commands_.Add(QString("ToolTab") + tab, [this, tab] { secondBar_->SelectTab(tab); });
}

void frmMain::CreateMenus() {
    mainMenus_ = BuildMainMenus(commands_, this);
    documentMenus_ = BuildDocumentMenus(commands_, this);
    // The document window's keys belong to the documents: in the Search
    // window's or a bar's text field they are the field's own editing keys.
    LimitShortcutsTo(documentMenus_, mdiArea_);
    FillScriptFolderMenus(mainMenus_, documentMenus_, *documents_);
    ShowRecentFiles();
    templates_ = new TemplateCommands(commands_, *documents_, {mainMenus_, documentMenus_}, secondBar_->File(), this);
    ShowMenus(mainMenus_);
}

void frmMain::FillTemplateMenus() { templates_->FillTemplateMenus(); }

// The recent-file list

void frmMain::ShowRecentFiles() {
    std::vector<MenuListEntry> entries;
    if (recentFiles_.Empty()) {
        entries.push_back({1, kEmptyMenuCaption, {}, false});
    } else {
        const std::vector<std::string>& paths = recentFiles_.Paths();
        entries.reserve(paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            int number = static_cast<int>(i) + 1;
            entries.push_back({number, QString::fromStdString(RecentFileCaption(number, paths[i])),
                               QString::fromStdString(paths[i]), true});
        }
    }
    auto chosen = [this](const QVariant& value) { OpenRecentFile(value.toString()); };
    ShowMenuList(mainMenus_, kRecentFilesList, entries, chosen);
    ShowMenuList(documentMenus_, kRecentFilesList, entries, chosen);
}

void frmMain::OpenRecentFile(const QString& path) {
    if (path.isEmpty())
        return;
    // The file comes back to the top as it opens.
    documents_->OpenDocument(path, QString::fromStdString(FileTitleOf(path.toStdString())));
}

void frmMain::AddRecentFile(const QString& path) {
    if (!recentFiles_.Add(path.toStdString(), options_.MaxMRU))
        return;  // already at the top: menus and store stay as they are
    ShowRecentFiles();
    // Files chosen together in the Open dialog are stored once, when the
    // last of them has opened, not once per file.
    if (documents_->OpeningSeveral())
        recentFilesUnsaved_ = true;
    else
        SaveRecentFiles();
}

void frmMain::LoadRecentFiles() {
    recentFiles_ = ReadRecentFiles(Settings(), options_.MaxMRU);
    ShowRecentFiles();
}

bool frmMain::SaveRecentFiles() {
    recentFilesUnsaved_ = false;
    return WriteRecentFiles(Settings(), recentFiles_, options_.MaxMRU);
}

void frmMain::ClearRecentFiles(bool deleteStored) {
    recentFiles_.Clear();
    ShowRecentFiles();
    if (deleteStored)
        DeleteRecentFiles(Settings());
}

void frmMain::ShowMenus(const QList<QMenu*>& menus) {
    ActivateHiddenEntries(mainMenus_, menus == mainMenus_);
    ActivateHiddenEntries(documentMenus_, menus == documentMenus_);
    QMenuBar* bar = menuBar();
    if (bar->actions().size() == menus.size() && !menus.isEmpty() && bar->actions().first() == menus.first()->menuAction())
        return;
    bar->clear();
    for (QMenu* menu : menus)
        bar->addMenu(menu);
}

void frmMain::CreateBars() {
    // Icon 1 while a document has unsaved changes, icon 2 once saved.
    savedIcon_ = ChromeIcon("dialog-ok-apply");
    changedIcon_ = ChromeIcon("document-edit");
    setWindowIcon(ChromeIcon("accessories-text-editor"));

    mainBar_ = NewBar("Toolbar1", this, 16);
    mainBar_->setStyleSheet("QToolBar#Toolbar1 { spacing: 0px; padding: 0px; border: none; }"
                            "QToolBar#Toolbar1 QToolButton { padding: 0px; margin: 0px; }");
    for (const ToolButtonSpec& spec : MainBarButtons()) {
        QAction* action = MakeBarButton(commands_, mainBar_, spec);
        QString key = spec.key;
        if (key == "TagCheckEnable")
            action->setCheckable(true);  // shows whether tag checking is on
        // After a button the pending events run and the document takes the
        // focus back, except from the tag list, which keeps it.
        connect(action, &QAction::triggered, this, [this, key] {
            QApplication::processEvents();
            if (key != "TagList")
                documents_->OnActiveText([](ScintillaRichText&) {});
        });
    }
    ApplyLayout(mainBar_, DefaultMainBarLayout());
    connect(mainBar_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowBarPopup(PopupSource::MainBar, mainBar_->mapToGlobal(at)); });

    secondBar_ = new SecondToolBar(commands_, this);
    for (const char* key : kFocusBackTools)
        if (QAction* button = ButtonAction(secondBar_->ToolsBar(), key))
            connect(button, &QAction::triggered, this, [this] { documents_->OnActiveText([](ScintillaRichText&) {}); });
    connect(secondBar_, &SecondToolBar::popupRequested, this, &frmMain::ShowBarPopup);
    // Choosing an entry writes its tags; the window's own selections at
    // start-up run under SuppressEvents and write nothing.
    connect(secondBar_->Font(), &FontPage::tagChosen, this, [this](const QString& tag) {
        if (state_.SuppressEvents)
            return;
        std::string name = tag.toStdString();
        documents_->OnActiveText([&](ScintillaRichText& text) { WrapInTag(text, name, options_.TagCase); });
    });
    connect(secondBar_->Font(), &FontPage::fontSizeChosen, this, [this](int size) {
        if (state_.SuppressEvents)
            return;
        documents_->OnActiveText([&](ScintillaRichText& text) { ChooseFontSize(text, size, options_.TagCase); });
    });
    connect(secondBar_->Format(), &FormatPage::sampleChosen, this, &frmMain::RunFormSample);

    fileBar_ = new FileBar(this);
    connect(fileBar_, &FileBar::tabClicked, this, &frmMain::OnTabClicked);
    connect(fileBar_, &FileBar::filesDropped, documents_.get(), &DocumentManager::OpenDroppedFiles);
    connect(fileBar_, &FileBar::popupRequested, this,
            [this](const QPoint& at) { ShowBarPopup(PopupSource::FileBar, at); });

    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    connect(statusBar_, &MainStatusBar::panelClicked, this,
            [this](int panel) { commands_.Run(QString("StatusPanel%1").arg(panel)); });

    barPopup_ = new BarPopupMenu(commands_, this);
    buttonLayouts_ = std::make_unique<ButtonLayouts>(mainBar_, secondBar_->ToolsBar());

    mdiArea_->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
    RefreshKeyStates();
    LayBars();
}

void frmMain::ConnectDocuments() {
    DocumentManager* d = documents_.get();
    connect(d, &DocumentManager::documentOpened, this, [this](int slot) {
        const DocumentSlot& record = documents_->Record(slot);
        fileBar_->SetTab(slot, QString::fromStdString(record.TabCaption),
                         record.FilePath.empty() ? QString("Document not saved")
                                                 : QString::fromStdString(record.FilePath));
        ShowSavedState(slot, true);
    });
    connect(d, &DocumentManager::titleChanged, this, [this](int slot) {
        const DocumentSlot& record = documents_->Record(slot);
        fileBar_->SetTab(slot, QString::fromStdString(record.TabCaption), QString::fromStdString(record.FilePath));
    });
    connect(d, &DocumentManager::documentClosed, this, [this](int slot) {
        fileBar_->RemoveTab(slot);
        if (documents_->Count() == 0) {
            DisableDocumentCommands();
            statusBar_->clearLine();
        }
    });
    connect(d, &DocumentManager::savedChanged, this, &frmMain::ShowSavedState);
    connect(d, &DocumentManager::fileNamed, this, &frmMain::AddRecentFile);
    connect(d, &DocumentManager::openFinished, this, [this] {
        if (recentFilesUnsaved_)
            SaveRecentFiles();
    });
    connect(d, &DocumentManager::activeDocumentChanged, this, &frmMain::OnDocumentActivated);
    connect(d, &DocumentManager::documentLoaded, this, [this] {
        if (options_.AutoScan)
            commands_.Run("CheckTags");
    });
    connect(d, &DocumentManager::lineChanged, statusBar_, &MainStatusBar::setLine);
    connect(d, &DocumentManager::statusMessage, this,
            [this](const QString& text) { statusBar_->showMessage(text, kStatusMessageMs); });
    connect(d, &DocumentManager::clipboardTaken, this, &frmMain::OnClipboardTaken);
    connect(d, &DocumentManager::editMenuRequested, this, [this] {
        if (documentMenus_.size() > 1)
            documentMenus_[1]->popup(QCursor::pos());
    });
    // Any change starts the autosave timer; its tick tests the option.
    connect(d, &DocumentManager::textChanged, this, [this] {
        if (!autosaveTimer_->isActive())
            autosaveTimer_->start();
    });
}

// What typing in a document uses of tag checking and formatting.
TypingServices frmMain::MakeTypingServices() {
    TypingServices typing;
    typing.tagCheckActive = [this] { return tagChecking_.active; };
    // The left line is coloured in place rather than replaced: nothing but the
    // tag case is rewritten, and the field's undo keeps only the user's edits.
    typing.checkLineTags = [this](RichText& text) {
        CheckRangeTags(text, text.SelStart(), text.SelLength(), TagCheckSetupFor(tagChecking_.dictionary, options_));
    };
    typing.typedEntity = [this](char32_t code) {
        return EntityForTypedCharacter(code, options_.ConvertEntities).value_or(std::string());
    };
    typing.indentSelection = [](RichText& text, bool outdent) {
        if (outdent)
            Unindent(text);
        else
            Indent(text);
    };
    typing.userKey = [this](int keyCode, int shift) { return aids_.userKeys.Get(keyCode, shift); };
    typing.windowCreated = [this] { LoadUserKeys(aids_, commands_); };
    return typing;
}

// Documents shown in the chrome

void frmMain::ShowSavedState(int slot, bool saved) {
    const QIcon& icon = saved ? savedIcon_ : changedIcon_;
    fileBar_->SetTabIcon(slot, icon);
    if (frmEntry* window = documents_->Window(slot))
        window->setWindowIcon(icon);
    frmEntry* active = documents_->ActiveDocument();
    if (!active || active->slot() == slot)
        statusBar_->setSavedIcon(icon);
}

void frmMain::OnSubWindowActivated(QMdiSubWindow* subWindow) {
    auto* window = qobject_cast<frmEntry*>(subWindow);
    if (window && documents_->Record(window->slot()).InUse) {
        ShowMenus(documentMenus_);
        documents_->WindowActivated(*window);
    } else if (documents_->Count() == 0) {
        ShowMenus(mainMenus_);
        statusBar_->clearSavedIcon();
        statusBar_->clearLine();
    }
    // Each document has its own insert state.
    RefreshKeyStates();
}

void frmMain::OnDocumentActivated(int slot) {
    frmEntry* window = documents_->Window(slot);
    if (window && !window->isMinimized() && !state_.ClosingAll) {
        if (!state_.OpeningGroup) {
            ShowSavedState(slot, documents_->Record(slot).Saved);
            fileBar_->SelectTab(slot);
        }
        // The line panel follows the active document, not the one before it.
        if (options_.LineUpdate)
            statusBar_->setLine(QString::fromStdString(LinePanelText(window->Editing().CaretLine())));
    } else if (!state_.ClosingAll) {
        fileBar_->SelectTab(slot);
    }
    if (documents_->Count() == 1)
        EnableDocumentCommands();
}

void frmMain::OnTabClicked(int slot) {
    frmEntry* window = documents_->Window(slot);
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    mdiArea_->setActiveSubWindow(window);
    window->rtbEntry()->setFocus();
    QApplication::processEvents();
}

void frmMain::EnableDocumentCommands() {
    for (const char* key : kDocumentCommands)
        commands_.SetEnabled(key, true);
    for (const char* key : kDocumentButtonsOnly)
        if (QAction* button = ButtonAction(secondBar_->ToolsBar(), key))
            button->setEnabled(commands_.IsEnabled(key));
    secondBar_->Font()->SetListsEnabled(true);
}

void frmMain::DisableDocumentCommands() {
    for (const char* key : kDocumentCommands)
        commands_.SetEnabled(key, false);
    for (const char* key : kDocumentButtonsOnly)
        if (QAction* button = ButtonAction(secondBar_->ToolsBar(), key))
            button->setEnabled(false);
    secondBar_->Font()->SetListsEnabled(false);
    ShowMenus(mainMenus_);
    statusBar_->clearSavedIcon();
}

void frmMain::EnableFileCommands() {
    for (QMenu* menu : mainMenus_)
        if (menu->title() == "Function &Keys" || menu->title() == "&Window")
            menu->menuAction()->setEnabled(true);
    for (const char* key : {"Close", "CloseAll", "CheckTags", "Save", "SaveAs", "SaveAll", "Browse", "Reload"})
        commands_.SetEnabled(key, true);
}

void frmMain::RunFormSample(const QString& command) {
    // The format bar's form samples run the matching Form Elements entry and
    // hand the focus back; with no document open they do nothing.
    if (!documents_->ActiveDocument())
        return;
    commands_.Run(command);
    documents_->OnActiveText([](ScintillaRichText&) {});
}

// The bars

void frmMain::LayBars() {
    statusBar_->setVisible(options_.sBarVisible);

    // Re-adding the bars in order keeps the main bar outermost and the file
    // bar nearest the documents, in whichever area they share (each area
    // stacks its bars from the window's edge inwards).
    for (QToolBar* bar : {mainBar_, static_cast<QToolBar*>(secondBar_), static_cast<QToolBar*>(fileBar_)})
        removeToolBar(bar);
    Qt::ToolBarArea mainArea = options_.tBarAlign == kAlignBottom  ? Qt::BottomToolBarArea
                               : options_.tBarAlign == kAlignLeft  ? Qt::LeftToolBarArea
                               : options_.tBarAlign == kAlignRight ? Qt::RightToolBarArea
                                                                   : Qt::TopToolBarArea;
    Qt::ToolBarArea secondArea = options_.tBar2Align == kAlignBottom ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
    Qt::ToolBarArea fileArea = options_.fBarAlign == kAlignTop ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
    const std::pair<QToolBar*, Qt::ToolBarArea> order[] = {
        {mainBar_, mainArea}, {secondBar_, secondArea}, {fileBar_, fileArea}};
    for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        bool first = true;
        for (const auto& [bar, barArea] : order) {
            if (barArea != area)
                continue;
            if (!first)
                addToolBarBreak(area);
            addToolBar(area, bar);
            first = false;
        }
    }

    // The main bar is 265 twips thick, across whichever way it lies.
    int thickness = TwipsToPixels(kToolbarThicknessTwips);
    bool horizontal = MainBarIsHorizontal(options_.tBarAlign);
    mainBar_->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    mainBar_->setMinimumSize(0, 0);
    mainBar_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (horizontal)
        mainBar_->setFixedHeight(thickness);
    else
        mainBar_->setFixedWidth(thickness);

    mainBar_->setVisible(options_.tBarVisible);
    secondBar_->setVisible(options_.tBar2Visible);
    fileBar_->setVisible(options_.fBarVisible);
}

void frmMain::ShowBarPopup(PopupSource source, const QPoint& globalPos) {
    barPopup_->Open(source, secondBar_->FrontTab(), globalPos);
}

void frmMain::AlignFromPopup(int align) {
    if (!AlignBar(options_, barPopup_->Target(), align))
        return;
    LayBars();
    if (barPopup_->Target() == BarTarget::MainBar && align == kAlignLeft)
        mainBar_->raise();
}

void frmMain::CustomizeBar(BarTarget target) {
    QToolBar* toolbar = buttonLayouts_->Bar(target);
    if (!toolbar)
        return;
    auto* dialog = findChild<frmCustomize*>("frmCustomize");
    if (!dialog)
        dialog = new frmCustomize(this);
    dialog->Edit(ButtonLayouts::NameOf(target), ButtonLayouts::ButtonsOf(target), CurrentLayout(toolbar),
                 [toolbar](const ToolbarLayout& layout) {
                     ApplyLayout(toolbar, layout);
                     toolbar->update();
                 });
    CentreOn(*dialog, this);
    dialog->open();  // modal to the main window, without a loop of its own
}

void frmMain::SaveBarConfiguration() {
    SettingsStore& store = Settings();
    store.Begin();
    if (barPopup_->Target() == BarTarget::MainBar) {
        buttonLayouts_->Save(BarTarget::MainBar);
        options_.tBarAlign = static_cast<int16_t>(toolBarArea(mainBar_) == Qt::BottomToolBarArea  ? kAlignBottom
                                                  : toolBarArea(mainBar_) == Qt::LeftToolBarArea  ? kAlignLeft
                                                  : toolBarArea(mainBar_) == Qt::RightToolBarArea ? kAlignRight
                                                                                                  : kAlignTop);
        store.Save(kAppPellux, "Startup", "tBarVisible", BoolText(options_.tBarVisible));
        store.Save(kAppPellux, "Startup", "tBarAlign", std::to_string(options_.tBarAlign));
    } else if (barPopup_->Target() == BarTarget::SecondBar) {
        buttonLayouts_->Save(BarTarget::SecondBar);
        store.Save(kAppPellux, "Startup", "tBar2Visible", BoolText(options_.tBar2Visible));
        store.Save(kAppPellux, "Startup", "tBar2Align", std::to_string(options_.tBar2Align));
    }
    store.Commit();
}

void frmMain::RestoreButtonLayouts(const std::string& set) { buttonLayouts_->Restore(set); }

void frmMain::EnableAddOnEntries() {
    // The add-ons need the tiler's HTML viewer: it is there when the tiler is.
    if (QFileInfo(QDir(QString::fromStdString(ExecutableFolder())).filePath("mozane")).isExecutable()) {
        commands_.SetEnabled("QuickViewer", true);
        commands_.SetEnabled("BackgroundTiler", true);
    }
}

void frmMain::PrepareSecondBar() {
    SuppressEventsScope suppress(state_);
    secondBar_->Prepare();
}

// Events

void frmMain::RefreshKeyStates() {
    ScintillaRichText* text = documents_->ActiveText();
    statusBar_->setKeyStates(LockLedOn("::numlock"), LockLedOn("::capslock"), !text || !text->overwriteMode());
}

// Text copied in a document or a palette shows in the status bar and joins
// the clipboard history.
void frmMain::OnClipboardTaken(const QString& text) {
    statusBar_->setClipboardText(text);
    AddClipboardToHistory(aids_, text);
}

void frmMain::ClipboardCheck() {
    const QMimeData* held = QApplication::clipboard()->mimeData();
    if (!held || !held->hasText())
        return;
    QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        statusBar_->setClipboardText(text);
    AddClipboardToHistory(aids_, text);
}

// The find and search windows stay above the editor while it is used.
void frmMain::KeepSearchWindowsOnTop() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->objectName() == "frmFind" || window->objectName() == "frmSearch"))
            KeepOnTop(window);
}

void frmMain::OnActivated() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    unsetCursor();
    ClipboardCheck();
    statusBar_->refreshDate();
    RefreshKeyStates();
    if (state_.PendingOpen)
        QTimer::singleShot(0, this, &frmMain::OpenPendingFile);
    KeepSearchWindowsOnTop();
    // Files other programs changed while the user was away; a question about
    // them comes from the event loop, not from inside the activation.
    QTimer::singleShot(0, documents_.get(), &DocumentManager::CheckOutsideChanges);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (ShowToolTipLiterally(watched, event))
        return true;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The lock and insert keys anywhere in the program.
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_Insert)
                QTimer::singleShot(0, this, [this] { RefreshKeyStates(); });
            break;
        }
        case QEvent::MouseButtonPress:
            if (watched == mdiArea_->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                ClipboardCheck();
            break;
        case QEvent::MouseButtonRelease:
            if (watched == mdiArea_->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                // The File menu of whichever menu set is showing.
                QList<QMenu*> menus = documents_->Count() > 0 ? documentMenus_ : mainMenus_;
                if (!menus.isEmpty())
                    menus.first()->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Activation also opens the file named on the command line.
    if (isActiveWindow())
        OnActivated();
    else
        KeepSearchWindowsOnTop();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fileBar_->FitToWindowWidth(width());
}

void frmMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The decoration's size, known only once the window manager has framed
    // the window: the placement written while maximised needs it.
    if (windowState() == Qt::WindowNoState)
        clientOffset_ = geometry().topLeft() - frameGeometry().topLeft();
}

// Options, placement, start and end

void frmMain::LoadOptions() {
    ReadOptions(Settings(), options_);
    tableDefaults_ = LoadTableDefaults(Settings());
    tableMaker_.Seed(tableDefaults_);
    if (options_.AutoSave != 0)
        autosaveTimer_->start();
    else
        autosaveTimer_->stop();
    initialFolder_ = QString::fromStdString(options_.DefaultPath);
    LayBars();
}

void frmMain::SaveOptions() {
    WriteOptions(Settings(), options_);
    SaveTableDefaults(Settings(), tableDefaults_);
}

void frmMain::ApplyPreferences(const PreferenceValues& values) {
    SuppressEventsScope suppress(state_);
    PreferenceChanges changes = CopyPreferences(values, options_);
    // Only the active document takes the new font now; the others take it
    // when they are next activated.
    if (changes.fontOrWrap) {
        if (frmEntry* window = documents_->ActiveDocument()) {
            ScintillaRichText* text = window->rtbEntry();
            text->hide();
            window->ApplyLayoutOptions();
            text->SetSelStart(0);
            text->show();
        }
    }
    if (options_.AutoSave != 0)
        autosaveTimer_->start();
    else
        autosaveTimer_->stop();
    if (changes.bars)
        LayBars();
    ShowCustomBrowsers(commands_, options_);
    buttonLayouts_->SaveBoth();
    // A shorter list is cut in the menus and in the store at once; a longer
    // one fills as files are added.
    if (changes.recentListShorter && recentFiles_.Shorten(options_.MaxMRU)) {
        SaveRecentFiles();
        ShowRecentFiles();
    }
    SaveOptions();
}

bool frmMain::StartDdeServer() {
    dde_ = new DdeServer(this);
    if (!dde_->Listen("Pellux"))
        return false;
    AddSystemTopic(*dde_, *documents_, this);
    AddTextInsertTopic(*dde_, *documents_);
    return true;
}

void frmMain::SetPendingFile(const std::string& path) {
    state_.PendingPath = path;
    state_.PendingTitle = path;
    state_.PendingOpen = true;
    pendingOpenTimer_->start();
}

void frmMain::OpenPendingFile() {
    pendingOpenTimer_->stop();
    if (!state_.PendingOpen)
        return;
    state_.PendingOpen = false;
    documents_->OpenDocument(PathToQString(state_.PendingPath), PathToQString(state_.PendingTitle));
}

bool frmMain::PlaceFromStore() {
    const SettingsStore& store = Settings();
    auto read = [&store](const char* key, const char* fallback, double current) {
        double value = current;
        TextToDouble(store.Get(kAppPellux, "Window", key, fallback), value);
        return value;
    };
    int16_t windowState = 0;
    TextToInt16(store.Get(kAppPellux, "Window", "State", "vbNormal"), windowState);
    if (!HasStoredPlacement(store)) {
        // The first start: the stored defaults (6000 x 4000 twips) would make
        // a small window in a corner; it opens over most of the screen instead.
        QRect area = screen()->availableGeometry();
        PixelRect first = CentredShare({area.x(), area.y(), area.width(), area.height()}, kFirstStartPercent);
        move(first.x, first.y);
        resize(first.width, first.height);
        return windowState == 2;
    }
    // Top and Left place the window's frame; Width and Height size the window.
    // A damaged value far outside any screen is brought into range first, so
    // its pixels fit an int.
    auto twips = [&read](const char* key, const char* fallback, double current) {
        return std::clamp(read(key, fallback, current), -1e8, 1e8);
    };
    double top = twips("Top", "0", PixelsToTwips(pos().y()));
    double left = twips("Left", "0", PixelsToTwips(pos().x()));
    double height = twips("Height", "4000", PixelsToTwips(this->height()));
    double width = twips("Width", "6000", PixelsToTwips(this->width()));
    PixelRect stored{TwipsToPixels(left), TwipsToPixels(top), std::max(1, TwipsToPixels(width)),
                     std::max(1, TwipsToPixels(height))};
    // A placement whose title bar would not be on a screen (a monitor that
    // has gone, a damaged value) is moved and shrunk onto the nearest one.
    std::vector<PixelRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    int titleHeight = std::max(8, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    PixelRect placed = KeepTitleBarOnScreen(stored, titleHeight, screens);
    move(placed.x, placed.y);
    resize(placed.width, placed.height);
    return windowState == 2;
}

void frmMain::WritePlacement() {
    SettingsStore& store = Settings();
    store.Begin();
    store.DeleteSection(kAppPellux, "Window");
    int windowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // Left and Top are the frame's corner, Width and Height the window's size.
    // A maximised or minimised window stores the place it comes back to: its
    // normal geometry is the client area's, so the frame's corner lies the
    // decoration's size above and to the left of it.
    QRect frame = QRect(pos(), size());
    if (isMaximized() || isMinimized())
        frame = QRect(normalGeometry().topLeft() - clientOffset_, normalGeometry().size());
    store.Save(kAppPellux, "Window", "State", std::to_string(windowState));
    store.Save(kAppPellux, "Window", "Top", NumberText(PixelsToTwips(frame.top())));
    store.Save(kAppPellux, "Window", "Left", NumberText(PixelsToTwips(frame.left())));
    store.Save(kAppPellux, "Window", "Height", NumberText(PixelsToTwips(frame.height())));
    store.Save(kAppPellux, "Window", "Width", NumberText(PixelsToTwips(frame.width())));
    store.Commit();
}

bool frmMain::ExitProgram() {
    if (!documents_->CloseAllDocuments())
        return false;  // a close query was cancelled: keep running
    SaveRecentFiles();
    WritePlacement();
    exiting_ = true;
    QApplication::exit(0);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The main window never closes by itself: the options are saved, every
    // document closes with its query, and then the exit steps end the program.
    if (exiting_) {
        event->accept();
        return;
    }
    event->ignore();
    SaveOptions();
    ExitProgram();
}
