#pragma once
// A window's Help button opens the manual at its keyword. The windows do not
// know where the manual is or which browser shows it: whoever makes them
// hands over the opener.
#include <QAbstractButton>
#include <QAction>
#include <QString>
#include <QWidget>

#include <functional>

using HelpOpener = std::function<void(const QString& keyword)>;

// The button (or menu entry) of that object name under window opens the
// manual at keyword; without an opener it stays as it is.
inline void ConnectHelp(QWidget& window, const char* name, const HelpOpener& help, const QString& keyword) {
    if (!help)
        return;
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        button->setEnabled(true);
        button->setToolTip({});
        QObject::connect(button, &QAbstractButton::clicked, &window, [help, keyword] { help(keyword); });
    } else if (auto* action = window.findChild<QAction*>(name)) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, &window, [help, keyword] { help(keyword); });
    }
}
