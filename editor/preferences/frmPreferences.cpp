/*
 * Builds the Preferences dialog, fills it from the stored options and brings changes back by two
 * routes. Most controls are read by Values when OK or Apply runs and reach the main window through
 * applyPreferences. The tab size, the custom and default browsers, folders picked in the chooser
 * and the table defaults are written to their records as they change. SuppressEvents in the shared
 * state mutes the handlers that test it while options are applied. checkDue_ holds a path box that
 * was left and whose check has still to run; buttons that open something else settle it first.
 */
#include "editor/preferences/frmPreferences.h"

#include "common/Centre.h"
#include "common/DialogFrame.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "common/frmDirSelect.h"
#include "editor/builders/TableDefaults.h"
#include "editor/preferences/PreferenceRules.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), name);
    // A push button in a dialog is auto-default unless told otherwise and would take Enter while
    // it has the focus. With this off, Enter goes on to OK, the default button.
    button->setAutoDefault(false);
    return button;
}

QPushButton* Ellipsis(const QString& name, QWidget* parent) {
    QPushButton* button = Button("...", name, parent);
    // The width follows the font: the dots as measured plus 16 pixels, instead of the much wider
    // default of a push button.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 16);
    return button;
}

// The options hold std::string and the widgets QString. Both conversions use UTF-8, so names and
// paths outside ASCII survive the way there and back.
QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QString& text) { return text.toStdString(); }

// "Netscape Executable" and the like: every file is shown, so that a program
// of any name can be chosen; only executables are taken.
struct BrowserDialog {
    const char* title;
    const char* filter;
    // The subject of the message shown when the chosen file is no executable program.
    const char* browser;
};
const BrowserDialog kNetscapeDialog{"Specify your Netscape path...", "Netscape Executable (*)", "Netscape"};
const BrowserDialog kIExplorerDialog{"Specify your Internet Explorer path...", "Internet Explorer Executable (*)",
                                     "Internet Explorer"};
const BrowserDialog kCustomDialog{"Specify your browser path...", "Browser Executable (*)", "The browser"};

}  // namespace

