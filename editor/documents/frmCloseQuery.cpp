/*
 * Builds a modal question whose buttons are chosen per call by a bit mask, and turns the button
 * clicked into a return value. Ask prepares the text, buttons and stored answer, then blocks in
 * exec. A click goes through Answer, while Cancel and Escape go through reject; both store the
 * result that Ask returns once exec ends. One instance can serve several questions in a row, so
 * position and answer are carried as state between calls.
 */
#include "editor/documents/frmCloseQuery.h"

#include "editor/documents/DocumentTable.h"
#include "common/Centre.h"
#include "common/DialogFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCloseQuery::frmCloseQuery(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCloseQuery");
    setWindowTitle("Save Changes ?");
    setModal(true);
    lblText = new QLabel(this);
    lblText->setObjectName("lblText");
    lblText->setTextFormat(Qt::PlainText);  // a file name shows as written
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(360);
    auto make = [this](const char* name, const char* caption, int answer) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Without this, a button that gains focus would take over from Yes as the default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, answer] { Answer(answer); });
        return button;
    };
    cmdYesToAll = make("cmdYesToAll", "Yes to &All", kYesToAll);
    cmdYes = make("cmdYes", "&Yes", kYes);
    cmdNo = make("cmdNo", "&No", kNo);
    cmdNoToAll = make("cmdNoToAll", "No to A&ll", kNoToAll);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCloseQuery::reject);
    cmdYes->setDefault(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdYesToAll, cmdYes, cmdNo, cmdNoToAll, cmdCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addLayout(buttons);
    UseModalDialogFrame(*this);
}

void frmCloseQuery::CentreOnOwner() {
    if (centred_ || !parentWidget())
        return;
    CentreOn(*this, parentWidget());
    centred_ = true;
}

// Mask 6 (2 + 4), for example, shows Yes and No beside Cancel.
int frmCloseQuery::Ask(const QString& text, int mask) {
    // The question comes with a carriage return between its two sentences.
    lblText->setText(QString(text).replace('\r', '\n'));
    cmdYesToAll->setVisible(mask & 1);
    cmdYes->setVisible(mask & 2);
    cmdNo->setVisible(mask & 4);
    cmdNoToAll->setVisible(mask & 8);
    // Set before exec, so a dialog that ends without a click on an answer counts as Cancel.
    answer_ = kCancel;
    // The dialog fits this question and these buttons, whatever it showed before.
    layout()->activate();
    CentreOnOwner();
    // Yes is the default answer each time.
    if (cmdYes->isVisible() || (mask & 2))
        cmdYes->setFocus();
    exec();
    return answer_;
}

void frmCloseQuery::Answer(int answer) {
    answer_ = answer;
    // centred_ is left true here, so the next question of a series is not centred again.
    hide();
    done(Accepted);
}

void frmCloseQuery::reject() {
    // Cancel closes the dialog, so it centres itself again next time.
    answer_ = kCancel;
    centred_ = false;
    QDialog::reject();
}
