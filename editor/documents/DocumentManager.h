#pragma once
// The open documents: the one table of document slots, the window of each
// slot, and the ways to create, open, save and close documents. The manager
// places the windows in the frame it is handed and announces every change
// with a signal; the chrome shows what the signals say.
#include "editor/documents/DocumentFrame.h"
#include "editor/documents/DocumentTable.h"
#include "editor/documents/Editing.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/TypingServices.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class OutsideChanges;
class QMdiArea;
class QWidget;
class ScintillaRichText;
class frmEntry;
struct AppState;
struct Options;
struct SaveRules;

enum class SaveMode { Normal, Preview };

// What the manager is handed by the main window: the records it reads and
// sets for the whole run.
struct DocumentContext {
    Options& options;
    AppState& state;
    EditingState& editing;
};


class DocumentManager : public QObject {
    Q_OBJECT
public:
    DocumentManager(QMdiArea& frame, DocumentContext context, TypingServices typing, QObject* parent = nullptr);
    ~DocumentManager() override;

    const DocumentTable& Table() const { return table_; }
    const DocumentSlot& Record(int slot) const { return table_[slot]; }
    int Count() const { return table_.OpenCount(); }
    Options& options() const { return context_.options; }
    AppState& state() const { return context_.state; }
    DocumentFrame& frame() { return frame_; }

    // The window of a slot (null while it was never made), the active
    // document's window and edit field (null when none is open).
    frmEntry* Window(int slot) const { return windows_.value(slot); }
    frmEntry* ActiveDocument() const;
    ScintillaRichText* ActiveText() const;
    // Runs an action on the active document's edit field, then gives it the
    // focus back; does nothing when no document is open.
    void OnActiveText(const std::function<void(ScintillaRichText&)>& action) const;

    // "HTML" creates the page skeleton; any other kind a blank document.
    frmEntry* NewDocument(const QString& kind);
    // Opens a file into a new document window with the given tab title. An
    // empty path shows the Open dialog (several files may be chosen), starting
    // in initialFolder or, when that is empty, in the DefaultPath option. A
    // file that is already open (under any spelling of its path) is not
    // opened twice: its window is brought to the front instead.
    // Returns the last window opened or brought to the front, or null.
    frmEntry* OpenDocument(const QString& path, const QString& title, const QString& initialFolder = {},
                           bool minimized = false);
    // Opens a template file as a new untitled document holding its text,
    // whatever the case of its name's ending ("Page.TPL" from the Templates
    // folder too). Returns the window, or null.
    frmEntry* OpenTemplate(const QString& path);
    // File > Open: the dialog with ".html" as its default extension from now on.
    void OpenFromDialog();
    // File > Open Backup: the dialog starting in the backup folder.
    void OpenBackup();
    // Several files chosen together in the Open dialog are being opened now;
    // openFinished follows the last of them.
    bool OpeningSeveral() const { return openingSeveral_; }
    // Files dropped on the tab strip, opened in the order of the list.
    void OpenDroppedFiles(const QStringList& paths);

    // Saves the document of a slot (Save As for one without a name); the
    // preview mode writes the active document's preview copy. False when
    // nothing was written: the dialog was cancelled or the write failed.
    bool SaveDocument(int slot, SaveMode mode = SaveMode::Normal);
    bool SaveDocumentAs(int slot);
    // Saves every open document in opening order; the autosave leaves
    // documents without a name alone and asks nothing.
    void SaveAllDocuments(bool autosave = false);
    // Writes the active document's preview copy and returns its path ("" when
    // nothing is open or the write failed).
    QString SavePreviewCopy();
    void SaveActiveDocument();
    void SaveActiveDocumentAs();
    // One tick of the autosave timer.
    void AutoSaveTick();

    // Closes the active document with its close query.
    void CloseActiveDocument();
    // Closes every document. A Cancel in a close query ends the whole
    // operation: the remaining documents stay open and false is returned.
    bool CloseAllDocuments();
    // The close-window steps of a document: the query, the save, freeing the
    // slot. False when the user cancelled (the window must stay open).
    bool QueryCloseDocument(int slot);

    // The document's saved state, announced to the chrome.
    void SetSaved(int slot, bool saved);

    // A document window became the active one (the frame reports it).
    void WindowActivated(frmEntry& window);

    // Files changed by other programs. Reads the document's file again into
    // its window, keeping the caret line and the scroll position; marks it
    // saved and takes the file's new identity. False (window unchanged) when
    // the file cannot be read.
    bool ReloadFromDisk(int slot);
    // Checks every open document's file against what the document knows
    // (the main window runs it whenever it is activated): a document without
    // changes follows its file, a changed one asks Reload or Keep Mine, a
    // document whose file went is marked changed and the user told, each
    // once per change of the file.
    void CheckOutsideChanges();
    // The paths watched for changes by other programs now.
    QStringList WatchedPaths() const;

signals:
    void documentOpened(int slot);
    void documentClosed(int slot);
    void savedChanged(int slot, bool saved);
    // The window and tab captions of a slot changed (Save As).
    void titleChanged(int slot);
    void activeDocumentChanged(int slot);
    void countChanged(int count);
    // A document's file has been read into its window (AutoScan checks it here).
    void documentLoaded(int slot);
    // A file name the recent-file list takes (opened, or saved under a new name).
    void fileNamed(const QString& path);
    // An OpenDocument call has opened its files (one or several).
    void openFinished();
    void lineChanged(const QString& text);
    void clipboardTaken(const QString& text);
    void editMenuRequested();
    void textChanged();
    // A short word for the status bar (a document read again after another
    // program changed its file).
    void statusMessage(const QString& text);

private:
    frmEntry* ShowWindow(int slot);
    frmEntry* OpenOne(int slot, const std::string& path, const std::string& title, bool minimized,
                      bool asTemplate = false);
    // The window of the document that has this file open, brought to the
    // front unless minimized; null when the file is not open.
    frmEntry* WindowOfOpenFile(const std::string& path, bool minimized);
    // Brings the window of an open document to the front, restored when it
    // was minimised.
    frmEntry* BringToFront(int slot);
    // Check Tags (AutoScan) of a text just read into the active document: the
    // editor's own work, no change of the document.
    void CheckLoadedText(int slot);

    // Files changed by other programs (OutsideChanges.cpp).
    void WatchFile(int slot);
    void TakeDiskIdentity(int slot, const FileIdentity& identity);
    bool ReadAgain(int slot, std::string& reason);
    bool Reload(int slot, const std::string& path);
    void OnFileTouched(int slot);
    void CheckOutsideChange(int slot, bool mayAsk);
    // Saving over a file another program changed asks first; false when the
    // user says No (nothing is written).
    bool ConfirmSaveOverOutsideChange(int slot);
    // The file is not the one the document last loaded or saved.
    bool ChangedOnDisk(int slot) const;
    bool WriteSlot(int slot, const std::string& path, const SaveRules& rules, bool quiet);
    int AskSaveChanges(const QString& text, int mask);

    DocumentFrame frame_;
    DocumentContext context_;
    TypingServices typing_;
    DocumentTable table_;
    QHash<int, frmEntry*> windows_;
    bool addHtmlSuffix_ = false;  // File > Open has run: dialogs add ".html" to a bare name
    bool openingSeveral_ = false;
    AutoSaveCounter autosave_;
    OutsideChanges* outside_;
    bool checkingOutside_ = false;  // a check (and maybe its question) is running
    bool checkAgain_ = false;       // a check came meanwhile
};
