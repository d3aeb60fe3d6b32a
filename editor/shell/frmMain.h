#pragma once
// The main window: the frame of the document windows, with the tool bars, the
// file bar of document tabs and the status bar around them.
#include "common/CommandRegistry.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>

class DdeServer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QTimer;
class QToolBar;
class frmEntry;
class frmCloseQuery;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;
    QToolBar* picToolbar2;
    QToolBar* Picture1;  // the file bar, holding tbsMain
    QTabBar* tbsMain;
    QList<QLabel*> StatusPanels;  // panels 1 to 7 of StatusBar1

    // The second tool bar: the page tabs and the four pages, one in front.
    QTabBar* tbsToolSelect = nullptr;
    QStackedWidget* picPages = nullptr;
    QWidget* picFile = nullptr;  // file page: the group lists and the templates
    QComboBox* cmbGroups = nullptr;
    QComboBox* cmbGroupFiles = nullptr;
    QToolButton* cmdOpenGroup = nullptr;
    QComboBox* cmbTemplates = nullptr;
    QWidget* picFont = nullptr;  // font page: the format bar and its lists
    QToolBar* tobFont = nullptr;
    QComboBox* cmbHeadings = nullptr;
    QComboBox* cmbTextTags = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QToolBar* Toolbar2 = nullptr;  // tools page
    QWidget* picFormattingTags = nullptr;  // tables and form elements page
    QToolButton* cmdTable = nullptr;
    QToolButton* cmdTR = nullptr;
    QToolButton* cmdTD = nullptr;
    QPushButton* cmdSubmit = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdButton = nullptr;
    QLineEdit* txtText = nullptr;
    QLineEdit* txtHidden = nullptr;
    QLineEdit* txtArea = nullptr;
    QCheckBox* Check1 = nullptr;
    QRadioButton* Option1 = nullptr;

    // The bars' pop-up menu and the bar it was opened for: 1 the main tool
    // bar, 2 the second tool bar, 3 the file bar.
    QMenu* mnuPopup = nullptr;
    int PopupTarget = 0;
    // The page of the second bar in front: 0 File, 1 Tools, 2 Font.
    int ToolTab = 1;
    QTimer* Timer1;
    QTimer* Timer2;
    CommandRegistry commands;
    QString InitialFolder;  // the file dialogs' first folder (CD1)

    // Document windows by slot.
    frmEntry* ExistingDocumentWindow(int slot) const { return windows_.value(slot); }
    frmEntry* ShowDocumentWindow(int slot, const QString& caption, const QString& tabCaption,
                                 const QString& toolTip);
    void RemoveDocumentTab(int slot);
    void SelectDocumentTab(int slot);
    void SetDocumentTab(int slot, const QString& caption, const QString& toolTip);
    void ShowDocumentIcon(int slot, bool saved);
    QIcon SavedIcon() const { return savedIcon_; }
    QIcon ChangedIcon() const { return changedIcon_; }

    void EnableDocumentCommands();
    void DisableDocumentCommands();
    // After a group has opened: the menus and buttons that need open files.
    void EnableFileCommands();

    // Bars from the options: visibility, alignment, thickness.
    void ApplyBarOptions();

    // Start-up: the DDE server of topic "system"; false when another copy serves it.
    bool StartDdeServer();
    DdeServer* Dde() const { return dde_; }

    // The exit steps: close every document, store the list and placement, end.
    // False when a close query was cancelled and the program keeps running.
    bool ExitProgram();
    // Set by the exit steps; the main loop ends.
    bool Exiting() const { return exiting_; }

    QList<QMenu*> MainMenus() const { return mainMenus_; }
    QList<QMenu*> DocumentMenus() const { return documentMenus_; }
    frmCloseQuery* CloseQueryDialog();

    void OpenPendingFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateBars();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnTabClicked(int index);
    void ShowMenus(const QList<QMenu*>& menus);
    void WritePlacement();
    void TileDocuments(Qt::Orientation orientation);
    void ArrangeIcons();
    int TabIndexOfSlot(int slot) const;

    QHash<int, frmEntry*> windows_;
    QList<QMenu*> mainMenus_;
    QList<QMenu*> documentMenus_;
    QIcon savedIcon_;
    QIcon changedIcon_;
    DdeServer* dde_ = nullptr;
    frmCloseQuery* closeQuery_ = nullptr;
    bool exiting_ = false;
};

// The one main window of the running editor (null before it exists).
frmMain* MainWindow();

// Makes a tool window top-most without moving or sizing it, shows it and
// activates it; KeepOnTop does the same without activating it.
void ShowOnTop(QWidget* window);
void KeepOnTop(QWidget* window);
