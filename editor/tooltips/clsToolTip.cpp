#include "editor/tooltips/clsToolTip.h"

#include "common/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

clsToolTip* clsToolTip::Shared(QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    // A dialog's tips belong to the main window that owns it, when it has one.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    if (!top)
        return nullptr;
    auto* tip = top->findChild<clsToolTip*>("clsToolTip", Qt::FindDirectChildrenOnly);
    return tip ? tip : new clsToolTip(top);
}

clsToolTip::clsToolTip(QObject* parent) : QObject(parent) {
    setObjectName("clsToolTip");
    window_ = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                       Qt::WindowDoesNotAcceptFocus);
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

clsToolTip::~clsToolTip() { delete window_; }

void clsToolTip::ShowTip(QWidget* control, int x, const QString& text) {
    if (!control)
        return;
    // Two controls of one name are still two controls: the address tells them apart.
    const std::string id = QString("%1@%2").arg(control->objectName()).arg(quintptr(control), 0, 16).toStdString();
    const TipTimerOrders orders = cycle_.Show(id, text.toStdString());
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
    window_->resize(label_->width() + TwipsToPixels(120), label_->height() + TwipsToPixels(60));
    if (!over_)
        return;
    const QPoint corner = over_->mapToGlobal(QPoint(0, 0));
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = over_->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(corner, window_->size());
    const TipPoint at = PlaceTip({corner.x(), corner.y(), over_->width(), over_->height()}, x_, window_->width(),
                                 window_->height(), TwipsToPixels(60),
                                 {area.left(), area.top(), area.width(), area.height()});
    window_->move(at.x, at.y);
}

void clsToolTip::Obey(const TipTimerOrders& orders) {
    if (orders.hide)
        window_->hide();
    if (orders.prepare)
        Prepare();
    if (orders.stopDelay)
        timer1_->stop();
    if (orders.stopLife)
        timer2_->stop();
    if (orders.startDelay >= 0)
        timer1_->start();
    if (orders.startLife >= 0)
        timer2_->start();
    if (orders.show) {
        window_->show();
        window_->raise();
    }
}
