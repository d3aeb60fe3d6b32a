/*
 * Builds and runs the frame around the documents: the main button bar, a second bar with four
 * tabbed pages, the strip of open files, the status bar and one pop-up menu shared by the bars.
 * BuildChrome has to run first, because it creates the widgets and stores them in frmMain, where
 * functions such as LayBars and RefreshKeyStates use them without a check. Buttons and status
 * panels run commands by name through main.commands. A right-click records its bar in
 * main.PopupTarget, which the menu's commands read when they run later. Button layouts pass
 * between the bars and the settings store as lists of keys.
 */
#include "editor/shell/Toolbars.h"

#include "common/Folders.h"
#include "common/SettingsStore.h"
#include "common/ValueText.h"
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/TagWrap.h"
#include "editor/state/AppState.h"
#include "common/Centre.h"
#include "editor/shell/CommandHelpers.h"
#include "editor/state/Options.h"
#include "common/Twips.h"
#include "editor/shell/frmAbout.h"
#include "editor/shell/frmCustomize.h"
#include "editor/shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The icons are compiled into the static UI library; registering them here
// keeps the linker from dropping them.
static void InitChromeResources() { Q_INIT_RESOURCE(icons); }

namespace {

// In twips, 1440 to the inch: at 96 dots per inch a pixel is 15 twips, so 420 is 28 pixels and the
// 150 below is 10.
constexpr int kSecondBarHeightTwips = 420;
constexpr int kTabStripGapTwips = 150;
// Marks the separators that ApplyLayout adds, so that its next run can delete them while the
// button actions are kept for reuse.
constexpr const char* kSeparatorProperty = "pelluxSeparator";

// The tools buttons that hand the focus back to the document when they are done.
const char* const kFocusBackTools[] = {"ToEntity", "FromEntity", "OrderedList", "UnorderedList", "QuickTable"};

// Linear search in a plain array of C strings, with end one past the last entry; an empty range
// gives false.
bool Contains(const char* const* begin, const char* const* end, const QString& key) {
    for (auto it = begin; it != end; ++it)
        if (key == QLatin1String(*it))
            return true;
    return false;
}

// Does nothing when no document text is active, so button handlers can call it without a check of
// their own.
void FocusActiveDocument() {
    if (ScintillaRichText* text = ActiveText())
        text->setFocus();
}

// Lock-key state from the keyboard's LEDs, which the display server keeps in
// step with the keys; false when the machine shows none.
bool LockLedOn(const QString& suffix) {
    // Each lock light is a folder whose name ends in the key's name: with the suffix "::capslock",
    // a folder "input4::capslock" matches.
    QDir leds("/sys/class/leds");
    const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        if (!name.endsWith(suffix))
            continue;
        // A light counts as on when its brightness file holds a number above zero. With several
        // keyboards one lit light is enough, and a file that can't be opened or read as a number
        // counts as off.
        QFile brightness(leds.filePath(name) + "/brightness");
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

// Events the chrome watches: clicks on the empty client area, the form
// samples, and the lock and insert keys anywhere in the program.
class ChromeFilter : public QObject {
public:
    // The window is the parent, so main_ stays valid for the filter's life. The object name is
    // what Filter() searches for.
    explicit ChromeFilter(frmMain& main) : QObject(&main), main_(main) { setObjectName("ChromeFilter"); }

    // Returning true swallows the event; false lets it go on to the widget. Key events are watched
    // but never swallowed, so the focused widget still handles them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                int key = static_cast<QKeyEvent*>(event)->key();
                // The filter sees the key before the widget and possibly before the light has
                // changed. The zero timer delays the refresh until control is back in the event
                // loop, and with the window as context it is dropped if the window goes first.
                if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_Insert)
                    QTimer::singleShot(0, &main_, [main = &main_] { RefreshKeyStates(*main); });
                break;
            }
            case QEvent::MouseButtonPress:
                if (watched == main_.mdiArea->viewport() &&
                    static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    // A click on the empty area updates the clipboard panel and then continues to
                    // the area as usual.
                    ClipboardCheck(main_);
                } else if (samples_.contains(watched)) {
                    // The press is swallowed, so the sample's own edit field never sets a caret or
                    // starts a selection.
                    RunFormSample(samples_.value(watched));
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (watched == main_.mdiArea->viewport() &&
                    static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                    // The File menu of whichever menu set is showing.
                    QList<QMenu*> menus = Documents().OpenCount() > 0 ? main_.DocumentMenus() : main_.MainMenus();
                    if (!menus.isEmpty())
                        menus.first()->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                    // Swallowed even when there was no menu to show.
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }

    // The widget serves as a key by its address, and entries are not taken out again, so a sample
    // has to live as long as the filter. Both belong to the main window.
    void AddSample(QWidget* widget, const QString& command) {
        samples_.insert(widget, command);
        widget->installEventFilter(this);
    }

    // The format bar's form samples run the matching Form Elements entry and
    // hand the focus back; with no document open they do nothing.
    void RunFormSample(const QString& command) {
        if (!ActiveDocument())
            return;
        main_.commands.Run(command);
        FocusActiveDocument();
    }

private:
    frmMain& main_;
    // Sample widget to the name of the command that a press on it runs.
    QHash<QObject*, QString> samples_;
};

// The find and search windows stay above the editor while it is used.
void KeepSearchWindowsOnTop() {
    // The windows are recognised by object name alone, so renaming either form means changing the
    // name here too. Hidden ones are skipped.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->objectName() == "frmFind" || window->objectName() == "frmSearch"))
            KeepOnTop(window);
}

// ChromeFilter has no Q_OBJECT macro, so findChild can't search for its type; it looks for a plain
// QObject by name and the cast restores the type. The result is null until BuildChrome has created
// the filter.
ChromeFilter* Filter(frmMain& main) {
    return static_cast<ChromeFilter*>(main.findChild<QObject*>("ChromeFilter", Qt::FindDirectChildrenOnly));
}

// Creates the action as a child of the bar but does not place it there. ApplyLayout or the caller
// does that, so a button left out of a layout still exists and can be brought back.
QAction* MakeButton(frmMain& main, QToolBar* bar, const ToolButtonSpec& spec) {
    QAction* action = main.commands.MakeAction(spec.key, QString::fromStdString(ButtonCaption(spec)), bar);
    // The bar's name goes in front so that the same key on two bars gives two names: "Toolbar1"
    // and "TagList" become "Toolbar1_TagList".
    action->setObjectName(QString("%1_%2").arg(bar->objectName(), spec.key));
    action->setIcon(ChromeIcon(spec.icon));
    action->setToolTip(QString::fromUtf8(spec.toolTip));
    action->setStatusTip(QString::fromUtf8(spec.description));
    return action;
}

QToolBar* NewBar(const char* name, QWidget* parent, int iconSize) {
    auto* bar = new QToolBar(name, parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(iconSize, iconSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // With this policy a right-click raises a signal instead of reaching the main window's
    // built-in menu for showing and hiding bars. PopupOn connects that signal where a bar has a
    // menu.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    return bar;
}

// The source is fixed when the connection is made, so each widget opens the menu with the entries
// for its own place. The signal's position is relative to the widget and is turned into a screen
// position for the menu.
void PopupOn(frmMain& main, QWidget* widget, PopupSource source) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, &main,
                     [&main, widget, source](const QPoint& at) { ShowBarPopup(main, source, widget->mapToGlobal(at)); });
}

void BuildMainBar(frmMain& main) {
    main.Toolbar1 = NewBar("Toolbar1", &main, 16);
    main.Toolbar1->setStyleSheet("QToolBar#Toolbar1 { spacing: 0px; padding: 0px; border: none; }"
                                 "QToolBar#Toolbar1 QToolButton { padding: 0px; margin: 0px; }");
    for (const ToolButtonSpec& spec : MainBarButtons()) {
        QAction* action = MakeButton(main, main.Toolbar1, spec);
        QString key = spec.key;
        if (key == "TagCheckEnable")
            action->setCheckable(true);  // shows whether tag checking is on
        // After a button the pending events run and the document takes the
        // focus back, except from the tag list, which keeps it.
        QObject::connect(action, &QAction::triggered, &main, [key] {
            QApplication::processEvents();
            if (key != "TagList")
                FocusActiveDocument();
        });
    }
    // Up to here the buttons exist but are not on the bar; this puts the default ones there in
    // order.
    ApplyLayout(main.Toolbar1, DefaultMainBarLayout());
    PopupOn(main, main.Toolbar1, PopupSource::MainBar);
}

QComboBox* NewList(const char* name, QWidget* parent, const QString& toolTip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(toolTip);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// Callers cast page->layout() to QHBoxLayout without a check, so the page must keep this kind of
// layout.
QWidget* NewPage(const char* name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    return page;
}

void BuildFilePage(frmMain& main) {
    QWidget* page = main.picFile = NewPage("picFile", main.picPages);
    main.cmbGroups = NewList("cmbGroups", page, "Groups");
    main.cmbGroups->setMinimumWidth(140);
    main.cmbGroupFiles = NewList("cmbGroupFiles", page, "Files of the group");
    // NewList sizes a list to its longest entry, which long file names would stretch across the
    // page. This list asks for room for 32 characters instead, whatever it holds.
    main.cmbGroupFiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    main.cmbGroupFiles->setMinimumContentsLength(32);
    main.cmdOpenGroup = new QToolButton(page);
    main.cmdOpenGroup->setObjectName("cmdOpenGroup");
    main.cmdOpenGroup->setText("O");
    main.cmdOpenGroup->setToolTip("Open Group");
    QObject::connect(main.cmdOpenGroup, &QToolButton::clicked, &main, [&main] { main.commands.Run("OpenGroup"); });
    main.cmbTemplates = NewList("cmbTemplates", page, "Templates");
    main.cmbTemplates->setMinimumWidth(140);
    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    layout->addWidget(main.cmbGroups);
    layout->addWidget(main.cmbGroupFiles);
    layout->addWidget(main.cmdOpenGroup);
    layout->addSpacing(16);
    layout->addWidget(main.cmbTemplates);
    layout->addStretch();
}

void BuildFontPage(frmMain& main) {
    QWidget* page = main.picFont = NewPage("picFont", main.picPages);
    main.tobFont = NewBar("tobFont", page, 16);
    // Without a menu policy of its own the bar passes a right-click up to its parents, so it ends
    // at picToolbar2 and opens the menu for the second bar's frame.
    main.tobFont->setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolButtonSpec& spec : FontBarButtons())
        main.tobFont->addAction(MakeButton(main, main.tobFont, spec));

    main.cmbHeadings = NewList("cmbHeadings", page, "Headings");
    // A string_view need not end in a null character, so the length is passed along with the data.
    for (std::string_view entry : HeadingEntries())
        main.cmbHeadings->addItem(QString::fromUtf8(entry.data(), static_cast<int>(entry.size())));
    main.cmbTextTags = NewList("cmbTextTags", page, "Text Tags");
    for (std::string_view entry : TextTagEntries())
        main.cmbTextTags->addItem(QString::fromUtf8(entry.data(), static_cast<int>(entry.size())));
    main.cmbFontSize = NewList("cmbFontSize", page, "Font Size");
    // The caption is for display; the number that ChooseFontSize receives travels as the item's
    // data.
    for (const FontSizeEntry& entry : FontSizeEntries())
        main.cmbFontSize->addItem(QString::fromUtf8(entry.caption.data(), static_cast<int>(entry.caption.size())),
                                  entry.itemData);
    // Choosing an entry writes its tags; the window's own selections at
    // start-up run under SuppressEvents and write nothing.
    for (QComboBox* list : {main.cmbHeadings, main.cmbTextTags}) {
        // The activated signal comes from a choice by the user, and also when the same entry is
        // chosen again, so one tag can be inserted twice in a row. A signal for a changed index
        // would miss the second time.
        QObject::connect(list, &QComboBox::activated, &main, [list] {
            if (State().SuppressEvents)
                return;
            std::string entry = list->currentText().toStdString();
            // The inner function borrows the local entry by reference, so it has to run before
            // this handler returns.
            OnActiveDocument([&entry](ScintillaRichText& text) { ChooseTagListEntry(text, entry); });
        });
    }
    QObject::connect(main.cmbFontSize, &QComboBox::activated, &main, [list = main.cmbFontSize] {
        if (State().SuppressEvents)
            return;
        int size = list->currentData().toInt();
        OnActiveDocument([size](ScintillaRichText& text) { ChooseFontSize(text, size); });
    });
    // The loop disables the lists rather than the page, so the font buttons beside them are not
    // affected here.
    for (QComboBox* list : {main.cmbHeadings, main.cmbTextTags, main.cmbFontSize})
        list->setEnabled(false);  // until a document opens

    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    layout->addWidget(main.tobFont);
    layout->addWidget(main.cmbHeadings);
    layout->addWidget(main.cmbTextTags);
    layout->addWidget(main.cmbFontSize);
    layout->addStretch();
}

void BuildToolsPage(frmMain& main) {
    main.Toolbar2 = NewBar("Toolbar2", main.picPages, 22);
    main.Toolbar2->setStyleSheet("QToolBar#Toolbar2 { spacing: 1px; padding: 0px; border: none; }"
                                 "QToolBar#Toolbar2 QToolButton { padding: 0px; margin: 0px; }");
    for (const ToolButtonSpec& spec : ToolsBarButtons()) {
        QAction* action = MakeButton(main, main.Toolbar2, spec);
        // Other tools leave the focus wherever their command put it.
        if (Contains(std::begin(kFocusBackTools), std::end(kFocusBackTools), spec.key))
            QObject::connect(action, &QAction::triggered, &main, [] { FocusActiveDocument(); });
    }
    ApplyLayout(main.Toolbar2, DefaultToolsBarLayout());
    // Toolbar2 lies inside picToolbar2 but has its own source, so a right-click here opens the
    // menu for the tools buttons, while one on the tabs or another page reaches the frame.
    PopupOn(main, main.Toolbar2, PopupSource::ToolsBar);
}

// The key is also the caption. The action belongs to the button, not to a bar, so ApplyLayout and
// CurrentLayout never meet it.
QToolButton* TableButton(frmMain& main, QWidget* page, const char* name, const char* key, const char* icon) {
    auto* button = new QToolButton(page);
    button->setObjectName(name);
    QAction* action = main.commands.MakeAction(key, key, button);
    action->setIcon(ChromeIcon(icon));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    return button;
}

void BuildFormattingPage(frmMain& main) {
    QWidget* page = main.picFormattingTags = NewPage("picFormattingTags", main.picPages);
    // Needs the filter already in place, which is why BuildChrome creates it before the bars.
    ChromeFilter* filter = Filter(main);
    main.cmdTable = TableButton(main, page, "cmdTable", "Table", "insert-table");
    main.cmdTR = TableButton(main, page, "cmdTR", "TR", "insert-table-row");
    main.cmdTD = TableButton(main, page, "cmdTD", "TD", "edit-table-insert-column-right");

    // The field is a reference to the pointer in frmMain, so the helper fills the member itself.
    // The command is kept as a bare pointer, which is valid because the callers pass string
    // literals.
    auto pushSample = [&](QPushButton*& field, const char* name, const char* caption, const char* command) {
        field = new QPushButton(caption, page);
        field->setObjectName(name);
        field->setAutoDefault(false);
        QObject::connect(field, &QPushButton::clicked, filter, [filter, command] { filter->RunFormSample(command); });
    };
    pushSample(main.cmdSubmit, "cmdSubmit", "Submit", "FormSubmit");
    pushSample(main.cmdReset, "cmdReset", "Reset", "FormReset");
    pushSample(main.cmdButton, "cmdButton", "Button", "FormButton");

    auto textSample = [&](QLineEdit*& field, const char* name, const char* text, const char* command) {
        field = new QLineEdit(text, page);
        field->setObjectName(name);
        field->setFocusPolicy(Qt::NoFocus);  // a click inserts; the document keeps the focus
        field->setContextMenuPolicy(Qt::NoContextMenu);
        // Wide enough for the sample word and three capital Ms, for instance "textMMM", so the
        // field can't spread over the page.
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QString(text) + "MMM"));
        // A press on the field is caught by the filter's eventFilter, as there is no click signal
        // to connect to.
        filter->AddSample(field, command);
    };
    textSample(main.txtText, "txtText", "text", "FormText");
    textSample(main.txtHidden, "txtHidden", "hidden", "FormHidden");
    main.txtHidden->setReadOnly(true);
    textSample(main.txtArea, "txtArea", "area", "FormTextArea");

    main.Check1 = new QCheckBox(page);
    main.Check1->setObjectName("Check1");
    main.Check1->setToolTip("Check box");
    // The signal also comes when the box is unticked, and that is ignored. Setting the box back in
    // code raises toggled, not clicked, so the command runs once for a click. The box is cleared
    // even when no document is open and nothing was inserted.
    QObject::connect(main.Check1, &QCheckBox::clicked, filter, [filter, box = main.Check1](bool checked) {
        if (!checked)
            return;
        filter->RunFormSample("FormCheckbox");
        box->setChecked(false);  // the sample never stays ticked
    });
    main.Option1 = new QRadioButton(page);
    main.Option1->setObjectName("Option1");
    main.Option1->setToolTip("Option button");
    // The button stays marked after the first click, but a click on a marked radio button still
    // raises this signal, so later clicks insert again.
    QObject::connect(main.Option1, &QRadioButton::clicked, filter, [filter] { filter->RunFormSample("FormOption"); });
    // Reaching the option button with the keyboard inserts as well; a mouse
    // click gives it the focus and clicks it, and inserts only once.
    class OptionFocus : public QObject {
    public:
        OptionFocus(ChromeFilter* f, QObject* parent) : QObject(parent), filter_(f) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // A focus gained by mouse is left out because the clicked signal follows it; counting
            // both would insert twice.
            if (event->type() == QEvent::FocusIn &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                filter_->RunFormSample("FormOption");
            return false;
        }
        ChromeFilter* filter_;
    };
    // The button owns the helper that watches it, so the two are deleted together.
    main.Option1->installEventFilter(new OptionFocus(filter, main.Option1));

    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    for (QWidget* widget : std::initializer_list<QWidget*>{main.cmdTable, main.cmdTR, main.cmdTD})
        layout->addWidget(widget);
    layout->addSpacing(16);
    for (QWidget* widget : std::initializer_list<QWidget*>{main.cmdSubmit, main.cmdReset, main.cmdButton, main.txtText,
                                                           main.txtHidden, main.txtArea, main.Check1, main.Option1})
        layout->addWidget(widget);
    layout->addStretch();
}

