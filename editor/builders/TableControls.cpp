/*
 * Provides the table, row and cell pages of a table dialog, the small widgets they are made of,
 * and the loaders that fill them. In a NumberBox the spin control holds the number and its range,
 * and the text box mirrors it; typing and stepping each update the other side with signals held,
 * then emit numberChanged once. MakeTableControls gives the widgets object names, and the loaders
 * find them by those names alone, so both must be changed together. Loaders skip a name that is
 * not found, and write with signals held so that loading does not look like a user's edit.
 */
#include "editor/builders/TableControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// SpinControl

SpinControl::SpinControl(QWidget* parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Vertical);
    // The control takes focus by Tab, and its arrow buttons never do. Clicking an arrow therefore
    // leaves the focus in the text box beside it and does not end the editing there.
    setFocusPolicy(Qt::TabFocus);
    auto arrow = [this](Qt::ArrowType type, SliderAction action) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        // triggerAction steps the slider's value and stops at the ends of the range. At an end the
        // value does not change, so valueChanged is not emitted.
        connect(button, &QToolButton::clicked, this, [this, action] { triggerAction(action); });
        return button;
    };
    up_ = arrow(Qt::UpArrow, SliderSingleStepAdd);
    down_ = arrow(Qt::DownArrow, SliderSingleStepSub);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
}

QSize SpinControl::sizeHint() const { return QSize(16, 22); }

void SpinControl::changeEvent(QEvent* event) {
    QAbstractSlider::changeEvent(event);
    // Both directions must be passed on. setEnabled(false) marks the buttons as disabled in their
    // own right, so they would stay grey after the control is enabled again if only the disabling
    // were forwarded.
    if (event->type() == QEvent::EnabledChange) {
        up_->setEnabled(isEnabled());
        down_->setEnabled(isEnabled());
    }
}

// NumberBox

namespace {

// A text on its way to a number: nothing yet, or only a sign.
bool StillTyping(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == "-" || trimmed == "+";
}

}  // namespace

NumberBox::NumberBox(QLineEdit* textBox, SpinControl* spinControl, NumberRange range, QObject* parent)
    : QObject(parent), text(textBox), spin(spinControl) {
    // The range goes in before the first number, because Show clamps against the spin's range. The
    // connections come last, so nothing is announced during construction.
    spin->setRange(range.min, range.max);
    spin->setSingleStep(1);
    spin->setPageStep(1);
    Show(range.min);
    connect(text, &QLineEdit::textChanged, this, &NumberBox::OnText);
    connect(text, &QLineEdit::editingFinished, this, &NumberBox::OnEditingFinished);
    connect(spin, &QAbstractSlider::valueChanged, this, &NumberBox::OnSpin);
}

int NumberBox::Number() const { return spin->value(); }

// The range is read from the spin and not stored a second time. LoadNumber relies on this: it
// changes the spin directly, and later typing is judged by the new range.
NumberRange NumberBox::Range() const { return {spin->minimum(), spin->maximum()}; }

void NumberBox::SetRange(NumberRange range) {
    // A number outside the new range is clamped by the spin, which announces it.
    spin->setRange(range.min, range.max);
}

void NumberBox::Show(int number) {
    // Both sides are held so that a number shown by the program emits no numberChanged. With the
    // text alone left open, setText would run OnText and announce it.
    QSignalBlocker holdSpin(spin);
    QSignalBlocker holdText(text);
    spin->setValue(Range().Clamp(number));
    text->setText(QString::number(spin->value()));
}

void NumberBox::SetEnabled(bool enabled) {
    text->setEnabled(enabled);
    spin->setEnabled(enabled);
}

