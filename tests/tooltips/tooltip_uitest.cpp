// The delayed tool tip's window and timers, with short timers so the waits stay short.
#include "editor/tooltips/clsToolTip.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A real window with two buttons and the tool tip it shares, set to show after 20 ms and to go
// after 800 ms. The buttons are children of dialog and are deleted with it, so the plain pointers
// need no clean-up.
struct TipDialog {
    TipDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        first = new QPushButton("First", &dialog);
        first->setObjectName("cmdFirst");
        second = new QPushButton("Second", &dialog);
        second->setObjectName("cmdSecond");
        layout->addWidget(first);
        layout->addWidget(second);
        dialog.show();
        // The short intervals are set on the shared tip, so both buttons get them;
        // ShowsLaterUnderTheControlAndGoesByItself checks that second gives this same tip.
        tip = clsToolTip::Shared(first);
        tip->delayTimer()->setInterval(20);
        tip->lifeTimer()->setInterval(800);
    }
    // Lets events run until the tip is visible (or not), up to three seconds.
    bool WaitVisible(bool visible) const {
        for (int i = 0; i < 300 && tip->window()->isVisible() != visible; ++i)
            Pump(10);
        // The loop ends on a match and also after its 300 rounds, so the state is read once more
        // to tell the two apart.
        return tip->window()->isVisible() == visible;
    }

    QWidget dialog;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    clsToolTip* tip = nullptr;
};

TEST(ToolTipWindow, TimersAndColoursAsTheyShip) {
    // A tip of its own, because TipDialog would already have changed the two intervals checked
    // here.
    clsToolTip tip;
    EXPECT_EQ(tip.delayTimer()->interval(), 500);
    EXPECT_EQ(tip.lifeTimer()->interval(), 5000);
    EXPECT_FALSE(tip.delayTimer()->isActive());
    EXPECT_FALSE(tip.lifeTimer()->isActive());
    EXPECT_EQ(tip.window()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(tip.window()->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::ToolTipText));
    EXPECT_TRUE(tip.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(tip.window()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(ToolTipWindow, ShowsLaterUnderTheControlAndGoesByItself) {
    TipDialog t;
    EXPECT_EQ(clsToolTip::Shared(t.second), t.tip);  // one for the window
    t.tip->ShowTip(t.first, 3, "first tip");
    // No events have run since ShowTip, so the delay timer could not fire yet.
    EXPECT_FALSE(t.tip->window()->isVisible());
    ASSERT_TRUE(t.WaitVisible(true));
    EXPECT_EQ(t.tip->label()->text(), "first tip");
    EXPECT_GT(t.tip->window()->width(), t.tip->label()->width());
    const QRect shown = t.tip->window()->geometry();
    const QPoint control = t.first->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(shown.top(), control.y() + t.first->height());
    // The 3 given to ShowTip is the distance from the control's left edge: a button at x 100 puts
    // the tip at 103.
    EXPECT_EQ(shown.left(), control.x() + 3);
    EXPECT_TRUE(t.first->screen()->availableGeometry().contains(shown));
    // Nothing calls HideTip here, so the life timer has to take the tip away within the three
    // seconds of WaitVisible.
    EXPECT_TRUE(t.WaitVisible(false));
}

TEST(ToolTipWindow, TheSecondControlWithinTheDelayWins) {
    TipDialog t;
    t.tip->ShowTip(t.first, 0, "first tip");
    // No events run between the two calls, so the first tip is still waiting when the second
    // replaces it.
    t.tip->ShowTip(t.second, 0, "second tip");
    ASSERT_TRUE(t.WaitVisible(true));
    EXPECT_EQ(t.tip->label()->text(), "second tip");
    EXPECT_EQ(t.tip->OverControl(), t.second);
}

TEST(ToolTipWindow, HiddenWhileWaitingShowsNothingAndComesBackAfterwards) {
    TipDialog t;
    t.tip->ShowTip(t.first, 0, "first tip");
    t.tip->HideTip();
    // Five times the 20 ms delay: a tip that was still pending would have come up by now.
    Pump(100);
    EXPECT_FALSE(t.tip->window()->isVisible());
    // Back over the same control: the tip shows again.
    t.tip->ShowTip(t.first, 0, "first tip");
    EXPECT_TRUE(t.WaitVisible(true));
}

}  // namespace
