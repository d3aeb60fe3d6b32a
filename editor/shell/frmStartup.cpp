/*
 * Shows a fixed-size, frameless splash window with a centred title, painted before the event loop
 * runs, and raises it whenever it loses activation or focus.
 */
#include "editor/shell/frmStartup.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmStartup::frmStartup() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmStartup");
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setText("Pellux V2.3");
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont font = lblTitle->font();
    font.setPointSize(20);
    font.setBold(true);
    lblTitle->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    setFixedSize(360, 180);
    setStyleSheet("frmStartup { border: 2px solid palette(dark); }");
}

void frmStartup::ShowCentred() {
    QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600);
    // The size fixed in the constructor makes width() and height() right before show(): on the 800
    // by 600 fallback the window lands at 220, 210.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    // Painting now, not at the next event loop pass, shows the title even while the caller stays
    // busy.
    repaint();
    QApplication::processEvents();
}

bool frmStartup::event(QEvent* event) {
    // While shown, it stays in front of the other windows.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::FocusOut)
        raise();
    return QWidget::event(event);
}