// The bar holds one widget, with the tab strip on the left and a stack of pages on the right.
// Changing the tab changes the page, and main.ToolTab keeps a number for it that ShowBarPopup uses
// to choose the menu's entries.
void BuildSecondBar(frmMain& main) {
    main.picToolbar2 = NewBar("picToolbar2", &main, 16);
    main.picToolbar2->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    main.picToolbar2->setFixedHeight(TwipsToPixels(kSecondBarHeightTwips));
    main.picToolbar2->setStyleSheet("QToolBar#picToolbar2 { spacing: 0px; padding: 0px; border: none; }");

    auto* holder = new QWidget(main.picToolbar2);
    holder->setObjectName("picToolbar2Holder");
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The pages are cut at the window's edge rather than holding the window wide.
    holder->setMinimumWidth(1);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    main.tbsToolSelect = new QTabBar(holder);
    main.tbsToolSelect->setObjectName("tbsToolSelect");
    main.tbsToolSelect->setDrawBase(false);
    main.tbsToolSelect->setExpanding(false);
    main.tbsToolSelect->setUsesScrollButtons(false);
    const std::pair<const char*, const char*> tabs[] = {{"Tools", "Show Tools Bar"},
                                                        {"Font", "Show Font Bar"},
                                                        {"File", "Show File Bar"},
                                                        {"Format", "Show Tables/Form Elements Bar"}};
    for (const auto& [caption, tip] : tabs) {
        int index = main.tbsToolSelect->addTab(caption);
        main.tbsToolSelect->setTabToolTip(index, tip);
        // The caption is stored as data too, and the code finds tabs by that data. The visible
        // text could change without breaking SelectToolTab or the handler below.
        main.tbsToolSelect->setTabData(index, QString(caption));
    }
    // Measured after the last tab has been added; earlier, the width would leave tabs out, and
    // there are no scroll buttons to reach them.
    main.tbsToolSelect->setFixedWidth(main.tbsToolSelect->sizeHint().width());

    main.picPages = new QStackedWidget(holder);
    main.picPages->setObjectName("picPages");
    main.picPages->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    BuildFilePage(main);
    BuildFontPage(main);
    BuildToolsPage(main);
    BuildFormattingPage(main);
    // The pages are stacked as File, Font, Tools, Format, but the tabs run Tools, Font, File,
    // Format. An index therefore can't be passed from one to the other: tab 0 is Tools while page
    // 0 is File.
    for (QWidget* page : {main.picFile, main.picFont, static_cast<QWidget*>(main.Toolbar2), main.picFormattingTags})
        main.picPages->addWidget(page);

    layout->addWidget(main.tbsToolSelect, 0, Qt::AlignBottom);
    layout->addWidget(main.picPages, 1);
    main.picToolbar2->addWidget(holder);

    // Picks the page by caption, and any caption other than File, Tools or Font gives the
    // formatting page. Connected after the tabs were added, so the signal raised by the first tab
    // is not handled and the start state is set by hand below.
    QObject::connect(main.tbsToolSelect, &QTabBar::currentChanged, &main, [&main](int index) {
        QString caption = main.tbsToolSelect->tabData(index).toString();
        QWidget* page = caption == "File"    ? main.picFile
                        : caption == "Tools" ? static_cast<QWidget*>(main.Toolbar2)
                        : caption == "Font"  ? main.picFont
                                             : main.picFormattingTags;
        main.picPages->setCurrentWidget(page);
        main.ToolTab = ToolTabAfter(caption.toStdString(), main.ToolTab);
    });
    main.picPages->setCurrentWidget(main.Toolbar2);  // the first tab, "Tools"
    main.ToolTab = 1;
    PopupOn(main, main.picToolbar2, PopupSource::SecondBarFrame);
}

