// How the editor's windows sit on the screen: new document windows, the close
// query, modal dialogs, tool tips and the stored placement.
#include "common/LiteralToolTips.h"
#include "common/UserSettings.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmCloseQuery.h"
#include "editor/documents/frmEntry.h"
#include "editor/documents/frmGoTo.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

TEST(WindowFrame, NewDocumentsCascadeFromTheTopLeftFullyInsideTheFrame) {
    StartedEditor editor;
    // The size is set and the events are processed before the viewport is measured, since the
    // containment checks below use this one rectangle for the six windows.
    editor.main->resize(900, 700);
    Pump();
    auto* area = editor.main->findChild<QMdiArea*>("mdiArea");
    ASSERT_NE(area, nullptr);
    // Subwindows are children of the viewport, so their geometry and this rectangle share the same
    // coordinates.
    QRect client = area->viewport()->rect();
    QList<QPoint> corners;
    for (int i = 0; i < 6; ++i) {
        frmEntry* window = editor.main->documents().NewDocument("Text");
        ASSERT_NE(window, nullptr);
        Pump(10);
        EXPECT_TRUE(client.contains(window->geometry())) << i;  // caption and close box included
        EXPECT_EQ(area->activeSubWindow(), window) << i;
        corners << window->pos();
    }
    // Only the first two corners are compared for the step right and down. The later windows just
    // have to stay inside the frame, so the cascade is free to start over.
    EXPECT_EQ(corners.first(), QPoint(0, 0));
    EXPECT_GT(corners[1].x(), corners[0].x());
    EXPECT_GT(corners[1].y(), corners[0].y());
}

TEST(WindowFrame, CloseQueryFitsEachQuestionWithYesFocused) {
    StartedEditor editor;
    frmCloseQuery* dialog = editor.main->CloseQueryDialog();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QString longName = "/home/ann/a folder with a long name/and another one below it/index.html";
    // The second number is passed to Ask as its mask. 6 is 2 + 4, the values that Yes and No
    // return, and 15 adds 1 and 8, those of the two "to all" buttons.
    const std::pair<QString, int> questions[] = {
        {"The file : \"Untitled1\" hasn't been saved.\rWould you like to save the changes ?", 6},
        {"The file : \"" + longName + "\" has been changed.\rWould you like to save the changes ?", 15},
        {"The file : \"<b>x</b>\" hasn't been saved.\rWould you like to save the changes ?", 6},
    };
    for (const auto& [question, mask] : questions) {
        bool checked = false;
        // Ask does not return until the question is answered, so the checks are queued beforehand
        // and run once the dialog processes events. The click on No at their end is what lets Ask
        // return.
        QTimer::singleShot(0, dialog, [&, question = question] {
            auto* label = dialog->findChild<QLabel*>("lblText");
            // Works on a copy, because replace changes the string it is called on. The carriage
            // return in the question has to reach the label as a line feed.
            QString shown = question;
            EXPECT_EQ(label->text(), shown.replace('\r', '\n'));  // as written, never as mark-up
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            // The whole text fits: the label is as tall as its text needs.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << question.toStdString();
            EXPECT_TRUE(dialog->rect().contains(label->geometry()));
            EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton*>("cmdYes"));
            checked = true;
            dialog->findChild<QPushButton*>("cmdNo")->click();
        });
        EXPECT_EQ(dialog->Ask(question, mask), 4);
        // Without this flag, a question that ended before the queued checks ran would skip them
        // unnoticed.
        EXPECT_TRUE(checked);
    }
}

