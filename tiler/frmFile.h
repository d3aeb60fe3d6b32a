#pragma once
// The tiler's file dialog: the target folder of Move and Copy (typed, picked
// from the list of earlier targets, or chosen in the folder chooser), or the
// new name of Rename. Hidden, not destroyed, so the list of targets lasts the run.
#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class frmFile : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Move, Copy, Rename };

    // currentFolder gives the folder the chooser opens on when first made.
    frmFile(QWidget* owner, std::function<QString()> currentFolder);

    // Prepares the dialog for the operation and shows it modally (without a
    // loop of its own); action runs when the action button is pressed with a
    // text filled in, and decides itself whether the dialog hides.
    void Open(Mode mode, const QString& renameText, std::function<void()> action);
    Mode mode() const { return mode_; }

    QGroupBox* fraFile;
    QGroupBox* fraRename;
    QComboBox* cmbFile;
    QPushButton* cmdBrowse;
    QLineEdit* txtRename;
    QPushButton* cmdMove;
    QPushButton* cmdCancel;

private:
    void Act();
    void Browse();

    QStackedWidget* frames_;
    Mode mode_ = Mode::Move;
    std::function<void()> action_;
    std::function<QString()> currentFolder_;
};
