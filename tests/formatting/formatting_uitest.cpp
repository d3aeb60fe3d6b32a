/*
 * Runs the formatting commands and their windows inside a started editor. Commands are called by
 * key and act on the active document, whose text, selection and saved state are then checked. The
 * font dialog is built directly and driven through its controls, while the entities window is
 * opened by its command and found as a child of the main window. The last test draws that window's
 * list and examines the pixels.
 */
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/aids/AidsRecords.h"
#include "editor/formatting/frmEntities.h"
#include "editor/formatting/frmFont.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(FormattingCommands, MenuPairsAndFormatBarWorkOnTheActiveDocument) {
    StartedEditor editor;
    // Set before the first command, because the tags are written in the case the options hold at
    // that time.
    editor.main->options().TagCase = "lower";
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    text->SetSelText("Hello");
    text->Select(0, 5);
    EXPECT_TRUE(editor.main->commands().Run("TextStrong"));
    EXPECT_EQ(text->Text(), "<strong>Hello</strong>");
    // The selection moves along with the wrapped text, so a second command can work on the same
    // word.
    EXPECT_EQ(text->SelText(), "Hello");
    editor.main->commands().Run("BR");
    // The break goes in behind the selected word and does not replace it.
    EXPECT_EQ(text->Text(), "<strong>Hello<br>\r\n</strong>");
    EXPECT_FALSE(editor.documents().Record(0).Saved);
}

TEST(FormattingCommands, FontDialogWritesANewTagWithAllThreeAttributes) {
    StartedEditor editor;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    // The dialog as the Font command makes it, driven without its modal loop.
    frmFont dialog(editor.main->options().TagCase, editor.main);
    // Prepare comes before the fields are set and Accept after, the same order as a round of the
    // dialog.
    dialog.Prepare(text);
    dialog.chkSize->setChecked(true);
    dialog.txtSize->setText("+1");
    dialog.chkColour->setChecked(true);
    dialog.txtColour->setText("#000000");
    dialog.chkFace->setChecked(true);
    dialog.txtFace->setText("Arial");
    dialog.Accept(text);
    EXPECT_EQ(text->Text(), "<FONT SIZE=\"+1\" COLOR=\"#000000\" FACE=\"Arial\"></FONT>");
    EXPECT_EQ(text->SelStart(), text->Length() - 7);
    // typing beyond the range corrects the size text
    dialog.txtSize->setText("9");
    // Setting the text from code also runs the correction, so no key presses need to be simulated.
    EXPECT_EQ(dialog.txtSize->text(), "+4");
}

TEST(FormattingCommands, EntitiesWindowInsertsAndCopies) {
    StartedEditor editor;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    EXPECT_TRUE(editor.main->commands().Run("Entities"));
    auto* window = Child<frmEntities>(editor.main, "frmEntities");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->lstEntities->count(), 67);
    // An exact match keeps É apart from é, so one item is expected.
    auto items = window->lstEntities->findItems(QString::fromUtf8("é"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    window->lstEntities->setCurrentItem(items[0]);
    EXPECT_EQ(window->txtEntity->text(), "&eacute;");
    EXPECT_EQ(window->txtAscii->text(), "&#233;");
    window->cmdInsert->click();
    // The option switches cmdInsert from the name to the number. cmdInsertChar puts in the
    // character itself whatever the option says, and each insertion follows the last.
    window->optAscii->setChecked(true);
    window->cmdInsert->click();
    window->cmdInsertChar->click();
    EXPECT_EQ(text->Text(), "&eacute;&#233;\xc3\xa9");
    // Copy obeys the same option, so the clipboard gets the numeric form.
    window->cmdCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "&#233;");
    EXPECT_EQ(editor.main->aids().clipboardHistory.Entry(0), "&#233;");  // Copy joins the history at once
    // With the caret at the start and nothing selected, the whole text is still converted: both
    // references become é and the third character stays.
    text->SetSelStart(0);
    EXPECT_TRUE(editor.main->commands().Run("FromEntity"));
    EXPECT_EQ(text->Text(), "\xc3\xa9\xc3\xa9\xc3\xa9");
}

TEST(FormattingCommands, EntitiesCellsShowTheAccentedCapitalsWholeAtAnyFontSize) {
    StartedEditor editor;
    editor.documents().NewDocument("Text");
    ASSERT_TRUE(editor.main->commands().Run("Entities"));
    QListWidget* list = Child<frmEntities>(editor.main, "frmEntities")->lstEntities;
    const QStringList capitals{QString::fromUtf8("Á"), QString::fromUtf8("Â"), QString::fromUtf8("À"),
                               QString::fromUtf8("Å"), QString::fromUtf8("Ã"), QString::fromUtf8("Ä"),
                               QString::fromUtf8("Ç"), QString::fromUtf8("Ý")};
    // One small and one large size, so a cell size fixed for one font would fail at the other.
    for (int pixels : {12, 40}) {
        SCOPED_TRACE(pixels);
        QFont font = list->font();
        font.setPixelSize(pixels);
        list->setFont(font);
        // Measured after the change, so the expected glyph sizes belong to the font now in use.
        const QFontMetrics metrics(list->font());
        // Ten characters to a row, once the window has taken the new size.
        auto tenToARow = [list] {
            // Items 0 and 9 must share a row, item 10 must start a lower one, and the viewport
            // must reach past the tenth cell.
            const QRect first = list->visualItemRect(list->item(0));
            const QRect tenth = list->visualItemRect(list->item(9));
            return first.top() == tenth.top() && list->visualItemRect(list->item(10)).top() > first.top() &&
                   list->viewport()->width() > tenth.right();
        };
        // The window adapts through the event loop, so the test waits up to five seconds for the
        // layout before it measures.
        EXPECT_TRUE(QTest::qWaitFor(tenToARow, 5000));
        list->setCurrentRow(-1);  // no focus frame around a cell
        // The cell rectangles below serve directly as pixel positions in this image, which holds
        // at a device pixel ratio of 1.
        const QImage image = list->viewport()->grab().toImage();
        for (const QString& capital : capitals) {
            SCOPED_TRACE(capital.toStdString());
            const QList<QListWidgetItem*> found = list->findItems(capital, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            const QRect cell = list->visualItemRect(found[0]);
            const QRect ink = metrics.tightBoundingRect(capital);
            EXPECT_GE(cell.height(), metrics.ascent() + metrics.descent());
            EXPECT_GT(cell.height(), ink.height());
            EXPECT_GT(cell.width(), ink.width());
            // The drawn letter: its dark rows span the whole glyph, accent and
            // all, and stop short of the cell's edges (a clipped glyph runs into them).
            int top = -1, bottom = -1;
            // QRect's bottom and right belong to the cell, hence "<="; the image limits keep
            // pixel() from reading outside.
            for (int y = cell.top(); y <= cell.bottom() && y < image.height(); ++y)
                for (int x = cell.left(); x <= cell.right() && x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 140) {
                        // The first dark row sets top once, while bottom moves with each later
                        // one. One dark pixel settles a row, so the scan leaves it there.
                        top = top < 0 ? y : top;
                        bottom = y;
                        break;
                    }
            ASSERT_GE(top, 0) << "nothing drawn";
            // Two rows of slack allow for faint edge rows of the glyph that are too light to count
            // as dark.
            EXPECT_GE(bottom - top + 1, ink.height() - 2);
            EXPECT_GT(top, cell.top());
            EXPECT_LT(bottom, cell.bottom());
        }
    }
}
