/*
 * Edits the function keys' texts side by side, one row for each key, and changes the table only on
 * OK. Open refills the fields from the table each time, so edits dropped by Cancel do not come
 * back. Accept copies the fields into the table, runs the callback, writes the settings and hides
 * the window, in that order. The marker colouring defined here also serves the dialog for user
 * definable keys.
 */
#include "editor/aids/frmUserKeys.h"

#include "common/UserSettings.h"
#include "editor/aids/MarkerColour.h"
#include "editor/documents/ScintillaRichText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Only the first marker is coloured, and a text without one is left alone. In "ab<!>c" the
// coloured stretch starts at 2 and is 3 long.
void ColourFirstMarker(RichText& text) {
    size_t at = text.Text().find(kCaretMarker);
    if (at != std::string::npos)
        text.SetColour(static_cast<long>(at), static_cast<long>(kCaretMarker.size()), kMarkerColour);
}

frmUserKeys::frmUserKeys(FunctionKeyTable& table, std::function<void()> applied, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), table_(table), applied_(std::move(applied)) {
    setObjectName("frmUserKeys");
    setWindowTitle("Edit User Keys...");
    auto* grid = new QGridLayout;
    for (int i = 0; i < kFunctionKeyCount; ++i) {
        auto* label = new QLabel(FunctionKeyName(i), this);
        auto* field = new ScintillaRichText(this);
        field->setObjectName(QString("rtbUserKey%1").arg(i));
        field->setFixedHeight(label->sizeHint().height() * 2);
        field->setMinimumWidth(380);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // In a scrolling widget mouse events go to the viewport, so a filter on the field itself
        // would miss the button releases.
        field->viewport()->installEventFilter(this);
        fields_[static_cast<size_t>(i)] = field;
        grid->addWidget(label, i, 0);
        grid->addWidget(field, i, 1);
    }
    auto* note1 = new QLabel("Enter the string \"<!>\" to indicate the cursor entry point.", this);
    auto* note2 = new QLabel("e.g. to enter the codes <strong> and </strong> around the cursor rather than "
                             "before it, enter <strong><!></strong>",
                             this);
    for (QLabel* note : {note1, note2}) {
        // As rich text, the label would take <strong> for formatting and not show it.
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
    }
    auto* cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmUserKeys::Accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
}

void frmUserKeys::Open(bool modal) {
    // Modality can change only while the window is hidden; a window already open keeps the one it
    // has.
    if (!isVisible())
        setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    FillFields();
    show();
    raise();
    activateWindow();
}

void frmUserKeys::FillFields() {
    for (int i = 0; i < kFunctionKeyCount; ++i) {
        ScintillaRichText* field = fields_[static_cast<size_t>(i)];
        field->SetText(FunctionKeyField(table_[static_cast<size_t>(i)]));
        ColourFirstMarker(*field);
        field->SetSelStart(0);
    }
}

void frmUserKeys::ApplyFunctionKeys() {
    for (int i = 0; i < kFunctionKeyCount; ++i)
        table_[static_cast<size_t>(i)] = FunctionKeyFromField(fields_[static_cast<size_t>(i)]->Text());
    // The callback runs once, after the last key is copied, so it sees the whole new table. It may
    // be empty, and calling an empty std::function would throw.
    if (applied_)
        applied_();
}

void frmUserKeys::Accept() {
    ApplyFunctionKeys();
    SaveFunctionKeys(Settings(), table_);
    hide();
}

bool frmUserKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (ScintillaRichText* field : fields_)
            if (watched == field->viewport()) {
                // The selection is kept and put back, so that recolouring after a click or drag
                // does not disturb it.
                const SelectionEnds selection = field->Selection();
                ColourFirstMarker(*field);
                field->SetSelection(selection);
            }
    return QDialog::eventFilter(watched, event);
}
