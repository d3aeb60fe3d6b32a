/*
 * Drives the main window's bars, their pop-up menu, the status panels, the tabs and the menus by
 * way of the widgets, and checks what is shown, which command runs and what gets stored. Each test
 * starts an editor of its own and finds the widgets by object name. For the pop-up the order
 * matters: opening it on a bar sets the target, and the entry triggered afterwards acts on that
 * target. Options change in memory first and reach the settings on a save, so tests of a restart
 * end one editor and start another on the same settings.
 */
#include "common/UserSettings.h"
#include "common/TopMost.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/BarParts.h"
#include "editor/shell/BarPopup.h"
#include "editor/shell/SecondToolBar.h"
#include "editor/shell/StatusBar.h"
#include "editor/shell/ToolbarLayout.h"
#include "editor/shell/frmAbout.h"
#include "editor/shell/frmCustomize.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sends press and release straight to the widget at its centre, so the real mouse and any window
// lying above play no part. sendEvent returns after the event is handled, so a test can check the
// direct effects at once.
void SendClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // On release the button is named as the cause but is no longer among those held down, hence
    // Qt::NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QToolBar* Bar(frmMain* main, const char* name) { return Child<QToolBar>(main, name); }
SecondToolBar* SecondBar(frmMain* main) { return Child<SecondToolBar>(main, "picToolbar2"); }
BarPopupMenu* Popup(frmMain* main) { return Child<BarPopupMenu>(main, "mnuPopup"); }
// Panels are numbered as in their object names, so 7 gives "StatusPanel7". The temporary byte
// array lives until the call has returned, which keeps the pointer valid for the lookup.
QLabel* Panel(frmMain* main, int number) {
    return Child<QLabel>(main, QString("StatusPanel%1").arg(number).toUtf8().constData());
}

// The key is the command's name: "BarCustomize" finds the action "mnuBarCustomize".
QAction* PopupEntry(frmMain* main, const char* key) {
    return Child<QAction>(main, (std::string("mnu") + key).c_str());
}

// The entries the pop-up menu shows, in a fixed order.
std::vector<bool> ShownEntries(frmMain* main) {
    // The order of the result is left, right, top, bottom, customize, save, restore. The expected
    // lists in the tests rely on these positions.
    std::vector<bool> shown;
    for (const char* key : {"BarAlignLeft", "BarAlignRight", "BarAlignTop", "BarAlignBottom", "BarCustomize",
                            "BarSaveConfiguration", "BarRestore"})
        shown.push_back(PopupEntry(main, key)->isVisible());
    return shown;
}

// Opens the bars' pop-up menu as a right click on the bar does.
void OpenPopup(frmMain* main, PopupSource source) {
    // Any source other than the three named falls through to the frame of the second bar,
    // picToolbar2.
    const char* bar = source == PopupSource::MainBar    ? "Toolbar1"
                      : source == PopupSource::ToolsBar ? "Toolbar2"
                      : source == PopupSource::FileBar  ? "Picture1"
                                                        : "picToolbar2";
    // Emits the signal a right click would cause, with the point given in the bar's own
    // coordinates.
    emit Child<QWidget>(main, bar)->customContextMenuRequested(QPoint(5, 5));
}

// Chooses an entry of the bars' pop-up menu as opened on a bar.
void ChooseFromPopup(frmMain* main, PopupSource source, const char* key) {
    // The menu is opened first because that sets the bar the entry acts on. Triggering an action
    // from code does not close the menu, so it is hidden afterwards.
    OpenPopup(main, source);
    PopupEntry(main, key)->trigger();
    Popup(main)->hide();
}

std::string Stored(const char* section, const char* key) {
    return Settings().Get(kAppPellux, section, key, "<none>");
}

}  // namespace

