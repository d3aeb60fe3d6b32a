#include "editor/builders/frmForms.h"

#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString ToQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// The length is passed along because a string_view need not end in a zero byte.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string FromQ(const QString& text) { return text.toStdString(); }

// The parent owns the new box, so callers keep the pointer but do not delete it.
QLineEdit* NewBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// Builds the widgets first and calls Connect last, so the values set here, such as the "1" in
// txtSpaces, reach no handler while lines_ is still empty.
frmForms::frmForms(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmForms");
    setWindowTitle("Form Maker");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lstForm = new QListWidget(this);
    lstForm->setObjectName("lstForm");
    lstForm->setMinimumSize(460, 180);

    cmbElements = new QComboBox(this);
    cmbElements->setObjectName("cmbElements");
    for (std::string_view word : kElementTypeWords)
        cmbElements->addItem(ToQ(word));
    fraElements = new QStackedWidget(this);
    fraElements->setObjectName("fraElements");
    // Pages are added in type order because ReadCurrentLine and OnTypeChosen use one number for
    // the combo entry and for the page.
    for (int type = 0; type < kElementTypes; ++type)
        fraElements->addWidget(MakePage(type));

    auto* formBox = new QGroupBox("Form Attributes", this);
    formBox->setObjectName("fraForm");
    auto* formLayout = new QFormLayout(formBox);
    txtFormName = NewBox(formBox, "txtFormName");
    txtFormTarget = NewBox(formBox, "txtFormTarget");
    txtFormAction = NewBox(formBox, "txtFormAction");
    cmbFormMethod = new QComboBox(formBox);
    cmbFormMethod->setObjectName("cmbFormMethod");
    for (std::string_view method : kFormMethods)
        cmbFormMethod->addItem(ToQ(method));
    txtFormonSubmit = NewBox(formBox, "txtFormonSubmit");
    formLayout->addRow("Name=", txtFormName);
    formLayout->addRow("Target=", txtFormTarget);
    formLayout->addRow("Action=", txtFormAction);
    formLayout->addRow("Method=", cmbFormMethod);
    formLayout->addRow("[onSubmit=]", txtFormonSubmit);

    auto* appearance = new QGroupBox("Appearance", this);
    appearance->setObjectName("fraAppearance");
    optSpaces[0] = new QRadioButton("Use Tabs as leading spaces", appearance);
    optSpaces[1] = new QRadioButton("Use Spaces as leading spaces", appearance);
    for (int i = 0; i < 2; ++i)
        optSpaces[i]->setObjectName(QString("optSpaces%1").arg(i));
    // The two radio buttons share a parent, so Qt keeps them exclusive: checking one unchecks the
    // other.
    optSpaces[0]->setChecked(true);
    txtSpaces = NewBox(appearance, "txtSpaces");
    txtSpaces->setText("1");
    txtSpaces->setMaximumWidth(48);
    txtSpaces->installEventFilter(this);
    lblSpaces = new QLabel("tab(s)", appearance);
    lblSpaces->setObjectName("lblSpaces");
    chkAddBR = new QCheckBox("Add <BR>", appearance);
    chkAddBR->setObjectName("chkAddBR");
    auto* appearanceLayout = new QVBoxLayout(appearance);
    appearanceLayout->addWidget(optSpaces[0]);
    appearanceLayout->addWidget(optSpaces[1]);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(txtSpaces);
    countRow->addWidget(lblSpaces);
    countRow->addStretch();
    appearanceLayout->addLayout(countRow);
    appearanceLayout->addWidget(chkAddBR);

    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then
        // take the Enter key. Switching this off leaves Enter to Insert, the default button.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddAbove = button("Add &Above", "cmdAddAbove");
    cmdAddBelow = button("Add &Below", "cmdAddBelow");
    cmdRemove = button("&Remove", "cmdRemove");
    // Stays off until ShowLines finds more than three lines.
    cmdRemove->setEnabled(false);
    cmdInsert = button("Insert", "cmdInsert");
    cmdInsert->setDefault(true);
    cmdClose = button("&Close", "cmdClose");

    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdAddAbove);
    lineButtons->addWidget(cmdAddBelow);
    lineButtons->addWidget(cmdRemove);
    lineButtons->addStretch();
    lineButtons->addWidget(cmdInsert);
    lineButtons->addWidget(cmdClose);

    auto* elementColumn = new QVBoxLayout;
    elementColumn->addWidget(cmbElements);
    elementColumn->addWidget(fraElements);
    elementColumn->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(formBox);
    lower->addWidget(appearance);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lstForm, 1);
    listColumn->addLayout(lower);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn, 1);
    top->addLayout(elementColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lineButtons);

    Connect();
}

