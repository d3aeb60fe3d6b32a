#pragma once
// The delayed tool tip of the dialogs: a small borderless window in the
// palette's tool-tip colours that shows under a control half a second after
// the control asks and hides itself five seconds later. It is placed when it
// shows, and again when a drop-down list opens while it is up, so that it
// stays on the screen and off the control, the control under the mouse and
// any open list; clicks pass through it. One serves every dialog of a main
// window: Shared() makes it on first use as a child of that window.
#include "editor/tooltips/ToolTipCycle.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

class clsToolTip : public QObject {
    Q_OBJECT
public:
    // The tip of owner's top-level window, made on first use.
    static clsToolTip* Shared(QWidget* owner);

    explicit clsToolTip(QObject* parent = nullptr);
    ~clsToolTip() override;

    // x: the pointer's offset across the control in pixels (0 from a focus event).
    void ShowTip(QWidget* control, int x, const QString& text);
    void HideTip();
    // The control of the last tip asked for (null after HideTip).
    QWidget* OverControl() const { return over_; }

    QWidget* window() const { return window_; }
    QLabel* label() const { return label_; }
    QTimer* delayTimer() const { return timer1_; }
    QTimer* lifeTimer() const { return timer2_; }
    const ToolTipCycle& cycle() const { return cycle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Obey(const TipTimerOrders& orders);
    void Prepare();
    void Place();
    // Watches for lists that open while the tip waits or shows.
    void WatchPopups(bool on);

    ToolTipCycle cycle_;
    QWidget* window_ = nullptr;  // frmToolTip
    QLabel* label_ = nullptr;    // lblToolTip
    QTimer* timer1_ = nullptr;   // the delay
    QTimer* timer2_ = nullptr;   // the life
    QPointer<QWidget> over_;
    int x_ = 0;
    bool watching_ = false;
};