// Follows the commands from no document to one, two, one and none again, so both turning points
// and the step that must change nothing are covered.
TEST(Chrome, DocumentCommandsFollowTheFirstAndLastDocument) {
    StartedEditor editor;
    frmMain* main = editor.main;
    DocumentManager& documents = editor.documents();
    int groups = 0;
    // Counts the calls in place of opening a real Groups Manager.
    main->commands().Add("GroupsManager", [&groups] { ++groups; });
    // Registering the command enabled its button; the last document closing
    // brings the chrome back to its state without documents.
    documents.NewDocument("Text");
    main->commands().Run("Close");
    QAction* closeButton = ButtonAction(Bar(main, "Toolbar1"), "Close");
    QAction* groupsButton = ButtonAction(Bar(main, "Toolbar2"), "GroupsManager");
    QAction* groupsEntry = Child<QAction>(main, "mnuGroupsManager");
    ASSERT_TRUE(closeButton && groupsButton);

    // One check for both states: the controls that need a document must equal open, while the
    // Tools menu entry and New must stay enabled in either case.
    auto expectDocumentState = [&](bool open) {
        EXPECT_EQ(main->commands().IsEnabled("Close"), open);
        EXPECT_EQ(main->commands().IsEnabled("Save"), open);
        EXPECT_EQ(closeButton->isEnabled(), open);
        EXPECT_EQ(ButtonAction(Bar(main, "tobFont"), "Bold")->isEnabled(), open);
        for (const char* list : {"cmbHeadings", "cmbTextTags", "cmbFontSize"})
            EXPECT_EQ(Child<QComboBox>(main, list)->isEnabled(), open) << list;
        // The Groups Manager button follows the documents; its entry in the
        // main window's Tools menu works without one.
        EXPECT_EQ(groupsButton->isEnabled(), open);
        EXPECT_TRUE(groupsEntry->isEnabled());
        EXPECT_TRUE(ButtonAction(Bar(main, "Toolbar1"), "New")->isEnabled());
    };
    expectDocumentState(false);
    // Triggered while nothing is open, to show that the entry really runs the command and does not
    // just look enabled.
    groupsEntry->trigger();
    EXPECT_EQ(groups, 1);

    documents.NewDocument("Text");
    expectDocumentState(true);
    documents.NewDocument("HTML");
    main->commands().Run("Close");
    expectDocumentState(true);  // one is still open
    main->commands().Run("Close");
    EXPECT_EQ(documents.Count(), 0);
    expectDocumentState(false);
    documents.NewDocument("Text");
    expectDocumentState(true);
}

// Called with no document open, so whatever is enabled afterwards was enabled by this call. Undo
// and ToEntity need a text to work on and must stay off.
TEST(Chrome, EnableFileCommandsEnablesTheFileButtonsOnly) {
    StartedEditor editor;
    frmMain* main = editor.main;
    main->EnableFileCommands();
    for (const char* key : {"Close", "CloseAll", "CheckTags", "Save", "SaveAs", "SaveAll"})
        EXPECT_TRUE(ButtonAction(Bar(main, "Toolbar1"), key)->isEnabled()) << key;
    EXPECT_FALSE(ButtonAction(Bar(main, "Toolbar1"), "Undo")->isEnabled());
    EXPECT_FALSE(ButtonAction(Bar(main, "Toolbar2"), "ToEntity")->isEnabled());
    for (QMenu* menu : main->MainMenus()) {
        if (menu->title() == "Function &Keys" || menu->title() == "&Window") {
            EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
        }
    }
}

// The thickness of a bar is fixed at 265 twips: it is the width while the bar stands upright and
// the height while it lies flat.
TEST(Chrome, LeftFromTheMainBarsPopupMakesAVerticalBar265TwipsWide) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QToolBar* mainBar = Bar(main, "Toolbar1");
    ChooseFromPopup(main, PopupSource::MainBar, "BarAlignLeft");
    EXPECT_EQ(Popup(main)->Target(), BarTarget::MainBar);
    EXPECT_EQ(main->toolBarArea(mainBar), Qt::LeftToolBarArea);
    EXPECT_EQ(mainBar->orientation(), Qt::Vertical);
    EXPECT_EQ(mainBar->width(), TwipsToPixels(265));
    // The option holds a number for the side: here 3 is left, further down 2 is bottom, and other
    // tests show 1 for top.
    EXPECT_EQ(main->options().tBarAlign, 3);
    // The option is written with the others, not at once.
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "<none>");
    main->SaveOptions();
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "3");

    ChooseFromPopup(main, PopupSource::MainBar, "BarAlignBottom");
    EXPECT_EQ(main->toolBarArea(mainBar), Qt::BottomToolBarArea);
    EXPECT_EQ(mainBar->height(), TwipsToPixels(265));
    EXPECT_EQ(main->options().tBarAlign, 2);
    // The second bar and the file bar stay where they were.
    EXPECT_EQ(main->toolBarArea(SecondBar(main)), Qt::TopToolBarArea);
    EXPECT_EQ(main->toolBarArea(Bar(main, "Picture1")), Qt::BottomToolBarArea);
    EXPECT_TRUE(SecondBar(main)->isVisible() && Bar(main, "Picture1")->isVisible());
}

