/*
 * Builds the second tool bar: a tab strip beside a stack of four pages, with the current tab
 * deciding which page is in front. Table buttons, format buttons and the group button go to the
 * command registry, while lists and form samples only emit signals that carry the tag, size, file
 * or command chosen. Changing the tab, by click or through SelectTab, runs one handler that
 * switches the page and updates toolTab_. The tabs are filled before that handler is connected, so
 * the constructor sets the first page itself. Prepare is a later step that colours the pages and
 * brings File to the front.
 */
#include "editor/shell/SecondToolBar.h"

#include "common/CommandRegistry.h"
#include "common/Twips.h"
#include "editor/formatting/TagWrap.h"
#include "editor/shell/BarParts.h"
#include "editor/shell/ChromeIcons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <tuple>

namespace {

// A twip is 1/1440 inch, so 420 twips are 28 pixels at 96 dots per inch.
constexpr int kSecondBarHeightTwips = 420;

// A string_view need not end in a null character, so the length is handed over with the pointer.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QComboBox* NewList(const char* name, QWidget* parent, const QString& toolTip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(toolTip);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// Constructing the layout with the page as its parent installs it, so callers only add their
// widgets to what is returned.
QHBoxLayout* PageLayout(QWidget* page, const char* name) {
    page->setObjectName(name);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    return layout;
}

// The button takes its text, icon and enabled state from its default action, so a change to the
// action shows on the button without further code. The icon is therefore set on the action, not on
// the button.
QToolButton* TableButton(CommandRegistry& commands, QWidget* page, const char* name, const char* key,
                         const char* icon) {
    auto* button = new QToolButton(page);
    button->setObjectName(name);
    QAction* action = commands.MakeAction(key, key, button);
    action->setIcon(ChromeIcon(icon));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

FilePage::FilePage(CommandRegistry& commands, QWidget* parent) : QWidget(parent) {
    QHBoxLayout* layout = PageLayout(this, "picFile");
    cmbGroups_ = NewList("cmbGroups", this, "Groups");
    cmbGroups_->setMinimumWidth(140);
    cmbGroupFiles_ = NewList("cmbGroupFiles", this, "Files of the group");
    // The file list is sized for 32 characters instead of its longest entry, so a long file name
    // cannot widen the page.
    cmbGroupFiles_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbGroupFiles_->setMinimumContentsLength(32);
    cmdOpenGroup_ = new QToolButton(this);
    cmdOpenGroup_->setObjectName("cmdOpenGroup");
    cmdOpenGroup_->setText("O");
    cmdOpenGroup_->setToolTip("Open Group");
    // The registry is captured by reference and must outlive this button.
    connect(cmdOpenGroup_, &QToolButton::clicked, this, [&commands] { commands.Run("OpenGroup"); });
    cmbTemplates_ = NewList("cmbTemplates", this, "Templates");
    cmbTemplates_->setMinimumWidth(140);
    // activated, not a change of the selection: choosing the selected
    // template again opens it again, and filling the list opens nothing.
    connect(cmbTemplates_, &QComboBox::activated, this,
            [this](int index) { emit templateChosen(cmbTemplates_->itemData(index).toString()); });
    layout->addWidget(cmbGroups_);
    layout->addWidget(cmbGroupFiles_);
    layout->addWidget(cmdOpenGroup_);
    layout->addSpacing(16);
    layout->addWidget(cmbTemplates_);
    layout->addStretch();
}

// The file travels as the entry's item data, which the activated handler reads back; the caption
// is for display only. The blocker covers clearing, filling and selecting, since each may change
// the current index. An empty list leaves nothing selected.
void FilePage::SetTemplates(const QList<QPair<QString, QString>>& captionsAndFiles) {
    QSignalBlocker quiet(cmbTemplates_);
    cmbTemplates_->clear();
    for (const auto& [caption, file] : captionsAndFiles)
        cmbTemplates_->addItem(caption, file);
    if (cmbTemplates_->count() > 0)
        cmbTemplates_->setCurrentIndex(0);
}

FontPage::FontPage(CommandRegistry& commands, QWidget* parent) : QWidget(parent) {
    QHBoxLayout* layout = PageLayout(this, "picFont");
    QToolBar* tobFont = NewBar("tobFont", this, 16);
    // With NoContextMenu a right click here is left to the parent widgets, and so can reach the
    // bar's own popup request.
    tobFont->setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolButtonSpec& spec : FontBarButtons())
        tobFont->addAction(MakeBarButton(commands, tobFont, spec));

    cmbHeadings_ = NewList("cmbHeadings", this, "Headings");
    for (std::string_view entry : HeadingEntries())
        cmbHeadings_->addItem(FromView(entry));
    cmbTextTags_ = NewList("cmbTextTags", this, "Text Tags");
    for (std::string_view entry : TextTagEntries())
        cmbTextTags_->addItem(FromView(entry));
    // Each size entry carries its number as item data, so the handler emits that number and the
    // caption is never parsed.
    cmbFontSize_ = NewList("cmbFontSize", this, "Font Size");
    for (const FontSizeEntry& entry : FontSizeEntries())
        cmbFontSize_->addItem(FromView(entry.caption), entry.itemData);
    // For these two lists the entry's text is itself the tag name that is emitted. As activated
    // comes from the user's choice only, SelectFirstEntries can set the index without inserting a
    // tag.
    for (QComboBox* list : {cmbHeadings_, cmbTextTags_})
        connect(list, &QComboBox::activated, this, [this, list] { emit tagChosen(list->currentText()); });
    connect(cmbFontSize_, &QComboBox::activated, this,
            [this] { emit fontSizeChosen(cmbFontSize_->currentData().toInt()); });
    SetListsEnabled(false);  // until a document opens

    layout->addWidget(tobFont);
    layout->addWidget(cmbHeadings_);
    layout->addWidget(cmbTextTags_);
    layout->addWidget(cmbFontSize_);
    layout->addStretch();
}

// Only the three lists are switched here; the tobFont buttons are left as they are.
void FontPage::SetListsEnabled(bool enabled) {
    for (QComboBox* list : {cmbHeadings_, cmbTextTags_, cmbFontSize_})
        list->setEnabled(enabled);
}

// Headings and text tags are found by their text, so their starting entry need not stand first in
// the list; the size is chosen by index. A text that is not in its list gives -1, which leaves
// that list with no selection.
void FontPage::SelectFirstEntries() {
    cmbHeadings_->setCurrentIndex(cmbHeadings_->findText(FromView(kFirstHeading)));
    cmbFontSize_->setCurrentIndex(kFirstFontSizeIndex);
    cmbTextTags_->setCurrentIndex(cmbTextTags_->findText(FromView(kFirstTextTag)));
}

FormatPage::FormatPage(CommandRegistry& commands, QWidget* parent) : QWidget(parent) {
    QHBoxLayout* layout = PageLayout(this, "picFormattingTags");
    layout->addWidget(TableButton(commands, this, "cmdTable", "Table", "insert-table"));
    layout->addWidget(TableButton(commands, this, "cmdTR", "TR", "insert-table-row"));
    layout->addWidget(TableButton(commands, this, "cmdTD", "TD", "edit-table-insert-column-right"));
    layout->addSpacing(16);

    for (auto [name, caption, command] : {std::tuple{"cmdSubmit", "Submit", "FormSubmit"},
                                          std::tuple{"cmdReset", "Reset", "FormReset"},
                                          std::tuple{"cmdButton", "Button", "FormButton"}}) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        // The command is copied into a QString of the lambda's own, because the loop variable is
        // gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, command = QString(command)] { emit sampleChosen(command); });
        layout->addWidget(button);
    }
    for (auto [name, text, command] : {std::tuple{"txtText", "text", "FormText"},
                                       std::tuple{"txtHidden", "hidden", "FormHidden"},
                                       std::tuple{"txtArea", "area", "FormTextArea"}}) {
        // The text fields serve as pictures of form elements. Their own press handling is bypassed
        // by eventFilter, which looks the field up in textSamples_ to find the command to emit.
        auto* field = new QLineEdit(text, this);
        field->setObjectName(name);
        field->setFocusPolicy(Qt::NoFocus);  // a click inserts; the document keeps the focus
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setReadOnly(QString(name) == "txtHidden");
        // Room for the sample's text and three wide letters, so "text" is measured as "textMMM".
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QString(text) + "MMM"));
        textSamples_.insert(field, command);
        field->installEventFilter(this);
        layout->addWidget(field);
    }
    auto* check = new QCheckBox(this);
    check->setObjectName("Check1");
    check->setToolTip("Check box");
    // Unticking in code emits toggled but not clicked, so this handler does not call itself. The
    // unchecked branch covers a click that clears the box.
    connect(check, &QCheckBox::clicked, this, [this, check](bool checked) {
        if (!checked)
            return;
        emit sampleChosen("FormCheckbox");
        check->setChecked(false);  // the sample never stays ticked
    });
    layout->addWidget(check);
    option_ = new QRadioButton(this);
    option_->setObjectName("Option1");
    option_->setToolTip("Option button");
    // The option button is never reset, but clicked comes even when it is already on, so every
    // click inserts again.
    connect(option_, &QRadioButton::clicked, this, [this] { emit sampleChosen("FormOption"); });
    option_->installEventFilter(this);
    layout->addWidget(option_);
    layout->addStretch();
}

