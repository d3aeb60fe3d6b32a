/*
 * Builds four modal dialogs that turn a few fields into text and put that text over the active
 * document's selection: a form button, an image tag, a file name and an about box script. Each
 * constructor lays out the widgets and wires them, a Show method runs exec(), and the OK handler
 * collects the boxes, has a text function build the result, hands it to InsertIntoActive and
 * closes the dialog. The dialogs keep a reference to the DocumentManager, so it must outlive them.
 * OK closes the dialog even when no document is open. Only the Button Maker empties its boxes
 * before it is shown again.
 */
#include "editor/builders/frmInserters.h"

#include "common/DirSelect.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "editor/builders/Inserters.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns the pointer it was given, with its concrete type, so a widget can be created, named and
// assigned in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are tested. The
// cast is valid only after the type check above it.
bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// OK and Cancel at the bottom right; neither becomes the default by focus alone.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
    // Push buttons in a QDialog are autoDefault from the start, and the dialog would pick one of
    // them as default when shown. With this off, a button is the default only where the code calls
    // setDefault, which the Enter handling of the dialogs below depends on.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// Replaces the active document's selection; nothing when none is open.
void InsertIntoActive(DocumentManager& documents, const std::string& text) {
    // The lambda holds the text by reference, and callers pass temporaries, so it must not be kept
    // beyond this call.
    documents.OnActiveText([&text](ScintillaRichText& document) { document.SetSelText(text); });
}