// The menu is shared by all bars, so its entries are shown or hidden at each opening, according to
// the bar and to the page in front.
TEST(Chrome, PopupOffersOnlyWhatTheBarCanDo) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QToolBar* fileBar = Bar(main, "Picture1");
    // Brings the Font page forward. The frame of the second bar offers Customize only while the
    // Tools page is in front, as the two openings below compare.
    SecondBar(main)->SelectTab("Font");
    OpenPopup(main, PopupSource::FileBar);
    EXPECT_EQ(Popup(main)->Target(), BarTarget::FileBar);
    // Just top and bottom: the file bar cannot stand upright and has no layout to change, save or
    // restore.
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, false, false, false}));
    Popup(main)->hide();
    // Customize comes back once the menu has closed.
    EXPECT_TRUE(PopupEntry(main, "BarCustomize")->isVisible());

    OpenPopup(main, PopupSource::SecondBarFrame);
    EXPECT_EQ(Popup(main)->Target(), BarTarget::SecondBar);
    // With the Font page in front the fifth value, Customize, is false; the same opening on the
    // Tools page below gives true.
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, false, true, true}));
    Popup(main)->hide();
    SecondBar(main)->SelectTab("Tools");
    OpenPopup(main, PopupSource::SecondBarFrame);
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, true, true, true}));
    Popup(main)->hide();

    // The file bar moves between top and bottom only.
    ChooseFromPopup(main, PopupSource::FileBar, "BarAlignTop");
    EXPECT_EQ(main->toolBarArea(fileBar), Qt::TopToolBarArea);
    EXPECT_EQ(main->options().fBarAlign, 1);
    // The target outlives the menu. The command run next therefore still means the file bar, which
    // is the case to be tested.
    ASSERT_EQ(Popup(main)->Target(), BarTarget::FileBar);
    main->commands().Run("BarAlignLeft");  // not offered; a script running it changes nothing
    EXPECT_EQ(main->toolBarArea(fileBar), Qt::TopToolBarArea);
    EXPECT_EQ(main->options().fBarAlign, 1);
    // Toolbar2 is a page inside the second bar, so choosing a side from it moves picToolbar2 as a
    // whole.
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarAlignBottom");
    EXPECT_EQ(main->toolBarArea(SecondBar(main)), Qt::BottomToolBarArea);
    EXPECT_EQ(main->options().tBar2Align, 2);
    EXPECT_EQ(main->toolBarArea(Bar(main, "Toolbar1")), Qt::TopToolBarArea);
}

// Both bars are changed first and one is saved, so a save that took in too much would show up
// under the other bar's key.
TEST(Chrome, SaveConfigurationOnTheToolsBarStoresOnlyTheToolsBar) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ApplyLayout(Bar(main, "Toolbar2"), {"RemoveTags", "-", "ColourPicker"});
    ApplyLayout(Bar(main, "Toolbar1"), {"Save"});
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarSaveConfiguration");
    // A layout is stored as one line of button keys joined by commas, with "-" for a separator.
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar2"), "RemoveTags,-,ColourPicker");
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar1"), "<none>");
    // Whether the bar shows and on which side it sits are stored along with its layout, under
    // names of their own for the second bar.
    EXPECT_EQ(Stored("Startup", "tBar2Visible"), "True");
    EXPECT_EQ(Stored("Startup", "tBar2Align"), "1");
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "<none>");

    ChooseFromPopup(main, PopupSource::MainBar, "BarSaveConfiguration");
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar1"), "Save");
    EXPECT_EQ(Stored("Startup", "tBarVisible"), "True");
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "1");
}

