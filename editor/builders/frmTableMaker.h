#pragma once
// The Table Maker: a grid of 10 x 10 cells on which the user sizes a table,
// pages of table, row and cell attributes, and OK, which writes the whole
// table in place of the active document's selection. A modeless window kept
// above the others; hidden, never destroyed, so the design stays for the run.
#include "editor/builders/TableControls.h"
#include "editor/builders/TableMaker.h"

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <array>

class DocumentManager;
class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTabBar;

// The grid of cells, drawn by its own code on a dark teal ground. Cells inside
// the table are opaque, showing their colour; those outside let the teal show
// through. Every cell has a thin border but the cell last chosen by a click.
// The grid's model is in twips (a cell every 600 across and 240 down, each
// 612 x 252); pixels serve only to paint and to find the cell under the
// pointer.
class TableGrid : public QWidget {
    Q_OBJECT
public:
    explicit TableGrid(QWidget* parent = nullptr);

    void SetExtent(int rows, int cols);
    void SetBorderless(int cell);  // -1: every cell has its border
    void SetCellColour(int cell, const QColor& colour);
    // Sizing with the mouse is allowed while the dimensions are unlocked.
    void SetSizingAllowed(bool allowed);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int borderless() const { return borderless_; }
    bool IsOpaque(int cell) const;
    QColor CellColour(int cell) const;
    // The cell's place in pixels, and the point at its middle.
    QRect CellRect(int cell) const;
    QPoint CellCentre(int cell) const;
    QSize sizeHint() const override;

signals:
    // The pointer, held down and moved away from where it went down, is at
    // this point of the grid (in twips from its top-left corner).
    void sizedTo(long xTwips, long yTwips);
    // A button went down and came up on the same cell without sizing.
    void cellClicked(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int CellAt(const QPoint& point) const;

    std::array<QColor, kGridCells> colours_;
    int rows_ = 1;
    int cols_ = 1;
    int borderless_ = -1;
    bool sizingAllowed_ = true;
    // The press that may become a click or a sizing.
    bool pressed_ = false;
    bool sizing_ = false;
    QPoint pressAt_;
    int pressCell_ = -1;
};

class frmTableMaker : public QDialog {
    Q_OBJECT
public:
    // The defaults fill the controls when the window is made; the maker holds
    // the design and the grid position, and outlives the window's hiding.
    frmTableMaker(DocumentManager& documents, const TableDefaults& defaults, clsTableMaker& maker,
                  QWidget* parent = nullptr);

    // The command: shows the window above the others and activates it.
    void ShowMaker();

    // What the grid's mouse does, callable directly.
    void SizeTo(long xTwips, long yTwips);
    void ClickCell(int cell);
    // OK: writes the table into the active document (when one is open) and hides.
    void Finish();
    // Loads the Row page from the current row and the Cell page from the current cell.
    void ShowCurrentRowAndCell();

    TableGrid* picGrid;
    QCheckBox* chkLockTable;
    QTabBar* TabStrip1;
    QStackedWidget* pages;
    TableControls controls;
    QPushButton* cmdFinish;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Connect();
    void LoadFromDefaults(const TableDefaults& defaults);
    bool Locked() const;
    // The lock question; true when the lock is (now) ticked.
    bool AskToLock(const QString& question);
    void SelectCell(int cell);
    void OnTabChosen(int index);
    void OnLockToggled(bool locked);
    void OnRows(int rows);
    void OnCols(int cols);
    void AfterColumnsChanged();
    void OnEqualWidthToggled(bool on);
    void ApplyEqualWidths();
    void OnTableUnits(int units);
    void OnRowUnits(int units);
    void OnCellUnits(int units);
    void EditTableColour();
    void EditRowColour();
    void EditCellColour();
    void RepaintGrid();
    void FocusDocument();

    DocumentManager& documents_;
    clsTableMaker& maker_;
    bool choosingTab_ = false;
};
