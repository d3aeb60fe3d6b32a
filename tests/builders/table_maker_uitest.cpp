// The Table Maker driven by its object names: the grid by synthetic mouse
// events, the pages by their boxes, OK into the active document.
#include "editor/builders/TableControls.h"
#include "editor/builders/frmTableMaker.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The tests compare prompts as whole strings, so these must match the window's wording to the
// letter; this one ends in "Lock Now ?", the next in "Lock now ?".
const QString kLockBeforeCell = "Please lock the table dimensions before editing cell and row attributes\nLock Now ?";
const QString kLockBeforePage =
    "Please lock the table dimensions and select a cell before assigning cell and row attributes\nLock now ?";
const std::string kShippedTable = "<TABLE BORDER=1 CELLSPACING=1 CELLPADDING=1>";

// A prompter that also answers the colour dialog from a queue.
class ColourPrompter : public ScriptedPrompter {
public:
    // Answers are taken from the front, one for each request. An entry of nullopt stands for a
    // cancelled dialog, and so does an empty queue.
    std::deque<std::optional<QColor>> colours;
    // Collects the colour each request starts from, also when the answer is a cancel, so a test
    // can check what the dialog would open with.
    QList<QColor> startColours;
    std::optional<QColor> Colour(const QColor& initial) override {
        startColours.append(initial);
        if (colours.empty())
            return std::nullopt;
        std::optional<QColor> answer = colours.front();
        colours.pop_front();
        return answer;
    }
};

