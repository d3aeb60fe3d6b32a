/*
 * Draws the grid on which a table is sized and runs the window around it, turning mouse work and
 * page edits into changes of one table design. The grid keeps just what it paints and reports
 * drags and clicks by signal; the window passes these to the maker, which holds the design and the
 * current row and cell, and then copies the maker's answer back into the boxes and the grid. The
 * lock tick divides the work in two: sizing by mouse before it, choosing and editing single rows
 * and cells after it. OK has the maker write the table as text and puts it over the active
 * document's selection.
 */
#include "editor/builders/frmTableMaker.h"

#include "common/Prompt.h"
#include "common/TopMost.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// The grid's ground: red 0, green 128, blue 128.
const QColor kGridGround(0, 128, 128);
// A label is a little larger than the step between two, so neighbours share a border.
constexpr long kCellWidthTwips = 612;
// With a cell every 600 by 240 twips, 612 by 252 makes each label reach 12 twips into its right
// and lower neighbours.
constexpr long kCellHeightTwips = 252;

// Rounds down rather than toward zero, because a drag that leaves the grid at the left or top
// gives negative pixels, and a plain cast would pull those toward the grid's edge.
long ToTwips(int pixels) { return static_cast<long>(std::floor(PixelsToTwips(pixels))); }

// Asked when a grid cell is clicked while unlocked; the next text is for the Row and Cell tabs.
const char* const kLockBeforeCell = "Please lock the table dimensions before editing cell and row attributes\nLock Now ?";
const char* const kLockBeforePage =
    "Please lock the table dimensions and select a cell before assigning cell and row attributes\nLock now ?";

}  // namespace

// TableGrid

TableGrid::TableGrid(QWidget* parent) : QWidget(parent) {
    // All hundred squares get a colour now, also those outside the table, so a table that grows
    // later has something to paint there.
    colours_.fill(palette().color(QPalette::Button));
    setMouseTracking(true);  // a move with no button held ends a sizing
    setFixedSize(sizeHint());
}

// The last cell starts nine pitches in and has its full label size: 9 x 600 + 612 = 6012 twips
// across and 9 x 240 + 252 = 2412 down.
QSize TableGrid::sizeHint() const {
    return QSize(TwipsToPixels((kGridSize - 1) * kCellPitchX + kCellWidthTwips),
                 TwipsToPixels((kGridSize - 1) * kCellPitchY + kCellHeightTwips));
}

// Clamps both counts to the grid's range, so the opacity test and the painting can rely on them.
// Colours of squares that drop out are kept and show again when the table grows back.
void TableGrid::SetExtent(int rows, int cols) {
    rows_ = kGridRange.Clamp(rows);
    cols_ = kGridRange.Clamp(cols);
    update();
}

// Any number outside the grid becomes -1, which matches no cell in the paint loop, so every cell
// then has its border.
void TableGrid::SetBorderless(int cell) {
    borderless_ = cell >= 0 && cell < kGridCells ? cell : -1;
    update();
}

void TableGrid::SetCellColour(int cell, const QColor& colour) {
    if (cell < 0 || cell >= kGridCells)
        return;
    colours_[cell] = colour;
    update();
}

// Forbidding it also ends a sizing under way. The press itself stays noted, so letting go on the
// cell where it began still counts as a click.
void TableGrid::SetSizingAllowed(bool allowed) {
    sizingAllowed_ = allowed;
    if (!allowed)
        sizing_ = false;
}

// Cells are numbered row by row, ten to a row: cell 23 is row 2, column 3, both from zero, and so
// is opaque once the table has at least 3 rows and 4 columns.
bool TableGrid::IsOpaque(int cell) const {
    return cell >= 0 && cell < kGridCells && cell / kGridSize < rows_ && cell % kGridSize < cols_;
}

QColor TableGrid::CellColour(int cell) const { return cell >= 0 && cell < kGridCells ? colours_[cell] : QColor(); }

// Both edges are converted from twips and the size is their difference, so rounding does not add
// up across the grid. Cell 23 starts at 1800, 480 twips and ends at 2412, 732; its width in pixels
// may differ by one from a neighbour's.
QRect TableGrid::CellRect(int cell) const {
    const long left = (cell % kGridSize) * kCellPitchX;
    const long top = (cell / kGridSize) * kCellPitchY;
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    return QRect(x, y, TwipsToPixels(left + kCellWidthTwips) - x, TwipsToPixels(top + kCellHeightTwips) - y);
}

QPoint TableGrid::CellCentre(int cell) const { return CellRect(cell).center(); }