void NumberBox::OnText(const QString& typed) {
    // The bytes need a named variable, as the string_view passed below points into them.
    const QByteArray bytes = typed.toUtf8();
    const int number = NumberBoxValue(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), Range());
    {
        QSignalBlocker holdSpin(spin);
        spin->setValue(number);
    }
    const QString shown = QString::number(number);
    // An empty box or a lone sign is left as typed, or the user could never clear the box or begin
    // a signed number; OnEditingFinished puts the number in later. Other text is replaced when it
    // differs, for instance "007" by "7" if the value is 7. Equal text is not rewritten, since
    // setText would move the cursor to the end.
    if (typed != shown && !StillTyping(typed)) {
        QSignalBlocker holdText(text);
        text->setText(shown);
    }
    // Sent for each change of the text, even when the number stays the same, as when "7" becomes
    // "07".
    emit numberChanged(number);
}

// Replaces a leftover empty text or sign with the current number once the user leaves the box or
// presses Enter. Nothing is announced, because OnText has already reported that number.
void NumberBox::OnEditingFinished() {
    const QString shown = QString::number(spin->value());
    if (text->text() != shown) {
        QSignalBlocker holdText(text);
        text->setText(shown);
    }
}

void NumberBox::OnSpin(int value) {
    {
        // Without the hold, setText would come back through OnText and numberChanged would be
        // emitted twice for one step.
        QSignalBlocker holdText(text);
        text->setText(QString::number(value));
    }
    emit numberChanged(value);
}

// ColourSwatch

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Needed for SetColour to have a visible effect: the palette's Window colour is painted only
    // when the widget fills its own background.
    setAutoFillBackground(true);
    setFixedSize(36, 20);
    SetColour(0);
}

