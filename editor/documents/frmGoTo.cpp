/*
 * Asks for a line number and moves the caret of the active document there. Run blocks in exec
 * while OK calls GoTo, which closes the dialog only when the caret has moved. After a failure the
 * dialog stays up for another try.
 */
#include "editor/documents/frmGoTo.h"

#include "common/Prompt.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/Editing.h"
#include "editor/documents/ScintillaRichText.h"
#include "common/Centre.h"
#include "common/DialogFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmGoTo::frmGoTo(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmGoTo");
    setWindowTitle("Go To");
    setModal(true);
    txtLine = new QLineEdit(this);
    txtLine->setObjectName("txtLine");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel("Line : ", this));
    layout->addWidget(txtLine);
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    // The active document is looked up at the click, not when the dialog is built, so one dialog
    // serves whichever document is active.
    connect(cmdOK, &QPushButton::clicked, this, [this] { GoTo(documents_.ActiveText()); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    UseModalDialogFrame(*this);
    CentreOn(*this, parent);
}

// The number is checked before the document, so bad input gives its message even with no document
// open.
bool frmGoTo::GoTo(RichText* document) {
    auto line = ParseLineNumber(txtLine->text().toStdString());
    if (!line) {
        MsgBox(kGoToNotALineNumber, QMessageBox::Ok, QMessageBox::Information, "Go To");
        return false;
    }
    if (!document)
        return false;
    auto position = FindLinePosition(*document, *line);
    if (!position)
        return false;  // beyond the last line: the dialog stays open
    document->SetSelStart(position->caret);
    accept();
    return true;
}

void frmGoTo::Run() {
    // Text left from the last use is selected, so typing replaces it.
    txtLine->selectAll();
    exec();
    // Runs after Cancel as well as OK; with no active document there is nothing to focus.
    if (ScintillaRichText* text = documents_.ActiveText())
        text->setFocus();
}