// An editor with one empty document and the Table Maker open on it.
struct MakerOpen {
    // The document comes first so that the command finds an active one to write to, and the window
    // must exist before its grid can be looked up. A command that does not run throws, because
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor.
    MakerOpen() {
        text = editor.documents().NewDocument("Text")->rtbEntry();
        if (!editor.main->commands().Run("TableMaker"))
            throw MissingControl("the TableMaker command did not run");
        window = Child<frmTableMaker>(editor.main, "frmTableMaker");
        grid = Child<TableGrid>(window, "picGrid");
    }
    template <class T>
    T* Control(const char* name) const {
        return Child<T>(window, name);
    }
    // setText emits textChanged but neither textEdited nor editingFinished, so the window reacts
    // at once, and a test that needs the end of editing has to emit that signal itself.
    void Type(const char* box, const QString& typed) const { Control<QLineEdit>(box)->setText(typed); }
    QString Shown(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // The design is reached through the main window and is read only here; changes go through the
    // controls, as a user's would.
    const clsTableMaker& maker() const { return editor.main->tableMaker(); }

    // The third argument is the button that changed and the fourth the state after the event, as
    // Qt defines them: a press has both, a move only held buttons, a release only the changed one.
    // sendEvent handles the event before it returns, so checks can follow directly and the event
    // may live on the stack.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) const {
        QMouseEvent event(type, QPointF(at), QPointF(grid->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    }
    // Left button down at one point, moved through the others, up at the last.
    void Drag(QPoint from, std::initializer_list<QPoint> through) const {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QPoint last = from;
        // The last point is remembered so the release happens where the pointer stopped; an empty
        // list releases at the start.
        for (QPoint at : through) {
            Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            last = at;
        }
        Mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    }
    // Press and release share one point without a move between them, which the grid takes as a
    // selection and not as sizing.
    void Click(int cell) const {
        QPoint at = grid->CellCentre(cell);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // OK hides the window without destroying it, so its controls and the design can still be used
    // afterwards. The text comes from the document opened in the constructor, which must still be
    // open.
    std::string Finish() const {
        Control<QPushButton>("cmdFinish")->click();
        return text->Text();
    }

    // Declared first so that it is built before the constructor body uses it. The pointers below
    // refer to objects found through the editor and are not deleted here.
    StartedEditor editor;
    ScintillaRichText* text = nullptr;
    frmTableMaker* window = nullptr;
    TableGrid* grid = nullptr;
};

}  // namespace

TEST(TableMaker, TheCommandShowsOneWindowAboveTheOthersOnCtrlF2) {
    MakerOpen m;
    EXPECT_TRUE(m.window->isVisible());
    EXPECT_FALSE(m.window->isModal());
    EXPECT_TRUE(m.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool shortcut = false;
    for (QAction* action : m.editor.main->commands().Actions("TableMaker"))
        shortcut = shortcut || action->shortcut() == QKeySequence("Ctrl+F2");
    EXPECT_TRUE(shortcut);
    // The tabs carry their tags and tool tips; Help opens the manual.
    auto* tabs = m.Control<QTabBar>("TabStrip1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Table Attributes");
    EXPECT_EQ(tabs->tabData(1).toString(), "Row");
    EXPECT_EQ(tabs->tabToolTip(2), "Define Cell Attributes");
    EXPECT_TRUE(m.Control<QPushButton>("cmdHelp")->isEnabled()) << "it opens the manual at \"Table Maker\"";
    EXPECT_TRUE(m.Control<QPushButton>("cmdFinish")->isDefault());

    m.Control<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(m.window->isVisible());
    EXPECT_TRUE(m.editor.main->commands().Run("TableMaker"));
    // The second run must show the same window again and not build another, so m.window stays
    // valid.
    EXPECT_EQ(m.editor.main->findChildren<frmTableMaker*>().size(), 1);
    EXPECT_TRUE(m.window->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m.window, &escape);
    EXPECT_FALSE(m.window->isVisible());
    EXPECT_EQ(m.text->Text(), "");
}

TEST(TableMaker, OkWritesTheShippedOneByOneTableInPlaceOfTheSelection) {
    MakerOpen m;
    m.text->SetText("<x>");
    // Selects the x alone. The table takes its place between the two angle brackets, which is why
    // the expected text starts with an extra "<" and ends in ">>".
    m.text->Select(1, 1);
    EXPECT_EQ(m.Finish(), "<" + kShippedTable + "\r\n\t<TR>\r\n\t\t<TD></TD>\r\n\t</TR>\r\n</TABLE>>");
    EXPECT_FALSE(m.window->isVisible());
    // The design stays for the next time; lower tags follow the tag case.
    m.editor.main->options().TagCase = "lower";
    m.text->SetText("");
    EXPECT_TRUE(m.editor.main->commands().Run("TableMaker"));
    EXPECT_EQ(m.Finish(),
              "<table border=1 cellspacing=1 cellpadding=1>\r\n\t<tr>\r\n\t\t<td></td>\r\n\t</tr>\r\n</table>");
}

TEST(TableMaker, OkWithNoDocumentOpenInsertsNothingAndHides) {
    MakerOpen m;
    m.editor.documents().SetSaved(0, true);
    m.editor.documents().CloseActiveDocument();
    Pump();
    ASSERT_EQ(m.editor.documents().Count(), 0);
    // Finish would go on to read the text of the document that has just been closed, so the button
    // is clicked directly.
    m.Control<QPushButton>("cmdFinish")->click();
    EXPECT_FALSE(m.window->isVisible());
}

TEST(TableMaker, SizingWithTheMouseFollowsThePointerInsideTheGrid) {
    MakerOpen m;
    // Down on one cell, across to another: that cell becomes the corner.
    m.Drag(m.grid->CellCentre(0), {m.grid->CellCentre(23)});
    // Cell 23 is row 2, column 3, so the table has three rows and four columns.
    EXPECT_EQ(m.Shown("txtRows"), "3");
    EXPECT_EQ(m.Shown("txtCols"), "4");
    EXPECT_EQ(m.maker().Corner(), 23);
    EXPECT_EQ(m.maker().CurCell(), 23);
    EXPECT_EQ(m.maker().Model.Table.Rows, 3);
    EXPECT_TRUE(m.grid->IsOpaque(23));
    // Cells in the table are opaque. 24 is one column too far and 33 one row too far.
    EXPECT_FALSE(m.grid->IsOpaque(24));
    EXPECT_FALSE(m.grid->IsOpaque(33));

    // A purely horizontal drag keeps the row.
    m.Drag(m.grid->CellCentre(22), {m.grid->CellCentre(25)});
    EXPECT_EQ(m.maker().Rows(), 3);
    EXPECT_EQ(m.maker().Cols(), 6);

    // Beyond the grid on either side: never below one row and column, never above ten.
    const QPoint far(m.grid->width() + 200, m.grid->height() + 200);
    m.Drag(m.grid->CellCentre(55), {QPoint(-300, -300)});
    EXPECT_EQ(m.Shown("txtRows"), "1");
    EXPECT_EQ(m.Shown("txtCols"), "1");
    // One drag goes past the top left and then past the bottom right, so the size must be able to
    // grow again after hitting its lower limit.
    m.Drag(m.grid->CellCentre(55), {QPoint(-300, -300), far});
    EXPECT_EQ(m.Shown("txtRows"), "10");
    EXPECT_EQ(m.Shown("txtCols"), "10");
    EXPECT_TRUE(m.grid->IsOpaque(99));

    // Moves after the release, or with no button held, size nothing.
    m.Mouse(QEvent::MouseMove, m.grid->CellCentre(0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m.maker().Corner(), 99);
    m.Mouse(QEvent::MouseButtonPress, m.grid->CellCentre(11), Qt::LeftButton, Qt::LeftButton);
    // This move reports no held button, as if the release had been lost, and that ends the drag.
    // The next move has the button down again but must not resume it.
    m.Mouse(QEvent::MouseMove, m.grid->CellCentre(44), Qt::NoButton, Qt::NoButton);
    m.Mouse(QEvent::MouseMove, m.grid->CellCentre(33), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m.maker().Corner(), 99);
    // Length of the ten-by-ten table: the opening tag and its line break, then for each row 7 for
    // the indented TR line, ten cell lines of 13 and 8 for the closing TR line, then 8 for the
    // closing table tag. With an opening tag of 44 this is 44 + 2 + 1450 + 8 = 1504.
    EXPECT_EQ(m.Finish().size(), kShippedTable.size() + 2 + 10 * (7 + 10 * 13 + 8) + 8);
}

TEST(TableMaker, ClickingACellAsksForTheLockAndSelectsOnlyCellsOfTheTable) {
    // Declared before MakerOpen, so it is destroyed after the editor that puts questions to it.
    ScriptedPrompter prompter;
    MakerOpen m;
    m.Type("txtRows", "2");
    m.Type("txtCols", "2");
    // Refusing the lock drops the click: the box stays unticked, the corner remains current and no
    // cell is shown as borderless, which is what -1 means.
    prompter.messageAnswers = {QMessageBox::No};
    m.Click(10);
    ASSERT_EQ(prompter.messages, QStringList{kLockBeforeCell});
    EXPECT_FALSE(m.Control<QCheckBox>("chkLockTable")->isChecked());
    EXPECT_EQ(m.maker().CurCell(), 11);  // the corner, from the boxes
    EXPECT_EQ(m.grid->borderless(), -1);

    prompter.messageAnswers = {QMessageBox::Yes};
    m.Click(10);
    EXPECT_TRUE(m.Control<QCheckBox>("chkLockTable")->isChecked());
    EXPECT_EQ(m.maker().CurCell(), 10);
    EXPECT_EQ(m.grid->borderless(), 10);

    // Locked: no more questions, no sizing, and cells outside the table are ignored.
    m.Click(12);
    m.Click(2);
    EXPECT_EQ(m.maker().CurCell(), 10);
    m.Drag(m.grid->CellCentre(0), {m.grid->CellCentre(55)});
    EXPECT_EQ(m.maker().Corner(), 11);
    m.Click(1);
    EXPECT_EQ(m.maker().CurCell(), 1);
    EXPECT_EQ(m.grid->borderless(), 1);
    // The count covers the whole test: one refusal and one acceptance, nothing after the lock.
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST(TableMaker, TheRowAndCellPagesNeedTheLock) {
    ScriptedPrompter prompter;
    MakerOpen m;
    auto* tabs = m.Control<QTabBar>("TabStrip1");
    auto* pages = m.Control<QStackedWidget>("fraPages");
    m.Type("txtCols", "3");  // the current cell is the corner, 2
    prompter.messageAnswers = {QMessageBox::No};
    // Refusing must bring the tab bar back to the first tab as well as keep the table page, or the
    // two would disagree.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(prompter.messages, QStringList{kLockBeforePage});
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pages->currentWidget()->objectName(), "fraTable");

    prompter.messageAnswers = {QMessageBox::Yes};
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(m.Control<QCheckBox>("chkLockTable")->isChecked());
    // Locking from a tab has no clicked cell to take, so the current cell moves from the corner to
    // 0.
    EXPECT_EQ(m.maker().CurCell(), 0);
    EXPECT_EQ(m.grid->borderless(), 0);
    EXPECT_EQ(pages->currentWidget()->objectName(), "fraCell");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages->currentWidget()->objectName(), "fraRow");
    EXPECT_EQ(prompter.messages.size(), 2);

    // Unticking the lock goes back to the table page.
    m.Control<QCheckBox>("chkLockTable")->setChecked(false);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pages->currentWidget()->objectName(), "fraTable");
}

TEST(TableMaker, NumberBoxesShowTheClampedNumberTheyStore) {
    MakerOpen m;
    const TableModel& model = m.maker().Model;
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // The cases run in turn on one window, so the checks after the loop see the last number given
    // to each field. A number at the start of the text counts, so "7px" gives 7. "abc" gives 0,
    // unlike a damaged border in the settings, where the default stays.
    for (const Case& c : {Case{"txtRows", "25", "10"}, Case{"txtRows", "0", "1"}, Case{"txtCols", "-3", "1"},
                          Case{"txtBorder", "45", "30"}, Case{"txtSpacing", "7px", "7"}, Case{"txtPadding", "abc", "0"},
                          Case{"txtTableWidth", "250", "100"}}) {
        m.Type(c.box, c.typed);
        EXPECT_EQ(m.Shown(c.box), c.shown) << c.box << " " << c.typed;
    }
    EXPECT_EQ(model.Table.Rows, 1);
    EXPECT_EQ(model.Table.Border, 30);
    EXPECT_EQ(model.Table.Spacing, 7);
    EXPECT_EQ(model.Table.Padding, 0);
    EXPECT_EQ(model.Table.Width, 100);
    // The sample follows border and spacing.
    auto* sample = m.Control<TableSample>("sspSampleTable0");
    EXPECT_EQ(sample->border(), 30);
    EXPECT_EQ(sample->spacing(), 7);

    // An emptied box stores its lowest number and shows it once the editing ends.
    auto* rows = m.Control<QLineEdit>("txtRows");
    m.Type("txtRows", "4");
    m.Type("txtRows", "");
    EXPECT_EQ(rows->text(), "");
    EXPECT_EQ(m.maker().Rows(), 1);
    emit rows->editingFinished();
    EXPECT_EQ(rows->text(), "1");

    // The spin's upper arrow raises the number, and the box follows.
    auto* spin = m.Control<SpinControl>("vscSpacing");
    spin->upButton()->click();
    EXPECT_EQ(m.Shown("txtSpacing"), "8");
    spin->downButton()->click();
    spin->downButton()->click();
    EXPECT_EQ(model.Table.Spacing, 6);

    // Absolute units widen the range; going back to percent clamps and stores.
    m.Control<QRadioButton>("optUnits1")->click();
    m.Type("txtTableWidth", "1000");
    // 1100 is over the absolute limit for heights and is stored as 1024, while the width of 1000
    // fits.
    m.Type("txtTableHeight", "1100");
    EXPECT_EQ(model.Table.Width, 1000);
    EXPECT_EQ(model.Table.Height, 1024);
    EXPECT_EQ(model.Table.Units, kAbsolute);
    m.Control<QRadioButton>("optUnits0")->click();
    EXPECT_EQ(m.Shown("txtTableWidth"), "100");
    EXPECT_EQ(model.Table.Width, 100);
    EXPECT_EQ(model.Table.Units, kPercent);
}

TEST(TableMaker, APercentCellAndAnAbsoluteCellKeepTheirSizesWhenSelectedInTurn) {
    ScriptedPrompter prompter;
    MakerOpen m;
    m.Type("txtCols", "2");
    prompter.messageAnswers = {QMessageBox::Yes};
    m.Click(0);
    // The units must be chosen before the sizes: in percent, 300 and 700 would both be cut to 100.
    m.Control<QRadioButton>("optCellUnits1")->click();
    m.Type("txtWidth", "300");
    m.Type("txtHeight", "700");
    m.Control<QComboBox>("cmbHAlign")->setCurrentIndex(3);
    m.Control<QCheckBox>("chkNoWrap")->setChecked(true);
    m.Click(1);
    EXPECT_EQ(m.Shown("txtWidth"), "0");  // cell 1 still has the defaults
    EXPECT_TRUE(m.Control<QRadioButton>("optCellUnits0")->isChecked());
    m.Type("txtWidth", "50");

    // Each click loads another cell into the same boxes and buttons. Loading must not change what
    // is stored: if the 300 were clamped while percent was still ticked from cell 1, cell 0 would
    // lose its width. The second round shows a loss caused by the first.
    for (int round = 0; round < 2; ++round) {
        m.Click(0);
        EXPECT_EQ(m.Shown("txtWidth"), "300");
        EXPECT_EQ(m.Shown("txtHeight"), "700");
        EXPECT_TRUE(m.Control<QRadioButton>("optCellUnits1")->isChecked());
        EXPECT_EQ(m.Control<QComboBox>("cmbHAlign")->currentText(), "RIGHT");
        EXPECT_TRUE(m.Control<QCheckBox>("chkNoWrap")->isChecked());
        m.Click(1);
        EXPECT_EQ(m.Shown("txtWidth"), "50");
        EXPECT_TRUE(m.Control<QRadioButton>("optCellUnits0")->isChecked());
        EXPECT_FALSE(m.Control<QCheckBox>("chkNoWrap")->isChecked());
    }
    EXPECT_EQ(m.maker().Model.CellAttr[0].Width, 300);
    EXPECT_EQ(m.maker().Model.CellAttr[1].Width, 50);

    // The row page edits the row of the current cell.
    m.Control<QRadioButton>("optRowUnits1")->click();
    m.Type("txtRowHeight", "40");
    // Cell 1 is current, and its row is row 0, so both changes land in the first TR. Entry 4 is
    // BASELINE.
    m.Control<QComboBox>("cmbRowVAlign")->setCurrentIndex(4);
    EXPECT_EQ(m.Finish(), kShippedTable +
                              "\r\n\t<TR HEIGHT=40 VALIGN=BASELINE>\r\n"
                              "\t\t<TD HEIGHT=700 WIDTH=300 ALIGN=RIGHT NOWRAP></TD>\r\n"
                              "\t\t<TD WIDTH=50%></TD>\r\n\t</TR>\r\n</TABLE>");
}

TEST(TableMaker, SpansSetOnTheCellPageAreWrittenOnTheirCells) {
    ScriptedPrompter prompter;
    MakerOpen m;
    m.Type("txtRows", "2");
    m.Type("txtCols", "2");
    prompter.messageAnswers = {QMessageBox::Yes};
    m.Click(0);
    m.Type("txtRowspan", "2");
    m.Type("txtColspan", "25");  // clamped to 10
    EXPECT_EQ(m.Shown("txtColspan"), "10");
    m.Click(11);
    m.Control<SpinControl>("vscColSpan")->upButton()->click();
    m.Click(1);
    m.Type("txtRowspan", "3");
    m.Type("txtRowspan", "1");  // back to 1: nothing written
    // Cells covered by a span are still written: the first cell spans two rows and ten columns,
    // yet all four TD elements are there.
    EXPECT_EQ(m.Finish(), kShippedTable +
                              "\r\n\t<TR>\r\n"
                              "\t\t<TD ROWSPAN=2 COLSPAN=10></TD>\r\n"
                              "\t\t<TD></TD>\r\n\t</TR>\r\n"
                              "\t<TR>\r\n"
                              "\t\t<TD></TD>\r\n"
                              "\t\t<TD COLSPAN=2></TD>\r\n\t</TR>\r\n</TABLE>");
}

TEST(TableMaker, EqualCellWidthsShareOutTheFirstRow) {
    MakerOpen m;
    const TableModel& model = m.maker().Model;
    m.Type("txtRows", "2");
    m.Type("txtCols", "3");
    auto* equal = m.Control<QCheckBox>("chkEqualWidth");
    // Ticking works at once: 100 / 3 gives 33, and the width can no longer be edited because it is
    // worked out from the columns.
    equal->setChecked(true);
    EXPECT_EQ(m.Shown("txtWidth"), "33");
    EXPECT_FALSE(m.Control<QLineEdit>("txtWidth")->isEnabled());
    EXPECT_FALSE(m.Control<SpinControl>("vscWidth")->isEnabled());
    m.Type("txtCols", "8");
    EXPECT_EQ(m.Shown("txtWidth"), "12");
    // The loop runs over all ten cells of the row, so 8 and 9 are included though the table has
    // eight columns.
    for (int cell = 0; cell < 10; ++cell) {
        EXPECT_EQ(model.CellAttr[cell].Width, 12) << cell;
        EXPECT_EQ(model.CellAttr[cell].Units, kPercent) << cell;
    }
    EXPECT_EQ(model.CellAttr[17].Width, 12);  // the current cell, the corner
    EXPECT_EQ(model.CellAttr[10].Width, 0);   // other rows keep theirs
    const std::string table = m.Finish();
    EXPECT_NE(table.find("\t\t<TD WIDTH=12%></TD>\r\n"), std::string::npos);
    // A plain cell must remain, since in the second row only the current cell gets the shared
    // width.
    EXPECT_NE(table.find("\t\t<TD></TD>\r\n"), std::string::npos);

    equal->setChecked(false);
    EXPECT_TRUE(m.Control<QLineEdit>("txtWidth")->isEnabled());
    EXPECT_FALSE(m.editor.main->tableDefaults().EqualWidth);  // the tick is the dialog's own
}

TEST(TableMaker, ColoursComeFromTheColourDialogAndCancellingChangesNothing) {
    ColourPrompter prompter;
    MakerOpen m;
    const TableModel& model = m.maker().Model;
    prompter.colours = {QColor(0, 128, 255), std::nullopt};
    m.Control<QPushButton>("cmdEditTableColour")->click();
    m.Control<QPushButton>("cmdEditTableColour")->click();
    EXPECT_EQ(prompter.startColours.value(1), QColor(0, 128, 255));  // starts from the swatch
    // Red is the lowest byte: 0 red, 128 green and 255 blue give 0xFF8000.
    EXPECT_EQ(m.Control<ColourSwatch>("picTableBgColor")->Value(), 0xFF8000u);
    EXPECT_EQ(model.Table.BgColour, 0xFF8000u);
    m.Control<QCheckBox>("chkTableBGColor")->setChecked(true);

    // Row and cell colours also paint the grid.
    m.Type("txtRows", "2");
    m.Type("txtCols", "2");
    prompter.messageAnswers = {QMessageBox::Yes};
    m.Click(11);
    prompter.colours = {QColor(255, 0, 0), QColor(0, 255, 0)};
    m.Control<QPushButton>("cmdRowbgColour")->click();
    m.Control<QPushButton>("cmdCellBGColor")->click();
    // Cell 10 has no colour of its own and shows its row's red; cell 11 is in the same row, but
    // its own green goes over it.
    EXPECT_EQ(m.grid->CellColour(10), QColor(255, 0, 0));
    EXPECT_EQ(m.grid->CellColour(11), QColor(0, 255, 0));
    EXPECT_EQ(model.RowAttr[1].BgColour, 0x0000FFu);
    EXPECT_EQ(model.CellAttr[11].BgColour, 0x00FF00u);
    m.Control<QCheckBox>("chkCellBGColor")->setChecked(true);
    m.editor.main->options().TagCase = "lower";
    const std::string table = m.Finish();
    // The lower tag case applies to the hex digits as well.
    EXPECT_TRUE(table.starts_with("<table border=1 cellspacing=1 cellpadding=1 bgcolor=\"#0080ff\">\r\n"));
    EXPECT_NE(table.find("\t\t<td bgcolor=\"#00ff00\"></td>\r\n\t</tr>\r\n</table>"), std::string::npos);
}

TEST(TableMaker, TheFirstLoadShowsTheDefaultsUnchanged) {
    {
        // Defaults in absolute units, as the Preferences dialog may leave them.
        StartedEditor editor;
        // This editor saves its defaults and is gone before MakerOpen starts the second one, which
        // reads them from the settings.
        TableDefaults& d = editor.main->tableDefaults();
        d.EqualWidth = true;
        d.Table.Units = kAbsolute;
        d.Table.Width = 300;
        d.Table.Height = 900;
        d.Table.Cols = 3;
        d.Row.Units = kAbsolute;
        d.Row.Width = 640;
        d.Cell.Units = kAbsolute;
        d.Cell.Height = 500;
        d.Cell.RowSpan = 4;
        d.Row.HAlign = "CENTER";
        editor.main->SaveOptions();
    }
    MakerOpen m;
    const TableModel& model = m.maker().Model;
    EXPECT_EQ(m.Shown("txtTableWidth"), "300");
    EXPECT_EQ(m.Shown("txtTableHeight"), "900");
    EXPECT_TRUE(m.Control<QRadioButton>("optUnits1")->isChecked());
    EXPECT_EQ(model.Table.Width, 300);
    // In percent 900 would be cut to 100, so filling the boxes must not clamp the sizes before the
    // absolute units are in force.
    EXPECT_EQ(model.Table.Height, 900);
    EXPECT_EQ(m.Shown("txtRowWidth"), "640");
    EXPECT_EQ(m.Control<QComboBox>("cmbRowHAlign")->currentText(), "CENTER");
    EXPECT_EQ(m.Shown("txtRowspan"), "4");
    EXPECT_EQ(m.Shown("txtCols"), "3");
    // Equal widths are shared out over the three columns, in percent.
    EXPECT_EQ(m.Shown("txtWidth"), "33");
    EXPECT_TRUE(m.Control<QRadioButton>("optCellUnits0")->isChecked());
    EXPECT_EQ(model.CellAttr[2].Width, 33);
    // The first row's cells are in percent now: 500 is clamped as the units box would.
    EXPECT_EQ(model.CellAttr[2].Height, 100);
    // Equal widths only touch cells, so the row keeps its 640 in absolute units.
    EXPECT_EQ(model.RowAttr[0].Width, 640);
    // The seeded row span is written on every cell of the design.
    EXPECT_EQ(m.Finish(),
              "<TABLE HEIGHT=900 WIDTH=300 BORDER=1 CELLSPACING=1 CELLPADDING=1>\r\n\t<TR WIDTH=640 ALIGN=CENTER>\r\n"
              "\t\t<TD HEIGHT=100% WIDTH=33% ROWSPAN=4></TD>\r\n\t\t<TD HEIGHT=100% WIDTH=33% ROWSPAN=4></TD>\r\n"
              "\t\t<TD HEIGHT=100% WIDTH=33% ROWSPAN=4></TD>\r\n\t</TR>\r\n</TABLE>");
}