// Two sets of layouts take part: "Custom1" holds the user's own and is read at the start, "Pellux"
// is what Restore reads.
TEST(Chrome, SavedLayoutsComeBackAtStartAndRestoreReadsTheShippedSet) {
    // Stored before any editor exists, since the layouts are read while the editor starts.
    SaveLayout(Settings(), "Custom1", "Toolbar1", {"Save", "-", "New"});
    SaveLayout(Settings(), "Custom1", "Toolbar2", {"Entities"});
    {
        StartedEditor editor;
        frmMain* main = editor.main;
        EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar1")), (ToolbarLayout{"Save", "-", "New"}));
        EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar2")), ToolbarLayout{"Entities"});
        // Nothing stored under "Pellux": Restore gives the layout the program ships with.
        ChooseFromPopup(main, PopupSource::MainBar, "BarRestore");
        EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar1")), DefaultMainBarLayout());
        // Restore was chosen on the main bar, so the tools bar keeps its own layout.
        EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar2")), ToolbarLayout{"Entities"});
        // Now a set is stored for the tools bar, and Restore must prefer it to the built-in
        // layout.
        SaveLayout(Settings(), "Pellux", "Toolbar2", {"FKeys", "UserKeys"});
        ChooseFromPopup(main, PopupSource::SecondBarFrame, "BarRestore");
        EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar2")), (ToolbarLayout{"FKeys", "UserKeys"}));
        // Preferences saves both bars' layouts as they are now.
        main->ApplyPreferences(PreferencesOf(main->options()));
    }
    // The first editor ended with its block. What shows now can only come from the settings, and
    // the main bar no longer has the "Save, -, New" it began with.
    StartedEditor again;
    EXPECT_EQ(CurrentLayout(Bar(again.main, "Toolbar1")), DefaultMainBarLayout());
    EXPECT_EQ(CurrentLayout(Bar(again.main, "Toolbar2")), (ToolbarLayout{"FKeys", "UserKeys"}));
}

// Each click in the dialog takes effect on the bar immediately, so the bar is compared after every
// step and not just at the end.
TEST(Chrome, CustomizeDialogChangesTheBarAsTheUserGoes) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QToolBar* toolsBar = Bar(main, "Toolbar2");
    // The test goes on after this line while the dialog is open: it is modal but is shown without
    // blocking the caller.
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarCustomize");
    auto* dialog = Child<frmCustomize>(main, "frmCustomize");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    ToolbarLayout shipped = DefaultToolsBarLayout();
    ASSERT_EQ(dialog->lstCurrent->count(), static_cast<int>(shipped.size()));
    EXPECT_EQ(dialog->lstAvailable->count(), 1);  // only the separator is left to add

    dialog->lstCurrent->setCurrentRow(0);  // "ColourPicker"
    dialog->cmdRemove->click();
    EXPECT_EQ(CurrentLayout(toolsBar).front(), "TableMaker");
    // Removing takes the action off the bar but does not delete it, as ButtonAction still finds
    // it. Adding can therefore put the same button back.
    EXPECT_EQ(ButtonAction(toolsBar, "ColourPicker")->associatedObjects().contains(toolsBar), false);
    EXPECT_EQ(dialog->lstAvailable->count(), 2);

    dialog->lstAvailable->setCurrentRow(1);  // "Colour Picker" again
    // The selected row in the current list decides where the button goes: with row 2 selected the
    // new entry takes index 2.
    dialog->lstCurrent->setCurrentRow(2);
    dialog->cmdAdd->click();
    EXPECT_EQ(CurrentLayout(toolsBar)[2], "ColourPicker");
    // The selection moves along with the entry, so the steps add up: down from 2 to 3, then twice
    // up to 1.
    dialog->cmdMoveDown->click();
    EXPECT_EQ(CurrentLayout(toolsBar)[3], "ColourPicker");
    dialog->cmdMoveUp->click();
    dialog->cmdMoveUp->click();
    EXPECT_EQ(CurrentLayout(toolsBar)[1], "ColourPicker");

    // Reset goes back to the full shipped order, whatever was moved before.
    dialog->cmdReset->click();
    EXPECT_EQ(CurrentLayout(toolsBar), shipped);
    dialog->cmdClose->click();
    EXPECT_FALSE(dialog->isVisible());
    // The main bar's layout was never touched.
    EXPECT_EQ(CurrentLayout(Bar(main, "Toolbar1")), DefaultMainBarLayout());
}

// The second bar's visibility and the file bar's side must survive a restart, even when another
// bar's configuration is saved in between.
TEST(Chrome, HiddenSecondBarStaysHiddenAfterARestart) {
    {
        StartedEditor editor;
        frmMain* main = editor.main;
        PreferenceValues values = PreferencesOf(main->options());
        values.toolbar2 = false;
        // This is the index in the preferences list, counted from 0, where the option itself uses
        // 1 for top.
        values.fileAlignIndex = 0;
        main->ApplyPreferences(values);
        EXPECT_FALSE(SecondBar(main)->isVisible());
        EXPECT_EQ(main->toolBarArea(Bar(main, "Picture1")), Qt::TopToolBarArea);
        // Saving the main bar's configuration afterwards leaves the second bar's option alone.
        ChooseFromPopup(main, PopupSource::MainBar, "BarSaveConfiguration");
    }
    // The first editor has gone by now, so this one knows only what was stored.
    StartedEditor again;
    EXPECT_FALSE(SecondBar(again.main)->isVisible());
    EXPECT_TRUE(Bar(again.main, "Toolbar1")->isVisible());
    EXPECT_EQ(again.main->toolBarArea(Bar(again.main, "Picture1")), Qt::TopToolBarArea);
}

