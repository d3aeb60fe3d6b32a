#pragma once
// The Code Library: named fragments of text kept for reuse. A fragment is
// made from the active document's selection, edited here, inserted into the
// document or copied to the clipboard, and stored by "Save & Close".
#include <QDialog>

class ClipboardHistory;
class DocumentManager;
class QComboBox;
class QPushButton;
class ScintillaRichText;
struct CodeLibrary;

class frmCodeLibrary : public QDialog {
    Q_OBJECT
public:
    // The library is read from the store the first time the window is made.
    frmCodeLibrary(CodeLibrary& library, ClipboardHistory& history, DocumentManager& documents, QWidget* parent);

    void ShowLibrary();
    // The buttons.
    void NewFragment();
    void RemoveFragment();
    void InsertInCode();
    void CopyToClipboard();
    void SaveAndClose();
    void CloseLibrary();

private:
    void SelectFragment(int index);
    void EnableFields();

    CodeLibrary& library_;
    ClipboardHistory& history_;
    DocumentManager& documents_;
    QComboBox* cmbCodeFrags;
    ScintillaRichText* txtCode;
    QPushButton* cmdAdd;
    QPushButton* cmdRemoveFrag;
    bool showing_ = false;  // a fragment's text is being put into the field
};