// Handles the samples that cannot report through clicked alone. A press on a text field, with
// whichever mouse button, emits its command and is consumed, so the field neither places a cursor
// nor starts a selection. The focus event of the option button is only observed and still reaches
// the button.
bool FormatPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && textSamples_.contains(watched)) {
        emit sampleChosen(textSamples_.value(watched));
        return true;
    }
    // Reaching the option button with the keyboard inserts as well. A mouse
    // click gives it the focus and clicks it, and inserts only once; the focus
    // coming back with the window or after a menu is no user action on it.
    if (watched == option_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            emit sampleChosen("FormOption");
    }
    return QWidget::eventFilter(watched, event);
}

SecondToolBar::SecondToolBar(CommandRegistry& commands, QWidget* parent) : QToolBar("picToolbar2", parent) {
    setObjectName("picToolbar2");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    setFixedHeight(TwipsToPixels(kSecondBarHeightTwips));
    setStyleSheet("QToolBar#picToolbar2 { spacing: 0px; padding: 0px; border: none; }");

    // The tabs and the stack share one holder, so the tool bar lays out a single widget and the
    // holder's layout divides the width between them.
    auto* holder = new QWidget(this);
    holder->setObjectName("picToolbar2Holder");
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The pages are cut at the window's edge rather than holding the window wide.
    holder->setMinimumWidth(1);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    tbsToolSelect_ = new QTabBar(holder);
    tbsToolSelect_->setObjectName("tbsToolSelect");
    tbsToolSelect_->setDrawBase(false);
    tbsToolSelect_->setExpanding(false);
    tbsToolSelect_->setUsesScrollButtons(false);
    // Each caption is stored as tab data too. The handler below and SelectTab compare that data
    // and never the displayed text, so these strings must match the ones used there.
    const std::pair<const char*, const char*> tabs[] = {{"Tools", "Show Tools Bar"},
                                                        {"Font", "Show Font Bar"},
                                                        {"File", "Show File Bar"},
                                                        {"Format", "Show Tables/Form Elements Bar"}};
    for (const auto& [caption, tip] : tabs) {
        int index = tbsToolSelect_->addTab(caption);
        tbsToolSelect_->setTabToolTip(index, tip);
        tbsToolSelect_->setTabData(index, QString(caption));
    }
    // The hint depends on the tabs, so the width is fixed only after all of them are added.
    tbsToolSelect_->setFixedWidth(tbsToolSelect_->sizeHint().width());

    picPages_ = new QStackedWidget(holder);
    picPages_->setObjectName("picPages");
    picPages_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    filePage_ = new FilePage(commands, picPages_);
    fontPage_ = new FontPage(commands, picPages_);
    toolsPage_ = NewBar("Toolbar2", picPages_, 22);
    toolsPage_->setStyleSheet("QToolBar#Toolbar2 { spacing: 1px; padding: 0px; border: none; }"
                              "QToolBar#Toolbar2 QToolButton { padding: 0px; margin: 0px; }");
    // Unlike those of tobFont, these buttons are not added to the bar here; the default layout is
    // applied once all of them have been made.
    for (const ToolButtonSpec& spec : ToolsBarButtons())
        MakeBarButton(commands, toolsPage_, spec);
    ApplyLayout(toolsPage_, DefaultToolsBarLayout());
    formatPage_ = new FormatPage(commands, picPages_);
    // The stack's order (File, Font, Tools, Format) differs from the tabs' order (Tools, Font,
    // File, Format), so a tab index must not be used as a page index.
    for (QWidget* page : std::initializer_list<QWidget*>{filePage_, fontPage_, toolsPage_, formatPage_})
        picPages_->addWidget(page);

    layout->addWidget(tbsToolSelect_, 0, Qt::AlignBottom);
    layout->addWidget(picPages_, 1);
    addWidget(holder);

    // Finds the page by caption, and whatever is not File, Tools or Font falls to the Format page.
    // A tab with a new caption therefore needs a branch of its own here.
    connect(tbsToolSelect_, &QTabBar::currentChanged, this, [this](int index) {
        QString caption = tbsToolSelect_->tabData(index).toString();
        QWidget* page = caption == "File"    ? static_cast<QWidget*>(filePage_)
                        : caption == "Tools" ? static_cast<QWidget*>(toolsPage_)
                        : caption == "Font"  ? static_cast<QWidget*>(fontPage_)
                                             : static_cast<QWidget*>(formatPage_);
        picPages_->setCurrentWidget(page);
        toolTab_ = ToolTabAfter(caption.toStdString(), toolTab_);
    });
    // The stack shows the first page added, which is File, while the tab strip already stands on
    // Tools. No signal reached the handler for that first tab, so the page is set here; toolTab_
    // starts as Tools and agrees.
    picPages_->setCurrentWidget(toolsPage_);  // the first tab, "Tools"

    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the widget that sends the signal, so the bar and
    // the tools page each map their own.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit popupRequested(PopupSource::SecondBarFrame, mapToGlobal(at)); });
    connect(toolsPage_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit popupRequested(PopupSource::ToolsBar, toolsPage_->mapToGlobal(at)); });
}

// The page follows through currentChanged. An unknown caption changes nothing, and the tab already
// in front sends no signal.
void SecondToolBar::SelectTab(const QString& caption) {
    for (int i = 0; i < tbsToolSelect_->count(); ++i)
        if (tbsToolSelect_->tabData(i).toString() == caption)
            tbsToolSelect_->setCurrentIndex(i);
}

// The tools page is left out of the colouring. The others need autoFillBackground as well, since a
// plain child widget does not otherwise paint its palette's Window colour.
void SecondToolBar::Prepare() {
    QColor menuColour = QApplication::palette("QMenuBar").color(QPalette::Window);
    for (QWidget* page : std::initializer_list<QWidget*>{filePage_, fontPage_, formatPage_}) {
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, menuColour);
        page->setPalette(palette);
        page->setAutoFillBackground(true);
    }
    fontPage_->SelectFirstEntries();
    SelectTab("File");
}