// The caret sits between "a" and "b", so the result shows that the date goes in at that place and
// not at the start or end of the text.
TEST(Chrome, Panel7InsertsTheDateAtTheCaret) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    text->SetSelText("ab");
    text->SetSelStart(1);
    // Typing marked the document as changed. Setting it back to saved makes sure the flag checked
    // at the end comes from the click.
    editor.documents().SetSaved(0, true);
    EXPECT_EQ(Panel(main, 7)->text(), TodayText());
    SendClick(Panel(main, 7));
    EXPECT_EQ(QString::fromStdString(text->Text()), "a" + TodayText() + "b");
    // Caret positions count UTF-8 bytes, so the length of the date is taken in bytes as well: one
    // for "a" plus the date.
    EXPECT_EQ(text->SelStart(), static_cast<long>(1 + TodayText().toUtf8().size()));
    EXPECT_FALSE(editor.documents().Record(0).Saved);
}

// The counting commands show whether a click got through. All seven panels are clicked with
// nothing open, then three of them with a document, so the silence before is known to come from
// the missing document.
TEST(Chrome, PanelClicksDoNothingWithoutADocument) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ScriptedPrompter prompter;
    int goTo = 0, viewer = 0;
    main->commands().Add("GoTo", [&goTo] { ++goTo; });
    main->commands().Add("ClipboardViewer", [&viewer] { ++viewer; });
    for (int panel = 1; panel <= 7; ++panel)
        SendClick(Panel(main, panel));
    EXPECT_EQ(goTo, 0);
    EXPECT_EQ(viewer, 0);
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());
    EXPECT_EQ(editor.documents().Count(), 0);

    // With a document: 6 opens Go To, 5 the clipboard viewer, 1 saves.
    editor.documents().NewDocument("Text")->rtbEntry()->SetSelText("x");
    SendClick(Panel(main, 6));
    SendClick(Panel(main, 5));
    SendClick(Panel(main, 1));
    EXPECT_EQ(goTo, 1);
    EXPECT_EQ(viewer, 1);
    EXPECT_EQ(prompter.fileDialogs.size(), 1);  // an untitled document is saved through Save As
}

// The strip must follow the window at several widths, and also after the file bar has moved to the
// other side.
TEST(Chrome, TabStripStays150TwipsNarrowerThanTheWindow) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QTabBar* strip = Child<QTabBar>(main, "tbsMain");
    for (int width : {TwipsToPixels(6000), 900, 640}) {
        main->resize(width, 500);
        // Resizing is carried out through events, so they are given a moment before the strip is
        // measured.
        Pump(20);
        EXPECT_EQ(strip->width(), main->width() - TwipsToPixels(150)) << width;
    }
    ChooseFromPopup(main, PopupSource::FileBar, "BarAlignTop");
    main->resize(700, 500);
    Pump(20);
    // Compared with 700 itself instead of main->width(), so this also checks that the window took
    // the size.
    EXPECT_EQ(strip->width(), 700 - TwipsToPixels(150));
}