void BuildFileBar(frmMain& main) {
    main.Picture1 = NewBar("Picture1", &main, 16);
    main.Picture1->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    main.Picture1->setStyleSheet("QToolBar#Picture1 { spacing: 0px; padding: 0px; border: none; }");
    // The strip's width follows the window (OnMainResized), not the bar's
    // layout, so it lies on a holder without a layout of its own.
    auto* holder = new QWidget(main.Picture1);
    holder->setObjectName("Picture1Holder");
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    main.tbsMain = new QTabBar(holder);
    main.tbsMain->setObjectName("tbsMain");
    main.tbsMain->setExpanding(false);
    main.tbsMain->setDrawBase(false);
    main.tbsMain->setElideMode(Qt::ElideNone);
    main.tbsMain->setUsesScrollButtons(true);
    main.tbsMain->setIconSize(QSize(16, 16));
    // An empty strip keeps the height it has with tabs.
    main.tbsMain->addTab(ChromeIcon("dialog-ok-apply"), "No Files Open");
    int height = main.tbsMain->sizeHint().height();
    main.tbsMain->removeTab(0);
    holder->setFixedHeight(height);
    // The width is a placeholder until OnMainResized sets it from the window; the height stays.
    main.tbsMain->setGeometry(0, 0, 100, height);
    main.Picture1->addWidget(holder);
    PopupOn(main, main.Picture1, PopupSource::FileBar);
    PopupOn(main, main.tbsMain, PopupSource::FileBar);
}

