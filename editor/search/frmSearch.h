#pragma once
// "Search": several texts searched for at once and each replaced by its own
// replacement, in the active document, in every open document, or in a list
// of files and folders. In documents the search waits at each match for the
// user's choice from the window's menu bar; in files it offers to open the
// first match of each file, or replaces everything and rewrites the file.
#include "editor/search/SearchFiles.h"
#include "editor/search/SearchScan.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <string>
#include <vector>

class DocumentManager;
class QAction;
class QCheckBox;
class QComboBox;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class ScintillaRichText;
class frmEntry;
class frmSearching;

// The list of files and folders to search: takes what is dragged onto it
// from the window's file and folder lists.
class SearchFileList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void droppedFrom(QWidget* source);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class frmSearch : public QDialog {
    Q_OBJECT
public:
    frmSearch(DocumentManager& documents, QWidget* owner);

    // The menu command: shows the window above the others.
    void ShowSearch();

    // The menu bar.
    void FindCommand();
    void ReplaceCommand();
    void ReplaceAllCommand();
    void CloseCommand();
    void ToggleOptions();
    bool Running() const { return running_; }

    // The pair list.
    void AddPair();
    void ModifyPair();
    void RemovePair();
    void SelectPair(int row);
    // The search list: entries dragged from the file list (its selected
    // files) or the folder list (its selected folder).
    void DropOnSearchList(QWidget* source);
    // The folder shown by the file and folder lists.
    void ShowFolder(const QString& folder);
    QString Folder() const { return folder_; }
    // The arrow: the selected group's files (a folder entry's accepted files)
    // go to the search list; no document opens. While the list fills, the
    // commands that run over it or change it are disabled.
    void OpenGroupIntoSearchList();
    bool Filling() const { return filling_; }

    QMenuBar* menuBar;
    QAction* mnuFind;
    QAction* mnuReplace;
    QAction* mnuReplaceAll;
    QAction* mnuHideOptions;
    QAction* mnuClose;
    QListWidget* lstFind;
    QListWidget* lstReplace;
    ScintillaRichText* txtFind;
    ScintillaRichText* txtReplace;
    QPushButton* cmdAdd;
    QPushButton* cmdModify;
    QPushButton* cmdRemove;
    QCheckBox* chkTweak0;  // Match Whole Word
    QCheckBox* chkTweak1;  // Match Case
    QRadioButton* optMultiSearch0;
    QRadioButton* optMultiSearch1;
    QRadioButton* optMultiSearch2;
    QCheckBox* chkBackup;
    QRadioButton* optSearch1;  // Search From Cursor
    QRadioButton* optSearch2;  // Search From Top
    QTabBar* TabStrip1;
    QListWidget* filSearch;
    QListWidget* dirSearch;
    QComboBox* drvSearch;
    QCheckBox* chkRecurse;
    QComboBox* cmbGroups;
    QComboBox* cmbFiles;
    QPushButton* cmdOpenGroup;
    SearchFileList* lstSearchFiles;
    QPushButton* Command1;  // Remove File
    QPushButton* cmdClearAll;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Scope() const;
    void ScopeChanged();
    void FitHeight();
    // The menu commands and buttons that run over the search list or change
    // it: enabled unless the list is still filling (Replace by the scope too).
    void EnableListCommands();
    // Closes the main window once a run or a fill that held its close back has ended.
    void CloseOwnerIfAsked();
    void FillGroups();
    void FillGroupFiles(int group);
    std::vector<SearchPair> Pairs() const;
    ScanOptions Options() const;

    // A run.
    void StartRun();
    void EndRun();
    void RunFiles();
    void NextDocument();
    void BeginDocument();
    // Looks for the next match in the current document from a position and
    // waits there; moves on to the next document when there is none.
    void AdvanceFrom(long position);
    // Replaces the waiting match if it is still there; false when the text
    // there changed (the scan then goes on from the caret).
    bool ReplaceWaitingMatch();
    void ReplaceAllInDocument(long from);
    ScintillaRichText* CurrentText() const;
    void AskOverThisWindow();
    void DocumentClosed(int slot);

    DocumentManager& documents_;
    QWidget* owner_;
    QPointer<frmSearching> searching_;
    QString folder_;
    bool firstActivation_ = true;
    bool collapsed_ = false;

    // The running search.
    bool running_ = false;
    bool fileRun_ = false;  // a file run is on the way (events run inside it)
    bool stop_ = false;
    bool replaceRequest_ = false;
    bool replaceAllMode_ = false;
    bool closeAfterRun_ = false;
    bool filling_ = false;   // a group is filling the search list (events run inside)
    bool stopFill_ = false;  // the main window is closing: the fill adds nothing more
    std::vector<SearchPair> pairs_;
    ScanOptions options_;
    std::vector<int> runSlots_;  // the documents of the run; -1 once closed
    size_t runIndex_ = 0;
    int currentSlot_ = -1;       // the document searched now; -1 once closed
    bool fromCursor_ = false;
    struct Waiting {
        bool active = false;
        long position = 0;
        std::string text;  // the matched text, to see that it is still there
        size_t pair = 0;
    } waiting_;
};
