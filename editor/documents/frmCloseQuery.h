#pragma once
// "Save Changes ?": the close query with up to five answers.
#include <QDialog>

class QLabel;
class QPushButton;

class frmCloseQuery : public QDialog {
    Q_OBJECT
public:
    explicit frmCloseQuery(QWidget* parent = nullptr);
    // Shows the buttons of the mask (1 Yes to All, 2 Yes, 4 No, 8 No to All;
    // Cancel always) and returns the answer: 1, 2, 4, 8 or -1 for Cancel.
    int Ask(const QString& text, int mask);

    QLabel* lblText;
    QPushButton* cmdYesToAll;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QPushButton* cmdNoToAll;
    QPushButton* cmdCancel;

protected:
    void reject() override;

private:
    void Answer(int answer);
    void CentreOnOwner();
    bool centred_ = false;
    int answer_ = -1;
};