// The order of the steps matters. The stack must exist before the Make functions, which use it as
// the parent of their pages; Fill needs all the controls they create; Connect comes after Fill, so
// that setting the stored values neither enables Cancel nor writes anything back to the options.
frmPreferences::frmPreferences(PreferencesHost host, QWidget* mainWindow) : QDialog(mainWindow), host_(std::move(host)) {
    setObjectName("frmPreferences");
    setWindowTitle("Preferences");

    TabStrip1 = Named(new QTabBar(this), "TabStrip1");
    TabStrip1->setExpanding(false);
    pages = Named(new QStackedWidget(this), "fraPages");
    // Each row adds a tab and a page at the same index. Connect relies on that when it passes the
    // tab's index straight to the stack, so a page added to only one of the two would shift those
    // after it.
    const struct {
        const char* caption;
        const char* tag;
        const char* toolTip;
        QWidget* (frmPreferences::*make)();
    } tabs[] = {{"Display", "Display", "Display Options", &frmPreferences::MakeDisplayPage},
                {"Options", "Options", "General Options", &frmPreferences::MakeOptionsPage},
                {"Default Paths", "DefaultPaths", "Set Default Paths", &frmPreferences::MakePathsPage},
                {"Tags/Entities", "Tags", "Tag Colouring Options", &frmPreferences::MakeTagsPage},
                {"Browsers", "Browsers", "Browser Options", &frmPreferences::MakeBrowsersPage},
                {"Tables", "Tables", "Table Defaults", &frmPreferences::MakeTablesPage}};
    for (const auto& tab : tabs) {
        int index = TabStrip1->addTab(tab.caption);
        TabStrip1->setTabData(index, QString(tab.tag));
        TabStrip1->setTabToolTip(index, tab.toolTip);
        pages->addWidget((this->*tab.make)());
    }

    cmdOK = Button("OK", "cmdOK", this);
    cmdOK->setDefault(true);  // Enter in any control that does not take it for itself
    cmdCancel = Button("Cancel", "cmdCancel", this);
    cmdApply = Button("&Apply", "cmdApply", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    UseModalDialogFrame(*this);

    Fill();
    Connect();
    // Nothing has changed yet; EnableCancel opens the button at the first change.
    cmdCancel->setEnabled(false);
    CentreOn(*this, mainWindow);
}

// The pages

QWidget* frmPreferences::MakeDisplayPage() {
    auto* page = Named(new QGroupBox("Display Options", pages), "fraDisplay");
    auto* grid = new QGridLayout(page);

    auto* font = new QGroupBox("Font", page);
    auto* fontGrid = new QGridLayout(font);
    lblFontName = Named(new QLabel(font), "lblFontName");
    lblFontSize = Named(new QLabel(font), "lblFontSize");
    chkBold = Named(new QCheckBox("&Bold", font), "chkBold");
    chkItalics = Named(new QCheckBox("&Italics", font), "chkItalics");
    // ShowSample changes only the font of this label. The fixed size keeps a large font from
    // stretching the page.
    rtbSample = Named(new QLabel("AaBbCcXxYyZz", font), "rtbSample");
    rtbSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rtbSample->setFixedSize(200, 40);
    cmdChangeFont = Button("&Change Font", "cmdChangeFont", font);
    auto* size = new QHBoxLayout;
    size->addWidget(lblFontSize);
    size->addWidget(new QLabel("pnt", font));
    size->addStretch();
    fontGrid->addWidget(lblFontName, 0, 0);
    fontGrid->addLayout(size, 0, 1);
    fontGrid->addWidget(chkBold, 1, 0);
    fontGrid->addWidget(chkItalics, 1, 1);
    fontGrid->addWidget(rtbSample, 2, 0, 1, 2);
    fontGrid->addWidget(cmdChangeFont, 3, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(font, 0, 0, 2, 1);

    auto* fileBar = new QGroupBox("File Bar", page);
    auto* fileLine = new QHBoxLayout(fileBar);
    chkFile = Named(new QCheckBox("Visible", fileBar), "chkFile");
    cmbFileAlign = Named(new QComboBox(fileBar), "cmbFileAlign");
    cmbFileAlign->addItems({"Top", "Bottom"});
    fileLine->addWidget(chkFile);
    fileLine->addWidget(cmbFileAlign);
    grid->addWidget(fileBar, 0, 1);

    // Bar 0 may stand on any of the four sides, bar 1 only at the top or the bottom.
    const QStringList aligns[2] = {{"Top", "Bottom", "Left", "Right"}, {"Top", "Bottom"}};
    for (int bar = 0; bar < 2; ++bar) {
        auto* box = new QGroupBox(bar == 0 ? "ToolBar 1" : "ToolBar 2", page);
        auto* line = new QHBoxLayout(box);
        chkToolbar[bar] = Named(new QCheckBox("Visible", box), QString("chkToolbar%1").arg(bar));
        cmbAlignToolbar[bar] = Named(new QComboBox(box), QString("cmbAlignToolbar%1").arg(bar));
        // The item data is the alignment number, one more than the position: "Left" has position 2
        // and number 3. Fill selects position tBarAlign - 1 and Values reads the data back, so the
        // order of these names must not change.
        for (int i = 0; i < aligns[bar].size(); ++i)
            cmbAlignToolbar[bar]->addItem(aligns[bar][i], i + 1);
        cmdCustomise[bar] = Ellipsis(QString("cmdCustomise%1").arg(bar), box);
        cmdCustomise[bar]->setToolTip("Customise the tool bar");
        line->addWidget(chkToolbar[bar]);
        line->addWidget(cmbAlignToolbar[bar]);
        line->addWidget(cmdCustomise[bar]);
        grid->addWidget(box, 1 + bar, 1);
    }

    auto* statusBar = new QGroupBox("Status Bar", page);
    auto* statusLine = new QHBoxLayout(statusBar);
    chkStatus = Named(new QCheckBox("Visible", statusBar), "chkStatus");
    statusLine->addWidget(chkStatus);
    grid->addWidget(statusBar, 3, 1);

    chkAutoLine = Named(new QCheckBox("Automatic Line # Update", page), "chkAutoLine");
    chkWrapText = Named(new QCheckBox("Wrap Text", page), "chkWrapText");
    txtTabSize = Named(new QLineEdit(page), "txtTabSize");
    txtTabSize->setMaximumWidth(txtTabSize->fontMetrics().horizontalAdvance("0000") + 12);
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(new QLabel("Tab size : ", page));
    tabs->addWidget(txtTabSize);
    tabs->addStretch();
    grid->addWidget(chkAutoLine, 2, 0);
    grid->addWidget(chkWrapText, 3, 0);
    grid->addLayout(tabs, 4, 0);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* frmPreferences::MakeOptionsPage() {
    auto* page = Named(new QGroupBox("General Options", pages), "fraGeneral");
    auto* column = new QVBoxLayout(page);
    cmbMaxFiles = Named(new QComboBox(page), "cmbMaxFiles");
    // The number itself is the item data, so Values reads a count and not a position in the list.
    for (int n = kMinRecentFiles; n <= kMaxRecentFiles; ++n)
        cmbMaxFiles->addItem(QString::number(n), n);
    cmdPurge = Button("&Purge Recent File List", "cmdPurge", page);
    auto* files = new QHBoxLayout;
    auto* filesLabel = new QLabel("Max &Files :", page);
    filesLabel->setBuddy(cmbMaxFiles);
    files->addWidget(filesLabel);
    files->addWidget(cmbMaxFiles);
    files->addWidget(cmdPurge);
    files->addStretch();
    column->addLayout(files);
    chkAutoSaveActive = Named(new QCheckBox("&Autosave every (minutes) - ", page), "chkAutoSaveActive");
    // Left empty here: Fill adds the minutes, because the entries depend on the stored value.
    cmbAutoSave = Named(new QComboBox(page), "cmbAutoSave");
    auto* autosave = new QHBoxLayout;
    autosave->addWidget(chkAutoSaveActive);
    autosave->addWidget(cmbAutoSave);
    autosave->addStretch();
    column->addLayout(autosave);
    chkBackup = Named(new QCheckBox("When saving, automatically save a &backup ..", page), "chkBackup");
    chkXWin = Named(new QCheckBox("&Moving mouse over window activates the window", page), "chkXWin");
    chkAutoIndent = Named(new QCheckBox("&Indent next line when 'Enter' is pressed", page), "chkAutoIndent");
    chkOpenState = Named(new QCheckBox("&Open groups minimized", page), "chkOpenState");
    for (QWidget* box : {static_cast<QWidget*>(chkBackup), static_cast<QWidget*>(chkXWin),
                         static_cast<QWidget*>(chkAutoIndent), static_cast<QWidget*>(chkOpenState)})
        column->addWidget(box);
    column->addStretch();
    return page;
}

QWidget* frmPreferences::MakePathsPage() {
    auto* page = Named(new QGroupBox("Default Paths", pages), "fraPaths");
    auto* column = new QVBoxLayout(page);
    // box and button are references to the dialog's own fields. The lambda creates the widgets and
    // leaves their pointers there, where Fill, Connect and the folder checks find them.
    auto row = [page, column](const QString& title, const QString& boxName, const QString& buttonName,
                              QLineEdit*& box, QPushButton*& button) {
        auto* frame = new QGroupBox(title, page);
        auto* line = new QHBoxLayout(frame);
        box = Named(new QLineEdit(frame), boxName);
        box->setMinimumWidth(320);
        button = Ellipsis(buttonName, frame);
        line->addWidget(box);
        line->addWidget(button);
        column->addWidget(frame);
    };
    row("Default Open/Save Path...", "txtDefaultDir", "Command1", txtDefaultDir, Command1);
    row("AutoSave Path", "txtAutoSavePath", "cmdAutoSavePath", txtAutoSavePath, cmdAutoSavePath);
    row("Backup Path", "txtBackup", "cmdBackupPath", txtBackup, cmdBackupPath);
    column->addStretch();
    return page;
}

QWidget* frmPreferences::MakeTagsPage() {
    auto* page = Named(new QGroupBox("Tag Colouring", pages), "fraTags");
    auto* grid = new QGridLayout(page);
    // Works like the row lambda of the paths page. The swatch itself holds the chosen colour; the
    // dialog keeps no other copy until Values reads it.
    auto colour = [page, grid](int row, const QString& label, const QString& swatchName, const QString& buttonName,
                               ColourSwatch*& swatch, QPushButton*& button) {
        grid->addWidget(new QLabel(label, page), row, 0);
        swatch = Named(new ColourSwatch(page), swatchName);
        button = Ellipsis(buttonName, page);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(button, row, 2);
    };
    colour(0, "Comment Colour", "shpRemark", "cmdRemark", shpRemark, cmdRemark);
    colour(1, "Tag Colour", "shpTag", "cmdTag", shpTag, cmdTag);
    colour(2, "Error Colour", "shpError", "cmdError", shpError, cmdError);
    lblColourSample = Named(new QLabel(page), "lblColourSample");
    // Needed for the font tags that ShowColourSample writes.
    lblColourSample->setTextFormat(Qt::RichText);
    lblColourSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label normally paints no background of its own. These two settings put the sample on the
    // palette's Base colour, the one that text fields use.
    lblColourSample->setAutoFillBackground(true);
    lblColourSample->setBackgroundRole(QPalette::Base);
    grid->addWidget(lblColourSample, 0, 3, 3, 1);
    grid->addWidget(new QLabel("When tags are inserted, change the case to -", page), 3, 0, 1, 3);
    cmbTagCase = Named(new QComboBox(page), "cmbTagCase");
    // The data is the word the options store, and the caption is only what the user sees. Fill
    // finds the entry by its data, so captions can change without touching stored settings.
    cmbTagCase->addItem("UPPER CASE", QString("UPPER"));
    cmbTagCase->addItem("lower case", QString("lower"));
    grid->addWidget(cmbTagCase, 3, 3);
    chkAutoScan = Named(new QCheckBox("Automatically run Tag Check on load", page), "chkAutoScan");
    chkConvertEntities =
        Named(new QCheckBox("Automatically convert entities as they are typed", page), "chkConvertEntities");
    grid->addWidget(chkAutoScan, 4, 0, 1, 4);
    grid->addWidget(chkConvertEntities, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* frmPreferences::MakeBrowsersPage() {
    auto* page = Named(new QGroupBox("Browser Options", pages), "fraBrowsers");
    auto* grid = new QGridLayout(page);
    auto program = [page, grid](int row, const QString& label, const QString& boxName, const QString& buttonName,
                                QLineEdit*& box, QPushButton*& button) {
        grid->addWidget(new QLabel(label, page), row, 0);
        box = Named(new QLineEdit(page), boxName);
        button = Ellipsis(buttonName, page);
        grid->addWidget(box, row, 1, 1, 2);
        grid->addWidget(button, row, 3);
    };
    program(0, "Netscape", "txtNetscape", "cmdNetscape", txtNetscape, cmdNetscape);
    program(1, "Internet Explorer", "txtIExplorer", "cmdIExplorer", txtIExplorer, cmdIExplorer);
    // Custom browser i sits in row 2 + i, and its option button below is number 3 + i: for i = 3
    // that is row 5 and button 6.
    for (int i = 0; i < 5; ++i) {
        txtCustom[i] = Named(new QLineEdit(page), QString("txtCustom%1").arg(i));
        txtCustom[i]->setMaximumWidth(130);
        txtOther[i] = Named(new QLineEdit(page), QString("txtOther%1").arg(i));
        txtOther[i]->setMinimumWidth(240);
        cmdOther[i] = Ellipsis(QString("cmdOther%1").arg(i), page);
        grid->addWidget(txtCustom[i], 2 + i, 0);
        grid->addWidget(txtOther[i], 2 + i, 1, 1, 2);
        grid->addWidget(cmdOther[i], 2 + i, 3);
    }
    auto* choice = Named(new QGroupBox("Default", page), "fraDefault");
    auto* options = new QGridLayout(choice);
    // The numbers are those of DefaultBrowserIndex: 1 and 2 for the two named browsers, 3 to 7 for
    // the custom ones. Slot 0 of the array therefore gets no button. Four buttons fill a column,
    // so k = 5 lands in row 0 of column 1.
    for (int k = 1; k <= 7; ++k) {
        optDefaultBrowser[k] = Named(new QRadioButton(choice), QString("optDefaultBrowser%1").arg(k));
        options->addWidget(optDefaultBrowser[k], (k - 1) % 4, (k - 1) / 4);
    }
    // The other five captions are the custom names; Fill sets them and the handler of txtCustom
    // keeps them up to date.
    optDefaultBrowser[1]->setText("Netscape");
    optDefaultBrowser[2]->setText("Internet Explorer");
    grid->addWidget(choice, 7, 0, 1, 4);
    grid->setRowStretch(8, 1);
    return page;
}

QWidget* frmPreferences::MakeTablesPage() {
    auto* page = Named(new QGroupBox("Table Defaults", pages), "fraTable");
    auto* column = new QVBoxLayout(page);
    TabStrip2 = Named(new QTabBar(page), "TabStrip2");
    TabStrip2->setExpanding(false);
    const struct {
        const char* key;
        const char* caption;
        const char* toolTip;
    } tabs[] = {{"Table", "Table Attributes", "Define Table Attributes"},
                {"Row", "Row Attributes", "Define Row Attributes"},
                {"Cell", "Cell Attributes", "Define Cell Attributes"}};
    for (const auto& tab : tabs) {
        int index = TabStrip2->addTab(tab.caption);
        TabStrip2->setTabData(index, QString(tab.key));
        TabStrip2->setTabToolTip(index, tab.toolTip);
    }
    tablePages = Named(new QStackedWidget(page), "fraTablePages");
    tablePages->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    table = MakeTableControls(tablePages, "fraTableAtt");
    // The same order as the tabs above, since the tab index goes to this stack unchanged.
    for (QWidget* sub : {table.fraTable, table.fraRow, table.fraCell})
        tablePages->addWidget(sub);
    column->addWidget(TabStrip2);
    column->setSpacing(0);
    column->addWidget(tablePages);
    return page;
}

// Filling from the options

void frmPreferences::Fill() {
    // Called once, by the constructor, while no handler of this dialog is connected. options,
    // state and tableDefaults are used without a test for null, so the host must supply all three.
    const Options& o = *host_.options;
    chkConvertEntities->setChecked(o.ConvertEntities);
    // OpenState is a number, and only 1 ticks the box.
    chkOpenState->setChecked(o.OpenState == 1);
    chkAutoIndent->setChecked(o.AutoIndent);
    shpTag->SetColour(static_cast<Colour>(o.TagColour));
    shpError->SetColour(static_cast<Colour>(o.ErrColour));
    shpRemark->SetColour(static_cast<Colour>(o.RemColour));
    ShowColourSample();
    // A tag case other than the two of the list is offered as it is stored,
    // so that an unchanged OK keeps it.
    int caseIndex = cmbTagCase->findData(Text(o.TagCase));
    if (caseIndex < 0) {
        cmbTagCase->addItem(Text(o.TagCase), Text(o.TagCase));
        caseIndex = cmbTagCase->count() - 1;
    }
    cmbTagCase->setCurrentIndex(caseIndex);
    txtTabSize->setText(QString::number(o.Tabs));
    chkAutoScan->setChecked(o.AutoScan);
    chkXWin->setChecked(o.XWin);
    chkAutoLine->setChecked(o.LineUpdate);
    // A stored 45 gives the list 5, 10, 15, 30, 45 and selects position 4. A stored 0 means off:
    // findData gives -1, max turns that into position 0, and the list shows 5 beside an unticked
    // box.
    for (int minutes : AutoSaveChoices(o.AutoSave))
        cmbAutoSave->addItem(QString::number(minutes), minutes);
    cmbAutoSave->setCurrentIndex(std::max(0, cmbAutoSave->findData(static_cast<int>(o.AutoSave))));
    chkAutoSaveActive->setChecked(o.AutoSave != 0);
    txtAutoSavePath->setText(Text(o.AutoSavePath));
    chkBackup->setChecked(o.Backup);
    // With Backup off the stored path is not shown. With Backup on and no path stored, the call
    // below puts in the program's own folder.
    if (o.Backup)
        txtBackup->setText(Text(o.BackupPath));
    FillEmptyBackupBox();
    // The main window is asked what is on the screen now; the stored option is used only when the
    // host gave no such function. The file bar and the tool bars below work the same way.
    chkStatus->setChecked(host_.statusBarShown ? host_.statusBarShown() : o.sBarVisible);
    chkFile->setChecked(host_.fileBarShown ? host_.fileBarShown() : o.fBarVisible);
    // Alignments are stored from 1 while list positions start at 0, so a stored 2 selects
    // "Bottom".
    cmbFileAlign->setCurrentIndex(o.fBarAlign - 1);
    chkToolbar[0]->setChecked(host_.toolBarShown ? host_.toolBarShown(0) : o.tBarVisible);
    chkToolbar[1]->setChecked(host_.toolBarShown ? host_.toolBarShown(1) : o.tBar2Visible);
    cmbAlignToolbar[0]->setCurrentIndex(o.tBarAlign - 1);
    cmbAlignToolbar[1]->setCurrentIndex(o.tBar2Align - 1);
    lblFontName->setText(Text(o.EditorFont.Name));
    lblFontSize->setText(QString::number(o.EditorFont.Size));
    chkBold->setChecked(o.EditorFont.Bold);
    chkItalics->setChecked(o.EditorFont.Italic);
    ShowSample();
    chkWrapText->setChecked(o.WrapText);
    txtDefaultDir->setText(Text(o.DefaultPath));
    // A stored count that is not in the list selects the first entry. With nothing selected,
    // Values would read 0.
    cmbMaxFiles->setCurrentIndex(std::max(0, cmbMaxFiles->findData(static_cast<int>(o.MaxMRU))));
    txtNetscape->setText(Text(o.NetscapePath));
    txtIExplorer->setText(Text(o.IExplorerPath));
    for (int i = 0; i < 5; ++i) {
        txtCustom[i]->setText(Text(o.CustomBrowsers[i].Name));
        txtOther[i]->setText(Text(o.CustomBrowsers[i].Path));
        optDefaultBrowser[3 + i]->setText(Text(o.CustomBrowsers[i].Name));
    }
    // Protects the array access: only 1 to 7 have a button, and another stored number leaves them
    // all unticked.
    if (o.DefaultBrowserIndex >= 1 && o.DefaultBrowserIndex <= 7)
        optDefaultBrowser[o.DefaultBrowserIndex]->setChecked(true);
    // Stays set to the end of the function, so that code which honours SuppressEvents does not
    // take the values being loaded for the user's edits.
    SuppressEventsScope suppress(*host_.state);
    LoadTableControls(*this, *host_.tableDefaults, kPreferencesTableHeightMax);
}

void frmPreferences::ShowSample() {
    // toInt gives 0 for a label without a number, and a point size must be above 0.
    QFont font(lblFontName->text(), std::max(1, lblFontSize->text().toInt()));
    font.setBold(chkBold->isChecked());
    font.setItalic(chkItalics->isChecked());
    rtbSample->setFont(font);
}

void frmPreferences::ShowColourSample() {
    // name() gives the "#rrggbb" form that a font tag takes.
    auto hex = [](const ColourSwatch* swatch) { return ToQColor(swatch->Value()).name(); };
    // The angle brackets of the sample are written as entities, or the label would take them for
    // tags of its own. The places are filled in the order of the arguments: tag, comment, error.
    lblColourSample->setText(QString("<font color=\"%1\">&lt;P&gt;</font>Some text "
                                     "<font color=\"%2\">&lt;!-- a comment --&gt;</font><br>"
                                     "<font color=\"%3\">&lt;UNKNOWN&gt;</font>")
                                 .arg(hex(shpTag), hex(shpRemark), hex(shpError)));
}

// Collects what OK and Apply hand to the main window. The tab size, the custom browsers, the
// default browser and the table defaults are not here, because their handlers have already stored
// them. A new control must either be read here or have such a handler, or its value is lost.
PreferenceValues frmPreferences::Values() const {
    PreferenceValues v;
    v.fontName = Std(lblFontName->text());
    v.fontSize = static_cast<int16_t>(lblFontSize->text().toInt());
    v.bold = chkBold->isChecked();
    v.italics = chkItalics->isChecked();
    v.wrapText = chkWrapText->isChecked();
    v.convertEntities = chkConvertEntities->isChecked();
    v.openMinimized = chkOpenState->isChecked();
    v.autoIndent = chkAutoIndent->isChecked();
    v.tagColour = static_cast<int32_t>(shpTag->Value());
    v.errColour = static_cast<int32_t>(shpError->Value());
    v.remColour = static_cast<int32_t>(shpRemark->Value());
    v.tagCase = Std(cmbTagCase->currentData().toString());
    v.autoScan = chkAutoScan->isChecked();
    v.xWin = chkXWin->isChecked();
    v.autoSaveActive = chkAutoSaveActive->isChecked();
    // The minutes go along even when autosave is unticked; autoSaveActive carries the off state
    // separately.
    v.autoSaveMinutes = static_cast<int16_t>(cmbAutoSave->currentData().toInt());
    v.autoSavePath = Std(txtAutoSavePath->text());
    v.backup = chkBackup->isChecked();
    v.backupPath = Std(txtBackup->text());
    v.autoLine = chkAutoLine->isChecked();
    v.statusBar = chkStatus->isChecked();
    v.fileBar = chkFile->isChecked();
    // A position counted from 0, unlike the two tool bar alignments below, which are the stored
    // numbers counted from 1.
    v.fileAlignIndex = cmbFileAlign->currentIndex();
    v.toolbar = chkToolbar[0]->isChecked();
    v.toolbar2 = chkToolbar[1]->isChecked();
    v.toolbarAlign = static_cast<int16_t>(cmbAlignToolbar[0]->currentData().toInt());
    v.toolbar2Align = static_cast<int16_t>(cmbAlignToolbar[1]->currentData().toInt());
    v.maxFiles = static_cast<int16_t>(cmbMaxFiles->currentData().toInt());
    v.defaultDir = Std(txtDefaultDir->text());
    v.netscape = Std(txtNetscape->text());
    v.iexplorer = Std(txtIExplorer->text());
    return v;
}

// Reactions

bool frmPreferences::Suppressed() const { return host_.state->SuppressEvents; }

// Takes any change signal, since Qt drops the arguments a slot does not want. Changes that happen
// while SuppressEvents is set, as during OK and Apply, are not the user's and leave the button
// alone.
void frmPreferences::EnableCancel() {
    if (!Suppressed())
        cmdCancel->setEnabled(true);
}

void frmPreferences::Connect() {
    connect(TabStrip1, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    connect(TabStrip2, &QTabBar::currentChanged, tablePages, &QStackedWidget::setCurrentIndex);
    connect(cmdOK, &QPushButton::clicked, this, &frmPreferences::Ok);
    connect(cmdApply, &QPushButton::clicked, this, &frmPreferences::Apply);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPreferences::Cancel);

    // Every control that OK and Apply read enables Cancel when it changes.
    for (QCheckBox* box : {chkBold, chkItalics, chkFile, chkToolbar[0], chkToolbar[1], chkStatus, chkAutoLine,
                           chkWrapText, chkAutoSaveActive, chkBackup, chkXWin, chkAutoIndent, chkOpenState,
                           chkAutoScan, chkConvertEntities})
        connect(box, &QCheckBox::toggled, this, &frmPreferences::EnableCancel);
    for (QComboBox* list : {cmbFileAlign, cmbAlignToolbar[0], cmbAlignToolbar[1], cmbMaxFiles, cmbAutoSave, cmbTagCase})
        connect(list, &QComboBox::currentIndexChanged, this, &frmPreferences::EnableCancel);
    for (QLineEdit* box : {txtTabSize, txtDefaultDir, txtAutoSavePath, txtBackup})
        connect(box, &QLineEdit::textChanged, this, &frmPreferences::EnableCancel);

    // Bold and italic can redraw the sample by signal. The font's name and size are plain labels
    // without one, so ChangeFont calls ShowSample itself.
    connect(chkBold, &QCheckBox::toggled, this, &frmPreferences::ShowSample);
    connect(chkItalics, &QCheckBox::toggled, this, &frmPreferences::ShowSample);
    connect(cmdChangeFont, &QPushButton::clicked, this, &frmPreferences::ChangeFont);
    for (int bar = 0; bar < 2; ++bar)
        connect(cmdCustomise[bar], &QPushButton::clicked, this, [this, bar] {
            // Settles a box just left first, so that its question does not appear on top of the
            // customise dialog.
            RunDueCheck();
            if (host_.customiseBar)
                host_.customiseBar(bar);
        });
    connect(txtTabSize, &QLineEdit::textChanged, this, &frmPreferences::OnTabSize);
    connect(cmdPurge, &QPushButton::clicked, this, [this] {
        RunDueCheck();
        if (host_.purgeRecentFiles)
            host_.purgeRecentFiles();
    });

    connect(Command1, &QPushButton::clicked, this, [this] { ChooseFolder(txtDefaultDir); });
    connect(cmdAutoSavePath, &QPushButton::clicked, this, [this] { ChooseFolder(txtAutoSavePath); });
    connect(cmdBackupPath, &QPushButton::clicked, this, [this] { ChooseFolder(txtBackup); });
    connect(chkBackup, &QCheckBox::toggled, this, &frmPreferences::FillEmptyBackupBox);
    // swatch = swatch copies the pointer into the handler, because the binding lives only for one
    // pass of the loop.
    for (auto [button, swatch] : {std::pair{cmdRemark, shpRemark}, std::pair{cmdTag, shpTag},
                                  std::pair{cmdError, shpError}})
        connect(button, &QPushButton::clicked, this, [this, swatch = swatch] { ChooseColour(swatch); });

    connect(cmdNetscape, &QPushButton::clicked, this, [this] { ChooseBrowser(txtNetscape); });
    connect(cmdIExplorer, &QPushButton::clicked, this, [this] { ChooseBrowser(txtIExplorer); });
    for (int i = 0; i < 5; ++i) {
        // Stores the name at each change, whether typed or set by NameFromPath. DefaultBrowser is
        // a separate copy of the chosen entry, so its name must follow when this entry is the
        // default.
        connect(txtCustom[i], &QLineEdit::textChanged, this, [this, i](const QString& name) {
            if (Suppressed())
                return;
            host_.options->CustomBrowsers[i].Name = Std(name);
            if (host_.options->DefaultBrowserIndex == 3 + i)
                host_.options->DefaultBrowser.Name = Std(name);
            optDefaultBrowser[3 + i]->setText(name);
        });
        // The path is stored at each keystroke, but the name is derived only when editing ends.
        // Deriving it while typing would turn the first "/o" into the name "O"; as that is no
        // longer the default name, the rest of the path would not change it any more.
        connect(txtOther[i], &QLineEdit::textChanged, this, [this, i] { OnCustomPath(i); });
        connect(txtOther[i], &QLineEdit::editingFinished, this, [this, i] { NameFromPath(i); });
        connect(cmdOther[i], &QPushButton::clicked, this, [this, i] { ChooseBrowser(txtOther[i]); });
    }
    // A new choice toggles two buttons, the old one off and the new one on. Only the one turned on
    // may store its number.
    for (int k = 1; k <= 7; ++k)
        connect(optDefaultBrowser[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                OnDefaultBrowser(k);
        });

    // eventFilter sees Enter and the loss of focus in these boxes before they do. It checks these
    // five, while the custom path boxes below only get their naming on Enter.
    for (QLineEdit* box : {txtDefaultDir, txtAutoSavePath, txtBackup, txtNetscape, txtIExplorer})
        box->installEventFilter(this);
    for (QLineEdit* box : txtOther)
        box->installEventFilter(this);
    ConnectTables();
}

void frmPreferences::ConnectTables() {
    // The handlers keep both pointers for as long as the dialog lives, so the table defaults must
    // outlive it. c points to a member of the dialog itself.
    TableDefaults* d = host_.tableDefaults;
    TableControls* c = &table;
    // Each handler stores its value unless the controls are being loaded or
    // OK or Apply runs.
    auto store = [this](auto write) {
        // One generic handler serves numbers, ticks and words alike. Suppressed is asked each time
        // a signal arrives, not once when the connection is made.
        return [this, write](auto value) {
            if (!Suppressed())
                write(value);
        };
    };
    auto number = [this, store](NumberBox* box, auto write) {
        connect(box, &NumberBox::numberChanged, this, store(write));
    };
    auto check = [this, store](QAbstractButton* box, auto write) {
        connect(box, &QAbstractButton::toggled, this, store(write));
    };
    auto list = [this, store](QComboBox* box, auto write) {
        connect(box, &QComboBox::currentTextChanged, this, store(write));
    };

    number(c->tableHeight, [d](int n) { d->Table.Height = n; });
    number(c->tableWidth, [d](int n) { d->Table.Width = n; });
    // The sample is drawn from border and spacing together, so this handler and the next pass
    // both: the new value and the one already in the record.
    number(c->border, [d, c](int n) {
        d->Table.Border = n;
        c->sspSampleTable->SetFrame(d->Table.Border, d->Table.Spacing);
    });
    number(c->spacing, [d, c](int n) {
        d->Table.Spacing = n;
        c->sspSampleTable->SetFrame(d->Table.Border, d->Table.Spacing);
    });
    number(c->padding, [d](int n) { d->Table.Padding = n; });
    number(c->rows, [d](int n) { d->Table.Rows = n; });
    number(c->cols, [d](int n) { d->Table.Cols = n; });
    check(c->chkTableBGColor, [d](bool on) { d->Table.UseBgColour = on; });

    number(c->rowHeight, [d](int n) { d->Row.Height = n; });
    number(c->rowWidth, [d](int n) { d->Row.Width = n; });
    // The alignment lists store the visible word itself, so a changed caption would also change
    // what is stored.
    list(c->cmbRowHAlign, [d](const QString& word) { d->Row.HAlign = Std(word); });
    list(c->cmbRowVAlign, [d](const QString& word) { d->Row.VAlign = Std(word); });
    check(c->chkRowbgColour, [d](bool on) { d->Row.UseBgColour = on; });

    number(c->cellHeight, [d](int n) { d->Cell.Height = n; });
    number(c->cellWidth, [d](int n) { d->Cell.Width = n; });
    list(c->cmbHAlign, [d](const QString& word) { d->Cell.HAlign = Std(word); });
    list(c->cmbVAlign, [d](const QString& word) { d->Cell.VAlign = Std(word); });
    check(c->chkCellBGColor, [d](bool on) { d->Cell.UseBgColour = on; });
    // The spans have keys of their own, so the boxes keep what they show.
    number(c->rowSpan, [d](int n) { d->Cell.RowSpan = n; });
    number(c->colSpan, [d](int n) { d->Cell.ColSpan = n; });
    // Equal widths is only stored; the width box is open exactly when it is
    // off, as the loading shows it.
    check(c->chkEqualWidth, [d, c](bool on) {
        d->EqualWidth = on;
        c->cellWidth->SetEnabled(!on);
    });

    // The unit constants also serve as indexes of the option buttons. A switch toggles both
    // buttons of a pair, and the one turned off returns early, or it would store its own unit over
    // the new one. The ranges are set along with the unit because a percentage and an absolute
    // size have different limits.
    for (int units : {kPercent, kAbsolute}) {
        check(c->optUnits[units], [d, c, units](bool on) {
            if (!on)
                return;
            d->Table.Units = units;
            c->tableHeight->SetRange(TableHeightRange(units, kPreferencesTableHeightMax));
            c->tableWidth->SetRange(WidthRange(units));
        });
        check(c->optRowUnits[units], [d, c, units](bool on) {
            if (!on)
                return;
            d->Row.Units = units;
            c->rowHeight->SetRange(HeightRange(units));
            c->rowWidth->SetRange(WidthRange(units));
        });
        check(c->optCellUnits[units], [d, c, units](bool on) {
            if (!on)
                return;
            d->Cell.Units = units;
            c->cellHeight->SetRange(HeightRange(units));
            c->cellWidth->SetRange(WidthRange(units));
        });
    }

    // Colours: Edit starts the colour dialog from the swatch; a click on a
    // swatch stores the colour it shows.
    const std::pair<ColourSwatch*, Colour*> colours[] = {{c->picTableBgColor, &d->Table.BgColour},
                                                         {c->picRowbgColour, &d->Row.BgColour},
                                                         {c->picCellBGColor, &d->Cell.BgColour}};
    const QPushButton* edits[] = {c->cmdEditTableColour, c->cmdRowbgColour, c->cmdCellBGColor};
    // Swatch, record field and Edit button are matched by position alone, so the two arrays above
    // must keep the same order: table, row, cell.
    for (int i = 0; i < 3; ++i) {
        auto [swatch, field] = colours[i];
        connect(swatch, &ColourSwatch::clicked, this, [this, swatch = swatch, field = field] {
            if (!Suppressed())
                *field = swatch->Value();
        });
        connect(edits[i], &QPushButton::clicked, this, [this, swatch = swatch, field = field] {
            if (Suppressed())
                return;
            // No choice or an invalid colour leaves both swatch and record as they were.
            std::optional<QColor> chosen = Prompt().Colour(ToQColor(swatch->Value()));
            if (!chosen || !chosen->isValid())
                return;
            // The record takes its value from the swatch after this, so that what is shown and
            // what is stored are the same.
            swatch->SetColour(FromQColor(*chosen));
            *field = swatch->Value();
        });
    }
}

// Starts the font dialog from the labels and boxes, not from the options, so a font chosen earlier
// but not yet applied is the one it opens with. The options get the result through Values.
void frmPreferences::ChangeFont() {
    RunDueCheck();
    QFont start(lblFontName->text(), std::max(1, lblFontSize->text().toInt()));
    start.setBold(chkBold->isChecked());
    start.setItalic(chkItalics->isChecked());
    std::optional<QFont> chosen = Prompt().Font(start);
    if (!chosen)
        return;
    lblFontName->setText(chosen->family());
    // pointSize is -1 for a font whose size is given in pixels; the size the dialog started with
    // is kept then.
    lblFontSize->setText(QString::number(chosen->pointSize() > 0 ? chosen->pointSize() : start.pointSize()));
    chkBold->setChecked(chosen->bold());
    chkItalics->setChecked(chosen->italic());
    // Ticking the boxes redraws the sample and enables Cancel only when bold or italic really
    // changed. A new name or size alone sends no signal, so both steps are done here.
    ShowSample();
    EnableCancel();
}

// Runs at each change of the text and writes the option at once. Typing "12" stores 1 after the
// first digit; the second takes the number past the top, so 10 is stored and the box shows "10".
void frmPreferences::OnTabSize(const QString& text) {
    if (Suppressed())
        return;
    std::optional<TabSizeEntry> entry = TabSizeFromText(Std(text));
    if (!entry)
        return;  // empty, a lone sign, or no number: the option stays
    host_.options->Tabs = static_cast<int16_t>(entry->value);
    if (entry->clamped) {
        // Without the blocker setText would call this function again from inside itself. Cancel is
        // still enabled, by the signal of the text the user typed.
        QSignalBlocker hold(txtTabSize);
        txtTabSize->setText(QString::number(entry->value));
    }
}

void frmPreferences::ChooseColour(ColourSwatch* swatch) {
    RunDueCheck();
    std::optional<QColor> chosen = Prompt().Colour(ToQColor(swatch->Value()));
    if (!chosen || !chosen->isValid())
        return;
    // The swatch has no connection to the sample or to Cancel, so both are updated by hand below.
    swatch->SetColour(FromQColor(*chosen));
    ShowColourSample();
    EnableCancel();
}

// The folder boxes

void frmPreferences::ChooseFolder(QLineEdit* box) {
    // Must come before the text is read, because a check still due may shorten the path in the box
    // or make the missing folder.
    RunDueCheck();
    const QString typed = box->text();
    const bool exists = !typed.isEmpty() && QFileInfo(typed).isDir();
    QString start = typed;
    if (box == txtDefaultDir) {
        if (typed.isEmpty())
            return;
        if (!exists)
            start = Text(HomeFolder());
    } else {
        if (box == txtAutoSavePath && typed.isEmpty())
            return;
        if (!exists) {
            // The program's own folder for autosaves or backups, made when missing.
            start = Text(box == txtBackup ? FirstStartBackupFolder() : ProgramFolder() + "/Autosave");
            // The result is not read: a folder that is already there counts as a failure of mkdir,
            // yet serves as the starting place just as well.
            CreateOneFolder(Std(start));
        }
    }
    frmDirSelect* chooser = frmDirSelect::Of(parentWidget() ? parentWidget() : this, Text(host_.options->DefaultPath));
    chooser->SetFolder(start);
    chooser->Choose([this, box](std::optional<QString> folder) {
        // Without a chosen folder both the box and the option stay as they were.
        if (!folder)
            return;
        box->setText(*folder);
        Options& o = *host_.options;
        // A chosen folder is written to its option at once, while a path typed in the box waits
        // for OK or Apply. Any box other than the first two ends at BackupPath, so a fourth folder
        // box would need a case of its own here.
        std::string& option = box == txtDefaultDir ? o.DefaultPath : box == txtAutoSavePath ? o.AutoSavePath : o.BackupPath;
        option = Std(*folder);
    });
}

// Blanks alone count as empty. It runs on filling, when Backup is toggled, and before OK and Apply
// read the box, so that a ticked Backup is not handed on with a blank path.
void frmPreferences::FillEmptyBackupBox() {
    if (chkBackup->isChecked() && txtBackup->text().trimmed().isEmpty())
        txtBackup->setText(Text(FirstStartBackupFolder()));
}

// The box is first rewritten to the path that is tested, so "/srv/site/" shows as "/srv/site".
// Whatever the user answers, and also when creating the folder fails, the text stays in the box.
void frmPreferences::CheckFolderBox(QLineEdit* box) {
    const QString typed = box->text();
    const std::string path = FolderBoxPath(Std(typed));
    if (Text(path) != typed)
        box->setText(Text(path));
    // An empty box asks nothing. A path that names a file is no folder and is asked about like a
    // missing one; creating it then fails with EEXIST, which the second message reports.
    if (path.empty() || QFileInfo(Text(path)).isDir())
        return;
    if (MsgBox(Text(MissingFolderQuestion(path)), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) !=
        QMessageBox::Yes)
        return;
    FolderCreation made = CreateOneFolder(path);
    if (!made.ok)
        MsgBox(Text(FolderCreationFailure(made)), QMessageBox::Ok, QMessageBox::Critical);
}

// The browsers

void frmPreferences::CheckBrowserBox(QLineEdit* box) {
    if (Suppressed())
        return;
    const std::string path = Std(box->text());
    if (IsBrowserProgram(path))
        return;
    MsgBox(Text(MissingBrowserMessage(box == txtNetscape ? "Netscape" : "Internet Explorer", path)), QMessageBox::Ok,
           QMessageBox::Warning);
    // The rejected text is removed so that OK and Apply do not pick it up.
    box->clear();
}

void frmPreferences::ChooseBrowser(QLineEdit* box) {
    RunDueCheck();
    // The box decides which texts are used; the five custom boxes share the last set.
    const BrowserDialog& kind = box == txtNetscape ? kNetscapeDialog : box == txtIExplorer ? kIExplorerDialog : kCustomDialog;
    FileDialogRequest request;
    request.title = kind.title;
    request.filters = QStringList{kind.filter};
    // Opens where the present program lies; with an empty box the request's folder is left unset.
    if (!box->text().isEmpty())
        request.folder = QFileInfo(box->text()).path();
    const QStringList chosen = Prompt().OpenFiles(request);
    if (chosen.isEmpty())
        return;
    // Tested before the box is changed, because the text of a custom box is stored in the options
    // as soon as it changes.
    if (!IsBrowserProgram(Std(chosen.first()))) {
        MsgBox(Text(MissingBrowserMessage(kind.browser, Std(chosen.first()))), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // For a custom box this stores the path through OnCustomPath, which NameFromPath then reads,
    // so the order matters. setText does not send editingFinished, so the naming has to be called
    // below.
    box->setText(chosen.first());
    for (int i = 0; i < 5; ++i)
        if (box == txtOther[i])
            NameFromPath(i);
}

// Called for typed and for chosen paths alike, as both arrive by textChanged.
void frmPreferences::OnCustomPath(int index) {
    if (Suppressed())
        return;
    Options& o = *host_.options;
    o.CustomBrowsers[index].Path = Std(txtOther[index]->text());
    // The default browser is a copy of the entry chosen: a corrected path
    // must reach the Browse button too.
    if (o.DefaultBrowserIndex == 3 + index)
        o.DefaultBrowser.Path = o.CustomBrowsers[index].Path;
}

void frmPreferences::NameFromPath(int index) {
    if (Suppressed())
        return;
    BrowserEntry& browser = host_.options->CustomBrowsers[index];
    // Only a default name is replaced: the first entry is renamed while it is still called "Custom
    // 1", and a name the user gave stays.
    if (browser.Name != DefaultCustomBrowserName(index))
        return;
    // The program is split off first, or options written after it would end up in the name. An
    // entry without a path gives no name and keeps its default.
    const std::string name = BrowserNameFromPath(SplitBrowserSetting(browser.Path).program);
    if (!name.empty())
        txtCustom[index]->setText(Text(name));  // stores it and captions the option
}

// Stores the number together with a copy of the path and name, so later changes to a custom entry
// must be copied again, as OnCustomPath and the handler of txtCustom do. Buttons 3 to 7 stand for
// entries 0 to 4.
void frmPreferences::OnDefaultBrowser(int index) {
    if (Suppressed())
        return;
    Options& o = *host_.options;
    o.DefaultBrowserIndex = static_cast<int16_t>(index);
    if (index == 1)
        o.DefaultBrowser = {o.NetscapePath, "Netscape"};
    else if (index == 2)
        o.DefaultBrowser = {o.IExplorerPath, "IExplorer"};
    else
        o.DefaultBrowser = o.CustomBrowsers[index - 3];
}

// Checks on leaving a box

bool frmPreferences::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an event from the box and so from the dialog's default button; what is
    // not handled here goes on to QDialog.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // The path boxes take Enter for themselves, so it never presses OK: a
    // custom browser's box names the browser from its path, the others are
    // checked.
    if (const auto other = std::find(txtOther.begin(), txtOther.end(), box); other != txtOther.end()) {
        if (!enter)
            return QDialog::eventFilter(watched, event);
        // The line edit does not see an Enter that is held back, so it sends no editingFinished
        // and the naming must be called here. The distance from the start of the array is the
        // number of the browser.
        NameFromPath(static_cast<int>(other - txtOther.begin()));
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Qt gives the reason with the event; it is what tells leaving the box from merely losing
        // the active window.
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window (a message box, the user's other programs) taking
        // the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !checking_) {
            // The check waits until the event loop runs again, so that no message box opens in the
            // middle of a focus change. Whichever calls RunDueCheck first, the timer or a button,
            // takes the box, and the later call finds nothing to do.
            checkDue_ = box;
            QTimer::singleShot(0, this, &frmPreferences::RunDueCheck);
        }
    } else if (enter) {
        // Enter checks the box right now; a check still queued for it would ask the same question
        // a second time.
        if (checkDue_ == box)
            checkDue_ = nullptr;
        RunCheck(box);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Makes sure the path boxes are settled before OK and Apply read them, even when no loss of focus
// was seen.
void frmPreferences::CheckFocusedBox() {
    // OK or Apply by the keyboard leaves the box that has the focus.
    auto* box = qobject_cast<QLineEdit*>(focusWidget());
    // checkDue_ holds a single box, so a check already waiting is kept and not replaced by the
    // focused one. The custom path boxes are not listed, as they have no check on leaving.
    if (!checkDue_ && box && (box == txtDefaultDir || box == txtAutoSavePath || box == txtBackup ||
                              box == txtNetscape || box == txtIExplorer))
        checkDue_ = box;
    RunDueCheck();
}

// The field is cleared before the check starts. A check may open a message box, and while that
// waits for its answer the queued timer can call this function again; it must then find nothing.
void frmPreferences::RunDueCheck() {
    QLineEdit* box = checkDue_;
    checkDue_ = nullptr;
    if (box)
        RunCheck(box);
}

// checking_ stops a second check from starting while the first has a message box open. eventFilter
// tests it too, so that the box losing its focus to the message does not queue another check.
void frmPreferences::RunCheck(QLineEdit* box) {
    if (checking_)
        return;
    checking_ = true;
    if (box == txtNetscape || box == txtIExplorer)
        CheckBrowserBox(box);
    else
        CheckFolderBox(box);
    checking_ = false;
}

// The buttons

void frmPreferences::ShowPreferences() {
    // open returns at once, unlike exec, so the command does not wait for the dialog to finish.
    // The two calls after it bring a dialog that is already open to the front.
    open();
    raise();
    activateWindow();
}

// The checks come first because they may shorten a path, clear a box or put in the backup folder,
// and Values must read the result. applyPreferences and saveTableDefaults are called without a
// test, unlike the other callbacks, so the host must set both.
void frmPreferences::Ok() {
    CheckFocusedBox();
    FillEmptyBackupBox();  // the box emptied after Backup was ticked
    hide();
    // Held while the options are applied and saved, so that handlers ignore controls that change
    // on the way.
    SuppressEventsScope suppress(*host_.state);
    host_.applyPreferences(Values());
    host_.saveTableDefaults();
}

// Takes the same steps as OK but leaves the dialog open and does not call saveTableDefaults. The
// inner block ends the suppression as soon as the options are applied.
void frmPreferences::Apply() {
    CheckFocusedBox();
    FillEmptyBackupBox();
    {
        SuppressEventsScope suppress(*host_.state);
        host_.applyPreferences(Values());
    }
    // What the dialog shows is now what is applied; the next change enables the button again.
    cmdCancel->setEnabled(false);
}

// Serves the button and Escape alike, so it must also work when nothing has changed.
void frmPreferences::Cancel() {
    // Cancelling asks nothing about a box just left.
    checkDue_ = nullptr;
    if (host_.restoreButtonLayouts)
        host_.restoreButtonLayouts();
    hide();
}

// Escape is Cancel, also while the button is disabled (nothing changed yet):
// a dialog that Escape does not close looks stuck.
void frmPreferences::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own answer to Escape would only hide the dialog and not restore the button
        // layouts.
        Cancel();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPreferences::closeEvent(QCloseEvent* event) {
    // Closed from its frame: unloaded; the next opening fills it afresh.
    checkDue_ = nullptr;
    event->accept();
    hide();
    // The object is still in use while its close event is handled, so it is deleted later, from
    // the event loop.
    deleteLater();
}
