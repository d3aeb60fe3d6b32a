#include "common/SettingsStore.h"
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/ApplyPreferences.h"
#include "editor/state/Options.h"
#include "editor/shell/Startup.h"
#include "editor/shell/Toolbars.h"
#include "common/Twips.h"
#include "editor/shell/frmAbout.h"
#include "editor/shell/frmCustomize.h"
#include "editor/shell/frmMain.h"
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
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void SendClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QAction* PopupEntry(frmMain* main, const char* key) { return main->findChild<QAction*>(QString("mnu") + key); }

// The entries the pop-up menu shows, in a fixed order.
std::vector<bool> ShownEntries(frmMain* main) {
    std::vector<bool> shown;
    for (const char* key : {"BarAlignLeft", "BarAlignRight", "BarAlignTop", "BarAlignBottom", "BarCustomize",
                            "BarSaveConfiguration", "BarRestore"})
        shown.push_back(PopupEntry(main, key)->isVisible());
    return shown;
}

// Chooses an entry of the bars' pop-up menu as opened on a bar.
void ChooseFromPopup(frmMain* main, PopupSource source, const char* key) {
    ShowBarPopup(*main, source, main->mapToGlobal(QPoint(10, 10)));
    PopupEntry(main, key)->trigger();
    main->mnuPopup->hide();
}

std::string Stored(const char* section, const char* key) {
    return Settings().Get(kAppPellux, section, key, "<none>");
}

// Tests of one process share the settings store: each starts without the
// bar options and layouts an earlier one may have stored.
class Chrome : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* section : {"Startup", "Toolbars\\Custom1", "Toolbars\\Pellux"})
            Settings().DeleteSection(kAppPellux, section);
    }
};

}  // namespace

TEST_F(Chrome, DocumentCommandsFollowTheFirstAndLastDocument) {
    StartedEditor editor;
    frmMain* main = editor.main;
    int groups = 0;
    main->commands.Add("GroupsManager", [&groups] { ++groups; });
    main->DisableDocumentCommands();
    QAction* closeButton = ButtonAction(main->Toolbar1, "Close");
    QAction* groupsButton = ButtonAction(main->Toolbar2, "GroupsManager");
    QAction* groupsEntry = main->findChild<QAction*>("mnuGroupsManager");
    ASSERT_TRUE(closeButton && groupsButton && groupsEntry);

    auto expectDocumentState = [&](bool open) {
        EXPECT_EQ(main->commands.IsEnabled("Close"), open);
        EXPECT_EQ(main->commands.IsEnabled("Save"), open);
        EXPECT_EQ(closeButton->isEnabled(), open);
        EXPECT_EQ(ButtonAction(main->tobFont, "Bold")->isEnabled(), open);
        EXPECT_EQ(main->cmbHeadings->isEnabled(), open);
        EXPECT_EQ(main->cmbTextTags->isEnabled(), open);
        EXPECT_EQ(main->cmbFontSize->isEnabled(), open);
        // The Groups Manager button follows the documents; its entry in the
        // main window's Tools menu works without one.
        EXPECT_EQ(groupsButton->isEnabled(), open);
        EXPECT_TRUE(groupsEntry->isEnabled());
        EXPECT_TRUE(ButtonAction(main->Toolbar1, "New")->isEnabled());
    };
    expectDocumentState(false);
    groupsEntry->trigger();
    EXPECT_EQ(groups, 1);

    NewDocument("Text");
    expectDocumentState(true);
    NewDocument("HTML");
    main->commands.Run("Close");
    expectDocumentState(true);  // one is still open
    main->commands.Run("Close");
    EXPECT_EQ(Documents().OpenCount(), 0);
    expectDocumentState(false);
    NewDocument("Text");
    expectDocumentState(true);
}

