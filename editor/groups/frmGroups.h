#pragma once
// The Groups window (Groups Manager): files and folders on the left, the
// groups and their entries on the right. Made on first use, then only shown
// and hidden; every change goes to the store at once.
#include <QWidget>

class GroupSession;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStatusBar;

class frmGroups : public QWidget {
    Q_OBJECT
public:
    frmGroups(GroupSession& session, QWidget* mainWindow);

    QListWidget* Dir1;
    QComboBox* Drive1;
    QListWidget* File1;
    QComboBox* cmbPattern;
    QComboBox* cmbGroups;
    QListWidget* lstFiles;
    QPushButton* cmdAddFile;
    QPushButton* cmdRemFile;
    QLineEdit* txtFilePath;
    QStatusBar* StatusBar;
    QAction* mnuAddGroup;
    QAction* mnuDeleteGroup;
    QAction* mnuOpenGroup;
    QAction* mnuOpenFile;
    QAction* mnuRemoveFile;
    QAction* mnuClose;
    QAction* mnuHelp;
    QMenu* mnuPopup;      // of lstFiles
    QMenu* mnuDirPopup;   // of Dir1

    // What the controls do, callable directly.
    bool SetFolder(const QString& folder);
    void SelectGroup(int index);
    void SelectEntry();
    void AddGroup();
    void DeleteGroup(bool fromPopup);
    void AddSelectedFiles();
    void AddFolder(const QString& folder);
    void RemoveSelectedEntries();
    void OpenSelectedEntries();      // menu bar "Open File", double click
    void OpenShownEntry();           // pop-up "Open File"
    void OpenGroupFromMenu();        // menu bar "Open Group"
    void OpenGroupFromPopup();       // pop-up "Open Group"
    void RestoreGroups();
    void SetDefaultDirectory();
    QString Folder() const { return folder_; }

    // A question of the window's own or a drag is under way: losing the
    // activation to it does not hide the window.
    int Busy() const { return busy_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BusyScope;
    void FillGroups(int select);
    void FillEntries();
    void FillFiles();
    void EnableGroupCommands();
    int Group() const;

    GroupSession& session_;
    QString folder_;
    int busy_ = 0;
    bool firstActivation_ = true;
};