// Builds the page of one element type and records its boxes in boxes[type]. A box the type lacks
// keeps its null pointer, which Connect, BoxesOf and ShowBoxes test before use.
QWidget* frmForms::MakePage(int type) {
    auto* page = new QGroupBox(ToQ(kElementCaptions[type]), this);
    page->setObjectName(QString("fraElements%1").arg(type));
    auto* form = new QFormLayout(page);
    TypeBoxes& b = boxes[type];
    // The box is taken by reference to the pointer, so the call fills the field of boxes[type]
    // itself and not a copy.
    auto add = [&](QLineEdit*& box, const QString& name, const char* label) {
        box = NewBox(page, name);
        form->addRow(label, box);
    };
    auto check = [&](QCheckBox*& box, const char* name) {
        box = new QCheckBox("CHECKED", page);
        box->setObjectName(name);
        form->addRow(QString(), box);
    };
    const QString n = QString::number(type);
    add(b.name, "txtName" + n, "Name =");
    if (type != kTextArea)
        add(b.value, "txtValue" + n, "Value =");
    switch (type) {
    case kButton:
    case kReset:
    case kSubmit:
        add(b.onClick, "txtonClick" + n, "[onClick=]");
        break;
    case kCheckbox:
        check(b.checked, "chkCheck");
        add(b.onClick, "txtonClick" + n, "[onClick=]");
        add(b.label, "txtCheckLabel", "Label :");
        break;
    case kRadio:
        check(b.checked, "chkRadio");
        add(b.onClick, "txtonClick" + n, "[onClick=]");
        add(b.label, "txtRadioLabel", "Label :");
        break;
    case kPassword:
        add(b.size, "txtPassSize", "Size =");
        break;
    case kTextInput:
        add(b.size, "txtTextSize", "Size =");
        add(b.onBlur, "txtTextonBlur", "[onBlur =]");
        add(b.onChange, "txtTextonChange", "[onChange =]");
        add(b.onFocus, "txtTextonFocus", "[onFocus =]");
        add(b.onSelect, "txtTextonSelect", "[onSelect =]");
        break;
    case kTextArea:
        add(b.rows, "txtTextAreaRows", "Rows =");
        add(b.cols, "txtTextAreaCols", "Cols =");
        add(b.onBlur, "txtTextAreaonBlur", "[onBlur =]");
        add(b.onChange, "txtTextAreaonChange", "[onChange =]");
        add(b.onFocus, "txtTextAreaonFocus", "[onFocus =]");
        add(b.onSelect, "txtTextAreaonSelect", "[onSelect =]");
        // A text area has no value box; its text travels in the label field, which the check box
        // and radio pages use for the words beside the element.
        add(b.label, "txtTextAreaLabel", "Text :");
        break;
    default:
        break;
    }
    return page;
}

void frmForms::Connect() {
    // Every element box rewrites the current line as its type's line.
    for (int type = 0; type < kElementTypes; ++type) {
        const TypeBoxes& b = boxes[type];
        // The list names every line edit of TypeBoxes. A box added to that struct has to be added
        // here as well, or typing in it would leave the line unchanged.
        for (QLineEdit* box :
             {b.name, b.value, b.onClick, b.label, b.size, b.rows, b.cols, b.onBlur, b.onChange, b.onFocus, b.onSelect})
            if (box)
                connect(box, &QLineEdit::textChanged, this, [this, type] { WriteElement(type); });
        if (b.checked)
            connect(b.checked, &QCheckBox::toggled, this, [this, type] { WriteElement(type); });
    }
    // This also fires when ReadCurrentLine sets the combo; reading_ then keeps WriteElement from
    // rewriting the line that is being read.
    connect(cmbElements, &QComboBox::currentIndexChanged, this, &frmForms::OnTypeChosen);
    for (QLineEdit* box : {txtFormName, txtFormTarget, txtFormAction, txtFormonSubmit})
        connect(box, &QLineEdit::textChanged, this, &frmForms::WriteForm);
    connect(cmbFormMethod, &QComboBox::currentIndexChanged, this, &frmForms::WriteForm);
    connect(chkAddBR, &QCheckBox::toggled, this, &frmForms::OnAddBR);
    // Only the second button is connected. As the pair is exclusive, a switch in either direction
    // toggles it, and one connection gives one call for each switch.
    connect(optSpaces[1], &QRadioButton::toggled, this, &frmForms::OnIndentChanged);
    connect(txtSpaces, &QLineEdit::textChanged, this, &frmForms::OnIndentChanged);
    // Clearing the list reports row -1, and ShowLines and ShowCurrent set the row themselves; both
    // cases are screened out so that only the user's choice reaches ChooseLine.
    connect(lstForm, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showingLines_ && row >= 0)
            ChooseLine(row);
    });
    connect(cmdAddAbove, &QPushButton::clicked, this, [this] { AddLine(false); });
    connect(cmdAddBelow, &QPushButton::clicked, this, [this] { AddLine(true); });
    connect(cmdRemove, &QPushButton::clicked, this, &frmForms::RemoveLine);
    connect(cmdInsert, &QPushButton::clicked, this, &frmForms::InsertForm);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The zero timer runs from the event loop after the current event. Having txtSpaces as its context