TEST_F(Chrome, EnableFileCommandsEnablesTheFileButtonsOnly) {
    StartedEditor editor;
    frmMain* main = editor.main;
    main->EnableFileCommands();
    for (const char* key : {"Close", "CloseAll", "CheckTags", "Save", "SaveAs", "SaveAll"})
        EXPECT_TRUE(ButtonAction(main->Toolbar1, key)->isEnabled()) << key;
    EXPECT_FALSE(ButtonAction(main->Toolbar1, "Undo")->isEnabled());
    EXPECT_FALSE(ButtonAction(main->Toolbar2, "ToEntity")->isEnabled());
    for (QMenu* menu : main->MainMenus())
        if (menu->title() == "Function &Keys" || menu->title() == "&Window")
            EXPECT_TRUE(menu->menuAction()->isEnabled());
}

TEST_F(Chrome, LeftFromTheMainBarsPopupMakesAVerticalBar265TwipsWide) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ChooseFromPopup(main, PopupSource::MainBar, "BarAlignLeft");
    EXPECT_EQ(main->PopupTarget, 1);
    EXPECT_EQ(main->toolBarArea(main->Toolbar1), Qt::LeftToolBarArea);
    EXPECT_EQ(main->Toolbar1->orientation(), Qt::Vertical);
    EXPECT_EQ(main->Toolbar1->width(), TwipsToPixels(265));
    EXPECT_EQ(GlobalOptions().tBarAlign, 3);
    // The option is written with the others, not at once.
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "<none>");
    SaveOptions();
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "3");

    ChooseFromPopup(main, PopupSource::MainBar, "BarAlignBottom");
    EXPECT_EQ(main->toolBarArea(main->Toolbar1), Qt::BottomToolBarArea);
    EXPECT_EQ(main->Toolbar1->height(), TwipsToPixels(265));
    EXPECT_EQ(GlobalOptions().tBarAlign, 2);
    // The second bar and the file bar stay where they were.
    EXPECT_EQ(main->toolBarArea(main->picToolbar2), Qt::TopToolBarArea);
    EXPECT_EQ(main->toolBarArea(main->Picture1), Qt::BottomToolBarArea);
    EXPECT_TRUE(main->picToolbar2->isVisible() && main->Picture1->isVisible());
}

TEST_F(Chrome, PopupOffersOnlyWhatTheBarCanDo) {
    StartedEditor editor;
    frmMain* main = editor.main;
    SelectToolTab(*main, "Font");
    ShowBarPopup(*main, PopupSource::FileBar, QPoint(5, 5));
    EXPECT_EQ(main->PopupTarget, 3);
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, false, false, false}));
    main->mnuPopup->hide();
    // Customize comes back once the menu has closed.
    EXPECT_TRUE(PopupEntry(main, "BarCustomize")->isVisible());

    ShowBarPopup(*main, PopupSource::SecondBarFrame, QPoint(5, 5));
    EXPECT_EQ(main->PopupTarget, 2);
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, false, true, true}));
    main->mnuPopup->hide();
    SelectToolTab(*main, "Tools");
    ShowBarPopup(*main, PopupSource::SecondBarFrame, QPoint(5, 5));
    EXPECT_EQ(ShownEntries(main), (std::vector<bool>{false, false, true, true, true, true, true}));
    main->mnuPopup->hide();

    // The file bar moves between top and bottom only.
    ChooseFromPopup(main, PopupSource::FileBar, "BarAlignTop");
    EXPECT_EQ(main->toolBarArea(main->Picture1), Qt::TopToolBarArea);
    EXPECT_EQ(GlobalOptions().fBarAlign, 1);
    main->PopupTarget = 3;
    main->commands.Run("BarAlignLeft");  // not offered; a script running it changes nothing
    EXPECT_EQ(main->toolBarArea(main->Picture1), Qt::TopToolBarArea);
    EXPECT_EQ(GlobalOptions().fBarAlign, 1);
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarAlignBottom");
    EXPECT_EQ(main->toolBarArea(main->picToolbar2), Qt::BottomToolBarArea);
    EXPECT_EQ(GlobalOptions().tBar2Align, 2);
    EXPECT_EQ(main->toolBarArea(main->Toolbar1), Qt::TopToolBarArea);
}