// The hit test goes through twips, as sizing does, and not through the rounded pixel rectangles,
// where neighbours overlap.
int TableGrid::CellAt(const QPoint& point) const { return GridCellAt(ToTwips(point.x()), ToTwips(point.y())); }

void TableGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGridGround);
    // Cells are painted in number order, so in the strip two of them share, the right or lower one
    // is drawn last and wins.
    for (int cell = 0; cell < kGridCells; ++cell) {
        const QRect box = CellRect(cell);
        if (IsOpaque(cell))
            painter.fillRect(box, colours_[cell]);
        if (cell != borderless_) {
            painter.setPen(Qt::black);
            // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle
            // given, so it is shrunk by one to keep the border inside the cell.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
}

// Only notes where the press began; whether it is a click or a sizing is settled by the moves and
// the release that follow.
void TableGrid::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    sizing_ = false;
    pressAt_ = event->position().toPoint();
    pressCell_ = CellAt(pressAt_);
}

void TableGrid::mouseMoveEvent(QMouseEvent* event) {
    // Without the left button held there is nothing to size. This clears a press whose release
    // never arrived here, and also drops a press of another button at its first move.
    if (!(event->buttons() & Qt::LeftButton)) {
        pressed_ = false;
        sizing_ = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    if (!pressed_ || !sizingAllowed_)
        return;
    // A small wobble of a click is no sizing.
    if (!sizing_ && (at - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Once set, the distance is no longer tested, so dragging back close to the starting point
    // still sizes the table.
    sizing_ = true;
    emit sizedTo(ToTwips(at.x()), ToTwips(at.y()));
}

void TableGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the flags are cleared, since it depends on them. The flags are cleared
    // before the signal because its handler may open a message box, and mouse events arriving
    // meanwhile must not find an old press.
    const bool click = pressed_ && !sizing_ && CellAt(event->position().toPoint()) == pressCell_;
    pressed_ = false;
    sizing_ = false;
    if (click)
        emit cellClicked(pressCell_);
}

// frmTableMaker

frmTableMaker::frmTableMaker(DocumentManager& documents, const TableDefaults& defaults, clsTableMaker& maker,
                             QWidget* parent)
    : QDialog(parent), documents_(documents), maker_(maker) {
    setObjectName("frmTableMaker");
    setWindowTitle("Table Maker");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    picGrid = new TableGrid(this);
    picGrid->setObjectName("picGrid");
    chkLockTable = new QCheckBox("Lock Table Dimensions", this);
    chkLockTable->setObjectName("chkLockTable");

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setExpanding(false);
    // The tag, not the position, decides which page a tab opens, and its spelling must match the
    // comparisons in OnTabChosen. The table tab must still come first, as the code returns to it
    // by index 0.
    const struct {
        const char* caption;
        const char* tag;
        const char* toolTip;
    } tabs[] = {{"Table Attributes", "table", "Define General Table Attributes"},
                {"Row Attributes", "Row", "Define Row Attributes"},
                {"Cell Attributes", "cell", "Define Cell Attributes"}};
    for (const auto& tab : tabs) {
        int index = TabStrip1->addTab(tab.caption);
        TabStrip1->setTabData(index, QString(tab.tag));
        TabStrip1->setTabToolTip(index, tab.toolTip);
    }
    pages = new QStackedWidget(this);
    pages->setObjectName("fraPages");
    pages->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    controls = MakeTableControls(pages);
    for (QWidget* page : {controls.fraTable, controls.fraRow, controls.fraCell})
        pages->addWidget(page);
    pages->setCurrentWidget(controls.fraTable);

    cmdFinish = new QPushButton("OK", this);
    cmdFinish->setObjectName("cmdFinish");
    cmdFinish->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // Buttons in a dialog are auto-default unless told otherwise, and would take over Enter from
    // OK when they have the focus.
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton("Help", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setAutoDefault(false);
    // Help opens the manual at "Table Maker" once the command that makes the
    // window connects it; until then there is nothing to open.
    cmdHelp->setEnabled(false);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(picGrid);
    gridColumn->addWidget(chkLockTable);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(gridColumn);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TabStrip1);
    layout->setSpacing(6);
    layout->addWidget(pages);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Loading comes before connecting, so filling the controls runs none of this window's
    // handlers; LoadFromDefaults sets the model itself.
    LoadFromDefaults(defaults);
    Connect();
}

void frmTableMaker::LoadFromDefaults(const TableDefaults& defaults) {
    // The controls show the defaults, and the model takes what they show:
    // the table, its size (the corner becomes the current cell), and the
    // current row and cell. Equal widths come last, so that the first row's
    // cells, the current one among them, all take them.
    LoadTableControls(*this, defaults);
    maker_.Model.Table = defaults.Table;
    maker_.SetRowCount(controls.rows->Number());
    maker_.SetColCount(controls.cols->Number());
    maker_.CurrentRow() = defaults.Row;
    maker_.CurrentCell() = defaults.Cell;
    if (defaults.EqualWidth)
        ApplyEqualWidths();
    picGrid->SetSizingAllowed(true);
    RepaintGrid();
}

void frmTableMaker::Connect() {
    // The handlers hold pointers: the controls and the maker outlive them.
    TableControls* c = &controls;
    // The row and cell handlers ask the maker for the current row or cell at each change instead
    // of keeping a reference, so they follow the selection.
    TableModel* model = &maker_.Model;
    clsTableMaker* maker = &maker_;
    connect(picGrid, &TableGrid::sizedTo, this, &frmTableMaker::SizeTo);
    connect(picGrid, &TableGrid::cellClicked, this, &frmTableMaker::ClickCell);
    connect(chkLockTable, &QCheckBox::toggled, this, &frmTableMaker::OnLockToggled);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmTableMaker::OnTabChosen);

    // The table page.
    connect(c->tableHeight, &NumberBox::numberChanged, this, [model](int n) { model->Table.Height = n; });
    connect(c->tableWidth, &NumberBox::numberChanged, this, [model](int n) { model->Table.Width = n; });
    // Border and spacing both shape the sample's frame, so each handler redraws it with its own
    // new value and the other's stored one.
    connect(c->border, &NumberBox::numberChanged, this, [model, c](int n) {
        model->Table.Border = n;
        c->sspSampleTable->SetFrame(model->Table.Border, model->Table.Spacing);
    });
    connect(c->spacing, &NumberBox::numberChanged, this, [model, c](int n) {
        model->Table.Spacing = n;
        c->sspSampleTable->SetFrame(model->Table.Border, model->Table.Spacing);
    });
    connect(c->padding, &NumberBox::numberChanged, this, [model](int n) { model->Table.Padding = n; });
    connect(c->rows, &NumberBox::numberChanged, this, &frmTableMaker::OnRows);
    connect(c->cols, &NumberBox::numberChanged, this, &frmTableMaker::OnCols);
    connect(c->chkTableBGColor, &QCheckBox::toggled, this, [model](bool on) { model->Table.UseBgColour = on; });
    connect(c->cmdEditTableColour, &QPushButton::clicked, this, &frmTableMaker::EditTableColour);

    // The row page edits the current row, the cell page the current cell.
    connect(c->rowHeight, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentRow().Height = n; });
    connect(c->rowWidth, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentRow().Width = n; });
    connect(c->cmbRowHAlign, &QComboBox::currentTextChanged, this,
            [maker](const QString& word) { maker->CurrentRow().HAlign = word.toStdString(); });
    connect(c->cmbRowVAlign, &QComboBox::currentTextChanged, this,
            [maker](const QString& word) { maker->CurrentRow().VAlign = word.toStdString(); });
    connect(c->chkRowbgColour, &QCheckBox::toggled, this, [maker](bool on) { maker->CurrentRow().UseBgColour = on; });
    connect(c->cmdRowbgColour, &QPushButton::clicked, this, &frmTableMaker::EditRowColour);

    connect(c->cellHeight, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentCell().Height = n; });
    connect(c->cellWidth, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentCell().Width = n; });
    connect(c->cmbHAlign, &QComboBox::currentTextChanged, this,
            [maker](const QString& word) { maker->CurrentCell().HAlign = word.toStdString(); });
    connect(c->cmbVAlign, &QComboBox::currentTextChanged, this,
            [maker](const QString& word) { maker->CurrentCell().VAlign = word.toStdString(); });
    connect(c->rowSpan, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentCell().RowSpan = n; });
    connect(c->colSpan, &NumberBox::numberChanged, this, [maker](int n) { maker->CurrentCell().ColSpan = n; });
    connect(c->chkNoWrap, &QCheckBox::toggled, this, [maker](bool on) { maker->CurrentCell().NoWrap = on; });
    connect(c->chkEqualWidth, &QCheckBox::toggled, this, &frmTableMaker::OnEqualWidthToggled);
    connect(c->chkCellBGColor, &QCheckBox::toggled, this, [maker](bool on) { maker->CurrentCell().UseBgColour = on; });
    connect(c->cmdCellBGColor, &QPushButton::clicked, this, &frmTableMaker::EditCellColour);

    // Switching units toggles two radio buttons, one off and one on; only the one going on is
    // acted upon, so each switch is handled once. The unit constants also serve as indexes into
    // the button arrays.
    for (int units : {kPercent, kAbsolute}) {
        connect(c->optUnits[units], &QRadioButton::toggled, this, [this, units](bool on) {
            if (on)
                OnTableUnits(units);
        });
        connect(c->optRowUnits[units], &QRadioButton::toggled, this, [this, units](bool on) {
            if (on)
                OnRowUnits(units);
        });
        connect(c->optCellUnits[units], &QRadioButton::toggled, this, [this, units](bool on) {
            if (on)
                OnCellUnits(units);
        });
    }

    connect(cmdFinish, &QPushButton::clicked, this, &frmTableMaker::Finish);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTableMaker::ShowMaker() { ShowOnTop(this); }

