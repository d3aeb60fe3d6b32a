/*
 * Searches the active document for one text, with the caption of cmdFind as the state of the
 * search: "&Find" means the next press starts a new sequence, anything else means it goes on after
 * lastPosition_. FindPressed takes the options and the history entry at the start of a sequence,
 * finds one match and selects it, and a miss returns both buttons to their first captions.
 * FindNext, the F3 search, shares flags_ with the window but leaves the captions and lastPosition_
 * alone. Closing the window hides it, so the history and the flags live on.
 */
#include "editor/search/frmFind.h"

#include "common/Centre.h"
#include "common/Prompt.h"
#include "common/TopMost.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/search/SearchScan.h"

#include <Qsci/qsciscintillabase.h>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Selects a match and scrolls it into view.
void SelectFound(ScintillaRichText& text, long position, long length) {
    // Position and length count UTF-8 bytes, the unit of the document, so callers pass the byte
    // size of the search text and not its number of characters.
    text.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(position), position + length);
}

// The text of the search field, as the document holds text (UTF-8).
std::string FieldText(const QComboBox* box) { return box->currentText().toStdString(); }

}  // namespace

frmFind::frmFind(DocumentManager& documents, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      documents_(documents) {
    setObjectName("frmFind");
    setWindowTitle("Find");
    setModal(false);

    cmbFind = new QComboBox(this);
    cmbFind->setObjectName("cmbFind");
    cmbFind->setEditable(true);
    cmbFind->setInsertPolicy(QComboBox::NoInsert);  // the history is ours
    cmbFind->setMinimumWidth(260);
    cmdFind = new QPushButton("&Find", this);
    cmdFind->setObjectName("cmdFind");
    cmdFind->setDefault(true);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    chkWholeWord = new QCheckBox("Match Whole Word", this);
    chkWholeWord->setObjectName("chkWholeWord");
    chkMatchCase = new QCheckBox("Match Case", this);
    chkMatchCase->setObjectName("chkMatchCase");
    optFindDir0 = new QRadioButton("Search from Top", this);
    optFindDir0->setObjectName("optFindDir0");
    optFindDir1 = new QRadioButton("Search from Cursor", this);
    optFindDir1->setObjectName("optFindDir1");
    optFindDir1->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Find what :", this), 0, 0);
    layout->addWidget(cmbFind, 0, 1, 1, 2);
    layout->addWidget(cmdFind, 0, 3);
    layout->addWidget(cmdClose, 1, 3);
    layout->addWidget(chkWholeWord, 1, 1);
    layout->addWidget(chkMatchCase, 2, 1);
    auto* direction = new QGroupBox("Direction", this);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(optFindDir0);
    directionLayout->addWidget(optFindDir1);
    layout->addWidget(direction, 1, 2, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFind, &QPushButton::clicked, this, &frmFind::FindPressed);
    connect(cmdClose, &QPushButton::clicked, this, &frmFind::ClosePressed);
    // A changed search text starts a new sequence, because the old lastPosition_ belongs to
    // another text. Cancel stays on offer, as only ResetSequence changes that button.
    connect(cmbFind, &QComboBox::editTextChanged, this, [this] { cmdFind->setText("&Find"); });
    // The clicked signal comes from the user and not from setChecked, so a program that sets these
    // options does not reset a sequence.
    for (QAbstractButton* option : {static_cast<QAbstractButton*>(chkWholeWord), static_cast<QAbstractButton*>(chkMatchCase),
                                    static_cast<QAbstractButton*>(optFindDir0), static_cast<QAbstractButton*>(optFindDir1)})
        connect(option, &QAbstractButton::clicked, this, &frmFind::ResetSequence);
    CentreOn(*this, owner);
}

void frmFind::ShowFind() { ShowOnTop(this); }

// The captions are the whole state here: flags_ and lastPosition_ keep their values, and the next
// FindPressed overwrites them.
void frmFind::ResetSequence() {
    cmdFind->setText("&Find");
    cmdClose->setText("&Close");
}

void frmFind::FindPressed() {
    ScintillaRichText* text = documents_.ActiveText();
    const std::string what = FieldText(cmbFind);
    if (!text || what.empty())
        return;
    const bool newSequence = cmdFind->text() == "&Find";
    if (newSequence) {
        // The options are fixed for the whole sequence. F3 reads the same flags_, so it searches
        // with the options of the sequence started last.
        flags_ = FindFlags{};
        flags_.wholeWord = chkWholeWord->isChecked();
        flags_.matchCase = chkMatchCase->isChecked();
        if (AddToFindHistory(history_, what)) {
            const QString shown = cmbFind->currentText();
            // Adding the first item to an empty box can change its edit text, so the text is put
            // back. The signals are blocked so that this does not pass for typing by the user.
            cmbFind->blockSignals(true);
            cmbFind->addItem(shown);
            cmbFind->setEditText(shown);
            cmbFind->blockSignals(false);
        }
        cmdClose->setText("&Cancel");
    }
    std::string copy;
    const std::string_view all = TextInPlace(*text, copy);
    FindStart mode = !newSequence ? FindStart::Continue
                     : optFindDir0->isChecked() ? FindStart::FromTop
                                                : FindStart::FromCursor;
    // With "abcabc", "abc" and a start from the top, the presses start at 0, 1 and 4: they find 0,
    // then 3, then nothing. The search does not wrap around.
    long start = FindStartPosition(all, mode, text->SelStart(), lastPosition_);
    lastPosition_ = FindTextForward(all, what, start, flags_.wholeWord, flags_.matchCase);
    if (lastPosition_ >= 0)
        SelectFound(*text, lastPosition_, static_cast<long>(what.size()));
    if (lastPosition_ < 0) {
        MsgBox(kFindNotFound, QMessageBox::Ok, QMessageBox::Information);
        ResetSequence();
        return;
    }
    cmdFind->setText("&Find Next");
}

void frmFind::ClosePressed() {
    if (cmdClose->text() == "&Cancel") {
        ResetSequence();
        return;
    }
    hide();
}

void frmFind::FindNext() {
    ScintillaRichText* text = documents_.ActiveText();
    if (!text)
        return;
    // A selection takes precedence over the search field, and also decides which of the two
    // messages a miss shows.
    const bool fromSelection = text->SelLength() > 0;
    const std::string what = fromSelection ? text->SelText() : FieldText(cmbFind);
    if (what.empty())
        return;  // no selection and nothing to search for
    std::string copy;
    const std::string_view all = TextInPlace(*text, copy);
    // The -1 stands in for a last match, which a start from the cursor does not use.
    long start = FindStartPosition(all, FindStart::FromCursor, text->SelStart(), -1);
    const long found = FindTextForward(all, what, start, flags_.wholeWord, flags_.matchCase);
    if (found >= 0)
        SelectFound(*text, found, static_cast<long>(what.size()));
    else
        MsgBox(fromSelection ? kFindNotFound : kFindNextNotFound, QMessageBox::Ok, QMessageBox::Information);
}

void frmFind::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // The flag is tested first so that a window already on top is not shown anew at each
    // activation.
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        ShowOnTop(this);
    Activated();
}

void frmFind::Activated() {
    if (ScintillaRichText* text = documents_.ActiveText(); text && text->SelLength() > 0) {
        cmbFind->setEditText(QString::fromStdString(text->SelText()));
        cmdFind->setText("&Find");
    }
}

void frmFind::closeEvent(QCloseEvent* event) {
    // The event is refused and the window only hidden, which keeps the object and its history for
    // the next ShowFind.
    event->ignore();
    hide();
}
