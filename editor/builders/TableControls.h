#pragma once
// The table controls that the Table Maker and the Preferences dialog's tables
// pages share: number boxes (a text box and a spin kept in step), colour
// swatches, the border sample, the three pages of table, row and cell
// attributes under their object names, and their loading from the records.
#include "editor/builders/TableDefaults.h"
#include "editor/builders/TableTags.h"
#include "editor/documents/QtColour.h"

#include <QAbstractSlider>
#include <QColor>
#include <QFrame>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A spin control: two arrow buttons, the upper one raising the number by one,
// the lower one lowering it; the Up and Down keys and the wheel do the same.
class SpinControl : public QAbstractSlider {
    Q_OBJECT
public:
    explicit SpinControl(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// A text box and its spin, kept in step. A change of the text takes the
// number the text holds (NumberBoxValue: an emptied box counts as 0), clamped
// into the spin's range; the spin follows and the box is rewritten with the
// number taken, so it shows what is stored. A box left empty or holding only
// a sign keeps that text while it is being typed and shows the number when
// the editing ends. A change of the spin writes its number into the box.
// Either change announces the number; so does a change of range that clamps
// the number.
class NumberBox : public QObject {
    Q_OBJECT
public:
    NumberBox(QLineEdit* text, SpinControl* spin, NumberRange range, QObject* parent);

    int Number() const;
    NumberRange Range() const;
    void SetRange(NumberRange range);
    // Shows a number (clamped into the range) without announcing it.
    void Show(int number);
    void SetEnabled(bool enabled);

    QLineEdit* const text;
    SpinControl* const spin;

signals:
    void numberChanged(int number);

private:
    void OnText(const QString& typed);
    void OnSpin(int value);
    void OnEditingFinished();
};

// A colour swatch: a sunken panel showing a colour. A click announces itself.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    Colour Value() const { return colour_; }
    void SetColour(Colour colour);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Colour colour_ = 0;
};

// The sample of a table's frame: an outer frame as wide as the border and two
// rows of two cells set apart by the cell spacing. Padding is not drawn.
class TableSample : public QFrame {
    Q_OBJECT
public:
    explicit TableSample(QWidget* parent = nullptr);
    void SetFrame(int border, int spacing);
    int border() const { return border_; }
    int spacing() const { return spacing_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int border_ = 1;
    int spacing_ = 1;
};

// The three pages and their controls. Object names: the pages fraTable (or the
// name given), fraRow and fraCell; the number boxes txt.../vsc... as listed
// below; option buttons with their index appended (optUnits0 "Percent",
// optUnits1 "Absolute").
struct TableControls {
    QWidget* fraTable = nullptr;
    QWidget* fraRow = nullptr;
    QWidget* fraCell = nullptr;

    NumberBox* tableHeight = nullptr;  // txtTableHeight, vscTableHeight
    NumberBox* tableWidth = nullptr;   // txtTableWidth, vscTableWidth
    QRadioButton* optUnits[2] = {};
    NumberBox* border = nullptr;   // txtBorder, vscBorder
    NumberBox* spacing = nullptr;  // txtSpacing, vscSpacing
    NumberBox* padding = nullptr;  // txtPadding, vscPadding
    NumberBox* rows = nullptr;     // txtRows, vscRows
    NumberBox* cols = nullptr;     // txtCols, vscCols
    QCheckBox* chkTableBGColor = nullptr;
    ColourSwatch* picTableBgColor = nullptr;
    QPushButton* cmdEditTableColour = nullptr;
    TableSample* sspSampleTable = nullptr;  // sspSampleTable0

    NumberBox* rowHeight = nullptr;  // txtRowHeight, vscRowHeight
    NumberBox* rowWidth = nullptr;   // txtRowWidth, vscRowWidth
    QRadioButton* optRowUnits[2] = {};
    QComboBox* cmbRowHAlign = nullptr;
    QComboBox* cmbRowVAlign = nullptr;
    QCheckBox* chkRowbgColour = nullptr;
    ColourSwatch* picRowbgColour = nullptr;
    QPushButton* cmdRowbgColour = nullptr;

    NumberBox* cellHeight = nullptr;  // txtHeight, vscHeight
    NumberBox* cellWidth = nullptr;   // txtWidth, vscWidth
    QRadioButton* optCellUnits[2] = {};
    QCheckBox* chkEqualWidth = nullptr;
    QCheckBox* chkNoWrap = nullptr;
    QComboBox* cmbHAlign = nullptr;
    QComboBox* cmbVAlign = nullptr;
    NumberBox* rowSpan = nullptr;  // txtRowspan, vscRowSpan
    NumberBox* colSpan = nullptr;  // txtColspan, vscColSpan
    QCheckBox* chkCellBGColor = nullptr;
    ColourSwatch* picCellBGColor = nullptr;
    QPushButton* cmdCellBGColor = nullptr;
};

// Makes the three pages as children of parent, laid out, in percent units,
// with the ranges of the Table Maker.
TableControls MakeTableControls(QWidget* parent, const char* tablePageName = "fraTable");

// The range of the table's height box: the Table Maker's, or a lower top in
// absolute units (the Preferences dialog stops at 768).
NumberRange TableHeightRange(int units, int absoluteMax = HeightRange(kAbsolute).max);

// Fill the controls of a dialog, found by their object names (a control the
// dialog lacks is skipped), from the records. The controls' signals are held
// back while they are set, and units are set before the sizes they govern, so
// no handler runs and no value is changed by loading it.
//   LoadTableControls: "Equal Cell Widths" (and whether the cell width box is
//   enabled), border, spacing, padding, rows, columns, the table colour, the
//   table's sizes and units, then the row and the cell as below.
void LoadTableControls(QWidget& dialog, const TableDefaults& defaults,
                       int absoluteTableHeightMax = HeightRange(kAbsolute).max);
void LoadRowControls(QWidget& dialog, const RowAttributes& row);
void LoadCellControls(QWidget& dialog, const CellAttributes& cell);
