/*
 * Puts the tip on the screen by carrying out the timer orders of a ToolTipCycle. ShowTip(),
 * HideTip() and the two timers each ask cycle_ for the next step and pass the answer to Obey(),
 * the one place that shows or hides the window and starts or stops the timers. Place() collects
 * the boxes to avoid from the live widgets and leaves the choice of position to PlaceTip(). While
 * a tip waits or shows, an event filter on the application watches for popups.
 */
#include "editor/tooltips/clsToolTip.h"

#include "common/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

clsToolTip* clsToolTip::Shared(QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    // A dialog's tips belong to the main window that owns it, when it has one.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    // Without a window there is nothing to own the tip, so callers must expect null.
    if (!top)
        return nullptr;
    // The object name set in the constructor is the key of this search; if the two differed, each
    // call would make another tip.
    auto* tip = top->findChild<clsToolTip*>("clsToolTip", Qt::FindDirectChildrenOnly);
    return tip ? tip : new clsToolTip(top);
}

clsToolTip::clsToolTip(QObject* parent) : QObject(parent) {
    setObjectName("clsToolTip");
    window_ = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                       Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    window_->setObjectName("frmToolTip");
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAutoFillBackground(true);
    QPalette colours = window_->palette();
    const QPalette system = QApplication::palette();
    colours.setColor(QPalette::Window, system.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, system.color(QPalette::ToolTipText));
    window_->setPalette(colours);
    label_ = new QLabel(window_);
    label_->setObjectName("lblToolTip");
    label_->setTextFormat(Qt::PlainText);
    label_->setAttribute(Qt::WA_TranslucentBackground);
    label_->move(TwipsToPixels(60), TwipsToPixels(30));

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    timer1_->setInterval(ToolTipCycle::kDelayMs);
    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    timer2_->setSingleShot(true);
    timer2_->setInterval(ToolTipCycle::kLifeMs);
    connect(timer1_, &QTimer::timeout, this, [this] { Obey(cycle_.DelayElapsed()); });
    connect(timer2_, &QTimer::timeout, this, [this] { Obey(cycle_.LifeElapsed()); });
}

clsToolTip::~clsToolTip() {
    WatchPopups(false);
    // The window has no parent widget, so nothing else deletes it; the label goes with it as its
    // child.
    delete window_;
}

void clsToolTip::ShowTip(QWidget* control, int x, const QString& text) {
    if (!control)
        return;
    // Two controls of one name are still two controls: the address tells them apart.
    const std::string id = QString("%1@%2").arg(control->objectName()).arg(quintptr(control), 0, 16).toStdString();
    const TipTimerOrders orders = cycle_.Show(id, text.toStdString());
    // The control and offset change only together with the cycle's text. A repeated request gives
    // no prepare order and so leaves the first offset in force.
    if (orders.prepare) {
        over_ = control;
        x_ = x;
    }
    Obey(orders);
}

void clsToolTip::HideTip() {
    over_ = nullptr;
    Obey(cycle_.Hide());
}

void clsToolTip::Prepare() {
    label_->setText(QString::fromStdString(cycle_.Text()));
    label_->adjustSize();
    // The added size is twice the label's offset in the window, which leaves the same margin on
    // the right and bottom as on the left and top.
    window_->resize(label_->width() + TwipsToPixels(120), label_->height() + TwipsToPixels(60));
    Place();
}

namespace {

TipBox BoxOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

// What the tip must leave uncovered besides its own control: the control
// under the mouse (not a container that holds the tip's control) and every
// open drop-down list or menu.
std::vector<TipBox> InUse(const QWidget* control, const QWidget* tip) {
    std::vector<TipBox> boxes;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // A container of the control surrounds it, and keeping clear of the whole container could rule
    // out each place next to the control.
    if (under && under != tip && !under->isWindow() && under != control && !under->isAncestorOf(control))
        boxes.push_back(BoxOf(QRect(under->mapToGlobal(QPoint(0, 0)), under->size())));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != tip && window->isVisible() && window->windowType() == Qt::Popup)
            boxes.push_back(BoxOf(window->frameGeometry()));
    return boxes;
}

}  // namespace

void clsToolTip::Place() {
    // over_ turns null by itself when the control is destroyed, and then there is no position to
    // work from.
    if (!over_)
        return;
    const QPoint corner = over_->mapToGlobal(QPoint(0, 0));
    // This gives null when the control's corner lies off every screen, for instance in a window
    // dragged partly past the edge.
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = over_->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(corner, window_->size());
    const TipPoint at = PlaceTip(BoxOf(QRect(corner, over_->size())), x_, window_->width(), window_->height(),
                                 TwipsToPixels(60), BoxOf(area), InUse(over_, window_));
    window_->move(at.x, at.y);
}

void clsToolTip::WatchPopups(bool on) {
    if (on == watching_)
        return;
    watching_ = on;
    // On the application object the filter sees the events of every widget, so it is installed
    // only while a tip is pending or up.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool clsToolTip::eventFilter(QObject* watched, QEvent* event) {
    // A list that opens under a tip on the screen sends the tip out of its way.
    if (event->type() == QEvent::Show && window_->isVisible()) {
        auto* shown = qobject_cast<QWidget*>(watched);
        if (shown && shown != window_ && shown->isWindow() && shown->windowType() == Qt::Popup)
            Place();
    }
    return QObject::eventFilter(watched, event);
}

void clsToolTip::Obey(const TipTimerOrders& orders) {
    // Hiding comes before Prepare(), so the old tip is never seen with the new text or size.
    if (orders.hide)
        window_->hide();
    if (orders.prepare)
        Prepare();
    if (orders.stopDelay)
        timer1_->stop();
    if (orders.stopLife)
        timer2_->stop();
    // The order's number serves only as a flag here; the intervals were set in the constructor
    // from the same constants.
    if (orders.startDelay >= 0)
        timer1_->start();
    if (orders.startLife >= 0)
        timer2_->start();
    if (orders.show) {
        // The mouse and the lists may have moved while the tip waited.
        Place();
        window_->show();
        window_->raise();
    }
    // This reads the phase after the step, since cycle_ has already moved on when its orders
    // arrive.
    WatchPopups(cycle_.phase() != ToolTipCycle::Phase::Hidden);
}