TEST_F(Chrome, SaveConfigurationOnTheToolsBarStoresOnlyTheToolsBar) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ApplyLayout(main->Toolbar2, {"RemoveTags", "-", "ColourPicker"});
    ApplyLayout(main->Toolbar1, {"Save"});
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarSaveConfiguration");
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar2"), "RemoveTags,-,ColourPicker");
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar1"), "<none>");
    EXPECT_EQ(Stored("Startup", "tBar2Visible"), "True");
    EXPECT_EQ(Stored("Startup", "tBar2Align"), "1");
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "<none>");

    ChooseFromPopup(main, PopupSource::MainBar, "BarSaveConfiguration");
    EXPECT_EQ(Stored("Toolbars\\Custom1", "Toolbar1"), "Save");
    EXPECT_EQ(Stored("Startup", "tBarVisible"), "True");
    EXPECT_EQ(Stored("Startup", "tBarAlign"), "1");
}

TEST_F(Chrome, SavedLayoutsComeBackAtStartAndRestoreReadsTheShippedSet) {
    SaveLayout(Settings(), "Custom1", "Toolbar1", {"Save", "-", "New"});
    SaveLayout(Settings(), "Custom1", "Toolbar2", {"Entities"});
    {
        StartedEditor editor;
        frmMain* main = editor.main;
        EXPECT_EQ(CurrentLayout(main->Toolbar1), (ToolbarLayout{"Save", "-", "New"}));
        EXPECT_EQ(CurrentLayout(main->Toolbar2), ToolbarLayout{"Entities"});
        // Nothing stored under "Pellux": Restore gives the layout the program ships with.
        ChooseFromPopup(main, PopupSource::MainBar, "BarRestore");
        EXPECT_EQ(CurrentLayout(main->Toolbar1), DefaultMainBarLayout());
        EXPECT_EQ(CurrentLayout(main->Toolbar2), ToolbarLayout{"Entities"});
        SaveLayout(Settings(), "Pellux", "Toolbar2", {"FKeys", "UserKeys"});
        ChooseFromPopup(main, PopupSource::SecondBarFrame, "BarRestore");
        EXPECT_EQ(CurrentLayout(main->Toolbar2), (ToolbarLayout{"FKeys", "UserKeys"}));
        // Preferences saves both bars' layouts as they are now.
        SaveButtonLayouts(*main);
    }
    StartedEditor again;
    EXPECT_EQ(CurrentLayout(again.main->Toolbar1), DefaultMainBarLayout());
    EXPECT_EQ(CurrentLayout(again.main->Toolbar2), (ToolbarLayout{"FKeys", "UserKeys"}));
}

TEST_F(Chrome, CustomizeDialogChangesTheBarAsTheUserGoes) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ChooseFromPopup(main, PopupSource::ToolsBar, "BarCustomize");
    auto* dialog = main->findChild<frmCustomize*>("frmCustomize");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    ToolbarLayout shipped = DefaultToolsBarLayout();
    ASSERT_EQ(dialog->lstCurrent->count(), static_cast<int>(shipped.size()));
    EXPECT_EQ(dialog->lstAvailable->count(), 1);  // only the separator is left to add

    dialog->lstCurrent->setCurrentRow(0);  // "ColourPicker"
    dialog->cmdRemove->click();
    EXPECT_EQ(CurrentLayout(main->Toolbar2).front(), "TableMaker");
    EXPECT_EQ(ButtonAction(main->Toolbar2, "ColourPicker")->associatedObjects().contains(main->Toolbar2), false);
    EXPECT_EQ(dialog->lstAvailable->count(), 2);

    dialog->lstAvailable->setCurrentRow(1);  // "Colour Picker" again
    dialog->lstCurrent->setCurrentRow(2);
    dialog->cmdAdd->click();
    EXPECT_EQ(CurrentLayout(main->Toolbar2)[2], "ColourPicker");
    dialog->cmdMoveDown->click();
    EXPECT_EQ(CurrentLayout(main->Toolbar2)[3], "ColourPicker");
    dialog->cmdMoveUp->click();
    dialog->cmdMoveUp->click();
    EXPECT_EQ(CurrentLayout(main->Toolbar2)[1], "ColourPicker");

    dialog->cmdReset->click();
    EXPECT_EQ(CurrentLayout(main->Toolbar2), shipped);
    dialog->cmdClose->click();
    EXPECT_FALSE(dialog->isVisible());
    // The main bar's layout was never touched.
    EXPECT_EQ(CurrentLayout(main->Toolbar1), DefaultMainBarLayout());
}