bool frmTableMaker::Locked() const { return chkLockTable->isChecked(); }

// Ticking the box runs OnLockToggled before this returns, so sizing is already off when the caller
// goes on. Any answer but Yes leaves the lock as it was.
bool frmTableMaker::AskToLock(const QString& question) {
    if (MsgBox(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) != QMessageBox::Yes)
        return false;
    chkLockTable->setChecked(true);
    return true;
}

// Sizing: the cell under the pointer becomes the current cell and the
// table's corner; the rows and columns boxes show the new size.
void frmTableMaker::SizeTo(long xTwips, long yTwips) {
    // The grid already holds back its signal when locked, but this method can also be called
    // directly.
    if (Locked())
        return;
    maker_.SizeTo(xTwips, yTwips);
    // The current cell is now the table's corner, so the mark of an earlier click no longer
    // applies.
    picGrid->SetBorderless(-1);
    controls.rows->Show(maker_.Rows());
    controls.cols->Show(maker_.Cols());
    AfterColumnsChanged();
    RepaintGrid();
}

// While unlocked, the current cell is tied to the corner by sizing, so a cell can be chosen only
// after locking. Refusing the lock leaves the selection untouched.
void frmTableMaker::ClickCell(int cell) {
    if (!Locked() && !AskToLock(kLockBeforeCell))
        return;
    SelectCell(cell);
}