void BuildStatusBar(frmMain& main) {
    QStatusBar* status = main.statusBar();
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(true);
    main.StatusPanels.clear();
    // Panel numbers start at 1 but the list starts at 0, so panel 5, the clipboard, is
    // StatusPanels[4] everywhere else. New panels in the middle would shift those indexes.
    for (int panel = 1; panel <= 7; ++panel) {
        auto* label = new StatusPanel(status);
        label->setObjectName("StatusPanel" + QString::number(panel));
        main.StatusPanels.append(label);
        // The clipboard panel takes the room the others leave, and gives it up first.
        label->shrinks = panel == 5;
        status->addPermanentWidget(label, panel == 5 ? 1 : 0);
        QString command = "StatusPanel" + QString::number(panel);
        // The command is looked up by name at the click, so it may be registered after the panel
        // is built, as BuildChrome does.
        label->onClick = [&main, command] { main.commands.Run(command); };
    }
    main.StatusPanels[0]->setFixedWidth(24);
    main.StatusPanels[0]->setAlignment(Qt::AlignCenter);
    main.StatusPanels[1]->setText("NUM");
    main.StatusPanels[2]->setText("CAPS");
    main.StatusPanels[3]->setText("INS");
    main.StatusPanels[5]->setText("Line: 1");
    main.StatusPanels[5]->setToolTip("Go To Line");
    main.StatusPanels[6]->setToolTip("Insert the date");
    // Both refreshes index into StatusPanels, so they come after the loop has filled it.
    RefreshDate(main);
    RefreshKeyStates(main);
}