TEST_F(Chrome, HiddenSecondBarStaysHiddenAfterARestart) {
    {
        StartedEditor editor;
        PreferenceValues values;
        values.fontName = GlobalOptions().EditorFont.Name;
        values.fontSize = GlobalOptions().EditorFont.Size;
        values.toolbar2 = false;
        values.fileAlignIndex = 0;
        ApplyPreferences(values);
        EXPECT_FALSE(editor.main->picToolbar2->isVisible());
        EXPECT_EQ(editor.main->toolBarArea(editor.main->Picture1), Qt::TopToolBarArea);
        // Saving the main bar's configuration afterwards leaves the second bar's option alone.
        ChooseFromPopup(editor.main, PopupSource::MainBar, "BarSaveConfiguration");
    }
    StartedEditor again;
    EXPECT_FALSE(again.main->picToolbar2->isVisible());
    EXPECT_TRUE(again.main->Toolbar1->isVisible());
    EXPECT_EQ(again.main->toolBarArea(again.main->Picture1), Qt::TopToolBarArea);
}

TEST_F(Chrome, Panel7InsertsTheDateAtTheCaret) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    text->SetSelText("ab");
    text->SetSelStart(1);
    SetDocumentSaved(0, true);
    EXPECT_EQ(main->StatusPanels[6]->text(), TodayText());
    SendClick(main->StatusPanels[6]);
    EXPECT_EQ(QString::fromStdString(text->Text()), "a" + TodayText() + "b");
    EXPECT_EQ(text->SelStart(), static_cast<long>(1 + TodayText().toUtf8().size()));
    EXPECT_FALSE(Documents()[0].Saved);
}

TEST_F(Chrome, PanelClicksDoNothingWithoutADocument) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ScriptedPrompter prompter;
    int goTo = 0, viewer = 0;
    main->commands.Add("GoTo", [&goTo] { ++goTo; });
    main->commands.Add("ClipboardViewer", [&viewer] { ++viewer; });
    for (int panel = 0; panel < 7; ++panel)
        SendClick(main->StatusPanels[panel]);
    EXPECT_EQ(goTo, 0);
    EXPECT_EQ(viewer, 0);
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());
    EXPECT_EQ(Documents().OpenCount(), 0);

    // With a document: 6 opens Go To, 5 the clipboard viewer, 1 saves.
    NewDocument("Text")->rtbEntry()->SetSelText("x");
    SendClick(main->StatusPanels[5]);
    SendClick(main->StatusPanels[4]);
    SendClick(main->StatusPanels[0]);
    EXPECT_EQ(goTo, 1);
    EXPECT_EQ(viewer, 1);
    EXPECT_EQ(prompter.fileDialogs.size(), 1);  // an untitled document is saved through Save As
}

