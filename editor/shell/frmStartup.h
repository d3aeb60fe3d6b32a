#pragma once
// The splash window shown while the editor starts.
#include <QWidget>

class QLabel;

class frmStartup : public QWidget {
    Q_OBJECT
public:
    frmStartup();
    // Centres itself on the screen and paints at once.
    void ShowCentred();

    QLabel* lblTitle;

protected:
    bool event(QEvent* event) override;
};