void frmTableMaker::SelectCell(int cell) {
    // The maker decides whether the cell lies in the table; if not, border and pages keep showing
    // the earlier cell.
    if (!maker_.SelectCell(cell))
        return;  // outside the table
    picGrid->SetBorderless(cell);
    ShowCurrentRowAndCell();
}

void frmTableMaker::ShowCurrentRowAndCell() {
    LoadRowControls(*this, maker_.CurrentRow());
    LoadCellControls(*this, maker_.CurrentCell());
}

void frmTableMaker::OnTabChosen(int index) {
    if (choosingTab_)
        return;
    const QString tag = TabStrip1->tabData(index).toString();
    if (tag == "table") {
        pages->setCurrentWidget(controls.fraTable);
        return;
    }
    if (!Locked()) {
        if (!AskToLock(kLockBeforePage)) {
            // Going back to the first tab emits currentChanged and would enter this method again;
            // the flag makes that inner call return at once, and the page is then set by hand.
            choosingTab_ = true;
            TabStrip1->setCurrentIndex(0);
            choosingTab_ = false;
            pages->setCurrentWidget(controls.fraTable);
            return;
        }
        // Just locked, so no cell has been picked yet: the top left one is taken, and both pages
        // are loaded from it. If the table was locked before, the earlier choice stands.
        SelectCell(0);
    }
    pages->setCurrentWidget(tag == "Row" ? controls.fraRow : controls.fraCell);
}

void frmTableMaker::OnLockToggled(bool locked) {
    picGrid->SetSizingAllowed(!locked);
    if (locked)
        return;
    // The Row and Cell pages need a locked table, so unlocking returns to the table page. The flag
    // keeps OnTabChosen out of it, which is why the page is switched here as well.
    choosingTab_ = true;
    TabStrip1->setCurrentIndex(0);
    choosingTab_ = false;
    pages->setCurrentWidget(controls.fraTable);
}

void frmTableMaker::OnRows(int rows) {
    maker_.SetRowCount(rows);
    RepaintGrid();
}

void frmTableMaker::OnCols(int cols) {
    maker_.SetColCount(cols);
    // A new number of columns changes each one's share, so equal widths are worked out again; a
    // new number of rows does not, and OnRows skips this step.
    AfterColumnsChanged();
    RepaintGrid();
}

void frmTableMaker::AfterColumnsChanged() {
    if (controls.chkEqualWidth->isChecked())
        ApplyEqualWidths();
    else
        controls.cellWidth->SetEnabled(true);
}

