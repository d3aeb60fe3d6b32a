#pragma once
// The background tiler's window: the image files of a folder, the selected
// one shown tiled behind a sample page, file operations on a pop-up menu, and
// buttons that send the file to the editor.
#include "tiler/EditorLink.h"
#include "tiler/Tiler.h"

#include <QDialog>
#include <QTextBrowser>

class DdeServer;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTimer;
class frmFile;

// The preview viewer: loads the page by URL and decodes its images itself,
// within size limits, so a damaged or huge image leaves the page blank.
class TilerView : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
    // Loads a page, again even when it is the page shown now.
    void Load(const QUrl& url);
    // Drops the page and its images (nothing of the folder stays open).
    void Stop();
};

// An image file decoded for the preview; a null image when it cannot be read,
// is damaged, or is larger than the limits.
QImage LoadPreviewImage(const QString& path);

class frmMozaner : public QDialog {
    Q_OBJECT
public:
    // The window as the program starts it; starter starts the editor.
    explicit frmMozaner(EditorLink::Starter starter = EditorLink::StartEditorProgram);
    ~frmMozaner() override;

    // Shows a folder in the folder list and its images in the file list;
    // false (nothing changes) when it cannot be read.
    bool SetFolder(const QString& folder);
    QString Folder() const { return folder_; }
    // The page colours in use.
    const PreviewColours& Colours() const { return colours_; }
    // Whether this copy serves the "Mozane" name (the first copy does).
    bool Serving() const;
    EditorLink& Link() { return link_; }

    // What the controls and menu items do, callable directly.
    void Preview(QListWidgetItem* item);
    void Poll();
    void ChangeDrive(int index);
    void MoveOrCopy(bool move);
    void Rename();
    void Delete();
    void InsertFilename();
    void InsertImage();
    void InsertBackground();
    frmFile* FileDialog();

    TilerView* HTML1;
    QListWidget* Dir1;
    QComboBox* Drive1;
    QListWidget* File1;
    QPushButton* cmdInsertLink;
    QPushButton* cmdInsert;
    QPushButton* cmdInsertBG;
    QPushButton* cmdClose;
    QTimer* Timer1;
    QMenu* mnuPopup;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FillFolders();
    void FillFiles();
    void Refresh();
    void Transfer(bool move);
    void DoRename();
    QString SelectedName() const;
    void SendForSelection(const QString& opening, const QString& closing);

    QString folder_;
    PreviewColours colours_;
    EditorLink link_;
    DdeServer* server_ = nullptr;
    frmFile* file_ = nullptr;
    bool closed_ = false;
};

// The "Default Path" setting: application, section and key.
inline constexpr const char* kTilerApp = "Orv\\Pellux";
inline constexpr const char* kTilerSection = "Mozaner";
inline constexpr const char* kTilerPathKey = "Default Path";