// Four tabs choose the page in front, while FrontTab names just Tools, Font or File. The cases
// check both after each command.
TEST(Chrome, PageTabsBringTheirPageToTheFront) {
    StartedEditor editor;
    frmMain* main = editor.main;
    SecondToolBar* secondBar = SecondBar(main);
    auto* pages = Child<QStackedWidget>(main, "picPages");
    // Start-up leaves the File page in front and the lists at their first entries.
    EXPECT_EQ(secondBar->FrontTab(), ToolTab::File);
    EXPECT_EQ(pages->currentWidget(), Child<QWidget>(main, "picFile"));
    EXPECT_EQ(Child<QComboBox>(main, "cmbHeadings")->currentText(), "H1");
    EXPECT_EQ(Child<QComboBox>(main, "cmbTextTags")->currentText(), "CODE");
    EXPECT_EQ(Child<QComboBox>(main, "cmbFontSize")->currentText(), "Font +1");

    struct Case {
        const char* command;
        const char* page;
        ToolTab toolTab;
    };
    // Format is run twice on purpose. It brings its page forward but is not a tool tab, so
    // FrontTab keeps the tab chosen before it: Font the first time, File the second.
    const Case cases[] = {{"ToolTabTools", "Toolbar2", ToolTab::Tools},
                          {"ToolTabFont", "picFont", ToolTab::Font},
                          {"ToolTabFormat", "picFormattingTags", ToolTab::Font},
                          {"ToolTabFile", "picFile", ToolTab::File},
                          {"ToolTabFormat", "picFormattingTags", ToolTab::File}};
    for (const Case& c : cases) {
        EXPECT_TRUE(main->commands().Run(c.command));
        EXPECT_EQ(pages->currentWidget(), Child<QWidget>(main, c.page)) << c.command;
        EXPECT_EQ(secondBar->FrontTab(), c.toolTab) << c.command;
    }
    auto* tabs = Child<QTabBar>(main, "tbsToolSelect");
    // Caption and tip are joined into one text for each tab, so one comparison covers wording,
    // pairing and order.
    QStringList tips;
    for (int i = 0; i < tabs->count(); ++i)
        tips << tabs->tabText(i) + "=" + tabs->tabToolTip(i);
    EXPECT_EQ(tips, (QStringList{"Tools=Show Tools Bar", "Font=Show Font Bar", "File=Show File Bar",
                                 "Format=Show Tables/Form Elements Bar"}));
}

// The samples look like form elements but act as buttons for commands. The same three clicks are
// made without and with a document: none may count at first, one each afterwards.
TEST(Chrome, FontListsAndFormSamplesWorkOnTheActiveDocumentOnly) {
    StartedEditor editor;
    frmMain* main = editor.main;
    int submits = 0, boxes = 0, texts = 0;
    main->commands().Add("FormSubmit", [&submits] { ++submits; });
    main->commands().Add("FormCheckbox", [&boxes] { ++boxes; });
    main->commands().Add("FormText", [&texts] { ++texts; });
    auto* submit = Child<QPushButton>(main, "cmdSubmit");
    auto* check = Child<QCheckBox>(main, "Check1");
    auto* textSample = Child<QLineEdit>(main, "txtText");
    submit->click();
    check->click();
    // A line edit has no click() of its own, so the mouse events are sent to it.
    SendClick(textSample);
    EXPECT_EQ(submits + boxes + texts, 0);
    EXPECT_FALSE(check->isChecked());

    // The tags expected below are in capitals because of this option.
    main->options().TagCase = "UPPER";
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    submit->click();
    check->click();
    SendClick(textSample);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_FALSE(check->isChecked());  // the sample unticks itself

    auto* headings = Child<QComboBox>(main, "cmbHeadings");
    headings->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    Q_EMIT headings->activated(1);
    EXPECT_EQ(text->Text(), "<H2></H2>");
    auto* fontSize = Child<QComboBox>(main, "cmbFontSize");
    fontSize->setCurrentIndex(4);
    Q_EMIT fontSize->activated(4);
    // The heading left the caret between its two tags, so the font tags go inside them. Entry 0 of
    // the list is "Font +1" and entry 4 gives size -1.
    EXPECT_EQ(text->Text(), "<H2><FONT SIZE=\"-1\"></FONT></H2>");
}

// Goes through the tables the buttons are built from, so a button added to one of them is checked
// without a change here.
TEST(Chrome, EveryToolButtonHasItsIconAndTheTipsTellWhatItDoes) {
    StartedEditor editor;
    frmMain* main = editor.main;
    struct BarButtons {
        const char* bar;
        const std::vector<ToolButtonSpec>& buttons;
    };
    for (const BarButtons& b : {BarButtons{"Toolbar1", MainBarButtons()}, BarButtons{"Toolbar2", ToolsBarButtons()},
                                BarButtons{"tobFont", FontBarButtons()}}) {
        for (const ToolButtonSpec& spec : b.buttons) {
            QAction* action = ButtonAction(Bar(main, b.bar), spec.key);
            // An assertion that ends the test, because the next line uses the action.
            ASSERT_NE(action, nullptr) << spec.key;
            // Asks for an actual picture of 16 by 16, which fails if the icon is set but nothing
            // could be loaded for it.
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << spec.key;
        }
    }
    QToolBar* mainBar = Bar(main, "Toolbar1");
    EXPECT_EQ(ButtonAction(mainBar, "SaveAll")->toolTip(), "Save All..");
    // The tip at the button and the text for the status bar are separate and differ: "Save All.."
    // against "Save all files...".
    EXPECT_EQ(ButtonAction(mainBar, "SaveAll")->statusTip(), "Save all files...");
    EXPECT_EQ(ButtonAction(Bar(main, "Toolbar2"), "ToEntity")->toolTip(), "Convert \u00D6 -> &Ouml;");
    for (const char* name : {"cmdTable", "cmdTR", "cmdTD"})
        EXPECT_FALSE(Child<QToolButton>(main, name)->icon().isNull()) << name;
}

