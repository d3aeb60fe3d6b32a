#pragma once
// The Preferences dialog: six pages of options (display, general options,
// default paths, tags, browsers, table defaults). Most controls are copied
// into the options by OK and Apply; the tab size, the browsers, the folder
// buttons and the table defaults write their option at once. Made on first
// use and then only hidden and shown; closing it from its frame unloads it,
// and the next opening fills it afresh from the options.
#include "editor/builders/TableControls.h"
#include "editor/preferences/PreferencesCommands.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

class frmPreferences : public QDialog {
    Q_OBJECT
public:
    frmPreferences(PreferencesHost host, QWidget* mainWindow);

    // The command: shows the dialog modally (without a loop of its own).
    void ShowPreferences();

    // The buttons, callable directly.
    void Ok();
    void Apply();
    void Cancel();

    // The checks a box gets when it is left or Enter is pressed in it.
    void CheckFolderBox(QLineEdit* box);
    void CheckBrowserBox(QLineEdit* box);

    QTabBar* TabStrip1;
    QStackedWidget* pages;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;

    // Display
    QLabel* lblFontName;
    QLabel* lblFontSize;
    QCheckBox* chkBold;
    QCheckBox* chkItalics;
    QLabel* rtbSample;
    QPushButton* cmdChangeFont;
    QCheckBox* chkFile;
    QComboBox* cmbFileAlign;
    std::array<QCheckBox*, 2> chkToolbar{};
    std::array<QComboBox*, 2> cmbAlignToolbar{};
    std::array<QPushButton*, 2> cmdCustomise{};
    QCheckBox* chkStatus;
    QCheckBox* chkAutoLine;
    QCheckBox* chkWrapText;
    QLineEdit* txtTabSize;
    // Options
    QComboBox* cmbMaxFiles;
    QPushButton* cmdPurge;
    QCheckBox* chkAutoSaveActive;
    QComboBox* cmbAutoSave;
    QCheckBox* chkBackup;
    QCheckBox* chkXWin;
    QCheckBox* chkAutoIndent;
    QCheckBox* chkOpenState;
    // Default paths
    QLineEdit* txtDefaultDir;
    QPushButton* Command1;
    QLineEdit* txtAutoSavePath;
    QPushButton* cmdAutoSavePath;
    QLineEdit* txtBackup;
    QPushButton* cmdBackupPath;
    // Tags/Entities
    ColourSwatch* shpRemark;
    ColourSwatch* shpTag;
    ColourSwatch* shpError;
    QPushButton* cmdRemark;
    QPushButton* cmdTag;
    QPushButton* cmdError;
    QLabel* lblColourSample;
    QComboBox* cmbTagCase;
    QCheckBox* chkAutoScan;
    QCheckBox* chkConvertEntities;
    // Browsers
    QLineEdit* txtNetscape;
    QPushButton* cmdNetscape;
    QLineEdit* txtIExplorer;
    QPushButton* cmdIExplorer;
    std::array<QLineEdit*, 5> txtCustom{};
    std::array<QLineEdit*, 5> txtOther{};
    std::array<QPushButton*, 5> cmdOther{};
    std::array<QRadioButton*, 8> optDefaultBrowser{};  // 1 to 7
    // Tables
    QTabBar* TabStrip2;
    QStackedWidget* tablePages;
    TableControls table;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeDisplayPage();
    QWidget* MakeOptionsPage();
    QWidget* MakePathsPage();
    QWidget* MakeTagsPage();
    QWidget* MakeBrowsersPage();
    QWidget* MakeTablesPage();
    void Fill();
    void Connect();
    void ConnectTables();
    PreferenceValues Values() const;
    void EnableCancel();
    void ShowSample();
    void ShowColourSample();
    void ChangeFont();
    void OnTabSize(const QString& text);
    void ChooseFolder(QLineEdit* box);
    // Backup on with an empty Backup Path box: the box takes the Backup folder
    // made at the first start, so that saves have somewhere to put their copies.
    void FillEmptyBackupBox();
    void ChooseBrowser(QLineEdit* box);
    void ChooseColour(ColourSwatch* swatch);
    void OnCustomPath(int index);
    void NameFromPath(int index);
    void OnDefaultBrowser(int index);
    // A box left with the mouse or the keyboard is checked from the event
    // loop, never inside the click that took the focus away; a button of the
    // dialog runs a due check first, so it acts once, after the check.
    void RunDueCheck();
    void CheckFocusedBox();
    void RunCheck(QLineEdit* box);
    bool Suppressed() const;

    PreferencesHost host_;
    QLineEdit* checkDue_ = nullptr;
    bool checking_ = false;
};
