// The Preferences dialog in the running editor, driven by its object names.
#include "common/CommandRegistry.h"
#include "common/Folders.h"
#include "common/UserSettings.h"
#include "common/frmDirSelect.h"
#include "editor/builders/TableDefaults.h"
#include "editor/preferences/frmPreferences.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Sections = std::vector<SettingsStore::Pairs>;

Sections StoredOptions() {
    return {Settings().GetAll(kAppPellux, "Startup"), Settings().GetAll(kAppPellux, "Tags"),
            Settings().GetAll(kAppPellux, kSectionTables)};
}

// The editor with the dialog open.
struct PreferencesOpen {
    PreferencesOpen() { Open(); }
    void Open() {
        if (!editor.main->commands().Run("Preferences"))
            throw MissingControl("the Preferences command did not run");
        dialog = Child<frmPreferences>(editor.main, "frmPreferences");
    }
    template <class T>
    T* Control(const char* name) const {
        return Child<T>(dialog, name);
    }
    Options& options() const { return editor.main->options(); }
    // Enter in a box: the box is checked at once.
    void Enter(const char* box) const {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Control<QLineEdit>(box), &press);
    }
    // The box loses the focus to a click elsewhere in the dialog.
    void Leave(const char* box) const {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(Control<QLineEdit>(box), &out);
    }

    ScriptedPrompter prompter;
    StartedEditor editor;
    frmPreferences* dialog = nullptr;
};

void StoreOutOfRangeOptions() {
    SettingsStore& store = Settings();
    for (auto [key, value] : {std::pair{"tBarAlign", "0"}, std::pair{"fBarAlign", "9"}, std::pair{"MaxMRU", "50"},
                              std::pair{"AutoSave", "7"}, std::pair{"Tabs", "-3"}, std::pair{"OpenState", "5"}})
        store.Save(kAppPellux, "Startup", key, value);
    store.Save(kAppPellux, "Tags", "TagCase", "As typed");
    store.Save(kAppPellux, "Tags", "TagColour", "-1");
    store.Save(kAppPellux, "Default Browser", "Index", "12");
}

}  // namespace

// An unchanged OK writes every value back as it was: the options of a varied
// store, a stored tag case and an autosave interval outside the lists, and
// an absolute table width of 600.
TEST(PreferencesDialog, UnchangedOkLeavesStoredOptionsAndTablesAsTheyWere) {
    {
        StartedEditor first;
        Options& o = first.main->options();
        o.AutoSave = 7;
        o.TagCase = "As typed";
        o.MaxMRU = 20;
        o.tBarAlign = 3;
        o.fBarAlign = 1;
        o.tBar2Visible = false;
        o.Backup = false;
        o.BackupPath = "/srv/backups";
        o.OpenState = 1;
        o.Tabs = 0;
        o.EditorFont = {"DejaVu Sans Mono", 13, true, false};
        o.TagColour = 0x123456;
        TableDefaults& t = first.main->tableDefaults();
        t.Table.Units = kAbsolute;
        t.Table.Width = 600;
        t.Table.Height = 700;
        t.Cell.Units = kAbsolute;
        t.Cell.Width = 300;
        t.EqualWidth = true;
        first.main->SaveOptions();
    }
    PreferencesOpen p;
    const Sections before = StoredOptions();
    EXPECT_EQ(p.Control<QComboBox>("cmbAutoSave")->currentText(), "7");
    EXPECT_EQ(p.Control<QComboBox>("cmbTagCase")->currentText(), "As typed");
    EXPECT_EQ(p.Control<QLineEdit>("txtTableWidth")->text(), "600");
    p.Control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(p.dialog->isVisible());
    EXPECT_EQ(StoredOptions(), before);
    EXPECT_EQ(Settings().Get(kAppPellux, kSectionTables, "tWidth"), "600");
    EXPECT_TRUE(p.prompter.messages.isEmpty());
}