TEST_F(Chrome, TabStripStays150TwipsNarrowerThanTheWindow) {
    StartedEditor editor;
    frmMain* main = editor.main;
    for (int width : {TwipsToPixels(6000), 900, 640}) {
        main->resize(width, 500);
        Pump(20);
        EXPECT_EQ(main->tbsMain->width(), main->width() - TwipsToPixels(150)) << width;
    }
    ChooseFromPopup(main, PopupSource::FileBar, "BarAlignTop");
    main->resize(700, 500);
    Pump(20);
    EXPECT_EQ(main->tbsMain->width(), 700 - TwipsToPixels(150));
}

TEST_F(Chrome, PageTabsBringTheirPageToTheFront) {
    StartedEditor editor;
    frmMain* main = editor.main;
    // Start-up leaves the File page in front and the lists at their first entries.
    EXPECT_EQ(main->ToolTab, 0);
    EXPECT_EQ(main->picPages->currentWidget(), main->picFile);
    EXPECT_EQ(main->cmbHeadings->currentText(), "H1");
    EXPECT_EQ(main->cmbTextTags->currentText(), "CODE");
    EXPECT_EQ(main->cmbFontSize->currentText(), "Font +1");

    struct Case {
        const char* command;
        QWidget* page;
        int toolTab;
    };
    const Case cases[] = {{"ToolTabTools", main->Toolbar2, 1},
                          {"ToolTabFont", main->picFont, 2},
                          {"ToolTabFormat", main->picFormattingTags, 2},
                          {"ToolTabFile", main->picFile, 0},
                          {"ToolTabFormat", main->picFormattingTags, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(main->commands.Run(c.command));
        EXPECT_EQ(main->picPages->currentWidget(), c.page) << c.command;
        EXPECT_EQ(main->ToolTab, c.toolTab) << c.command;
    }
    QStringList tips;
    for (int i = 0; i < main->tbsToolSelect->count(); ++i)
        tips << main->tbsToolSelect->tabText(i) + "=" + main->tbsToolSelect->tabToolTip(i);
    EXPECT_EQ(tips, (QStringList{"Tools=Show Tools Bar", "Font=Show Font Bar", "File=Show File Bar",
                                 "Format=Show Tables/Form Elements Bar"}));
}

TEST_F(Chrome, FontListsAndFormSamplesWorkOnTheActiveDocumentOnly) {
    StartedEditor editor;
    frmMain* main = editor.main;
    int submits = 0, boxes = 0, texts = 0;
    main->commands.Add("FormSubmit", [&submits] { ++submits; });
    main->commands.Add("FormCheckbox", [&boxes] { ++boxes; });
    main->commands.Add("FormText", [&texts] { ++texts; });
    main->cmdSubmit->click();
    main->Check1->click();
    SendClick(main->txtText);
    EXPECT_EQ(submits + boxes + texts, 0);
    EXPECT_FALSE(main->Check1->isChecked());

    GlobalOptions().TagCase = "UPPER";
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    main->cmdSubmit->click();
    main->Check1->click();
    SendClick(main->txtText);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_FALSE(main->Check1->isChecked());  // the sample unticks itself

    main->cmbHeadings->setCurrentIndex(1);
    Q_EMIT main->cmbHeadings->activated(1);
    EXPECT_EQ(text->Text(), "<H2></H2>");
    main->cmbFontSize->setCurrentIndex(4);
    Q_EMIT main->cmbFontSize->activated(4);
    EXPECT_EQ(text->Text(), "<H2><FONT SIZE=\"-1\"></FONT></H2>");
}

TEST_F(Chrome, EveryToolButtonHasItsIconAndTexts) {
    StartedEditor editor;
    frmMain* main = editor.main;
    struct Bar {
        QToolBar* bar;
        const std::vector<ToolButtonSpec>& buttons;
    };
    for (const Bar& b : {Bar{main->Toolbar1, MainBarButtons()}, Bar{main->Toolbar2, ToolsBarButtons()},
                         Bar{main->tobFont, FontBarButtons()}}) {
        for (const ToolButtonSpec& spec : b.buttons) {
            QAction* action = ButtonAction(b.bar, spec.key);
            ASSERT_NE(action, nullptr) << spec.key;
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << spec.key;
            if (*spec.toolTip)
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(spec.toolTip)) << spec.key;
        }
    }
    EXPECT_EQ(ButtonAction(main->Toolbar1, "SaveAll")->toolTip(), "Save All..");
    EXPECT_EQ(ButtonAction(main->Toolbar1, "SaveAll")->statusTip(), "Save all files...");
    EXPECT_EQ(ButtonAction(main->Toolbar2, "ToEntity")->toolTip(), "Convert \u00D6 -> &Ouml;");
    for (QToolButton* button : {main->cmdTable, main->cmdTR, main->cmdTD})
        EXPECT_FALSE(button->icon().isNull());
}