// One menu serves all the bars. It is built here with every entry, and ShowBarPopup shows or hides
// entries each time it opens.
void BuildPopupMenu(frmMain& main) {
    CommandRegistry& commands = main.commands;
    main.mnuPopup = new QMenu(&main);
    main.mnuPopup->setObjectName("mnuPopup");
    QMenu* align = main.mnuPopup->addMenu("&Align");
    align->setObjectName("mnuAlign");
    const std::pair<const char*, const char*> aligns[] = {
        {"BarAlignLeft", "&Left"}, {"BarAlignRight", "&Right"}, {"BarAlignTop", "&Top"}, {"BarAlignBottom", "&Bottom"}};
    for (const auto& [key, caption] : aligns) {
        QAction* action = commands.MakeAction(key, caption, align);
        action->setObjectName(QString("mnu") + key);
        align->addAction(action);
    }
    const std::pair<const char*, const char*> entries[] = {
        {"BarCustomize", "&Customize"}, {"BarSaveConfiguration", "&Save Configuration"}, {"BarRestore", "&Restore"}};
    for (const auto& [key, caption] : entries) {
        QAction* action = commands.MakeAction(key, caption, main.mnuPopup);
        action->setObjectName(QString("mnu") + key);
        main.mnuPopup->addAction(action);
    }
    // The frame of the second bar hides Customize while another page than the
    // tools is in front; it is offered again once the menu has closed.
    QObject::connect(main.mnuPopup, &QMenu::aboutToHide, &main, [&main] {
        for (QAction* action : main.commands.Actions("BarCustomize"))
            action->setVisible(true);
    });
}

// 1 is the main bar and 2 the tools buttons, not the second bar around them. Other targets give
// null, which callers taking main.PopupTarget have to expect.
QToolBar* BarOfTarget(frmMain& main, int target) {
    return target == 1 ? main.Toolbar1 : target == 2 ? main.Toolbar2 : nullptr;
}

// Here and in BarName each number but 1 means the tools bar, so the number must be checked first,
// usually through BarOfTarget.
const std::vector<ToolButtonSpec>& ButtonsOf(int bar) { return bar == 1 ? MainBarButtons() : ToolsBarButtons(); }
const char* BarName(int bar) { return bar == 1 ? "Toolbar1" : "Toolbar2"; }

void Customize(frmMain& main, int bar) {
    QToolBar* toolbar = BarOfTarget(main, bar);
    if (!toolbar)
        return;
    // An earlier dialog is used again if the window still has one; otherwise a new one is made
    // with the window as owner.
    auto* dialog = main.findChild<frmCustomize*>("frmCustomize");
    if (!dialog)
        dialog = new frmCustomize(&main);
    // The function is called after Customize has returned, since open() does not wait. It
    // therefore holds the bar's pointer by value and no local variable.
    dialog->Edit(BarName(bar), ButtonsOf(bar), CurrentLayout(toolbar), [toolbar](const ToolbarLayout& layout) {
        ApplyLayout(toolbar, layout);
        toolbar->update();
    });
    CentreOn(*dialog, &main);
    dialog->open();  // modal to the main window, without a loop of its own
}

void AlignFromPopup(frmMain& main, int align) {
    // The bars are laid out again only when AlignBar returns true.
    if (!AlignBar(GlobalOptions(), main.PopupTarget, align))
        return;
    LayBars(main);
    if (main.PopupTarget == 1 && align == kAlignLeft)
        main.Toolbar1->raise();
}

// The reverse of the choice of area in LayBars; an area not listed here counts as top.
int AlignmentOf(frmMain& main, QToolBar* bar) {
    switch (main.toolBarArea(bar)) {
        case Qt::BottomToolBarArea: return kAlignBottom;
        case Qt::LeftToolBarArea: return kAlignLeft;
        case Qt::RightToolBarArea: return kAlignRight;
        default: return kAlignTop;
    }
}