TEST(PreferencesDialog, UnchangedOkAfterOutOfRangeValuesWritesWhatWasLoaded) {
    StoreOutOfRangeOptions();
    PreferencesOpen p;
    const Options loaded = p.options();
    p.editor.main->SaveOptions();  // what the program writes of the loaded record
    const Sections before = StoredOptions();
    // Every list shows a value.
    for (const char* list : {"cmbAlignToolbar0", "cmbFileAlign", "cmbMaxFiles", "cmbAutoSave", "cmbTagCase"})
        EXPECT_GE(p.Control<QComboBox>(list)->currentIndex(), 0) << list;
    p.Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(StoredOptions(), before);
    EXPECT_EQ(p.options().AutoSave, 7);
    EXPECT_EQ(p.options().TagCase, "As typed");
    EXPECT_EQ(p.options().tBarAlign, loaded.tBarAlign);
    EXPECT_EQ(p.options().MaxMRU, loaded.MaxMRU);
}

// Typed text is taken at once within 0 to 10; a number outside shows the
// bound, and text that is no number leaves the option.
TEST(PreferencesDialog, TabSizeBoxWritesTheOptionAtOnce) {
    PreferencesOpen p;
    auto* box = p.Control<QLineEdit>("txtTabSize");
    struct Case {
        const char* typed;
        const char* shown;
        int tabs;
    };
    const Case cases[] = {{"6", "6", 6}, {"25", "10", 10}, {"-", "-", 10}, {"-5", "0", 0},
                          {"", "", 0},   {"x3", "x3", 0},  {"3", "3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText(c.typed);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(p.options().Tabs, c.tabs);
    }
}

// Cancel starts disabled, any change of an option enables it, Apply
// disables it again; Cancel keeps the old recent-file length, while the
// list keeps the new choice for the next opening.
TEST(PreferencesDialog, CancelKeepsTheOldRecentFileLength) {
    PreferencesOpen p;
    auto* cancel = p.Control<QPushButton>("cmdCancel");
    EXPECT_FALSE(cancel->isEnabled());
    p.Control<QComboBox>("cmbMaxFiles")->setCurrentText("3");
    EXPECT_TRUE(cancel->isEnabled());
    cancel->click();
    EXPECT_FALSE(p.dialog->isVisible());
    EXPECT_EQ(p.options().MaxMRU, 5);
    EXPECT_EQ(Settings().Get(kAppPellux, "Startup", "MaxMRU", "none"), "none");
    p.Open();
    EXPECT_EQ(p.Control<QComboBox>("cmbMaxFiles")->currentText(), "3");
    p.Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(p.options().MaxMRU, 3);
    EXPECT_EQ(Settings().Get(kAppPellux, "Startup", "MaxMRU"), "3");
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(p.dialog->isVisible());
}

TEST(PreferencesDialog, ClosingFromTheFrameUnloadsAndTheNextOpeningReadsTheOptions) {
    PreferencesOpen p;
    p.Control<QComboBox>("cmbMaxFiles")->setCurrentText("3");
    p.dialog->close();
    Pump(20);
    EXPECT_EQ(p.editor.main->findChild<frmPreferences*>("frmPreferences"), nullptr);
    p.options().Tabs = 8;
    p.Open();
    EXPECT_EQ(p.Control<QComboBox>("cmbMaxFiles")->currentText(), "5");
    EXPECT_EQ(p.Control<QLineEdit>("txtTabSize")->text(), "8");
}

TEST(PreferencesDialog, PurgeEmptiesMenusAndStoreAtOnce) {
    PreferencesOpen p;
    p.editor.main->AddRecentFile("/tmp/a.html");
    p.editor.main->AddRecentFile("/tmp/b.html");
    ASSERT_EQ(Settings().GetAll(kAppPellux, kSectionRecentFiles).size(), 2u);
    p.Control<QPushButton>("cmdPurge")->click();
    EXPECT_TRUE(p.editor.main->RecentFiles().Empty());
    EXPECT_TRUE(Settings().GetAll(kAppPellux, kSectionRecentFiles).empty());
}

// A custom browser's path names it while its name is still the default; the
// default-browser option takes the name; a later path renames nothing.
TEST(PreferencesDialog, CustomBrowserNameComesFromItsFirstPath) {
    PreferencesOpen p;
    auto* path = p.Control<QLineEdit>("txtOther1");
    path->setText("/usr/bin/FireFox");
    EXPECT_EQ(p.options().CustomBrowsers[1].Path, "/usr/bin/FireFox");  // stored as typed
    p.Enter("txtOther1");
    EXPECT_EQ(p.options().CustomBrowsers[1].Name, "Firefox");
    EXPECT_EQ(p.Control<QLineEdit>("txtCustom1")->text(), "Firefox");
    EXPECT_EQ(p.Control<QRadioButton>("optDefaultBrowser4")->text(), "Firefox");
    path->setText("/usr/bin/chromium");
    p.Enter("txtOther1");
    EXPECT_EQ(p.options().CustomBrowsers[1].Path, "/usr/bin/chromium");
    EXPECT_EQ(p.options().CustomBrowsers[1].Name, "Firefox");
    p.Control<QRadioButton>("optDefaultBrowser4")->click();
    EXPECT_EQ(p.options().DefaultBrowserIndex, 4);
    EXPECT_EQ(p.options().DefaultBrowser.Path, "/usr/bin/chromium");
    EXPECT_EQ(p.options().DefaultBrowser.Name, "Firefox");
}

// Applying shows the custom browsers' names in the preview menu; an entry
// without a path is disabled.
TEST(PreferencesDialog, ApplyShowsTheCustomBrowsersInThePreviewMenus) {
    PreferencesOpen p;
    CommandRegistry& commands = p.editor.main->commands();
    p.editor.documents().NewDocument("Before");
    EXPECT_FALSE(commands.IsEnabled("PreviewCustom1"));
    p.Control<QLineEdit>("txtOther0")->setText("/bin/sh");
    p.Enter("txtOther0");
    p.Control<QLineEdit>("txtCustom0")->setText("Tom & Jerry");
    p.Control<QPushButton>("cmdApply")->click();
    p.editor.documents().NewDocument("After");
    const QList<QAction*> entries = commands.Actions("PreviewCustom1");
    ASSERT_FALSE(entries.isEmpty());
    for (QAction* entry : entries) {
        EXPECT_EQ(entry->text(), "Tom && Jerry");
        EXPECT_TRUE(entry->isEnabled());
    }
    EXPECT_FALSE(commands.IsEnabled("PreviewCustom2"));
    for (QAction* entry : commands.Actions("PreviewCustom2"))
        EXPECT_EQ(entry->text(), "Custom 2");
}

TEST(PreferencesDialog, ChoosingNetscapeCopiesTheStoredPathNotTheBoxText) {
    PreferencesOpen p;
    p.options().NetscapePath = "/opt/stored/netscape";
    p.Control<QLineEdit>("txtNetscape")->setText("/still/being/typed");
    p.Control<QRadioButton>("optDefaultBrowser2")->click();
    EXPECT_EQ(p.options().DefaultBrowser.Name, "IExplorer");
    p.Control<QRadioButton>("optDefaultBrowser1")->click();
    EXPECT_EQ(p.options().DefaultBrowserIndex, 1);
    EXPECT_EQ(p.options().DefaultBrowser.Path, "/opt/stored/netscape");
    EXPECT_EQ(p.options().DefaultBrowser.Name, "Netscape");
}

// The browser boxes take an executable file as typed, capitals and all, and
// refuse a file that is not one, on leaving and from the file dialog.
TEST(PreferencesDialog, BrowserBoxesAcceptExecutablesOnly) {
    QTemporaryDir folder;
    const QString program = WriteTestFile(folder, "MyBrowser", "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    const QString text = WriteTestFile(folder, "readme.txt", "text");
    PreferencesOpen p;
    auto* box = p.Control<QLineEdit>("txtNetscape");
    box->setText(program);
    p.Enter("txtNetscape");
    EXPECT_TRUE(p.prompter.messages.isEmpty());
    EXPECT_EQ(box->text(), program);

    box->setText(text);
    p.Enter("txtNetscape");
    ASSERT_EQ(p.prompter.messages.size(), 1);
    EXPECT_EQ(p.prompter.messages[0], "Netscape does not exist at this location - \n" + text);
    EXPECT_EQ(box->text(), "");

    // The file dialog shows every file and starts in the box's folder; a
    // chosen file that is not executable leaves the box as it was.
    auto* other = p.Control<QLineEdit>("txtOther0");
    other->setText(program);
    p.prompter.openAnswers = {{text}, {program}};
    p.Control<QPushButton>("cmdOther0")->click();
    ASSERT_EQ(p.prompter.fileDialogs.size(), 1);
    EXPECT_EQ(p.prompter.fileDialogs[0].title, "Specify your browser path...");
    EXPECT_EQ(p.prompter.fileDialogs[0].filters, QStringList{"Browser Executable (*)"});
    EXPECT_EQ(p.prompter.fileDialogs[0].folder, folder.path());
    EXPECT_EQ(p.prompter.messages.size(), 2);
    other->clear();
    p.Control<QPushButton>("cmdOther0")->click();
    EXPECT_EQ(other->text(), program);
    EXPECT_EQ(p.options().CustomBrowsers[0].Path, program.toStdString());
    EXPECT_EQ(p.options().CustomBrowsers[0].Name, "Mybrowser");
}

// Leaving a folder box with a missing folder asks to create it (shown
// without its final "/"); Yes makes it, a failure shows the system's error;
// the root stays "/" and an empty box asks nothing.
TEST(PreferencesDialog, FolderBoxesOfferToCreateAMissingFolder) {
    QTemporaryDir folder;
    PreferencesOpen p;
    auto* box = p.Control<QLineEdit>("txtBackup");
    const QString missing = folder.filePath("backups");
    box->setText(missing + "/");
    p.prompter.messageAnswers = {QMessageBox::Yes};
    p.Enter("txtBackup");
    ASSERT_EQ(p.prompter.messages.size(), 1);
    EXPECT_EQ(p.prompter.messages[0], "This directory does not exist - \n" + missing + "\nWould you like to create it ?");
    EXPECT_EQ(box->text(), missing);
    EXPECT_TRUE(QDir(missing).exists());

    const QString deeper = folder.filePath("none/deeper");
    box->setText(deeper);
    p.prompter.messageAnswers = {QMessageBox::Yes};
    p.Enter("txtBackup");
    ASSERT_EQ(p.prompter.messages.size(), 3);
    EXPECT_EQ(p.prompter.messages[2],
              QString("An error occurred creating the directory\n%1 - No such file or directory").arg(ENOENT));
    EXPECT_FALSE(QDir(folder.filePath("none")).exists());

    for (const char* typed : {"/", ""}) {
        box->setText(typed);
        p.Enter("txtBackup");
        EXPECT_EQ(box->text(), typed);
    }
    box->setText(folder.filePath("no"));
    p.prompter.messageAnswers = {QMessageBox::No};
    p.Enter("txtBackup");
    EXPECT_EQ(p.prompter.messages.size(), 4);
    EXPECT_FALSE(QDir(folder.filePath("no")).exists());
}

// OK clicked while a box has the focus: the box's check runs first, once,
// and OK then runs once with what the check left.
TEST(PreferencesDialog, OkAfterLeavingABoxRunsTheCheckOnceFirst) {
    PreferencesOpen p;
    p.Control<QLineEdit>("txtNetscape")->setText("/no/such/Browser");
    p.Leave("txtNetscape");  // the click on OK takes the focus first
    p.Control<QPushButton>("cmdOK")->click();
    Pump(20);
    ASSERT_EQ(p.prompter.messages.size(), 1);
    EXPECT_TRUE(p.prompter.messages[0].startsWith("Netscape does not exist at this location"));
    EXPECT_EQ(p.options().NetscapePath, "");
    EXPECT_EQ(Settings().Get(kAppPellux, "Netscape", "Path", "none"), "");
    EXPECT_FALSE(p.dialog->isVisible());
}

// The folder buttons open the chooser on the box's folder (the program's
// Backup folder, made when the box names none); OK gives the folder to the
// box and the option at once, Cancel changes nothing.
TEST(PreferencesDialog, FolderButtonsUseTheFolderChooser) {
    QTemporaryDir folder;
    PreferencesOpen p;
    p.Control<QLineEdit>("txtBackup")->setText(folder.filePath("gone"));
    p.Control<QPushButton>("cmdBackupPath")->click();
    auto* chooser = Child<frmDirSelect>(p.editor.main, "frmDirSelect");
    ASSERT_TRUE(chooser->isVisible());
    const QString programBackup = QDir(QString::fromStdString(ProgramFolder())).filePath("Backup");
    EXPECT_EQ(chooser->Folder(), QDir::cleanPath(programBackup));
    chooser->SetFolder(folder.path());
    Child<QPushButton>(chooser, "cmdOK")->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(p.Control<QLineEdit>("txtBackup")->text(), folder.path());
    EXPECT_EQ(p.options().BackupPath, folder.path().toStdString());

    p.Control<QLineEdit>("txtDefaultDir")->setText(folder.path());
    p.Control<QPushButton>("Command1")->click();
    EXPECT_EQ(chooser->Folder(), folder.path());
    chooser->SetFolder(QDir::rootPath());
    Child<QPushButton>(chooser, "cmdCancel")->click();
    EXPECT_EQ(p.Control<QLineEdit>("txtDefaultDir")->text(), folder.path());

    p.Control<QLineEdit>("txtDefaultDir")->clear();  // an empty box opens nothing
    p.Control<QPushButton>("Command1")->click();
    EXPECT_FALSE(chooser->isVisible());
}

// The table page writes the defaults at once, with the table height's
// absolute top at 768.
TEST(PreferencesDialog, TablePageWritesTheDefaultsAtOnce) {
    PreferencesOpen p;
    p.Control<QRadioButton>("optUnits1")->click();
    p.Control<QLineEdit>("txtTableHeight")->setText("900");
    p.Control<QLineEdit>("txtTableWidth")->setText("1000");
    p.Control<QLineEdit>("txtRows")->setText("25");
    p.Control<QCheckBox>("chkEqualWidth")->click();
    const TableDefaults& t = p.editor.main->tableDefaults();
    EXPECT_EQ(t.Table.Units, kAbsolute);
    EXPECT_EQ(t.Table.Height, 768);
    EXPECT_EQ(t.Table.Width, 1000);
    EXPECT_EQ(t.Table.Rows, 10);
    EXPECT_TRUE(t.EqualWidth);
    p.Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(Settings().Get(kAppPellux, kSectionTables, "tHeight"), "768");
    EXPECT_EQ(Settings().Get(kAppPellux, kSectionTables, "EqualWidth"), "True");
}

// "..." of a tool bar opens that bar's customise dialog; Cancel puts back
// the button layouts saved last (here by Apply).
TEST(PreferencesDialog, CancelRestoresTheSavedButtonLayouts) {
    PreferencesOpen p;
    auto* mainBar = Child<QToolBar>(p.editor.main, "Toolbar1");
    const int saved = static_cast<int>(mainBar->actions().size());
    p.Control<QCheckBox>("chkAutoLine")->click();  // a change, so that Cancel is enabled
    p.Control<QPushButton>("cmdApply")->click();
    p.Control<QCheckBox>("chkAutoLine")->click();
    p.Control<QPushButton>("cmdCustomise0")->click();
    auto* customise = Child<QDialog>(p.editor.main, "frmCustomize");
    EXPECT_TRUE(customise->isVisible());
    EXPECT_TRUE(customise->windowTitle().endsWith("Toolbar1"));
    Child<QListWidget>(customise, "lstCurrent")->setCurrentRow(0);
    Child<QPushButton>(customise, "cmdRemove")->click();
    ASSERT_EQ(mainBar->actions().size(), saved - 1);
    customise->accept();
    p.Control<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(mainBar->actions().size(), saved);
}

// Ticking Backup while the Backup Path box is empty puts the Backup folder of
// the first start into the box; OK or Apply with the box emptied again do the
// same, so the option never holds Backup on without a folder. A path already
// typed stays.
TEST(PreferencesDialog, BackupOnWithAnEmptyPathUsesTheFirstStartBackupFolder) {
    PreferencesOpen p;
    const QString firstStart = QString::fromStdString(ProgramFolder()) + "/Backup";
    auto* box = p.Control<QLineEdit>("txtBackup");
    auto* backup = p.Control<QCheckBox>("chkBackup");
    ASSERT_FALSE(backup->isChecked());
    ASSERT_EQ(box->text(), "");  // the box shows a path only while Backup is on
    backup->click();
    EXPECT_EQ(box->text(), firstStart);

    box->clear();
    p.Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(box->text(), firstStart);
    EXPECT_TRUE(p.options().Backup);
    EXPECT_EQ(p.options().BackupPath, firstStart.toStdString());

    QTemporaryDir typed;
    backup->click();  // off, and on again with a folder in the box
    box->setText(typed.path());
    backup->click();
    p.Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(p.options().BackupPath, typed.path().toStdString());
    EXPECT_TRUE(p.prompter.messages.isEmpty());
}

// Escape closes the dialog as Cancel does, also before anything changed
// (while the button is disabled), from wherever the focus is; what OK would
// take stays untaken.
TEST(PreferencesDialog, EscapeClosesLikeCancelAlsoWhileCancelIsDisabled) {
    struct Case {
        const char* name;
        bool changed;
        const char* focus;  // the control the key goes to; "" for the dialog
    };
    const Case cases[] = {{"nothing changed", false, ""},
                          {"nothing changed, in a check box", false, "chkWrapText"},
                          {"a change made, in a path box", true, "txtDefaultDir"}};
    for (const Case& c : cases) {
        PreferencesOpen p;
        ASSERT_TRUE(p.dialog->isVisible()) << c.name;
        if (c.changed)
            p.Control<QComboBox>("cmbMaxFiles")->setCurrentText("3");
        EXPECT_EQ(p.Control<QPushButton>("cmdCancel")->isEnabled(), c.changed) << c.name;
        QWidget* target = *c.focus ? p.Control<QWidget>(c.focus) : static_cast<QWidget*>(p.dialog);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(p.dialog->isVisible()) << c.name;
        EXPECT_EQ(p.options().MaxMRU, 5) << c.name;
        EXPECT_TRUE(p.prompter.messages.isEmpty()) << c.name;
    }
}

// Enter presses OK, except in the path boxes, which take it for themselves
// (a folder box is checked, a browser's box checked or named).
TEST(PreferencesDialog, EnterPressesOkWhereNoPathBoxTakesIt) {
    struct Case {
        const char* control;
        bool pressesOk;
    };
    const Case cases[] = {{"chkAutoIndent", true}, {"txtTabSize", true},    {"txtCustom0", true},
                          {"txtDefaultDir", false}, {"txtNetscape", false}, {"txtOther0", false}};
    for (const Case& c : cases) {
        PreferencesOpen p;
        p.Control<QLineEdit>("txtNetscape")->setText("sh");  // a program that exists: no message
        const bool indent = p.options().AutoIndent;
        p.Control<QCheckBox>("chkAutoIndent")->toggle();  // taken by OK only
        QTest::keyClick(p.Control<QWidget>(c.control), Qt::Key_Return);
        EXPECT_EQ(p.dialog->isVisible(), !c.pressesOk) << c.control;
        EXPECT_EQ(p.options().AutoIndent, c.pressesOk ? !indent : indent) << c.control;
        EXPECT_TRUE(p.prompter.messages.isEmpty()) << c.control;
    }
}

// The default browser is a copy of the custom browser chosen; corrections of
// that browser's path and name afterwards reach it, those of another
// browser do not.
TEST(PreferencesDialog, ACustomDefaultBrowserFollowsLaterCorrectionsOfItsPath) {
    PreferencesOpen p;
    p.Control<QLineEdit>("txtOther2")->setText("/opt/wrong/browser");
    p.Control<QRadioButton>("optDefaultBrowser5")->click();
    ASSERT_EQ(p.options().DefaultBrowserIndex, 5);
    ASSERT_EQ(p.options().DefaultBrowser.Path, "/opt/wrong/browser");
    p.Control<QLineEdit>("txtOther2")->setText("/usr/bin/right browser --new-tab");
    p.Control<QLineEdit>("txtCustom2")->setText("Right");
    EXPECT_EQ(p.options().DefaultBrowser.Path, "/usr/bin/right browser --new-tab");
    EXPECT_EQ(p.options().DefaultBrowser.Name, "Right");
    p.Control<QLineEdit>("txtOther0")->setText("/usr/bin/other");
    p.Control<QLineEdit>("txtCustom0")->setText("Other");
    EXPECT_EQ(p.options().DefaultBrowser.Path, "/usr/bin/right browser --new-tab");
    EXPECT_EQ(p.options().DefaultBrowser.Name, "Right");
}
