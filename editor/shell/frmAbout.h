#pragma once
// The About dialog: the program's icon, name, version and build.
#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* imgIcon;
    QLabel* lblProduct;
    QLabel* lblversion;  // "2.3"
    QLabel* lblBuild;    // major.minor.revision
    QPushButton* cmdOK;
};

// Shows the About dialog, modal, centred on the main window. The dialog is
// made on first use and kept.
frmAbout* ShowAbout(QWidget* mainWindow);