TEST(Chrome, AboutShowsTheVersion) {
    StartedEditor editor;
    frmMain* main = editor.main;
    editor.documents().NewDocument("Text");

    Child<QAction>(main, "mnuAbout")->trigger();
    auto* dialog = Child<frmAbout>(main, "frmAbout");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "About");
    EXPECT_EQ(dialog->lblversion->text(), "2.3");
    EXPECT_EQ(dialog->lblBuild->text(), "2.3.12");
    EXPECT_FALSE(dialog->imgIcon->pixmap().isNull());
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isVisible());
}

// The window has two sets of menus, and the right click must open the File menu of the set in use:
// the main one with no document, the document one as soon as there is a document.
TEST(Chrome, RightClickOnTheEmptyClientAreaPopsUpTheFileMenuShowing) {
    StartedEditor editor;
    frmMain* main = editor.main;
    // In a scroll area the viewport is the widget that receives the mouse, so the clicks go there
    // and not to the QMdiArea.
    QWidget* client = Child<QMdiArea>(main, "mdiArea")->viewport();
    SendClick(client, Qt::RightButton);
    QMenu* mainFile = main->MainMenus().first();
    EXPECT_TRUE(mainFile->isVisible());
    // Hidden by hand, or the later check that the main File menu is not showing could not tell an
    // old menu from a new one.
    mainFile->hide();

    frmEntry* window = editor.documents().NewDocument("Text");
    window->resize(100, 80);
    SendClick(client, Qt::RightButton);
    QMenu* documentFile = main->DocumentMenus().first();
    EXPECT_FALSE(mainFile->isVisible());
    EXPECT_TRUE(documentFile->isVisible());
    documentFile->hide();
}

// The panel is brought up to date at two moments, a click on the client area and the return to the
// main window, and each is tried with a text of its own.
TEST(Chrome, ClipboardTextShowsInPanel5OnActivationAndClientClicks) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QApplication::clipboard()->setText("copied\r\nsecond line");
    SendClick(Child<QMdiArea>(main, "mdiArea")->viewport());
    EXPECT_EQ(Panel(main, 5)->text(), "copied\r\nsecond line");
    // A long or multi-line text never makes the status bar taller.
    EXPECT_EQ(Panel(main, 5)->sizeHint().height(), Panel(main, 6)->sizeHint().height());

    // The user goes to another window, copies there and comes back.
    QWidget other;
    other.show();
    other.activateWindow();
    Pump(20);
    // The main window must really have lost the activation, or activating it again would cause no
    // event and the panel would keep the old text.
    ASSERT_FALSE(main->isActiveWindow());
    QApplication::clipboard()->setText("later");
    main->activateWindow();
    Pump(20);
    ASSERT_TRUE(main->isActiveWindow());
    EXPECT_EQ(Panel(main, 5)->text(), "later");
}

