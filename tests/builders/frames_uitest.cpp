// The Frames Editor in the running editor: the command, drawing on the
// picture with the mouse, the frame pages, the tool tips of its controls and
// OK into the active document.
#include "editor/builders/frmFrames.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "editor/tooltips/clsToolTip.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An editor with one empty document and the Frames Editor open on it.
struct FramesOpen {
    // Failures throw here because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor. The document is made before the command runs, since OK writes into
    // the active document.
    FramesOpen() {
        text = editor.documents().NewDocument("Text")->rtbEntry();
        if (!editor.main->commands().Run("FramesEditor"))
            throw MissingControl("the FramesEditor command did not run");
        window = Child<frmFrames>(editor.main, "frmFrames");
        picture = Child<FramesPicture>(window, "picWindow");
    }
    template <class T>
    T* Control(const char* name) const {
        return Child<T>(window, name);
    }
    // Sends the event straight to the target, and the handlers have run when this returns. The
    // button is the one that changed and held is the state afterwards: a drag move has no button
    // but holds the left one, a release names the left one and holds none.
    void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) const {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Tests speak in the layout's twips and the mouse in pixels. The conversion rounds, so a drag
    // rarely lands on the exact twip asked for, and the expected positions rest on snapping to the
    // grid.
    QPoint At(long xTwips, long yTwips) const { return picture->ToPixels(xTwips, yTwips); }
    void Press(long x, long y) const { Mouse(picture, QEvent::MouseButtonPress, At(x, y), Qt::LeftButton, Qt::LeftButton); }
    void Hover(long x, long y) const { Mouse(picture, QEvent::MouseMove, At(x, y), Qt::NoButton, Qt::NoButton); }
    // Press at one point, drag to another, release there.
    void Drag(QPoint from, QPoint to) const {
        Mouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(picture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(picture, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Press and release fall on the same point with no move between, so this selects or places but
    // never drags.
    void Click(long x, long y) const {
        Press(x, y);
        Mouse(picture, QEvent::MouseButtonRelease, At(x, y), Qt::LeftButton, Qt::NoButton);
    }
    // Sends key presses one by one, so the box can refuse single characters; setText would not go
    // through its key handling. The key code is 0, and only the text of the event tells which
    // character was typed.
    void Type(const char* box, const QString& keys) const {
        QLineEdit* edit = Control<QLineEdit>(box);
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    // Owns the application windows. The three pointers below lead into it and are good only while
    // it lives and their document stays open.
    StartedEditor editor;
    ScintillaRichText* text = nullptr;
    frmFrames* window = nullptr;
    FramesPicture* picture = nullptr;
};

// The tail of a frame nobody has edited: scrolling and border are written as empty values, the
// margins as 0.
const std::string kEmptyFrame = "SCROLLING=\"\" FRAMEBORDER=\"\" MARGINHEIGHT=0 MARGINWIDTH=0>";

// Whether the picture shows red (a selected or waiting line) in a band of
// rows or columns well inside its border.
bool RedInside(const QImage& image, bool rows, int from, int to) {
    // With rows set, a walks down the image and b across it; otherwise the two change places.
    // Three pixels at each edge are skipped, so a band from 0 really starts at 3. One red pixel is
    // enough, and an empty band gives false.
    for (int a = std::max(from, 3); a <= to && a < (rows ? image.height() : image.width()) - 3; ++a)
        for (int b = 3; b < (rows ? image.width() : image.height()) - 3; ++b) {
            const QColor colour = rows ? image.pixelColor(b, a) : image.pixelColor(a, b);
            // Thresholds instead of pure red let slightly blended pixels count, while greys and
            // white fail on green and blue.
            if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                return true;
        }
    return false;
}

// In screen coordinates, so it can be compared with the geometry of the tip, which is a window of
// its own.
QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// The tip with a short delay, and a wait until it is up.
clsToolTip* QuickTip(const FramesOpen& f) {
    clsToolTip* tip = f.editor.main->findChild<clsToolTip*>("clsToolTip");
    if (!tip)
        throw MissingControl("no clsToolTip");
    tip->delayTimer()->setInterval(10);
    return tip;
}
bool WaitShown(clsToolTip* tip) {
    // Runs the event loop while waiting, which the delay timer needs to fire. It returns as soon
    // as the tip is up, and gives false after five seconds.
    return QTest::qWaitFor([tip] { return tip->window()->isVisible(); }, 5000);
}

}  // namespace

TEST(FramesEditor, TheCommandShowsOneWindowOnCtrlF5WithItsControls) {
    FramesOpen f;
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_FALSE(f.window->isModal());
    EXPECT_EQ(f.window->windowTitle(), "Frames Editor");
    bool shortcut = false;
    // The command may have several actions, in more than one menu; one of them carrying the
    // shortcut is enough.
    for (QAction* action : f.editor.main->commands().Actions("FramesEditor"))
        shortcut = shortcut || action->shortcut() == QKeySequence("Ctrl+F5");
    EXPECT_TRUE(shortcut);

    EXPECT_EQ(f.Control<QComboBox>("cmbSSize")->currentText(), "640x480");
    EXPECT_EQ(f.Control<QComboBox>("cmbSnapTo")->currentText(), "5%");
    EXPECT_EQ(f.Control<QComboBox>("cmbSnapTo")->itemData(4).toInt(), 20);
    // The twelve ruler labels are not even twelfths. The last is the full width and the sixth of
    // the height is half, 480 / 2 = 240.
    EXPECT_EQ(f.Control<QLabel>("lblRulerX12")->text(), "640");
    EXPECT_EQ(f.Control<QLabel>("lblRulerY6")->text(), "240");
    EXPECT_TRUE(f.Control<QLabel>("lblRulerX3")->font().bold());
    EXPECT_FALSE(f.Control<QLabel>("lblRulerX1")->font().bold());
    f.Control<QComboBox>("cmbSSize")->setCurrentText("1024x768");
    // The fourth label stands at 30 %, not at a third: 1024 * 0.3 = 307.2, shown as 307. Choosing
    // another size rewrites the labels at once.
    EXPECT_EQ(f.Control<QLabel>("lblRulerX4")->text(), "307");
    EXPECT_EQ(f.Control<QLabel>("lblRulerY12")->text(), "768");

    auto* tabs = f.Control<QTabBar>("TabStrip1");
    // An ASSERT, because the lines below index the tabs up to 3.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(2), "Scrolling/Border");
    EXPECT_EQ(tabs->tabData(2).toString(), "SB");
    EXPECT_EQ(tabs->tabToolTip(3), "Define Frame Margin Height and Width");
    // No frame chosen yet: name and source wait.
    EXPECT_FALSE(f.Control<QLineEdit>("txtName")->isEnabled());
    EXPECT_FALSE(f.Control<QLineEdit>("txtSource")->isEnabled());

    f.Control<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_TRUE(f.editor.main->commands().Run("FramesEditor"));
    // Cancel only hides the window and the command shows the same one again. The tests that reopen
    // it rely on this: their pointers and the drawn layout outlive a Cancel or OK.
    EXPECT_EQ(f.editor.main->findChildren<frmFrames*>().size(), 1);
    EXPECT_TRUE(f.window->isVisible());
}

TEST(FramesEditor, DrawnWithTheMouseAndWrittenIntoAnEmptyDocument) {
    FramesOpen f;
    f.Control<QPushButton>("cmdNewH")->click();
    // The new line starts across the middle; drag it to 30 % of the height.
    f.Drag(f.At(2000, FramesLayout::kHeight / 2), f.At(2000, 1048));
    // A reference into the window's editing state, so it shows each later change without being
    // fetched again.
    const FramesLayout& layout = f.window->editing().layout();
    ASSERT_EQ(layout.LineCount(LineKind::Horizontal), 1);
    // The pointer goes to 1048 and the line settles on the 5 % grid, so the share is a full 30 %.
    EXPECT_EQ(WholePercent(layout.Position({LineKind::Horizontal, 1}), FramesLayout::kHeight), 30);

    // The upper frame gets its attributes from the pages.
    f.Click(2000, 200);
    ASSERT_TRUE(f.Control<QLineEdit>("txtName")->isEnabled());
    f.Control<QLineEdit>("txtName")->setText("menu");
    f.Control<QLineEdit>("txtSource")->setText("Menu.html");
    f.Control<QCheckBox>("chkScrolling")->setChecked(true);
    // On and then off again is not the same as untouched: this frame is written with
    // FRAMEBORDER="NO", the other one with an empty value.
    f.Control<QCheckBox>("chkBorder")->setChecked(true);
    f.Control<QCheckBox>("chkBorder")->setChecked(false);
    EXPECT_EQ(f.Control<QLineEdit>("txtHeight")->text(), "0");
    f.Control<QLineEdit>("txtHeight")->clear();
    // The box is emptied first so that its 0 does not use up one of the four places. Then 1 and 2
    // are taken, a is dropped, 3 and 4 are taken, and 5 and 6 find the box full.
    f.Type("txtHeight", "12a3456");  // digits only, four at most
    EXPECT_EQ(f.Control<QLineEdit>("txtHeight")->text(), "1234");
    // An emptied margin box must still give a number: the text expected below has MARGINWIDTH=0.
    f.Control<QLineEdit>("txtWidth")->setText("");

    // Another frame shows its own (empty) attributes; back again shows these.
    f.Click(2000, 3000);
    EXPECT_EQ(f.Control<QLineEdit>("txtName")->text(), "");
    EXPECT_FALSE(f.Control<QCheckBox>("chkScrolling")->isChecked());
    f.Click(2000, 200);
    EXPECT_EQ(f.Control<QLineEdit>("txtName")->text(), "menu");
    EXPECT_TRUE(f.Control<QCheckBox>("chkScrolling")->isChecked());

    f.Control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(f.window->isVisible());
    // The frames are written from top to bottom, in the order of the shares in ROWS. The upper one
    // carries what the pages were given, the lower one the untouched values.
    EXPECT_EQ(f.text->Text(), "<HTML>\n<HEAD>\n\n</HEAD>\n"
                              "<FRAMESET ROWS=30%,70%>\n"
                              "\t<FRAME NAME=\"menu\" SRC=\"Menu.html\" SCROLLING=\"YES\" FRAMEBORDER=\"NO\" "
                              "MARGINHEIGHT=1234 MARGINWIDTH=0>\n"
                              "\t<FRAME NAME=\"\" SRC=\"\" " + kEmptyFrame + "\n"
                              "</FRAMESET>\n"
                              "<NOFRAMES>\n<BODY>\n</BODY>\n</NOFRAMES>\n</HTML>");
    EXPECT_EQ(f.text->SelStart(), 0);

    // The layout stays for the next use; a page with a body gets it before the body.
    f.editor.main->options().TagCase = "lower";
    f.text->SetText("<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>");
    // The frame set goes in at 8, behind the html tag and its two-character line break. The caret
    // at 10 lies after that point, yet is expected to stay 10 and not to move along with the text.
    f.text->SetSelStart(10);
    ASSERT_TRUE(f.editor.main->commands().Run("FramesEditor"));
    f.Control<QPushButton>("cmdOK")->click();
    const std::string written = f.text->Text();
    EXPECT_EQ(written.find("<HTML>\r\n<frameset rows=30%,70%>\n\t<frame name=\"menu\""), 0u) << written;
    EXPECT_NE(written.find("</frameset>\n<BODY>"), std::string::npos) << written;
    EXPECT_EQ(f.text->SelStart(), 10);
}

TEST(FramesEditor, PlacingASecondLevelLineFollowsThePointerUntilAClick) {
    FramesOpen f;
    f.Control<QPushButton>("cmdNewH")->click();
    // The row line is put at half the height, so the column line placed next has an upper and a
    // lower row to choose from.
    f.Drag(f.At(2000, FramesLayout::kHeight / 2), f.At(2000, 1746));
    f.Control<QPushButton>("cmdNewV")->click();
    // The cross shows that a line is waiting for its row. The click places it and gives the arrow
    // back.
    EXPECT_EQ(f.picture->cursor().shape(), Qt::CrossCursor);
    f.Hover(1000, 3000);  // over the lower row
    f.Click(1000, 3000);
    EXPECT_EQ(f.picture->cursor().shape(), Qt::ArrowCursor);
    const FramesLayout& layout = f.window->editing().layout();
    ASSERT_EQ(layout.LineCount(LineKind::Vertical), 1);
    // The column line begins at the row line, not at the top edge, so it divides only the lower
    // row that was clicked.
    EXPECT_EQ(layout.Extent({LineKind::Vertical, 1}).first, layout.Position({LineKind::Horizontal, 1}));
    // The click at 1000 chose the row but not the place: the line stands in the middle of the
    // width, so it is picked up there. Released at 1173, it snaps to 1175.
    f.Drag(f.At(FramesLayout::kWidth / 2, 3000), f.At(1173, 3000));
    EXPECT_EQ(layout.Position({LineKind::Vertical, 1}), 1175);

    // Delete takes the selected line; the frames beside it become one again.
    f.Control<QPushButton>("cmdDelete")->click();
    // The line just dragged is still the selected one. Three frames become two, and the written
    // text has one frame set with no second one nested in it.
    EXPECT_EQ(layout.LineCount(LineKind::Vertical), 0);
    EXPECT_EQ(layout.FrameCount(), 2);
    f.Control<QPushButton>("cmdOK")->click();
    EXPECT_NE(f.text->Text().find("<FRAMESET ROWS=50%,50%>\n\t<FRAME NAME=\"\" SRC=\"\" " + kEmptyFrame +
                                  "\n\t<FRAME NAME=\"\" SRC=\"\" " + kEmptyFrame + "\n</FRAMESET>\n<NOFRAMES>"),
              std::string::npos)
        << f.text->Text();

    ASSERT_TRUE(f.editor.main->commands().Run("FramesEditor"));
    f.Control<QPushButton>("cmdClear")->click();
    EXPECT_EQ(layout.FrameCount(), 1);
    EXPECT_EQ(layout.Mode(), FrameMode::None);
}

TEST(FramesEditor, OkWithNoDocumentOpenOnlyHides) {
    FramesOpen f;
    // Marked as saved first, so that closing has no unsaved text to ask about. From the close on,
    // f.text points into a closed document and must not be used.
    f.editor.documents().SetSaved(0, true);
    f.editor.documents().CloseActiveDocument();
    Pump();
    ASSERT_EQ(f.editor.documents().Count(), 0);
    f.Control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(f.window->isVisible());
}

TEST(FramesEditor, BrowseFillsTheSourceFromTheOpenDialog) {
    ScriptedPrompter prompter;
    FramesOpen f;
    f.editor.main->options().DefaultPath = "/tmp/";
    f.Click(100, 100);
    ASSERT_TRUE(f.Control<QPushButton>("cmdBrowse")->isEnabled());
    // One answer is queued for two clicks. The first click takes it; the second finds none left,
    // which counts as a cancelled dialog.
    prompter.openAnswers.push_back({"/tmp/site/Left.htm"});
    f.Control<QPushButton>("cmdBrowse")->click();
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, "Select File as Source for this Frame...");
    EXPECT_EQ(prompter.fileDialogs[0].filters, (QStringList{"HTML files (*.html *.htm)", "Text files (*.txt)"}));
    EXPECT_EQ(prompter.fileDialogs[0].fileName, "");
    EXPECT_EQ(f.Control<QLineEdit>("txtSource")->text(), "/tmp/site/Left.htm");
    f.Control<QPushButton>("cmdBrowse")->click();  // cancelled: nothing changes
    EXPECT_EQ(f.Control<QLineEdit>("txtSource")->text(), "/tmp/site/Left.htm");
    // The chosen path reaches the layout through the box without OK being pressed.
    EXPECT_NE(f.window->editing().layout().MakeFrameset("UPPER").find("SRC=\"/tmp/site/Left.htm\""), std::string::npos);
}

TEST(FramesEditor, ControlsAskForTheirTipsAndTheBackgroundHidesThem) {
    FramesOpen f;
    clsToolTip* tip = f.editor.main->findChild<clsToolTip*>("clsToolTip");
    ASSERT_TRUE(tip);
    tip->delayTimer()->setInterval(10);
    auto* newH = f.Control<QPushButton>("cmdNewH");
    f.Mouse(newH, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    // The control and its text are known as soon as the pointer moves; the tip window comes up
    // only after the delay, hence the loop below.
    EXPECT_EQ(tip->OverControl(), newH);
    EXPECT_EQ(tip->cycle().Text(), "Insert a new horizontal line");
    for (int i = 0; i < 40 && !tip->window()->isVisible(); ++i)
        Pump(10);
    EXPECT_TRUE(tip->window()->isVisible());
    EXPECT_EQ(tip->label()->text(), "Insert a new horizontal line");

    // The picture's tip tells what to do next.
    f.Hover(2000, 2000);
    EXPECT_EQ(tip->cycle().Text(), "Click one of the \"New\" buttons to insert a frame boundary");
    newH->click();
    // Adding a line changes the advice, but the picture is asked for its text on a mouse move, so
    // the pointer has to move over it again.
    f.Hover(2000, 2000);
    EXPECT_EQ(tip->cycle().Text(), "Click and drag the lines, or click a frame to define its attributes");
    // A drag hides it.
    f.Mouse(f.picture, QEvent::MouseButtonPress, f.At(2000, FramesLayout::kHeight / 2), Qt::LeftButton,
            Qt::LeftButton);
    f.Mouse(f.picture, QEvent::MouseMove, f.At(2000, 500), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(tip->cycle().phase(), ToolTipCycle::Phase::Hidden);
    f.Mouse(f.picture, QEvent::MouseButtonRelease, f.At(2000, 500), Qt::LeftButton, Qt::NoButton);

    // The bare window has no tip of its own: moving over it takes the tip down and forgets the
    // control.
    f.Mouse(f.window, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(tip->window()->isVisible());
    EXPECT_EQ(tip->OverControl(), nullptr);

    // The lists ask when they get the focus.
    QFocusEvent focus(QEvent::FocusIn);
    // The event is sent directly, so the box gets its focus handler called even if the window
    // system gives the window no real focus.
    QApplication::sendEvent(f.Control<QComboBox>("cmbSSize"), &focus);
    EXPECT_EQ(tip->cycle().Text(), "Set the ruler dimensions");
    f.Mouse(f.Control<QLabel>("lblSnapTo"), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(tip->cycle().Text(), "Set grid size");
}

TEST(FramesEditor, ANewLineIsDrawnInsideThePictureWhereItCanBeTaken) {
    FramesOpen f;
    const int middleY = f.At(0, FramesLayout::kHeight / 2).y();
    f.Control<QPushButton>("cmdNewH")->click();
    // Drawn into an image from the widget itself, so nothing that lies over the window can get
    // into the picture.
    QImage image = f.picture->grab().toImage();
    EXPECT_TRUE(RedInside(image, true, middleY - 2, middleY + 2)) << "the new line is red across the middle";
    // Stops four pixels above the middle, clear of the band searched before, and shows that the
    // red line is nowhere higher up.
    EXPECT_FALSE(RedInside(image, true, 0, middleY - 4));
    // The line under the pointer is taken and dragged at once.
    f.Drag(f.At(2000, FramesLayout::kHeight / 2), f.At(2000, 1048));
    const FramesLayout& layout = f.window->editing().layout();
    EXPECT_EQ(layout.Position({LineKind::Horizontal, 1}), 1050);

    // A line inside a row waits in the middle of the row under the pointer.
    f.Control<QPushButton>("cmdNewV")->click();
    f.Hover(1000, 3000);
    const int middleX = f.At(FramesLayout::kWidth / 2, 0).x();
    // Taken after the hover and before the click: the waiting line is already drawn, though the
    // layout gets it only when clicked.
    image = f.picture->grab().toImage();
    EXPECT_TRUE(RedInside(image, false, middleX - 2, middleX + 2)) << "the waiting line is red in the middle";
    f.Click(1000, 3000);
    EXPECT_EQ(layout.Position({LineKind::Vertical, 1}), FramesLayout::kWidth / 2);
    // From the row line at 1050 to the bottom edge: the extent follows the snapped place of the
    // row line, not the 1048 it was dragged to.
    EXPECT_EQ(layout.Extent({LineKind::Vertical, 1}), (std::pair<long, long>{1050, FramesLayout::kHeight}));
}

TEST(FramesEditor, DeletingALineKeepsTheNameAndMarginsGivenBeforeIt) {
    FramesOpen f;
    // The whole window is named first, as one frame.
    f.Click(2000, 2000);
    f.Control<QLineEdit>("txtName")->setText("main");
    f.Control<QLineEdit>("txtSource")->setText("main.html");
    f.Control<QLineEdit>("txtHeight")->setText("8");
    f.Control<QLineEdit>("txtWidth")->setText("12");
    // Splitting hands the attributes to one half only. The lower frame keeps the name, source and
    // margins, and the upper one starts empty.
    f.Control<QPushButton>("cmdNewH")->click();
    f.Click(2000, 3000);  // the lower half keeps them
    EXPECT_EQ(f.Control<QLineEdit>("txtName")->text(), "main");
    f.Click(2000, 200);  // the new upper frame gets its own name
    f.Control<QLineEdit>("txtName")->setText("top");

    f.Click(2000, FramesLayout::kHeight / 2);  // takes the line
    // Checked before Delete, which works on the selected line; without one the rest of the test
    // would prove nothing.
    ASSERT_TRUE(f.window->editing().SelectedLine());
    f.Control<QPushButton>("cmdDelete")->click();
    f.Click(2000, 2000);
    EXPECT_EQ(f.Control<QLineEdit>("txtName")->text(), "top");  // the near frame's own name stays
    // The joined frame is filled field by field: the upper frame has the name top but no source
    // and no margins of its own, so main.html, 8 and 12 come from the lower one.
    EXPECT_EQ(f.Control<QLineEdit>("txtSource")->text(), "main.html");
    EXPECT_EQ(f.Control<QLineEdit>("txtHeight")->text(), "8");
    EXPECT_EQ(f.Control<QLineEdit>("txtWidth")->text(), "12");
    EXPECT_NE(f.window->editing().layout().MakeFrameset("UPPER").find(
                  "<FRAME NAME=\"top\" SRC=\"main.html\" SCROLLING=\"\" FRAMEBORDER=\"\" MARGINHEIGHT=8 MARGINWIDTH=12>"),
              std::string::npos);
}

TEST(FramesEditor, TipsStayOnTheScreenAndOffTheControlAndTheOpenList) {
    FramesOpen f;
    clsToolTip* tip = QuickTip(f);
    const QRect screen = f.window->screen()->availableGeometry();
    // Reads the tip's place anew at each call, so call it only once the tip is up or has moved.
    // The whole tip must be on the screen, not just a corner.
    auto expectClear = [&](const QRect& box, const char* what) {
        const QRect at = tip->window()->geometry();
        EXPECT_TRUE(screen.contains(at)) << what << ": the tip lies off the screen";
        EXPECT_FALSE(at.intersects(box)) << what << ": the tip covers it";
    };

    // The snap list open: its focus tip keeps off the list and the box.
    auto* snap = f.Control<QComboBox>("cmbSnapTo");
    snap->showPopup();
    // Asked for while the list is open, because Qt knows the popup only that long. It is the
    // list's own window, so its geometry is in screen coordinates.
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_TRUE(list);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(snap, &focus);
    ASSERT_TRUE(WaitShown(tip));
    expectClear(list->frameGeometry(), "the open snap list");
    expectClear(GlobalRect(snap), "the snap box");
    snap->hidePopup();
    // Without this the next wait could succeed at once on the tip still standing from the step
    // before.
    tip->HideTip();

    // A list that opens under a tip already up sends the tip out of its way.
    auto* label = f.Control<QLabel>("lblSnapTo");
    f.Mouse(label, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(WaitShown(tip));
    expectClear(GlobalRect(label), "the label");
    snap->showPopup();
    list = QApplication::activePopupWidget();
    ASSERT_TRUE(list);
    EXPECT_TRUE(tip->window()->isVisible());
    // No event loop runs between opening the list and this check, so the tip must have moved by
    // the time showPopup returns.
    expectClear(list->frameGeometry(), "the list opened later");
    snap->hidePopup();
    tip->HideTip();

    // With the dialog in the screen's bottom corner, Cancel's tip finds
    // room elsewhere, never over Cancel nor past the screen's edge.
    auto* cancel = f.Control<QPushButton>("cmdCancel");
    // Puts the real pointer back in the destructor, which also runs when an ASSERT below leaves
    // the test early.
    struct CursorBack {
        QPoint at = QCursor::pos();
        ~CursorBack() { QCursor::setPos(at); }
    } cursorBack;
    const QPoint cancelInWindow = cancel->mapTo(f.window, QPoint(0, 0));
    // The window's top is worked back from the bottom of the screen: less Cancel's offset in the
    // window, its height and 2 pixels. That leaves Cancel at the edge with no room for a tip below
    // it.
    f.window->move(screen.right() - f.window->frameGeometry().width(),
                   screen.bottom() - cancelInWindow.y() - cancel->height() - 2);
    // The mouse events sent by the tests do not move the real pointer, so it is set too, for code
    // that asks QCursor.
    QCursor::setPos(GlobalRect(cancel).center());
    f.Mouse(cancel, QEvent::MouseMove, QPoint(cancel->width() - 2, 5), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(WaitShown(tip));
    EXPECT_EQ(tip->label()->text(), "Close the window without inserting the text");
    expectClear(GlobalRect(cancel), "Cancel");
    // Clicks pass through a tip to what lies beneath it.
    EXPECT_TRUE(tip->window()->windowFlags().testFlag(Qt::WindowTransparentForInput));
}