void ColourSwatch::SetColour(Colour colour) {
    // Keeps the low 24 bits, so 0x01FF8040 is stored as 0xFF8040. No signal is sent, which is why
    // LoadColour needs no blocker around this call.
    colour_ = colour & 0xFFFFFF;
    QPalette shades = palette();
    shades.setColor(QPalette::Window, ToQColor(colour_));
    setPalette(shades);
    update();
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A click counts on release and only inside the swatch, so pressing and then dragging off
    // cancels it, as with a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// TableSample

TableSample::TableSample(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(sizeHint());
}

QSize TableSample::sizeHint() const { return QSize(150, 100); }

void TableSample::SetFrame(int border, int spacing) {
    border_ = std::max(0, border);
    spacing_ = std::max(0, spacing);
    update();
}

void TableSample::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(6, 6, -6, -6);
    painter.fillRect(area, palette().color(QPalette::Base));
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // A bevelled edge of the given width, raised or sunken.
    auto bevel = [&painter](QRect box, int width, const QColor& topLeft, const QColor& bottomRight) {
        for (int i = 0; i < width && box.width() > 1 && box.height() > 1; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
            box.adjust(1, 1, -1, -1);
        }
        return box;
    };
    // The border is drawn as wide as it is (in pixels, as a browser would),
    // but always leaves room for the cells.
    const int room = std::max(0, std::min(area.width(), area.height()) / 2 - 12);
    const int border = std::min(border_, room / 2);
    const int spacing = std::min(spacing_, room - border);
    // Light above and dark below makes the table look raised; the cells swap the two colours and
    // look sunken.
    QRect inside = bevel(area, border, light, dark);
    inside.adjust(spacing, spacing, -spacing, -spacing);
    // One spacing is taken off for the gap between the two cells; the outer gaps are already gone
    // from inside.
    const int cellWidth = (inside.width() - spacing) / 2;
    const int cellHeight = (inside.height() - spacing) / 2;
    // Cells this small have no room for an edge, so the picture ends with the outer border.
    if (cellWidth < 2 || cellHeight < 2)
        return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            QRect cell(inside.left() + c * (cellWidth + spacing), inside.top() + r * (cellHeight + spacing), cellWidth,
                       cellHeight);
            // Cells carry a one-pixel sunken edge whenever the table has a border.
            if (border > 0)
                bevel(cell, 1, dark, light);
            else {
                // A table without a border still shows its cells, as dotted guides. drawRect with
                // a one-pixel pen covers one pixel more than the rectangle's size, hence the
                // trimmed right and bottom.
                painter.setPen(QPen(dark, 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
}

// The pages

namespace {

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Fills two grid columns, the label in the given one and the text with its spin in the next, so a
// second box in the same row starts at column 2. The page is parent to the widgets and to the
// NumberBox that links them, so they are deleted with it.
NumberBox* AddNumberBox(QWidget* page, QGridLayout* grid, int row, int column, const QString& label,
                        const char* textName, const char* spinName, NumberRange range) {
    grid->addWidget(new QLabel(label, page), row, column);
    auto* text = Named(new QLineEdit(page), textName);
    text->setMaximumWidth(text->fontMetrics().horizontalAdvance("00000") + 12);
    auto* spin = Named(new SpinControl(page), spinName);
    // The spin follows the height of the text box so that the pair looks like one control.
    spin->setFixedHeight(text->sizeHint().height());
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(text);
    pair->addWidget(spin);
    pair->addStretch();
    grid->addLayout(pair, row, column + 1);
    return new NumberBox(text, spin, range, page);
}

// "Percent" at the left, "Absolute" at the right; percent chosen.
void AddUnits(QWidget* page, QGridLayout* grid, int row, const QString& name, QRadioButton* (&options)[2]) {
    auto* holder = new QWidget(page);  // the two options exclude each other only
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    // LoadUnits forms these object names from the values of the constants, so kPercent must stay 0
    // and kAbsolute 1. The same values index the options array.
    options[kPercent] = Named(new QRadioButton("Percent", holder), name + "0");
    options[kAbsolute] = Named(new QRadioButton("Absolute", holder), name + "1");
    options[kPercent]->setChecked(true);
    line->addWidget(options[kPercent]);
    line->addWidget(options[kAbsolute]);
    line->addStretch();
    grid->addWidget(holder, row, 0, 1, 4);
}

template <size_t N>
QComboBox* AddAlignList(QWidget* page, QGridLayout* grid, int row, int column, const QString& label,
                        const char* name, const std::array<std::string_view, N>& words) {
    grid->addWidget(new QLabel(label, page), row, column);
    auto* list = Named(new QComboBox(page), name);
    // The order of the words is the order of the list's indexes, which LoadList uses to select an
    // entry. A string_view need not end in a zero byte, so its length is passed along.
    for (std::string_view word : words)
        list->addItem(QString::fromUtf8(word.data(), static_cast<int>(word.size())));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(list, row, column + 1);
    return list;
}

void AddColour(QWidget* page, QGridLayout* grid, int row, const char* checkName, const char* swatchName,
               const char* editName, QCheckBox*& check, ColourSwatch*& swatch, QPushButton*& edit) {
    check = Named(new QCheckBox("bgcolor =", page), checkName);
    swatch = Named(new ColourSwatch(page), swatchName);
    edit = Named(new QPushButton("Edit", page), editName);
    // In a dialog a push button may otherwise become the default one, and Enter pressed in a
    // number box would open the colour editing.
    edit->setAutoDefault(false);
    auto* line = new QHBoxLayout;
    line->addWidget(check);
    line->addWidget(swatch);
    line->addWidget(edit);
    line->addStretch();
    grid->addLayout(line, row, 0, 1, 4);
}

QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    // The controls use columns 0 to 3; the empty column 4 takes the spare width and keeps them
    // together at the left.
    grid->setColumnStretch(4, 1);
    return grid;
}

// Starting range of both heights and widths, matching the percent option that AddUnits checks. The
// loaders later set the widths by WidthRange.
const NumberRange kPercentSize = HeightRange(kPercent);

}  // namespace

// The caller's maximum counts only for absolute units; any other value of units is treated as
// percent, as in LoadUnits. Row and cell heights do not come through here and use HeightRange
// directly.
NumberRange TableHeightRange(int units, int absoluteMax) {
    return units == kAbsolute ? NumberRange{0, absoluteMax} : HeightRange(kPercent);
}

TableControls MakeTableControls(QWidget* parent, const char* tablePageName) {
    // The returned struct holds plain pointers; the widgets belong to parent through their pages.
    // The pages are not put into a layout here, so placing and showing them is left to the caller.
    TableControls c;

    c.fraTable = Named(new QWidget(parent), tablePageName);
    QGridLayout* grid = PageGrid(c.fraTable);
    c.tableHeight = AddNumberBox(c.fraTable, grid, 0, 0, "height =", "txtTableHeight", "vscTableHeight", kPercentSize);
    c.tableWidth = AddNumberBox(c.fraTable, grid, 0, 2, "width =", "txtTableWidth", "vscTableWidth", kPercentSize);
    AddUnits(c.fraTable, grid, 1, "optUnits", c.optUnits);
    c.border = AddNumberBox(c.fraTable, grid, 2, 0, "border = ", "txtBorder", "vscBorder", kFrameRange);
    c.spacing = AddNumberBox(c.fraTable, grid, 3, 0, "cellSpacing = ", "txtSpacing", "vscSpacing", kFrameRange);
    c.padding = AddNumberBox(c.fraTable, grid, 4, 0, "cellPadding = ", "txtPadding", "vscPadding", kFrameRange);
    c.rows = AddNumberBox(c.fraTable, grid, 5, 0, "rows  ", "txtRows", "vscRows", kGridRange);
    c.cols = AddNumberBox(c.fraTable, grid, 5, 2, "columns ", "txtCols", "vscCols", kGridRange);
    AddColour(c.fraTable, grid, 6, "chkTableBGColor", "picTableBgColor", "cmdEditTableColour", c.chkTableBGColor,
              c.picTableBgColor, c.cmdEditTableColour);
    // The sample stands beside the border and spacing boxes; padding has no
    // preview, as the note beside its box says.
    c.sspSampleTable = Named(new TableSample(c.fraTable), "sspSampleTable0");
    grid->addWidget(c.sspSampleTable, 2, 2, 2, 2, Qt::AlignLeft);
    grid->addWidget(Named(new QLabel("(not shown)", c.fraTable), "lblNotShown"), 4, 2, 1, 2, Qt::AlignLeft);
    // The stretch goes to the first row below the controls and pushes them to the top. Adding a
    // row to a page means moving this number, here and in the other two pages.
    grid->setRowStretch(7, 1);
    c.sspSampleTable->SetFrame(1, 1);

    c.fraRow = Named(new QWidget(parent), "fraRow");
    grid = PageGrid(c.fraRow);
    c.rowHeight = AddNumberBox(c.fraRow, grid, 0, 0, "height =", "txtRowHeight", "vscRowHeight", kPercentSize);
    c.rowWidth = AddNumberBox(c.fraRow, grid, 0, 2, "width =", "txtRowWidth", "vscRowWidth", kPercentSize);
    AddUnits(c.fraRow, grid, 1, "optRowUnits", c.optRowUnits);
    c.cmbRowHAlign = AddAlignList(c.fraRow, grid, 2, 0, "align = ", "cmbRowHAlign", kHAlignWords);
    c.cmbRowVAlign = AddAlignList(c.fraRow, grid, 2, 2, "valign = ", "cmbRowVAlign", kVAlignWords);
    AddColour(c.fraRow, grid, 3, "chkRowbgColour", "picRowbgColour", "cmdRowbgColour", c.chkRowbgColour,
              c.picRowbgColour, c.cmdRowbgColour);
    grid->setRowStretch(4, 1);

    c.fraCell = Named(new QWidget(parent), "fraCell");
    grid = PageGrid(c.fraCell);
    // The cell's boxes have no "Cell" in their object names. The loaders search the whole dialog,
    // so no other text box or spin in it may be called txtHeight, txtWidth, vscHeight or vscWidth.
    c.cellHeight = AddNumberBox(c.fraCell, grid, 0, 0, "height =", "txtHeight", "vscHeight", kPercentSize);
    c.cellWidth = AddNumberBox(c.fraCell, grid, 0, 2, "width =", "txtWidth", "vscWidth", kPercentSize);
    AddUnits(c.fraCell, grid, 1, "optCellUnits", c.optCellUnits);
    c.chkEqualWidth = Named(new QCheckBox("Equal Cell Widths", c.fraCell), "chkEqualWidth");
    c.chkNoWrap = Named(new QCheckBox("NOWRAP", c.fraCell), "chkNoWrap");
    grid->addWidget(c.chkEqualWidth, 2, 0, 1, 2);
    grid->addWidget(c.chkNoWrap, 2, 2, 1, 2);
    c.cmbHAlign = AddAlignList(c.fraCell, grid, 3, 0, "align = ", "cmbHAlign", kHAlignWords);
    c.cmbVAlign = AddAlignList(c.fraCell, grid, 3, 2, "valign = ", "cmbVAlign", kVAlignWords);
    c.rowSpan = AddNumberBox(c.fraCell, grid, 4, 0, "rowspan = ", "txtRowspan", "vscRowSpan", kRowSpanRange);
    c.colSpan = AddNumberBox(c.fraCell, grid, 4, 2, "colspan = ", "txtColspan", "vscColSpan", kColSpanRange);
    AddColour(c.fraCell, grid, 5, "chkCellBGColor", "picCellBGColor", "cmdCellBGColor", c.chkCellBGColor,
              c.picCellBGColor, c.cmdCellBGColor);
    grid->setRowStretch(6, 1);
    return c;
}

// Loading

namespace {

template <typename Widget>
Widget* Find(QWidget& dialog, const QString& name) {
    // Searches all levels below the dialog and matches the type as well as the name; gives null
    // when there is no such widget.
    return dialog.findChild<Widget*>(name);
}

// Writes both halves of a number box without going through its NumberBox, so it must clamp once
// and give both the same number. No numberChanged follows.
void LoadNumber(QWidget& dialog, const char* textName, const char* spinName, NumberRange range, int number) {
    const int shown = range.Clamp(number);
    if (auto* spin = Find<SpinControl>(dialog, spinName)) {
        QSignalBlocker hold(spin);
        // The range must come before the value: with an old range of 0 to 100, a new value of 600
        // would first be cut to 100.
        spin->setRange(range.min, range.max);
        spin->setValue(shown);
    }
    if (auto* text = Find<QLineEdit>(dialog, textName)) {
        QSignalBlocker hold(text);
        text->setText(QString::number(shown));
    }
}

// Selects the option only. The size boxes keep their ranges, so callers load those numbers with
// the range for the same units.
void LoadUnits(QWidget& dialog, const QString& name, int units) {
    if (auto* option = Find<QRadioButton>(dialog, name + QString::number(units == kAbsolute ? kAbsolute : kPercent))) {
        QSignalBlocker hold(option);
        option->setChecked(true);
    }
}

void LoadCheck(QWidget& dialog, const char* name, bool checked) {
    if (auto* box = Find<QCheckBox>(dialog, name)) {
        QSignalBlocker hold(box);
        box->setChecked(checked);
    }
}

void LoadList(QWidget& dialog, const char* name, int index) {
    if (auto* list = Find<QComboBox>(dialog, name)) {
        QSignalBlocker hold(list);
        list->setCurrentIndex(index);
    }
}

void LoadColour(QWidget& dialog, const char* checkName, const char* swatchName, bool use, Colour colour) {
    // The colour is loaded even when its check box is off, so it is already in the swatch if the
    // user turns the box on.
    if (auto* swatch = Find<ColourSwatch>(dialog, swatchName))
        swatch->SetColour(colour);
    LoadCheck(dialog, checkName, use);
}

}  // namespace

void LoadTableControls(QWidget& dialog, const TableDefaults& defaults, int absoluteTableHeightMax) {
    const TableAttributes& t = defaults.Table;
    LoadCheck(dialog, "chkEqualWidth", defaults.EqualWidth);
    // Equal widths leave no single cell width to enter, so both halves of that box are greyed.
    // They are looked up as plain QWidget because one is a text box and the other a spin.
    // LoadCellControls below still writes the number into them.
    for (const char* name : {"txtWidth", "vscWidth"})
        if (auto* widget = Find<QWidget>(dialog, name))
            widget->setEnabled(!defaults.EqualWidth);
    LoadNumber(dialog, "txtBorder", "vscBorder", kFrameRange, t.Border);
    LoadNumber(dialog, "txtSpacing", "vscSpacing", kFrameRange, t.Spacing);
    LoadNumber(dialog, "txtPadding", "vscPadding", kFrameRange, t.Padding);
    LoadNumber(dialog, "txtRows", "vscRows", kGridRange, t.Rows);
    LoadNumber(dialog, "txtCols", "vscCols", kGridRange, t.Cols);
    // The boxes were loaded with signals held, so the sample has to be told directly. It gets the
    // same clamped numbers the boxes show.
    if (auto* sample = Find<TableSample>(dialog, "sspSampleTable0"))
        sample->SetFrame(kFrameRange.Clamp(t.Border), kFrameRange.Clamp(t.Spacing));
    LoadColour(dialog, "chkTableBGColor", "picTableBgColor", t.UseBgColour, t.BgColour);
    LoadUnits(dialog, "optUnits", t.Units);
    LoadNumber(dialog, "txtTableWidth", "vscTableWidth", WidthRange(t.Units), t.Width);
    LoadNumber(dialog, "txtTableHeight", "vscTableHeight", TableHeightRange(t.Units, absoluteTableHeightMax),
               t.Height);
    LoadRowControls(dialog, defaults.Row);
    LoadCellControls(dialog, defaults.Cell);
}

// Usable by itself to show another row's settings: the table and cell pages are not touched.
void LoadRowControls(QWidget& dialog, const RowAttributes& row) {
    LoadUnits(dialog, "optRowUnits", row.Units);
    LoadNumber(dialog, "txtRowHeight", "vscRowHeight", HeightRange(row.Units), row.Height);
    LoadNumber(dialog, "txtRowWidth", "vscRowWidth", WidthRange(row.Units), row.Width);
    LoadList(dialog, "cmbRowHAlign", HAlignIndex(row.HAlign));
    LoadList(dialog, "cmbRowVAlign", VAlignIndex(row.VAlign));
    LoadColour(dialog, "chkRowbgColour", "picRowbgColour", row.UseBgColour, row.BgColour);
}

// Equal widths are a setting of the whole table, not of a cell, so neither that check box nor the
// enabled state of the width box changes here.
void LoadCellControls(QWidget& dialog, const CellAttributes& cell) {
    LoadUnits(dialog, "optCellUnits", cell.Units);
    LoadNumber(dialog, "txtHeight", "vscHeight", HeightRange(cell.Units), cell.Height);
    LoadNumber(dialog, "txtWidth", "vscWidth", WidthRange(cell.Units), cell.Width);
    LoadList(dialog, "cmbHAlign", HAlignIndex(cell.HAlign));
    LoadList(dialog, "cmbVAlign", VAlignIndex(cell.VAlign));
    LoadColour(dialog, "chkCellBGColor", "picCellBGColor", cell.UseBgColour, cell.BgColour);
    LoadNumber(dialog, "txtRowspan", "vscRowSpan", kRowSpanRange, cell.RowSpan);
    LoadNumber(dialog, "txtColspan", "vscColSpan", kColSpanRange, cell.ColSpan);
    LoadCheck(dialog, "chkNoWrap", cell.NoWrap);
}