// object, the call is dropped if the box is destroyed first.
bool frmForms::eventFilter(QObject* watched, QEvent* event) {
    // Entering the count box selects its text (after the click has placed the caret).
    if (watched == txtSpaces && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSpaces, [box = txtSpaces] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

// Read from the options at each use, so a changed setting applies from the next line written.
std::string frmForms::TagCase() const { return documents_.options().TagCase; }

// Collects the page of one type as plain text. A field without a box keeps the default of
// ElementBoxes, so the result can be used for any type without asking which boxes it has.
ElementBoxes frmForms::BoxesOf(int type) const {
    ElementBoxes values;
    const TypeBoxes& b = boxes[type];
    auto read = [](const QLineEdit* box, std::string& into) {
        if (box)
            into = FromQ(box->text());
    };
    read(b.name, values.Name);
    read(b.value, values.Value);
    read(b.onClick, values.OnClick);
    read(b.label, values.Label);
    read(b.size, values.Size);
    read(b.rows, values.Rows);
    read(b.cols, values.Cols);
    read(b.onBlur, values.OnBlur);
    read(b.onChange, values.OnChange);
    read(b.onFocus, values.OnFocus);
    read(b.onSelect, values.OnSelect);
    values.Checked = b.checked && b.checked->isChecked();
    return values;
}

// The reverse of BoxesOf. Each changed box emits its signal at once, so the caller must have
// reading_ set; otherwise the first box filled would write the line from a page that still holds
// the old values in the others.
void frmForms::ShowBoxes(int type, const ElementBoxes& values) {
    const TypeBoxes& b = boxes[type];
    auto show = [](QLineEdit* box, const std::string& text) {
        if (box)
            box->setText(ToQ(text));
    };
    show(b.name, values.Name);
    show(b.value, values.Value);
    show(b.onClick, values.OnClick);
    show(b.label, values.Label);
    show(b.size, values.Size);
    show(b.rows, values.Rows);
    show(b.cols, values.Cols);
    show(b.onBlur, values.OnBlur);
    show(b.onChange, values.OnChange);
    show(b.onFocus, values.OnFocus);
    show(b.onSelect, values.OnSelect);
    if (b.checked)
        b.checked->setChecked(values.Checked);
}

FormBoxes frmForms::FormBoxesNow() const {
    // The braces fill FormBoxes by position, so this order has to match the order of its fields.
    // With no method selected the combo gives an empty text.
    return {FromQ(txtFormName->text()), FromQ(txtFormTarget->text()), FromQ(txtFormAction->text()),
            FromQ(cmbFormMethod->currentText()), FromQ(txtFormonSubmit->text())};
}

void frmForms::WriteElement(int type) {
    if (reading_ || current_ <= 0 || current_ + 1 >= static_cast<int>(lines_.size()))
        return;
    // The mark of a text area that runs on is kept only while the type stays a text area; changing
    // the line to another type drops it.
    const ElementLineStyle style{indent_, chkAddBR->isChecked(), openTextArea_ && type == kTextArea};
    // A line of the page's own form is edited from its present text, so that text is passed in. A
    // line of a new form is built from the boxes alone.
    SetLine(current_, formOfPage_ ? EditElementLine(lines_[current_], type, BoxesOf(type), style, TagCase())
                                  : WriteElementLine(type, BoxesOf(type), style, TagCase()));
}

void frmForms::WriteForm() {
    // The start tag is rebuilt only when the user changes a form box, never
    // while the boxes are being filled from it.
    if (reading_ || lines_.empty())
        return;
    const FormBoxes now = FormBoxesNow();
    // EditFormLine gets both the earlier and the present contents of the boxes, which is how it
    // can tell what the user changed.
    SetLine(0, formOfPage_ ? EditFormLine(lines_[0], formShown_, now, TagCase())
                           : WriteFormLine(now, chkAddBR->isChecked(), TagCase()));
    // Updated only after the line is written, so that the next change is compared with this state.
    // Set earlier, old and new would be equal.
    formShown_ = now;
}

// Parses the current line and sets the widgets from it. A line without a recognised type changes
// only the BR box and the text area mark; the combo and the page stay as they were.
void frmForms::ReadCurrentLine() {
    if (current_ < 0 || current_ >= static_cast<int>(lines_.size()))
        return;
    // Covers every widget set below, since the combo, the BR box and the element boxes would each
    // write back into the line.
    reading_ = true;
    const ElementReading reading = ReadElementLine(lines_[current_]);
    chkAddBR->setChecked(reading.addBR);
    openTextArea_ = reading.type && reading.openTextArea;
    if (reading.type) {
        cmbElements->setCurrentIndex(*reading.type);
        fraElements->setCurrentIndex(*reading.type);
        ShowBoxes(*reading.type, reading.boxes);
    }
    reading_ = false;
}

void frmForms::OnTypeChosen(int type) {
    if (type < 0)
        return;
    fraElements->setCurrentIndex(type);
    // Choosing a type turns the current line into that type at once, using whatever the boxes of
    // its page still hold.
    WriteElement(type);
}

void frmForms::OnAddBR(bool on) {
    if (reading_ || current_ < 0 || current_ >= static_cast<int>(lines_.size()))
        return;
    SetLine(current_, on ? AppendBR(lines_[current_], TagCase()) : RemoveTrailingBR(lines_[current_]));
}

// Runs on each keystroke in the count box and on each switch between tabs and spaces, and gives
// the element lines the new indentation.
void frmForms::OnIndentChanged() {
    if (settingIndent_)
        return;
    // The box shows the count in use: an empty box becomes "0", a count
    // beyond the bound the bound, and text that is no number 0.
    const int count = IndentCount(FromQ(txtSpaces->text()));
    // Has to come before the loop, because it sets indent_, which the loop applies.
    ShowIndent(count, optSpaces[1]->isChecked());
    // With five lines this reaches 1, 2 and 3 and leaves the two tags alone. Writing i + 1 <
    // size() instead of i < size() - 1 avoids the unsigned wrap-around when there are no lines.
    for (size_t i = 1; i + 1 < lines_.size(); ++i)
        lines_[i] = ReindentLine(lines_[i], indent_);
    ShowLines();
}

// Sets the indentation widgets and indent_ but leaves lines_ alone, which lets ShowForms display a
// form's own indentation without changing its text.
void frmForms::ShowIndent(int count, bool spaces) {
    settingIndent_ = true;
    // The text is set only if it differs, because setText moves the caret to the end and would
    // disturb someone typing in the middle of the number.
    if (txtSpaces->text() != QString::number(count))
        txtSpaces->setText(QString::number(count));
    optSpaces[spaces ? 1 : 0]->setChecked(true);
    lblSpaces->setText(spaces ? "space(s)" : "tab(s)");
    settingIndent_ = false;
    indent_ = IndentString(count, spaces);
}

// Updates the line and its list item in place, so the list keeps its current row. The index must
// be valid for lines_; only the list item is tested.
void frmForms::SetLine(int index, const std::string& line) {
    lines_[index] = line;
    if (QListWidgetItem* item = lstForm->item(index))
        item->setText(ToQ(line));
}

// Rebuilds the list from lines_ after lines were added, removed or reindented. The flag is needed
// because clearing and refilling move the current row, and each move would otherwise choose a
// line.
void frmForms::ShowLines() {
    showingLines_ = true;
    lstForm->clear();
    for (const std::string& line : lines_)
        lstForm->addItem(ToQ(line));
    lstForm->setCurrentRow(current_);
    showingLines_ = false;
    // Three lines are the start tag, one element and the end tag, so the last element line cannot
    // be removed.
    cmdRemove->setEnabled(lines_.size() > 3);
}

void frmForms::ShowCurrent() {
    showingLines_ = true;
    lstForm->setCurrentRow(current_);
    showingLines_ = false;
}

// The row chosen is the one LineToChoose answers, which may differ from the one clicked.
// ShowCurrent therefore moves the list's highlight to it before the line is read.
void frmForms::ChooseLine(int row) {
    current_ = LineToChoose(row, static_cast<int>(lines_.size()));
    ShowCurrent();
    ReadCurrentLine();
}

void frmForms::AddLine(bool below) {
    const int at = below ? current_ + 1 : current_;
    lines_.insert(lines_.begin() + at, std::string());
    current_ = at;
    ShowLines();
    ReadCurrentLine();
}

void frmForms::RemoveLine() {
    // Tested again although the button is disabled, because the method is public.
    if (lines_.size() <= 3)
        return;
    lines_.erase(lines_.begin() + current_);
    current_ = LineToChoose(current_, static_cast<int>(lines_.size()));
    ShowLines();
    ReadCurrentLine();
}

void frmForms::ShowForms() {
    existing_ = {};
    lineEnd_ = "\r\n";
    lines_.clear();
    current_ = 1;
    std::optional<EnclosingForm> form;
    if (ScintillaRichText* text = documents_.ActiveText()) {
        std::string copy;
        // The view may point into copy, so both live in the same block and existing_ takes a
        // string of its own.
        const std::string_view whole = TextInPlace(*text, copy);
        form = FindEnclosingForm(whole, text->SelStart());
        // Insert writes the page's own line ends: those of the form it
        // replaces, else those where the caret is.
        lineEnd_ = LineEndAt(whole, static_cast<size_t>(form ? form->start : text->SelStart()));
        if (form)
            existing_ = {true, form->start, form->end, documents_.ActiveDocument(),
                         std::string(whole.substr(static_cast<size_t>(form->start),
                                                  static_cast<size_t>(form->end - form->start)))};
    }
    formOfPage_ = form.has_value();
    if (form) {
        lines_ = std::move(form->lines);
        // The boxes show the form's own indentation; the lines stay as they are.
        const FormIndent indent = IndentOfForm(lines_);
        // If the form does not show whether it uses tabs or spaces, the present setting of the
        // buttons is kept.
        ShowIndent(indent.count, indent.spaces.value_or(optSpaces[1]->isChecked()));
    } else {
        lines_ = NewFormLines(TagCase());
        // A new form takes the count and kind left in the boxes from before; the call brings the
        // box text and indent_ into agreement.
        ShowIndent(IndentCount(FromQ(txtSpaces->text())), optSpaces[1]->isChecked());
    }
    reading_ = true;
    const FormBoxes read = ReadFormLine(lines_[0], FormBoxesNow());
    txtFormName->setText(ToQ(read.Name));
    txtFormTarget->setText(ToQ(read.Target));
    txtFormAction->setText(ToQ(read.Action));
    // A method that is not in the combo gives -1 and leaves it without a selection.
    cmbFormMethod->setCurrentIndex(cmbFormMethod->findText(ToQ(read.Method)));
    txtFormonSubmit->setText(ToQ(read.OnSubmit));
    // Read back from the boxes and not copied from read, because a box may not show what was read,
    // as with a method the combo lacks. Later comparisons must start from what is really shown.
    formShown_ = FormBoxesNow();
    reading_ = false;
    ShowLines();
    // Comes after ShowLines, since it sets the row of a list that must already be filled.
    ChooseLine(1);
    open();  // modal to the main window, without a loop of its own
    lstForm->setFocus();
}

// Replaces the form the dialog was opened on, or writes at the present selection if that form has
// changed or another document is active.
void frmForms::InsertForm() {
    ScintillaRichText* text = documents_.ActiveText();
    if (!text)
        return;
    // Lives to the end of the function, so that the selecting and the replacing fall into the same
    // step.
    UndoStep oneStep(*text);  // Undo puts the caret back where the dialog found it
    // The form opened on is replaced when it is still there as it was.
    if (existing_.set && existing_.document == documents_.ActiveDocument() && existing_.end <= text->Length() &&
        text->TextRange(existing_.start, existing_.end - existing_.start) == existing_.text) {
        // Selecting the old form makes SetSelText below replace it. The length test comes before
        // TextRange, so the range read lies within the text.
        text->SetSelStart(existing_.start);
        text->SetSelLength(existing_.end - existing_.start);
    }
    const std::string joined = JoinFormLines(lines_, lineEnd_);
    // The remembered range no longer fits once the text is replaced, so a second insertion must
    // not use it.
    existing_ = {};
    // Hides the modal dialog before the document is worked on.
    accept();
    documents_.OnActiveText([&joined](ScintillaRichText& document) { document.SetSelText(joined); });
}
