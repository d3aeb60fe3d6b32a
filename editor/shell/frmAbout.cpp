/*
 * Builds the About dialog in code and keeps one instance of it for repeated showings. The
 * constructor creates the labels and the OK button, then nests the number grid inside the text
 * column and that column beside the icon. ShowAbout makes the dialog on demand, sizes and centres
 * it, and returns while it is still open.
 */
#include "editor/shell/frmAbout.h"

#include "common/Centre.h"
#include "editor/shell/ChromeIcons.h"

#include <PelluxVersion.h>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName("imgIcon");
    imgIcon->setPixmap(ChromeIcon("accessories-text-editor").pixmap(48, 48));
    lblProduct = new QLabel("Pellux", this);
    lblProduct->setObjectName("lblProduct");
    QFont big = lblProduct->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblProduct->setFont(big);

    lblversion = new QLabel("2.3", this);
    lblversion->setObjectName("lblversion");
    // Each arg() fills the lowest numbered place left, so 1, 4 and 12 would read "1.4.12".
    lblBuild = new QLabel(QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision), this);
    lblBuild->setObjectName("lblBuild");

    auto* numbers = new QGridLayout;
    numbers->addWidget(new QLabel("Version - ", this), 0, 0);
    numbers->addWidget(lblversion, 0, 1);
    numbers->addWidget(new QLabel("Build - ", this), 1, 0);
    numbers->addWidget(lblBuild, 1, 1);
    numbers->setColumnStretch(1, 1);

    auto* text = new QVBoxLayout;
    text->addWidget(lblProduct);
    text->addWidget(new QLabel("An editor for hand-written HTML", this));
    text->addLayout(numbers);

    auto* top = new QHBoxLayout;
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    setModal(true);
}

frmAbout* ShowAbout(QWidget* mainWindow) {
    // QPointer turns null when the dialog is destroyed, for example with its parent, so the next
    // call builds a new one instead of using a dangling pointer. OK merely hides the dialog.
    static QPointer<frmAbout> dialog;
    if (!dialog)
        dialog = new frmAbout(mainWindow);
    // The size must be settled before centring, which depends on it.
    dialog->adjustSize();
    CentreOn(*dialog, mainWindow);
    // Modal to the whole program, without holding the caller in a loop of its own.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
