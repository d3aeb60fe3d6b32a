#pragma once
// "Go To": moves the caret of the active document to a line.
#include <QDialog>

class DocumentManager;
class QLineEdit;
class QPushButton;
class RichText;

class frmGoTo : public QDialog {
    Q_OBJECT
public:
    frmGoTo(DocumentManager& documents, QWidget* parent = nullptr);
    // OK: moves the caret and hides the dialog; true when it went.
    bool GoTo(RichText* document);
    // Shows the dialog modally for the active document.
    void Run();

    QLineEdit* txtLine;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    DocumentManager& documents_;
};