std::string Std(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// ---- Button Maker ----

frmButton::frmButton(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmButton");
    setWindowTitle("Button Maker");
    setModal(true);
    auto* intro = new QLabel("This dialog inserts a basic form button at the cursor.. For more complex form elements, "
                             "go to the 'Form Elements' menu in 'Scripting'...",
                             this);
    intro->setWordWrap(true);
    txtLabel = Named(new QLineEdit(this), "txtLabel");
    txtURL = Named(new QLineEdit(this), "txtURL");
    cmdOK = Named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");
    auto* form = new QFormLayout;
    form->addRow("Label :", txtLabel);
    form->addRow("URL :", txtURL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(ButtonRow(cmdOK, cmdCancel));
    // The filter watches the two boxes for Enter and the OK button for losing the focus;
    // eventFilter handles both.
    connect(cmdOK, &QPushButton::clicked, this, &frmButton::InsertButton);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QObject* watched : {static_cast<QObject*>(txtLabel), static_cast<QObject*>(txtURL),
                             static_cast<QObject*>(cmdOK)})
        watched->installEventFilter(this);
    setMinimumWidth(380);
}

// Must run before each exec(): the event filter may have taken the default away from OK during the
// last showing, and the boxes still hold the last entries.
void frmButton::Prepare() {
    txtLabel->clear();
    txtURL->clear();
    cmdOK->setDefault(true);
    txtLabel->setFocus();
}

void frmButton::ShowMaker() {
    Prepare();
    exec();
}

void frmButton::InsertButton() {
    InsertIntoActive(documents_, ButtonMakerText(Std(txtLabel), Std(txtURL), documents_.options().TagCase));
    accept();
}

// While OK is the default, Enter passes through to the dialog, which clicks OK. Once OK has had
// the focus and lost it, Enter is handled here instead. Example: the user tabs to OK and on to the
// label; the first Enter moves to the URL, the second makes OK the default again, the third clicks
// it. Returning true swallows the key, otherwise the second Enter would reach the dialog and click
// OK at once.
bool frmButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdOK && event->type() == QEvent::FocusOut) {
        cmdOK->setDefault(false);
    } else if ((watched == txtLabel || watched == txtURL) && IsEnter(event) && !cmdOK->isDefault()) {
        // Without a default button Enter walks from the label to the URL, and
        // from the URL makes OK the default again.
        if (watched == txtLabel)
            txtURL->setFocus();
        else
            cmdOK->setDefault(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Image ----

frmImage::frmImage(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmImage");
    setWindowTitle("Image");
    setModal(true);
    txtFileName = Named(new QLineEdit(this), "txtFileName");
    cmdBrowse = Named(new QPushButton("...", this), "cmdBrowse");
    // Like OK and Cancel, this button must not become the default by itself. The dialog therefore
    // opens without a default button, and Enter does not insert until one of the later boxes has
    // made OK the default.
    cmdBrowse->setAutoDefault(false);
    txtHeight = Named(new QLineEdit(this), "txtHeight");
    txtWidth = Named(new QLineEdit(this), "txtWidth");
    chkAutoSize = Named(new QCheckBox("Automatically insert gif height and width.", this), "chkAutoSize");
    chkAutoSize->setChecked(true);
    txtAlt = Named(new QLineEdit(this), "txtAlt");
    txtBorder = Named(new QLineEdit(this), "txtBorder");
    cmbAlign = Named(new QComboBox(this), "cmbAlign");
    for (const std::string& word : ImageAlignments())
        cmbAlign->addItem(QString::fromStdString(word));
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so
    // currentText() is empty and no alignment is passed on unless the user picks one.
    cmbAlign->setCurrentIndex(-1);
    txtHSpace = Named(new QLineEdit(this), "txtHSpace");
    txtVSpace = Named(new QLineEdit(this), "txtVSpace");
    cmdOK = Named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Src=", this), 0, 0);
    grid->addWidget(txtFileName, 0, 1, 1, 3);
    grid->addWidget(cmdBrowse, 0, 4);
    grid->addWidget(new QLabel("Height=", this), 1, 0);
    grid->addWidget(txtHeight, 1, 1);
    grid->addWidget(new QLabel("Width=", this), 1, 2);
    grid->addWidget(txtWidth, 1, 3);
    grid->addWidget(chkAutoSize, 2, 0, 1, 5);
    grid->addWidget(new QLabel("Alt :", this), 3, 0);
    grid->addWidget(txtAlt, 3, 1, 1, 4);
    grid->addWidget(new QLabel("Border=", this), 4, 0);
    grid->addWidget(txtBorder, 4, 1);
    grid->addWidget(new QLabel("Align=", this), 4, 2);
    grid->addWidget(cmbAlign, 4, 3);
    grid->addWidget(new QLabel("HSpace=", this), 5, 0);
    grid->addWidget(txtHSpace, 5, 1);
    grid->addWidget(new QLabel("VSpace=", this), 5, 2);
    grid->addWidget(txtVSpace, 5, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow(cmdOK, cmdCancel));

    connect(cmdBrowse, &QPushButton::clicked, this, &frmImage::ChooseFile);
    // editingFinished comes on Enter or when the box loses the focus, so a typed name gets its
    // size looked up without a button.
    connect(txtFileName, &QLineEdit::editingFinished, this, &frmImage::ReadTypedSize);
    // For VSpace it is a change of text that makes OK the default; for Border and HSpace the event
    // filter does so as soon as they get the focus.
    connect(txtVSpace, &QLineEdit::textChanged, this, [this] { cmdOK->setDefault(true); });
    connect(cmdOK, &QPushButton::clicked, this, &frmImage::InsertImage);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* box : {txtAlt, txtBorder, txtHSpace})
        box->installEventFilter(this);
}

void frmImage::ShowImage() { exec(); }

// Fills both boxes or neither: when no size can be read, they keep what they hold.
void frmImage::ReadSize(const std::string& path) {
    if (std::optional<GifSize> size = ReadGifSize(path)) {
        txtHeight->setText(QString::number(size->height));
        txtWidth->setText(QString::number(size->width));
    }
}

// Cancelling the file dialog changes nothing. Otherwise the chosen folder is remembered, both as
// the start for the next search and as a place where ReadTypedSize looks for typed names.
void frmImage::ChooseFile() {
    FileDialogRequest request;
    request.title = "Find Image";
    request.folder = QString::fromStdString(lastChosenFolder_);
    request.filters = {"Gif Files (*.gif)", "Jpg Files (*.jpg)", "Both (*.gif *.jpg)"};
    QStringList chosen = Prompt().OpenFiles(request);
    if (chosen.isEmpty())
        return;
    std::string path = chosen.first().toStdString();
    lastChosenFolder_ = FolderOf(path);
    // The box gets only the file title, so the size below has to be read through the full path and
    // not through the box.
    txtFileName->setText(QString::fromStdString(FileTitleOf(path)));
    if (chkAutoSize->isChecked() && NamesGif(path))
        ReadSize(path);
    txtAlt->setFocus();
}

// Typed names may lack a folder, so GifPathForTyped gets the last chosen folder and the active
// document's path to work out which file is meant. The document path stays empty when no document
// is open.
void frmImage::ReadTypedSize() {
    std::string typed = Std(txtFileName);
    if (!chkAutoSize->isChecked() || !NamesGif(typed))
        return;
    std::string documentPath;
    if (frmEntry* window = documents_.ActiveDocument())
        documentPath = documents_.Record(window->slot()).FilePath;
    ReadSize(GifPathForTyped(typed, lastChosenFolder_, documentPath));
}

void frmImage::InsertImage() {
    // The values are matched to the fields by position: name, height, width, border, HSpace,
    // VSpace, alignment, alternative text. They are all strings, so a changed order in
    // ImageTagFields could compile and still put values into the wrong attributes.
    ImageTagFields fields{Std(txtFileName), Std(txtHeight), Std(txtWidth), Std(txtBorder),
                          Std(txtHSpace),   Std(txtVSpace), cmbAlign->currentText().toStdString(), Std(txtAlt)};
    InsertIntoActive(documents_, ImageTagText(fields, documents_.options().TagCase));
    accept();
}

// Enter in the Alt box moves on to Border even when OK is already the default, and the key is
// swallowed so the dialog does not click OK. Focus events are only observed and go on to the box.
bool frmImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAlt && IsEnter(event)) {
        txtBorder->setFocus();
        return true;
    }
    if ((watched == txtBorder || watched == txtHSpace) && event->type() == QEvent::FocusIn)
        cmdOK->setDefault(true);
    return QDialog::eventFilter(watched, event);
}