TEST_F(Chrome, PrintDoesNothingAndAboutShowsTheVersion) {
    StartedEditor editor;
    frmMain* main = editor.main;
    ScriptedPrompter prompter;
    NewDocument("Text")->rtbEntry()->SetSelText("keep");
    EXPECT_TRUE(main->commands.Run("Print"));
    EXPECT_EQ(ActiveText()->Text(), "keep");
    EXPECT_TRUE(prompter.messages.isEmpty());

    QAction* about = main->findChild<QAction*>("mnuAbout");
    ASSERT_NE(about, nullptr);
    about->trigger();
    auto* dialog = main->findChild<frmAbout*>("frmAbout");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "About");
    EXPECT_EQ(dialog->lblversion->text(), "2.3");
    EXPECT_EQ(dialog->lblBuild->text(), "2.3.12");
    EXPECT_FALSE(dialog->imgIcon->pixmap().isNull());
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(Chrome, RightClickOnTheEmptyClientAreaPopsUpTheFileMenuShowing) {
    StartedEditor editor;
    frmMain* main = editor.main;
    SendClick(main->mdiArea->viewport(), Qt::RightButton);
    QMenu* mainFile = main->MainMenus().first();
    EXPECT_TRUE(mainFile->isVisible());
    mainFile->hide();

    frmEntry* window = NewDocument("Text");
    window->resize(100, 80);
    SendClick(main->mdiArea->viewport(), Qt::RightButton);
    QMenu* documentFile = main->DocumentMenus().first();
    EXPECT_FALSE(mainFile->isVisible());
    EXPECT_TRUE(documentFile->isVisible());
    documentFile->hide();
}

TEST_F(Chrome, ClipboardTextShowsInPanel5OnActivationAndClientClicks) {
    StartedEditor editor;
    frmMain* main = editor.main;
    QApplication::clipboard()->setText("copied\r\nsecond line");
    SendClick(main->mdiArea->viewport());
    EXPECT_EQ(main->StatusPanels[4]->text(), "copied\r\nsecond line");
    // A long or multi-line text never makes the status bar taller.
    EXPECT_EQ(main->StatusPanels[4]->sizeHint().height(), main->StatusPanels[5]->sizeHint().height());
    QApplication::clipboard()->setText("later");
    OnMainActivated(*main);
    EXPECT_EQ(main->StatusPanels[4]->text(), "later");
}

TEST_F(Chrome, FindAndSearchWindowsAreKeptOnTop) {
    StartedEditor editor;
    QWidget find;
    find.setObjectName("frmFind");
    find.show();
    QWidget hidden;
    hidden.setObjectName("frmSearch");
    OnMainDeactivated(*editor.main);
    EXPECT_TRUE(find.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(hidden.isVisible());

    QWidget tool;
    ShowOnTop(&tool);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Chrome, MenusCarryTheFunctionKeysAndFormElements) {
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
    EXPECT_FALSE(userKeys->isVisible());
    EXPECT_EQ(userKeys->shortcut().toString(), "Shift+F1");
}
