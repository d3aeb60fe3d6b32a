#pragma once
// The folder chooser: a drive list, a folder list and Create, OK and Cancel.
// Made on first use and then only hidden and shown, so it opens on the folder
// last shown in it. Shared by the editor's Preferences and the tiler.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmDirSelect : public QDialog {
    Q_OBJECT
public:
    // Where the dialog appears when first loaded: centred over the main
    // window (the editor's), or where the window system puts it (the tiler's).
    enum class Placement { Centred, Free };

    // First load: on the starting folder; one that cannot be shown opens on
    // the volume it lies on, else on the root.
    frmDirSelect(const QString& startFolder, QWidget* mainWindow, Placement placement = Placement::Centred);

    // The chooser of the owner window, made on first use with startFolder.
    static frmDirSelect* Of(QWidget* owner, const QString& startFolder,
                            Placement placement = Placement::Centred);

    // Shows the folder; false (and nothing changes) when it cannot be read.
    bool SetFolder(const QString& folder);
    // The folder list's current folder.
    QString Folder() const { return folder_; }

    // Shows the dialog modally without a loop of its own; done receives the
    // chosen folder (the one highlighted in the list when OK is pressed), or
    // nothing when the user cancelled.
    void Choose(std::function<void(std::optional<QString>)> done);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QPushButton* cmdCreate;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // What the controls do, callable directly.
    void ChangeDrive(int index);
    void CreateFolder();
    void OpenItem(QListWidgetItem* item);

private:
    void Fill();
    void Finish(bool chosen);

    QString folder_;
    QString lastDrive_;  // the last drive that could be read
    std::function<void(std::optional<QString>)> done_;
};
