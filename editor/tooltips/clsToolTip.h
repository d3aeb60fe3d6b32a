#pragma once
// The delayed tool tip of the dialogs: a small borderless window in the
// palette's tool-tip colours that shows under a control half a second after
// the control asks and hides itself five seconds later. One serves every
// dialog of a main window: Shared() makes it on first use as a child of that
// window.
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

private:
    void Obey(const TipTimerOrders& orders);
    void Prepare();

    ToolTipCycle cycle_;
    QWidget* window_ = nullptr;  // frmToolTip
    QLabel* label_ = nullptr;    // lblToolTip
    QTimer* timer1_ = nullptr;   // the delay
    QTimer* timer2_ = nullptr;   // the life
    QPointer<QWidget> over_;
    int x_ = 0;
};
