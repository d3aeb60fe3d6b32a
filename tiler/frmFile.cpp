/*
 * Builds one dialog with two exchangeable pages, a target folder for Move and Copy and a new name
 * for Rename, and reports the press of its action button through a callback. Open stores the mode
 * and the callback, picks the page and returns while the dialog is showing; Act later checks the
 * text of that page and runs the callback. The dialog touches no files and does not hide after an
 * action: the callback reads the fields and does that.
 */
#include "tiler/frmFile.h"

#include "common/DialogFrame.h"
#include "common/frmDirSelect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

frmFile::frmFile(QWidget* owner, std::function<QString()> currentFolder)
    : QDialog(owner), currentFolder_(std::move(currentFolder)) {
    setObjectName("frmFile");
    fraFile = new QGroupBox("File Move/Copy", this);
    fraFile->setObjectName("fraFile");
    cmbFile = new QComboBox(fraFile);
    cmbFile->setObjectName("cmbFile");
    cmbFile->setEditable(true);
    // Act adds the targets itself, so pressing Enter in the box must not insert one as well.
    cmbFile->setInsertPolicy(QComboBox::NoInsert);
    cmbFile->setMinimumWidth(320);
    cmdBrowse = new QPushButton("...", fraFile);
    cmdBrowse->setObjectName("cmdBrowse");
    // Keeps Enter for cmdMove, the default button.
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setFixedWidth(32);
    auto* fileLayout = new QVBoxLayout(fraFile);
    fileLayout->addWidget(new QLabel("Select PATH to move file(s) to..", fraFile));
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(cmbFile, 1);
    targetRow->addWidget(cmdBrowse);
    fileLayout->addLayout(targetRow);

    fraRename = new QGroupBox("Rename", this);
    fraRename->setObjectName("fraRename");
    txtRename = new QLineEdit(fraRename);
    txtRename->setObjectName("txtRename");
    auto* renameLayout = new QVBoxLayout(fraRename);
    renameLayout->addWidget(new QLabel("Set new name...", fraRename));
    renameLayout->addWidget(txtRename);

    frames_ = new QStackedWidget(this);
    frames_->addWidget(fraFile);
    frames_->addWidget(fraRename);

    cmdMove = new QPushButton("&Move", this);
    cmdMove->setObjectName("cmdMove");
    cmdMove->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMove);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frames_);
    layout->addLayout(buttons);
    UseModalDialogFrame(*this);
    // No control box: the dialog closes by its buttons (and Escape) only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    connect(cmdMove, &QPushButton::clicked, this, &frmFile::Act);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmFile::Browse);
}

void frmFile::Open(Mode mode, const QString& renameText, std::function<void()> action) {
    mode_ = mode;
    // Replaces the callback of the previous use, so a press always runs the action of the latest
    // Open.
    action_ = std::move(action);
    switch (mode) {
    case Mode::Move:
        setWindowTitle("Move To ...");
        cmdMove->setText("&Move");
        break;
    case Mode::Copy:
        setWindowTitle("Copy To ...");
        cmdMove->setText("C&opy");
        break;
    case Mode::Rename:
        setWindowTitle("Rename File ...");
        cmdMove->setText("&Rename");
        // The old name comes selected, so typing replaces it. Move and Copy ignore renameText and
        // leave the target box as it was last used.
        txtRename->setText(renameText);
        txtRename->selectAll();
        break;
    }
    // Both branches need one common pointer type, hence the cast to QWidget.
    frames_->setCurrentWidget(mode == Mode::Rename ? static_cast<QWidget*>(fraRename) : fraFile);
    setWindowModality(Qt::ApplicationModal);
    // show returns at once, unlike exec, so code after Open runs before the user has answered; the
    // work belongs in the callback.
    show();
    raise();
    activateWindow();
    (mode == Mode::Rename ? static_cast<QWidget*>(txtRename) : cmbFile)->setFocus();
}

void frmFile::Act() {
    if (mode_ == Mode::Rename) {
        // An empty name leaves the dialog open and the callback unused.
        if (txtRename->text().isEmpty())
            return;
    } else {
        // The text joins the list of targets, even when empty or listed already.
        const QString target = cmbFile->currentText();
        cmbFile->addItem(target);
        // The first item added to an empty box becomes the current one, so the typed text is set
        // again to be sure it stays.
        cmbFile->setEditText(target);
        if (target.isEmpty())
            return;
    }
    if (action_)
        action_();
}

void frmFile::Browse() {
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // Asks for the folder at the time of the click, so a chooser made now gets the window's
    // present folder and not that of construction.
    frmDirSelect* chooser = frmDirSelect::Of(owner, currentFolder_ ? currentFolder_() : QString(),
                                             frmDirSelect::Placement::Free);
    // An empty optional means that no folder was chosen, and the typed target then stays as it is.
    chooser->Choose([this](std::optional<QString> folder) {
        if (folder)
            cmbFile->setEditText(*folder);
    });
}