void frmTableMaker::OnEqualWidthToggled(bool on) {
    if (on)
        ApplyEqualWidths();
    else
        controls.cellWidth->SetEnabled(true);
}

// The cell units become percent, the width box is disabled and shows the
// share of each column, which the first row's cells and the current cell take.
void frmTableMaker::ApplyEqualWidths() {
    if (maker_.Cols() < 1)
        return;
    {
        // The signal is held back and OnCellUnits called directly, so the units and ranges are set
        // exactly once, even when percent was already chosen and no signal would come. The range
        // must be the percent one before the share is shown in the box.
        QSignalBlocker hold(controls.optCellUnits[kPercent]);
        controls.optCellUnits[kPercent]->setChecked(true);
    }
    OnCellUnits(kPercent);
    controls.cellWidth->SetEnabled(false);
    controls.cellWidth->Show(maker_.ApplyEqualWidths());
}

// Both boxes get the limits of the new units before the model notes them. The table's height has a
// range function of its own, while its width uses the one shared with rows and cells.
void frmTableMaker::OnTableUnits(int units) {
    controls.tableHeight->SetRange(TableHeightRange(units));
    controls.tableWidth->SetRange(WidthRange(units));
    maker_.Model.Table.Units = units;
}

void frmTableMaker::OnRowUnits(int units) {
    controls.rowHeight->SetRange(HeightRange(units));
    controls.rowWidth->SetRange(WidthRange(units));
    maker_.CurrentRow().Units = units;
}

void frmTableMaker::OnCellUnits(int units) {
    controls.cellHeight->SetRange(HeightRange(units));
    controls.cellWidth->SetRange(WidthRange(units));
    maker_.CurrentCell().Units = units;
}

namespace {

// The colour dialog, starting from the swatch's colour; nothing when cancelled.
std::optional<Colour> ChooseColour(const ColourSwatch& swatch) {
    std::optional<QColor> chosen = Prompt().Colour(ToQColor(swatch.Value()));
    // A cancelled dialog may come back as no value or as an invalid colour; both mean no change.
    if (!chosen || !chosen->isValid())
        return std::nullopt;
    return FromQColor(*chosen);
}

}  // namespace

void frmTableMaker::EditTableColour() {
    if (std::optional<Colour> colour = ChooseColour(*controls.picTableBgColor)) {
        controls.picTableBgColor->SetColour(*colour);
        maker_.Model.Table.BgColour = *colour;
    }
}

void frmTableMaker::EditRowColour() {
    if (std::optional<Colour> colour = ChooseColour(*controls.picRowbgColour)) {
        controls.picRowbgColour->SetColour(*colour);
        maker_.CurrentRow().BgColour = *colour;
        // Paints all ten squares of the row, also those beyond the table's last column, which stay
        // hidden until it grows. Row 2 covers cells 20 to 29.
        for (int col = 0; col < kGridSize; ++col)
            picGrid->SetCellColour(maker_.Row() * kGridSize + col, ToQColor(*colour));
    }
}

void frmTableMaker::EditCellColour() {
    if (std::optional<Colour> colour = ChooseColour(*controls.picCellBGColor)) {
        controls.picCellBGColor->SetColour(*colour);
        maker_.CurrentCell().BgColour = *colour;
        picGrid->SetCellColour(maker_.CurCell(), ToQColor(*colour));
    }
}

void frmTableMaker::RepaintGrid() { picGrid->SetExtent(maker_.Rows(), maker_.Cols()); }

void frmTableMaker::Finish() {
    // The text is written with the tag case set in the options at this moment, so a change made
    // while the window was open counts.
    const std::string table = maker_.WriteTable(documents_.options().TagCase);
    if (ScintillaRichText* text = documents_.ActiveText())
        text->SetSelText(table);
    // Hidden first, so that changeEvent, which ignores an invisible window, does not hand over the
    // focus a second time. The window hides even when no document was open to take the table.
    hide();
    FocusDocument();
}

// The action passed is empty, so it alters nothing in the text.
void frmTableMaker::FocusDocument() { documents_.OnActiveText([](ScintillaRichText&) {}); }

void frmTableMaker::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both on gaining and on losing the activation; only a loss while the window
    // is visible goes further.
    if (event->type() != QEvent::ActivationChange || !isVisible() || isActiveWindow())
        return;
    // The window's own message boxes and colour dialog take the activation
    // without handing the focus to the document.
    QWidget* now = QApplication::activeWindow();
    if (now && (now == this || isAncestorOf(now)))
        return;
    FocusDocument();
}
