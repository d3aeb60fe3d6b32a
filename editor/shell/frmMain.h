#pragma once
// The main window: the frame of the document windows, with the tool bars, the
// file bar of document tabs and the status bar around them.
#include "editor/shell/CommandRegistry.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>

class DdeServer;
class QLabel;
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
