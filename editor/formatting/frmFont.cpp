/*
 * Runs a modal dialog in which three tick boxes switch a size, a colour and a face on, with a
 * label that previews them. FontFormat calls Prepare, enters the modal loop and calls Accept on
 * OK; Prepare passes the fields through PrepareFontFormat, and Accept hands them to
 * ApplyFontFormat. Edits in between arrive as signals at handlers that may correct the text and
 * restyle the sample. While updating_ is set, the text and scroll bar handlers do nothing, so the
 * code can fill widgets without setting them off.
 */
#include "editor/formatting/frmFont.h"

#include "common/Prompt.h"
#include "editor/documents/QtColour.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

// The tag case is held by reference, so the string must outlive the dialog; a change to it is
// picked up at the next Accept.
frmFont::frmFont(const std::string& tagCase, QWidget* parent) : QDialog(parent), tagCase_(tagCase) {
    setObjectName("frmFont");
    setWindowTitle("Font");
    setModal(true);
    auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    chkSize = named(new QCheckBox("Font Size", this), "chkSize");
    txtSize = named(new QLineEdit("+1", this), "txtSize");
    vscSize = named(new QScrollBar(Qt::Vertical, this), "vscSize");
    vscSize->setRange(kSizeSpinMin, kSizeSpinMax);
    // Set before valueChanged is connected, so this does not replace the "+1" already in the text
    // box.
    vscSize->setValue(-30001);
    vscSize->setFixedHeight(txtSize->sizeHint().height());
    chkColour = named(new QCheckBox("Colour", this), "chkColour");
    txtColour = named(new QLineEdit("#000000", this), "txtColour");
    txtColour->setMaxLength(kColourTextMaxLength);
    cmdChange = named(new QPushButton("Change", this), "cmdChange");
    chkFace = named(new QCheckBox("Face", this), "chkFace");
    txtFace = named(new QLineEdit(this), "txtFace");
    cmdFace = named(new QPushButton("Change", this), "cmdFace");
    sspSample = named(new QLabel("AaBbCcXxYyZz", this), "sspSample");
    sspSample->setAlignment(Qt::AlignCenter);
    sspSample->setMinimumSize(240, 70);
    // A label does not paint its own background by default; without this the Window colour set in
    // SetSampleColours would not show.
    sspSample->setAutoFillBackground(true);
    sspSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdOK = named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(chkSize, 0, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(txtSize);
    sizeRow->addWidget(vscSize);
    grid->addLayout(sizeRow, 0, 1);
    grid->addWidget(chkColour, 1, 0);
    grid->addWidget(txtColour, 1, 1);
    grid->addWidget(cmdChange, 1, 2);
    grid->addWidget(chkFace, 2, 0);
    grid->addWidget(txtFace, 2, 1);
    grid->addWidget(cmdFace, 2, 2);
    grid->addWidget(sspSample, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    setLayout(grid);

    for (QCheckBox* box : {chkSize, chkColour, chkFace})
        connect(box, &QCheckBox::toggled, this, &frmFont::EnableFields);
    // Leaves updating_ clear, so the setText here goes on to OnSizeText and the sample follows the
    // bar. During ShowFields the flag is set, and the bar's value does not overwrite the size
    // text.
    connect(vscSize, &QScrollBar::valueChanged, this, [this](int value) {
        if (!updating_)
            txtSize->setText(QString::fromStdString(SizeTextFromSpin(value)));
    });
    connect(txtSize, &QLineEdit::textChanged, this, &frmFont::OnSizeText);
    connect(txtColour, &QLineEdit::textChanged, this, &frmFont::OnColourText);
    connect(cmdChange, &QPushButton::clicked, this, &frmFont::ChooseColour);
    connect(cmdFace, &QPushButton::clicked, this, &frmFont::ChooseFace);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // No box has been toggled yet, so the fields of the three unticked boxes must be disabled by
    // hand.
    EnableFields();
    SetSampleColours({});
    // The sample grows with the size it shows, so the frame is set without
    // fixing the size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}

// Only disables: the text of an unticked box stays in place, and ReadFields still reads it.
void frmFont::EnableFields() {
    txtSize->setEnabled(chkSize->isChecked());
    vscSize->setEnabled(chkSize->isChecked());
    txtColour->setEnabled(chkColour->isChecked());
    cmdChange->setEnabled(chkColour->isChecked());
    txtFace->setEnabled(chkFace->isChecked());
    cmdFace->setEnabled(chkFace->isChecked());
}

// Passes the typed size to OnSizeTextChanged, which answers with the text to show and the sample's
// point size. With no answer, the text and the sample stay as they are.
void frmFont::OnSizeText() {
    if (updating_)
        return;
    auto change = OnSizeTextChanged(txtSize->text().toStdString());
    if (!change)
        return;
    // setText emits textChanged at once, so without the flag this handler would re-enter itself.
    updating_ = true;
    // Written back only when it differs, because setText moves the cursor to the end and drops the
    // undo history even for equal text.
    if (QString::fromStdString(change->text) != txtSize->text())
        txtSize->setText(QString::fromStdString(change->text));
    updating_ = false;
    QFont font = sspSample->font();
    font.setPointSize(change->samplePoints);
    sspSample->setFont(font);
}

void frmFont::OnColourText() {
    if (updating_)
        return;
    auto change = OnColourTextChanged(txtColour->text().toStdString());
    if (!change)
        return;
    updating_ = true;
    if (QString::fromStdString(change->text) != txtColour->text())
        txtColour->setText(QString::fromStdString(change->text));
    updating_ = false;
    // A text can be accepted without yielding a colour; the sample then keeps its last one.
    if (change->sampleColour) {
        sampleText_ = ToQColor(*change->sampleColour);
        SetSampleColours({});
    }
}

// Starts the picker at the typed colour. The setText runs OnColourText as typing would, and the
// chosen colour is then applied directly, so the sample shows it whatever that handler made of the
// text. Cancel changes nothing.
void frmFont::ChooseColour() {
    QColor start = ToQColor(ColourOfText(txtColour->text().toStdString()));
    if (auto chosen = Prompt().Colour(start)) {
        txtColour->setText(QString::fromStdString(ColourText(FromQColor(*chosen))));
        sampleText_ = *chosen;
        SetSampleColours({});
    }
}

// Opens the font picker on the sample's font, with the typed family if there is one. Typing in
// txtFace has no handler, so the sample's family changes only here.
void frmFont::ChooseFace() {
    QFont start = sspSample->font();
    if (!txtFace->text().isEmpty())
        start.setFamily(txtFace->text());
    if (auto chosen = Prompt().Font(start)) {
        txtFace->setText(chosen->family());
        // Only the family is taken from the choice; a size or style picked there is dropped, as
        // the size belongs to txtSize.
        QFont font = sspSample->font();
        font.setFamily(chosen->family());
        sspSample->setFont(font);
    }
}

// A colour left unset keeps its last value, so calling this with {} simply repaints from
// sampleBackground_ and sampleText_.
void frmFont::SetSampleColours(const FontSampleColours& colours) {
    if (colours.background)
        sampleBackground_ = ToQColor(*colours.background);
    if (colours.text)
        sampleText_ = ToQColor(*colours.text);
    QPalette palette = sspSample->palette();
    palette.setColor(QPalette::Window, sampleBackground_);
    palette.setColor(QPalette::WindowText, sampleText_);
    sspSample->setPalette(palette);
}

void frmFont::ShowFields(const FontDialogFields& fields) {
    // Keeps the size text, the bar and the colour text from rewriting one another as they are
    // filled in turn.
    updating_ = true;
    chkSize->setChecked(fields.sizeChecked);
    txtSize->setText(QString::fromStdString(fields.size));
    vscSize->setValue(fields.sizeSpin);
    chkColour->setChecked(fields.colourChecked);
    txtColour->setText(QString::fromStdString(fields.colour));
    chkFace->setChecked(fields.faceChecked);
    txtFace->setText(QString::fromStdString(fields.face));
    updating_ = false;
    EnableFields();
}

// Does not fill editingTag, which no widget holds; Accept adds it from the member.
FontDialogFields frmFont::ReadFields() const {
    FontDialogFields fields;
    fields.sizeChecked = chkSize->isChecked();
    fields.size = txtSize->text().toStdString();
    fields.sizeSpin = vscSize->value();
    fields.colourChecked = chkColour->isChecked();
    fields.colour = txtColour->text().toStdString();
    fields.faceChecked = chkFace->isChecked();
    fields.face = txtFace->text().toStdString();
    return fields;
}

void frmFont::Prepare(RichText* document) {
    if (!document)
        return;
    // The last values go in and PrepareFontFormat may alter them in place, so what it leaves alone
    // carries over from the previous use.
    FontDialogFields fields = ReadFields();
    FontSampleColours colours = PrepareFontFormat(*document, fields);
    editingTag_ = fields.editingTag;
    ShowFields(fields);
    SetSampleColours(colours);
}

void frmFont::Accept(RichText* document) {
    if (!document)
        return;
    FontDialogFields fields = ReadFields();
    fields.editingTag = editingTag_;
    ApplyFontFormat(*document, fields, tagCase_);
}

// The document must stay alive through the modal loop. With null the dialog still opens on its
// last values, and OK writes nothing.
void frmFont::FontFormat(RichText* document) {
    Prepare(document);
    if (exec() == QDialog::Accepted)
        Accept(document);
}