// ---- File Select ----

frmFileSelect::frmFileSelect(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmFileSelect");
    setWindowTitle("File Select");
    setModal(true);
    drvDrive = Named(new QComboBox(this), "drvDrive");
    lblFolder = Named(new QLabel(this), "lblFolder");
    dirFolders = Named(new QListWidget(this), "dirFolders");
    filFiles = Named(new QListWidget(this), "filFiles");
    chkPath = Named(new QCheckBox("Include file path...", this), "chkPath");
    cmdOK = Named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");

    // The drive is stored as item data as well as caption; ShowFolder and ChangeDrive read the
    // data.
    for (const std::string& drive : SystemDrives())
        drvDrive->addItem(QString::fromStdString(drive), QString::fromStdString(drive));

    auto* grid = new QGridLayout;
    grid->addWidget(drvDrive, 0, 0);
    grid->addWidget(lblFolder, 1, 0);
    grid->addWidget(dirFolders, 2, 0);
    grid->addWidget(filFiles, 0, 1, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(chkPath);
    layout->addLayout(ButtonRow(cmdOK, cmdCancel));
    cmdOK->setDefault(true);

    // activated is sent only for a choice by the user, so the setCurrentIndex calls in ShowFolder
    // and ChangeDrive do not lead back here.
    connect(drvDrive, &QComboBox::activated, this, &frmFileSelect::ChangeDrive);
    connect(dirFolders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The name is copied first because ShowFolder clears the list and deletes the item; the
        // item must not be used after that call.
        std::string name = item->data(Qt::UserRole).toString().toStdString();
        // folder_ ends with a slash, which is cut before FolderOf looks for the parent:
        // "/home/docs/" is passed as "/home/docs". A lone "/" is left whole, and an empty result
        // becomes "/".
        std::string next = name == ".." ? FolderOf(folder_.size() > 1 ? folder_.substr(0, folder_.size() - 1) : folder_)
                                        : WithTrailingSlash(JoinPath(folder_, name));
        ShowFolder(next.empty() ? "/" : next);
    });
    connect(filFiles, &QListWidget::itemDoubleClicked, this, &frmFileSelect::InsertFileName);
    connect(cmdOK, &QPushButton::clicked, this, &frmFileSelect::InsertFileName);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first folder: the DefaultPath option, else the home folder.
    std::string start = LocalFolder(documents_.options().DefaultPath);
    if (start.empty() || !ShowFolder(start))
        ShowFolder(WithTrailingSlash(HomeFolder()));
    setMinimumSize(480, 320);
}