// Stores the settings of the bar the menu was opened for and leaves the other bar's alone. With a
// target other than 1 or 2 nothing is written between Begin and Commit.
void SaveConfiguration(frmMain& main) {
    Options& options = GlobalOptions();
    SettingsStore& store = Settings();
    store.Begin();
    if (main.PopupTarget == 1) {
        SaveButtonLayout(main, 1);
        // The main bar's alignment is read back from the window into the options before it is
        // saved, so the stored value is the side where the bar really lies. The second bar's value
        // is saved as the options hold it.
        options.tBarAlign = static_cast<int16_t>(AlignmentOf(main, main.Toolbar1));
        store.Save(kAppPellux, "Startup", "tBarVisible", BoolText(options.tBarVisible));
        store.Save(kAppPellux, "Startup", "tBarAlign", std::to_string(options.tBarAlign));
    } else if (main.PopupTarget == 2) {
        SaveButtonLayout(main, 2);
        store.Save(kAppPellux, "Startup", "tBar2Visible", BoolText(options.tBar2Visible));
        store.Save(kAppPellux, "Startup", "tBar2Align", std::to_string(options.tBar2Align));
    }
    store.Commit();
}

void RegisterChromeCommands(frmMain& main) {
    CommandRegistry& commands = main.commands;
    commands.Add("About", [&main] { ShowAbout(&main); });
    commands.Add("Print", [] {});  // the button is there; printing is not offered
    // Status bar panels: clicks count only while a document is open.
    commands.Add("StatusPanel1", [&main] {
        if (ActiveDocument())
            main.commands.Run("Save");
    });
    commands.Add("StatusPanel5", [&main] {
        if (ActiveDocument())
            main.commands.Run("ClipboardViewer");
    });
    commands.Add("StatusPanel6", [&main] {
        if (ActiveDocument())
            main.commands.Run("GoTo");
    });
    commands.Add("StatusPanel7", [&main] {
        // The panel is refreshed first, so that after midnight it shows the same date as the one
        // inserted. It is refreshed even without an open document, when nothing is inserted.
        RefreshDate(main);
        std::string date = TodayText().toStdString();
        OnActiveDocument([&date](ScintillaRichText& text) { text.SetSelText(date); });
    });
    // The bars' pop-up menu works on the bar it was opened for.
    commands.Add("BarAlignLeft", [&main] { AlignFromPopup(main, kAlignLeft); });
    commands.Add("BarAlignRight", [&main] { AlignFromPopup(main, kAlignRight); });
    commands.Add("BarAlignTop", [&main] { AlignFromPopup(main, kAlignTop); });
    commands.Add("BarAlignBottom", [&main] { AlignFromPopup(main, kAlignBottom); });
    // The target is read when the command runs, not when it is registered, so one command serves
    // whichever bar opened the menu.
    commands.Add("BarCustomize", [&main] { Customize(main, main.PopupTarget); });
    commands.Add("BarSaveConfiguration", [&main] { SaveConfiguration(main); });
    commands.Add("BarRestore", [&main] {
        if (main.PopupTarget == 1 || main.PopupTarget == 2)
            RestoreShippedLayout(main, main.PopupTarget);
    });
    // Gives commands such as "ToolTabFont". Each function keeps its own copy of the pointer to the
    // literal.
    for (const char* tab : {"Tools", "Font", "File", "Format"})
        commands.Add(QString("ToolTab") + tab, [&main, tab] { SelectToolTab(main, tab); });
}

}  // namespace

// The result holds the sizes that exist among 16, 22 and 48, and Qt picks the one that fits. An
// unknown name gives an empty icon, not an error.
QIcon ChromeIcon(const QString& name) {
    static bool registered = false;
    if (!registered) {
        // Q_INIT_RESOURCE can't be used inside a namespace, so it sits in a function of its own
        // outside the unnamed one. The flag makes the call happen once.
        InitChromeResources();
        registered = true;
    }
    QIcon icon;
    for (const char* size : {"16", "22", "48"}) {
        QString path = QString(":/icons/%1/%2.png").arg(size, name);
        if (QFile::exists(path))
            icon.addFile(path);
    }
    return icon;
}

// The order matters: the filter comes first because the formatting page looks it up, and LayBars
// comes last because the bars are not placed in the window until then.
void BuildChrome(frmMain& main) {
    auto* filter = new ChromeFilter(main);
    BuildMainBar(main);
    BuildSecondBar(main);
    BuildFileBar(main);
    BuildStatusBar(main);
    BuildPopupMenu(main);
    RegisterChromeCommands(main);
    main.mdiArea->viewport()->installEventFilter(filter);
    // Key events go to whichever widget has the focus, so only a filter on the application sees
    // the lock and insert keys everywhere.
    qApp->installEventFilter(filter);
    // Each document has its own insert state.
    QObject::connect(main.mdiArea, &QMdiArea::subWindowActivated, filter, [&main] {
        if (MainWindow() == &main)  // not while the window is being taken apart
            RefreshKeyStates(main);
    });
    LayBars(main);
}