// Each answer has its access key: Alt with the underlined letter answers as
// a click would.
TEST(WindowFrame, CloseQueryButtonsCarryAccessKeys) {
    StartedEditor editor;
    frmCloseQuery* dialog = editor.main->CloseQueryDialog();
    struct Case {
        const char* button;
        const char* caption;
        Qt::Key key;
        int answer;
    };
    // The access letters must differ within the dialog: N belongs to No and A to Yes to All, so No
    // to All uses L. The last column is what Ask returns for that button.
    const Case cases[] = {
        {"cmdYes", "&Yes", Qt::Key_Y, 2},          {"cmdNo", "&No", Qt::Key_N, 4},
        {"cmdYesToAll", "Yes to &All", Qt::Key_A, 1}, {"cmdNoToAll", "No to A&ll", Qt::Key_L, 8},
        {"cmdCancel", "&Cancel", Qt::Key_C, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Child<QPushButton>(dialog, c.button)->text(), c.caption);
        bool pressed = false;
        // Queued before Ask for the same reason as in the test above. The window has to be active
        // first, since Qt matches access keys only in the active window.
        QTimer::singleShot(0, dialog, [&] {
            dialog->activateWindow();
            if (QTest::qWaitForWindowActive(dialog, 5000)) {
                QTest::keyClick(dialog, c.key, Qt::AltModifier);
                pressed = true;
            }
            // The button shows itself pressed for a moment before it answers.
            // Should the key not answer, the question must still end.
            if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000))
                QTimer::singleShot(0, dialog, [dialog] { Child<QPushButton>(dialog, "cmdCancel")->click(); });
        });
        const int answer = dialog->Ask("The file : \"Untitled1\" hasn't been saved.\rWould you like to save the changes ?", 15);
        // If the window never became active, the fallback click on Cancel would return -1, which
        // is just what the Cancel row expects. This check makes that case fail.
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(WindowFrame, ModalDialogsHaveNoMinimiseOrMaximiseButton) {
    StartedEditor editor;
    // Declared after the editor, so it is destroyed first and leaves its parent's list of
    // children. In the opposite order the parent would try to delete an object on the stack.
    frmGoTo goTo(editor.main->documents(), editor.main);
    for (QWidget* dialog : {static_cast<QWidget*>(&goTo), static_cast<QWidget*>(editor.main->CloseQueryDialog())}) {
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << dialog->objectName().toStdString();
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

TEST(WindowFrame, ToolTipsThatLookLikeMarkUpShowLiterally) {
    QWidget owner;
    QToolButton button(&owner);
    owner.show();
    // The flag is the expected return value: true when the function showed the tip itself, false
    // when it left a plain tip such as "Save" to the normal handling.
    const std::pair<QString, bool> tips[] = {{"<HR>", true}, {"<BR>", true}, {"<P>", true}, {"Save", false}};
    for (const auto& [tip, literal] : tips) {
        button.setToolTip(tip);
        // The event is built by hand and passed straight to the function, so the test needs no
        // mouse movement and no hover delay.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
        EXPECT_EQ(ShowToolTipLiterally(&button, &event), literal) << tip.toStdString();
        if (literal) {  // shown as its escaped text, so the tip reads "<HR>"
            EXPECT_TRUE(QToolTip::text().contains(tip.toHtmlEscaped())) << QToolTip::text().toStdString();
        }
        QToolTip::hideText();
    }
}

TEST(WindowFrame, AStoredPlacementOffTheScreenIsBroughtBackAndOneThatFitsIsKept) {
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // Placement is stored as text in twips and has to be in the settings before the editor
        // starts. Left lies far beyond the right edge and Width is far wider than a screen, so
        // both need correcting.
        Settings().Save(kAppPellux, "Window", "Left", "30000000");
        Settings().Save(kAppPellux, "Window", "Top", "0");
        Settings().Save(kAppPellux, "Window", "Width", "99999999");
        Settings().Save(kAppPellux, "Window", "Height", "3000");
        StartedEditor editor;
        QRect placed(editor.main->pos(), editor.main->size());
        EXPECT_TRUE(screen.contains(placed.topLeft())) << placed.x() << "," << placed.y();
        EXPECT_LE(placed.width(), screen.width());
    }
    {
        // The first editor is gone by the end of its block, so nothing it does on closing can
        // overwrite these values.
        Settings().Save(kAppPellux, "Window", "Left", "300");
        Settings().Save(kAppPellux, "Window", "Top", "450");
        Settings().Save(kAppPellux, "Window", "Width", "6000");
        Settings().Save(kAppPellux, "Window", "Height", "4500");
        StartedEditor editor;
        // The expected values go through TwipsToPixels too, so the test does not depend on one
        // resolution. At 96 dots per inch a pixel is 15 twips, which puts the window at 20, 30
        // with a size of 400 by 300.
        EXPECT_EQ(editor.main->pos(), QPoint(TwipsToPixels(300), TwipsToPixels(450)));
        EXPECT_EQ(editor.main->size(), QSize(TwipsToPixels(6000), TwipsToPixels(4500)));
    }
}
