#pragma once
// The small inserters' dialogs: Button Maker, Image, File Select and the
// JavaScript about box. Each is modal, made on first use and hidden (not
// destroyed) after use, so its boxes keep what was typed; each inserts into
// the active document when one is open, replacing its selection.
#include <QDialog>
#include <string>

class DocumentManager;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Button Maker": a one-button form that jumps to a URL.
class frmButton : public QDialog {
    Q_OBJECT
public:
    frmButton(DocumentManager& documents, QWidget* parent = nullptr);
    // Empties both boxes, puts the focus in the label box, makes OK the
    // default button and shows the dialog modally.
    void ShowMaker();
    void Prepare();
    void InsertButton();

    QLineEdit* txtLabel;
    QLineEdit* txtURL;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentManager& documents_;
};

// "Image": an image tag, its size read from GIF files.
class frmImage : public QDialog {
    Q_OBJECT
public:
    frmImage(DocumentManager& documents, QWidget* parent = nullptr);
    void ShowImage();
    void InsertImage();
    // "...": the Find Image dialog.
    void ChooseFile();
    // Leaving the Src box: the size of a typed GIF name.
    void ReadTypedSize();

    QLineEdit* txtFileName;
    QPushButton* cmdBrowse;
    QLineEdit* txtHeight;
    QLineEdit* txtWidth;
    QCheckBox* chkAutoSize;
    QLineEdit* txtAlt;
    QLineEdit* txtBorder;
    QComboBox* cmbAlign;
    QLineEdit* txtHSpace;
    QLineEdit* txtVSpace;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadSize(const std::string& path);
    DocumentManager& documents_;
    std::string lastChosenFolder_;
};

// "File Select": a file's name, with or without its folder.
class frmFileSelect : public QDialog {
    Q_OBJECT
public:
    frmFileSelect(DocumentManager& documents, QWidget* parent = nullptr);
    void ShowSelect();
    void InsertFileName();
    // Shows a folder's subfolders and files; false when it cannot be read.
    bool ShowFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }

    QComboBox* drvDrive;
    QLabel* lblFolder;
    QListWidget* dirFolders;
    QListWidget* filFiles;
    QCheckBox* chkPath;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    // Losing the activation to another window brings the dialog back to the front.
    bool event(QEvent* event) override;

private:
    void ChangeDrive(int index);
    void ComeBackToFront();
    DocumentManager& documents_;
    std::string folder_;
    int lastDrive_ = 0;
};

// "Java About Box...": the about-box script and its button.
class frmJavaAbout : public QDialog {
    Q_OBJECT
public:
    // version: the program's version written into the script.
    frmJavaAbout(DocumentManager& documents, std::string version, QWidget* parent = nullptr);
    void ShowAbout();
    void InsertScript();

    QLineEdit* txtLastEdited;
    QLineEdit* txtAuthor;
    QLineEdit* txtEMail;
    QLineEdit* txtURL;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    DocumentManager& documents_;
    std::string version_;
};