// Places, sizes and shows everything from the options, starting afresh on each call, so it can be
// repeated after an option has changed.
void LayBars(frmMain& main) {
    const Options& options = GlobalOptions();
    main.statusBar()->setVisible(options.sBarVisible);

    // Re-adding the bars in order keeps the main bar outermost and the file
    // bar nearest the documents, in whichever area they share (each area
    // stacks its bars from the window's edge inwards).
    for (QToolBar* bar : {main.Toolbar1, main.picToolbar2, main.Picture1})
        main.removeToolBar(bar);
    Qt::ToolBarArea mainArea = options.tBarAlign == kAlignBottom  ? Qt::BottomToolBarArea
                               : options.tBarAlign == kAlignLeft  ? Qt::LeftToolBarArea
                               : options.tBarAlign == kAlignRight ? Qt::RightToolBarArea
                                                                  : Qt::TopToolBarArea;
    // The second bar lies at the top or bottom: a left or right value falls back to the top. The
    // file bar goes to the bottom for any value but top.
    Qt::ToolBarArea secondArea = options.tBar2Align == kAlignBottom ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
    Qt::ToolBarArea fileArea = options.fBarAlign == kAlignTop ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
    const std::pair<QToolBar*, Qt::ToolBarArea> order[] = {
        {main.Toolbar1, mainArea}, {main.picToolbar2, secondArea}, {main.Picture1, fileArea}};
    // With all three bars at the top, the first goes in without a break and the other two each
    // start a new row: main bar, second bar, file bar. Bars meant for another area are passed over
    // and don't count as first.
    for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        bool first = true;
        for (const auto& [bar, barArea] : order) {
            if (barArea != area)
                continue;
            if (!first)
                main.addToolBarBreak(area);
            main.addToolBar(area, bar);
            first = false;
        }
    }

    // The main bar is 265 twips thick, across whichever way it lies.
    int thickness = TwipsToPixels(kToolbarThicknessTwips);
    bool horizontal = MainBarIsHorizontal(options.tBarAlign);
    main.Toolbar1->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    // A fixed height or width from the last call is still in force. Without this reset, a bar
    // moved from the top to the left would keep its old fixed height and be cut to a small square.
    main.Toolbar1->setMinimumSize(0, 0);
    main.Toolbar1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (horizontal)
        main.Toolbar1->setFixedHeight(thickness);
    else
        main.Toolbar1->setFixedWidth(thickness);

    // Removing a bar from the window also hides it, so visibility has to be set after the bars are
    // back.
    main.Toolbar1->setVisible(options.tBarVisible);
    main.picToolbar2->setVisible(options.tBar2Visible);
    main.Picture1->setVisible(options.fBarVisible);
}

// Searches the bar's children, not the buttons it shows, so it also finds those that the current
// layout leaves out. Gives null for an unknown key or no bar.
QAction* ButtonAction(QToolBar* bar, const QString& key) {
    if (!bar)
        return nullptr;
    for (QAction* action : bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    return nullptr;
}

// Reads what the bar shows now, in order, in the form ApplyLayout takes. Hidden buttons do not
// appear in the list.
ToolbarLayout CurrentLayout(QToolBar* bar) {
    ToolbarLayout layout;
    for (QAction* action : bar->actions())
        layout.push_back(action->isSeparator() ? std::string(kSeparator) : action->data().toString().toStdString());
    return layout;
}

// Empties the bar and fills it again in the order given. A key without a button is skipped: for a
// button A, a separator and an unknown key, the bar shows A and the separator. An empty layout
// leaves an empty bar.
void ApplyLayout(QToolBar* bar, const ToolbarLayout& layout) {
    // actions() returns a list of its own, so taking actions off the bar does not disturb the
    // loop.
    for (QAction* action : bar->actions()) {
        bar->removeAction(action);
        // Separators are made anew each time, so the old ones go, once control returns to the
        // event loop. Buttons stay as children of the bar for ButtonAction to find.
        if (action->property(kSeparatorProperty).toBool())
            action->deleteLater();
    }
    for (const std::string& entry : layout) {
        if (entry == kSeparator) {
            bar->addSeparator()->setProperty(kSeparatorProperty, true);
        } else if (QAction* action = ButtonAction(bar, QString::fromStdString(entry))) {
            bar->addAction(action);
        }
    }
}

// Does nothing for a target without a bar. Both callers here wrap it in Begin and Commit on the
// store.
void SaveButtonLayout(frmMain& main, int bar) {
    if (QToolBar* toolbar = BarOfTarget(main, bar))
        SaveLayout(Settings(), "Custom1", BarName(bar), CurrentLayout(toolbar));
}

void SaveButtonLayouts(frmMain& main) {
    Settings().Begin();
    SaveButtonLayout(main, 1);
    SaveButtonLayout(main, 2);
    Settings().Commit();
}

void RestoreButtonLayouts(frmMain& main, const std::string& set) {
    for (int bar : {1, 2}) {
        ToolbarLayout layout;
        // When LoadLayout fails, the bar keeps the layout it has.
        if (LoadLayout(Settings(), set, BarName(bar), ButtonsOf(bar), layout))
            ApplyLayout(BarOfTarget(main, bar), layout);
    }
}

// Takes the layout from the settings if it loads from there, else the built-in default. This
// changes the bar but does not write the user's own set; SaveButtonLayout does that.
void RestoreShippedLayout(frmMain& main, int bar) {
    QToolBar* toolbar = BarOfTarget(main, bar);
    if (!toolbar)
        return;
    ToolbarLayout layout;
    if (!LoadLayout(Settings(), "Pellux", BarName(bar), ButtonsOf(bar), layout))
        layout = bar == 1 ? DefaultMainBarLayout() : DefaultToolsBarLayout();
    ApplyLayout(toolbar, layout);
    toolbar->update();
}

// The target is stored before the menu opens, because popup() returns at once and the chosen
// command reads main.PopupTarget afterwards.
void ShowBarPopup(frmMain& main, PopupSource source, const QPoint& globalPos) {
    main.PopupTarget = PopupTargetOf(source);
    PopupEntries entries = PopupEntriesFor(source, main.ToolTab);
    const std::pair<const char*, bool> shown[] = {{"BarAlignLeft", entries.left},
                                                  {"BarAlignRight", entries.right},
                                                  {"BarAlignTop", entries.top},
                                                  {"BarAlignBottom", entries.bottom},
                                                  {"BarCustomize", entries.customize},
                                                  {"BarSaveConfiguration", entries.saveConfiguration},
                                                  {"BarRestore", entries.restore}};
    for (const auto& [key, visible] : shown)
        for (QAction* action : main.commands.Actions(key))
            action->setVisible(visible);
    main.mnuPopup->popup(globalPos);
}

// An unknown caption changes nothing. Choosing the tab already in front raises no signal, so the
// page and main.ToolTab stay as they are.
void SelectToolTab(frmMain& main, const QString& caption) {
    for (int i = 0; i < main.tbsToolSelect->count(); ++i)
        if (main.tbsToolSelect->tabData(i).toString() == caption)
            main.tbsToolSelect->setCurrentIndex(i);
}

void EnableAddOnEntries(frmMain& main) {
    // The add-ons need the tiler's HTML viewer: it is there when the tiler is.
    if (QFileInfo(QDir(QString::fromStdString(ExecutableFolder())).filePath("mozane")).isExecutable()) {
        main.commands.SetEnabled("QuickViewer", true);
        main.commands.SetEnabled("BackgroundTiler", true);
    }
}

void PrepareSecondBar(frmMain& main) {
    QColor menuColour = QApplication::palette("QMenuBar").color(QPalette::Window);
    for (QWidget* page : {main.picFile, main.picFont, main.picFormattingTags}) {
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, menuColour);
        page->setPalette(palette);
        // A plain child widget does not paint its own background unless told to, so the colour set
        // above would not show without this.
        page->setAutoFillBackground(true);
    }
    {
        SuppressEventsScope suppress;
        // findText gives -1 when the entry is missing, and the list then shows no selection.
        main.cmbHeadings->setCurrentIndex(main.cmbHeadings->findText(QString::fromUtf8(kFirstHeading.data(),
                                                                                       kFirstHeading.size())));
        main.cmbFontSize->setCurrentIndex(kFirstFontSizeIndex);
        main.cmbTextTags->setCurrentIndex(main.cmbTextTags->findText(QString::fromUtf8(kFirstTextTag.data(),
                                                                                       kFirstTextTag.size())));
    }
    // Goes through the tab strip instead of the stack, so the handler in BuildSecondBar changes
    // the page and main.ToolTab together.
    SelectToolTab(main, "File");
}

