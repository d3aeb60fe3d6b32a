#pragma once
// The main window: the frame of the document windows, with the tool bars, the
// file bar of document tabs and the status bar around them. It owns the
// records of the run (options, flags, tag checking, the open documents) and
// hands them to the subsystems it creates.
#include "common/CommandRegistry.h"
#include "editor/aids/AidsRecords.h"
#include "editor/builders/TableDefaults.h"
#include "editor/builders/TableMaker.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/Editing.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/ToolbarLayout.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <memory>

class BarPopupMenu;
class ButtonLayouts;
class DdeServer;
class FileBar;
class MainStatusBar;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class SecondToolBar;
class TemplateCommands;
class frmCloseQuery;
struct PreferenceValues;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The records of the run.
    Options& options() { return options_; }
    AppState& state() { return state_; }
    TagChecking& tagChecking() { return tagChecking_; }
    DocumentManager& documents() { return *documents_; }
    CommandRegistry& commands() { return commands_; }
    // The table defaults, loaded and saved with the options, and the Table
    // Maker's design, seeded from them at start-up.
    TableDefaults& tableDefaults() { return tableDefaults_; }
    clsTableMaker& tableMaker() { return tableMaker_; }
    // The key tables, the code library and the clipboard history.
    EditingAids& aids() { return aids_; }

    // Start-up: the DDE server of topic "system"; false when another copy serves it.
    bool StartDdeServer();
    DdeServer* Dde() const { return dde_; }
    // Reads the options and the table defaults and applies them: the
    // autosave timer, the file dialogs' first folder, the bars, the Table
    // Maker's design. SaveOptions writes both.
    void LoadOptions();
    void SaveOptions();
    // Places the window as stored in section "Window"; true when it was maximised.
    bool PlaceFromStore();
    void RestoreButtonLayouts(const std::string& set);
    // The add-on entries that need the tiler, and the second bar made ready.
    void EnableAddOnEntries();
    void PrepareSecondBar();
    // The file named on the command line opens on the first activation or the
    // first tick of the one-shot timer (Timer2).
    void SetPendingFile(const std::string& path);
    void OpenPendingFile();

    // The Preferences dialog's OK and Apply: options copied and applied to the
    // open windows and the bars, then saved.
    void ApplyPreferences(const PreferenceValues& values);

    // The exit steps: close every document, store the list and placement, end.
    // False when a close query was cancelled and the program keeps running.
    bool ExitProgram();
    bool Exiting() const { return exiting_; }

    // After a group has opened: the menus and buttons that need open files.
    void EnableFileCommands();

    // The recent-file list of the File menus. A file opened or saved under a
    // new name goes to the top, and the list is stored at once.
    const RecentFileList& RecentFiles() const { return recentFiles_; }
    void AddRecentFile(const QString& path);
    // Start-up: the list as stored, at most MaxMRU entries.
    void LoadRecentFiles();
    // Writes the list to the store; false when the store did not take it.
    bool SaveRecentFiles();
    // Empties the list in every menu; with deleteStored, the stored list too
    // (Purge Recent File List).
    void ClearRecentFiles(bool deleteStored);

    // The template entries of File > New and the file page's list, rebuilt
    // from the Templates folder (start-up, after a delete, after a template
    // was found missing).
    void FillTemplateMenus();
    TemplateCommands& Templates() { return *templates_; }

    QString InitialFolder() const { return initialFolder_; }
    QList<QMenu*> MainMenus() const { return mainMenus_; }
    QList<QMenu*> DocumentMenus() const { return documentMenus_; }
    QIcon SavedIcon() const { return savedIcon_; }
    QIcon ChangedIcon() const { return changedIcon_; }
    frmCloseQuery* CloseQueryDialog();


protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCommands();
    void CreateChromeCommands();
    void CreateMenus();
    void CreateBars();
    void ConnectDocuments();
    TypingServices MakeTypingServices();
    void LayBars();
    void ShowMenus(const QList<QMenu*>& menus);
    void EnableDocumentCommands();
    void DisableDocumentCommands();
    void ShowSavedState(int slot, bool saved);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnDocumentActivated(int slot);
    void OnTabClicked(int slot);
    void OnActivated();
    void RefreshKeyStates();
    void ClipboardCheck();
    void OnClipboardTaken(const QString& text);
    void KeepSearchWindowsOnTop();
    void RunFormSample(const QString& command);
    void ShowBarPopup(PopupSource source, const QPoint& globalPos);
    void AlignFromPopup(int align);
    void SaveBarConfiguration();
    void CustomizeBar(BarTarget target);
    void WritePlacement();
    void ShowRecentFiles();
    void OpenRecentFile(const QString& path);

    // The records of the run, handed to the documents and the commands.
    Options options_;
    AppState state_;
    EditingState editingState_;
    TagChecking tagChecking_;
    TableDefaults tableDefaults_;
    clsTableMaker tableMaker_;
    EditingAids aids_;
    RecentFileList recentFiles_;
    bool recentFilesUnsaved_ = false;  // changed while several files opened at once
    CommandRegistry commands_;
    std::unique_ptr<DocumentManager> documents_;

    QMdiArea* mdiArea_;
    QToolBar* mainBar_ = nullptr;  // Toolbar1
    SecondToolBar* secondBar_ = nullptr;
    FileBar* fileBar_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    BarPopupMenu* barPopup_ = nullptr;
    TemplateCommands* templates_ = nullptr;
    std::unique_ptr<ButtonLayouts> buttonLayouts_;
    QList<QMenu*> mainMenus_;
    QList<QMenu*> documentMenus_;
    QIcon savedIcon_;
    QIcon changedIcon_;
    QTimer* autosaveTimer_;      // Timer1: the autosave tick
    QTimer* pendingOpenTimer_;   // Timer2: opens the file of the command line
    DdeServer* dde_ = nullptr;
    frmCloseQuery* closeQuery_ = nullptr;
    QString initialFolder_;      // the file dialogs' first folder
    QPoint clientOffset_;        // the client area's place in the frame, while shown normal
    bool exiting_ = false;
};