// Sets folder_, the label, the drive and both lists together, so they describe the same folder.
// The checks come before any change: on false the dialog still shows the previous folder, which
// the constructor and ChangeDrive rely on. On Unix, the execute right on a folder is the right to
// enter it.
bool frmFileSelect::ShowFolder(const std::string& folder) {
    QFileInfo info(QString::fromStdString(folder));
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    folder_ = WithTrailingSlash(folder);
    lblFolder->setText(QString::fromStdString(folder_));
    // The drive list shows the drive the folder lies on.
    std::vector<std::string> drives;
    for (int i = 0; i < drvDrive->count(); ++i)
        drives.push_back(drvDrive->itemData(i).toString().toStdString());
    const int drive = drvDrive->findData(QString::fromStdString(DriveOf(folder_, drives)));
    // findData gives -1 when no listed drive matches; the drive list then keeps its selection.
    if (drive >= 0) {
        drvDrive->setCurrentIndex(drive);
        lastDrive_ = drive;
    }
    FolderListing listing = ListFolder(folder_);
    dirFolders->clear();
    auto addFolder = [this](const QString& caption, const QString& name) {
        auto* item = new QListWidgetItem(caption, dirFolders);
        item->setData(Qt::UserRole, name);
    };
    // The root has no parent, so it gets no ".." entry.
    if (folder_ != "/")
        addFolder("..", "..");
    for (const std::string& name : listing.folders)
        addFolder(QString::fromStdString(name), QString::fromStdString(name));
    filFiles->clear();
    for (const std::string& name : listing.files)
        filFiles->addItem(QString::fromStdString(name));
    return true;
}

bool frmFileSelect::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        // The window that takes the activation is only known once it has it.
        QTimer::singleShot(0, this, &frmFileSelect::ComeBackToFront);
    return QDialog::event(event);
}

void frmFileSelect::ComeBackToFront() {
    // The dialog may have been closed between the deactivation and this delayed call.
    if (!isVisible())
        return;
    // The dialog's own message boxes keep the front while they are open.
    for (QWidget* owner = QApplication::activeWindow(); owner; owner = owner->parentWidget())
        if (owner == this)
            return;
    // Reached when the active window is neither this dialog nor a child of it. activeWindow() is
    // null when another application is in front, so the loop ends at once and the dialog asks for
    // the activation then too.
    raise();
    activateWindow();
}

void frmFileSelect::ChangeDrive(int index) {
    if (ShowFolder(drvDrive->itemData(index).toString().toStdString())) {
        lastDrive_ = index;
        return;
    }
    MsgBox("Drive not available...", QMessageBox::Ok | QMessageBox::Cancel);
    // The combo box already shows the refused drive, so it is set back to the last one that
    // opened. ShowFolder left the folder and the lists as they were.
    drvDrive->setCurrentIndex(lastDrive_);
}

void frmFileSelect::ShowSelect() { exec(); }

// Serves both OK and a double click on a file.
void frmFileSelect::InsertFileName() {
    QListWidgetItem* item = filFiles->currentItem();
    // The current item of a list need not be selected, so both are required; otherwise the file
    // name is empty.
    std::string file = item && item->isSelected() ? item->text().toStdString() : std::string();
    std::string text = FileNameToInsert(folder_, file, chkPath->isChecked());
    // Inserting an empty text would wipe out the document's selection, so it is skipped.
    if (!text.empty())
        InsertIntoActive(documents_, text);
    accept();
}

// ---- Java About Box ----

frmJavaAbout::frmJavaAbout(DocumentManager& documents, std::string version, QWidget* parent)
    : QDialog(parent), documents_(documents), version_(std::move(version)) {
    setObjectName("frmJavaAbout");
    setWindowTitle("Java About Box...");
    setModal(true);
    // For display only: InsertScript does not read this box.
    txtLastEdited = Named(new QLineEdit("Auto", this), "txtLastEdited");
    txtLastEdited->setReadOnly(true);
    txtAuthor = Named(new QLineEdit(this), "txtAuthor");
    txtEMail = Named(new QLineEdit(this), "txtEMail");
    txtURL = Named(new QLineEdit(this), "txtURL");
    cmdOK = Named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");
    auto* form = new QFormLayout;
    form->addRow("Last Edited :", txtLastEdited);
    form->addRow("Author :", txtAuthor);
    form->addRow("E-Mail address :", txtEMail);
    form->addRow("Home Page URL :", txtURL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow(cmdOK, cmdCancel));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmJavaAbout::InsertScript);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
}

void frmJavaAbout::ShowAbout() { exec(); }

void frmJavaAbout::InsertScript() {
    // accept() hides the dialog without clearing it, so the boxes can still be read for the script
    // afterwards.
    accept();
    InsertIntoActive(documents_, AboutBoxScript(Std(txtAuthor), Std(txtEMail), Std(txtURL), version_));
}