// An empty clipboard, or one without text such as a picture, leaves the earlier text in the panel.
// The text is stored whole; StatusPanel folds it to one line and shortens it when painting.
void ClipboardCheck(frmMain& main) {
    QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        main.StatusPanels[4]->setText(text);
}

void OnMainActivated(frmMain& main) {
    // Override cursors form a stack, so one restore would uncover the next; the loop removes them
    // all.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    main.unsetCursor();
    ClipboardCheck(main);
    RefreshDate(main);
    // Lock keys pressed while another program was in front never reached the filter, so the panels
    // are read afresh here.
    RefreshKeyStates(main);
    // Put off until the event loop runs again, so the file is not opened in the middle of handling
    // the activation.
    if (State().PendingOpen)
        QTimer::singleShot(0, &main, &frmMain::OpenPendingFile);
    KeepSearchWindowsOnTop();
}

void OnMainDeactivated(frmMain&) { KeepSearchWindowsOnTop(); }

void OnMainResized(frmMain& main) {
    // A window 800 pixels wide with a gap of 10 gives a strip of 790. A window narrower than the
    // gap gives 0, not a negative width.
    int width = std::max(0, main.width() - TwipsToPixels(kTabStripGapTwips));
    main.tbsMain->resize(width, main.tbsMain->height());
}

// Enabled or disabled is how a panel shows on or off: StatusPanel paints a disabled one in grey,
// and Qt sends it no clicks.
void RefreshKeyStates(frmMain& main) {
    main.StatusPanels[1]->setEnabled(LockLedOn("::numlock"));
    main.StatusPanels[2]->setEnabled(LockLedOn("::capslock"));
    ScintillaRichText* text = ActiveText();
    // Without a document INS counts as on; with one, it is off while the text is in overwrite
    // mode.
    main.StatusPanels[3]->setEnabled(!text || !text->overwriteMode());
}

// Used for both the panel and the date inserted into the text, so the two have the same format.
QString TodayText() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

void RefreshDate(frmMain& main) { main.StatusPanels[6]->setText(TodayText()); }

// StatusPanel

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Clipboard text may contain tags, and a label would otherwise guess that it is rich text.
    setTextFormat(Qt::PlainText);
}

namespace {
QString OneLine(QString text) {
    // The pair goes first so that a line end becomes one space and not two: "a\r\nb\tc" becomes "a
    // b c".
    text.replace("\r\n", " ");
    for (QChar c : {QChar('\r'), QChar('\n'), QChar('\t')})
        text.replace(c, ' ');
    return text;
}
constexpr int kPanelPadding = 4;
// Upper limit for a panel's preferred width, counted in average character widths, so long
// clipboard text can't claim the whole bar.
constexpr int kPanelMaxChars = 40;
}  // namespace

QSize StatusPanel::sizeHint() const {
    if (!pixmap().isNull())
        return QLabel::sizeHint();
    // With a text 30 pixels wide, a frame of 1 and padding of 4, the width is 31 + 2 * 5 = 41. At
    // an average character width of 7, longer text stops at 7 * 40 + 10 = 290.
    QFontMetrics metrics = fontMetrics();
    // One pixel more than the rounded advance, so the text is never cut for a fraction.
    int width = std::min(metrics.horizontalAdvance(OneLine(text())) + 1,
                         metrics.averageCharWidth() * kPanelMaxChars) +
                2 * (frameWidth() + kPanelPadding);
    return {width, metrics.height() + 2 * frameWidth() + 2};
}

// A panel that doesn't shrink asks for its full width as the minimum. The clipboard panel can go
// down to about six characters, which keeps its text from holding the window wide.
QSize StatusPanel::minimumSizeHint() const {
    QSize hint = sizeHint();
    if (!shrinks)
        return hint;
    return {std::min(hint.width(), fontMetrics().averageCharWidth() * 6), hint.height()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Takes off the same padding that sizeHint added. In its example 41 pixels less frame and
    // padding leave 31 for a text of 30, so nothing is shortened at the preferred width.
    QRect area = contentsRect().adjusted(kPanelPadding, 0, -kPanelPadding, 0);
    // The text is drawn by hand, so the grey of a disabled panel has to be chosen here.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(OneLine(text()), Qt::ElideRight, area.width()));
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // As with a button, moving off the panel before letting go cancels the click. A panel without
    // a handler ignores it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}