// Plain widgets stand in for the two windows and carry just the object names, so it is by name
// that the main window picks them out.
TEST(Chrome, FindAndSearchWindowsAreKeptOnTop) {
    StartedEditor editor;
    QWidget find;
    find.setObjectName("frmFind");
    find.show();
    QWidget hidden;
    hidden.setObjectName("frmSearch");
    // Another window takes the activation from the main window.
    QWidget other;
    other.show();
    // The main window is activated first so that it has the activation to lose; the switch to the
    // other window is what puts "frmFind" on top.
    editor.main->activateWindow();
    Pump(20);
    other.activateWindow();
    Pump(20);
    ASSERT_FALSE(editor.main->isActiveWindow());
    EXPECT_TRUE(find.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so it has to be shown again after the hint is set.
    // Visibility is checked for that reason.
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A window that was not open must be left alone: showing it again after a change of flags
    // would make it pop up by itself.
    EXPECT_FALSE(hidden.isVisible());

    QWidget tool;
    ShowOnTop(&tool);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Menus are found by their captions, with "&" in front of the letter used as the access key. It is
// part of the title and can stand inside a word, as in "Scri&pting".
TEST(Chrome, MenusCarryTheFunctionKeysAndFormElements) {
    StartedEditor editor;
    QMenu* keys = nullptr;
    QMenu* scripting = nullptr;
    for (QMenu* menu : editor.main->DocumentMenus()) {
        if (menu->title() == "Function &Keys")
            keys = menu;
        if (menu->title() == "Scri&pting")
            scripting = menu;
    }
    ASSERT_TRUE(keys && scripting);
    // Collected in menu order without separators and entries that have no key. F3 and F10 are not
    // among them.
    QStringList shortcuts;
    for (QAction* action : keys->actions())
        if (!action->isSeparator() && !action->shortcut().isEmpty())
            shortcuts << action->shortcut().toString();
    EXPECT_EQ(shortcuts, (QStringList{"F1", "F2", "F4", "F5", "F6", "F7", "F8", "F9", "F11", "F12"}));
    QMenu* elements = scripting->actions().first()->menu();
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->title(), "&Form Elements");
    EXPECT_EQ(elements->actions().size(), 10);
    QAction* userKeys = nullptr;
    for (QMenu* menu : editor.main->MainMenus())
        for (QAction* action : menu->actions())
            if (action->text() == "&User Definable Keys")
                userKeys = action;
    ASSERT_NE(userKeys, nullptr);
    // The entry is hidden but still carries its shortcut, so both are checked.
    EXPECT_FALSE(userKeys->isVisible());
    EXPECT_EQ(userKeys->shortcut().toString(), "Shift+F1");
}

// The line panel shows the active document's caret line: a new document does
// not keep the line of the page before, and with none open it is empty.
TEST(Chrome, TheLinePanelFollowsTheActiveDocumentAndEmptiesWhenNoneIsOpen) {
    StartedEditor editor;
    ScriptedPrompter prompter;
    frmMain* main = editor.main;
    // The panel follows the caret only with this option on, so the test ends here if the default
    // should differ.
    ASSERT_TRUE(main->options().LineUpdate);
    std::string page;
    for (int i = 1; i <= 600; ++i)
        page += "<p>line " + std::to_string(i) + "</p>\r\n";
    ScintillaRichText* longPage = editor.NewDocumentWith(page);
    frmEntry* first = editor.documents().ActiveDocument();
    longPage->SetSelStart(longPage->LineStart(545));
    // After a move of the caret the panel may be updated a little later, so this waits up to five
    // seconds. The switches between documents below are checked without waiting, as the panel must
    // be right at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel(main, 6)->text() == "Line: 546"; }, 5000))
        << Panel(main, 6)->text().toStdString();

    editor.documents().NewDocument("Text");
    EXPECT_EQ(Panel(main, 6)->text(), "Line: 1");
    Child<QMdiArea>(main, "mdiArea")->setActiveSubWindow(first);
    EXPECT_EQ(Panel(main, 6)->text(), "Line: 546");

    // Two documents are open, so two answers are laid ready; without them the closing would have
    // questions left over.
    prompter.closeAnswers = {4, 4};  // No: nothing to save
    EXPECT_TRUE(main->commands().Run("CloseAll"));
    ASSERT_EQ(editor.documents().Count(), 0);
    EXPECT_EQ(Panel(main, 6)->text(), "");
    editor.documents().NewDocument("Text");
    EXPECT_EQ(Panel(main, 6)->text(), "Line: 1");
}

// The document menus are checked with a document open. The captions include the "&" marks, so a
// changed access key fails the test as well as a changed word.
TEST(Chrome, TheDocumentWindowMenuOffersTilingSpeltRight) {
    StartedEditor editor;
    editor.documents().NewDocument("Text");
    QStringList captions;
    for (const char* name : {"mnuTileHorizontally", "mnuTileVertically", "mnuCascade", "mnuArrangeIcons"})
        captions << Child<QAction>(editor.main, name)->text();
    EXPECT_EQ(captions, (QStringList{"Tile &Horizontally", "Tile &Vertically", "&Cascade", "&Arrange Icons"}));
}
