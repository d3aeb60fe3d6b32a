#pragma once
// The Form Maker: the form as a list of lines (the start tag, one line per
// element, the end tag), a page of boxes for each element type, the form's
// attribute boxes and the indentation of element lines. Every change of a box
// rewrites the current line; Insert writes the whole form into the active
// document, in place of the form the caret was in when the dialog opened.
// Made once, then shown and hidden: the boxes keep their contents for the run.
#include "editor/builders/FormLines.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

class DocumentManager;
class frmEntry;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class frmForms : public QDialog {
    Q_OBJECT
public:
    frmForms(DocumentManager& documents, QWidget* parent = nullptr);

    // The command: loads the form around the caret of the active document
    // (or a new form) and shows the dialog, modal to the main window.
    void ShowForms();
    // Insert: the form into the active document, then the dialog hides.
    // Without a document nothing happens and the dialog stays.
    void InsertForm();
    // A click on line `row` of the list.
    void ChooseLine(int row);
    void AddLine(bool below);
    void RemoveLine();

    const std::vector<std::string>& Lines() const { return lines_; }
    int CurrentLine() const { return current_; }

    QListWidget* lstForm;
    QComboBox* cmbElements;
    QStackedWidget* fraElements;  // page n, "fraElements<n>", belongs to type n
    // The boxes of each type's page; null where the type has no such box.
    struct TypeBoxes {
        QLineEdit* name = nullptr;
        QLineEdit* value = nullptr;
        QCheckBox* checked = nullptr;
        QLineEdit* onClick = nullptr;
        QLineEdit* label = nullptr;
        QLineEdit* size = nullptr;
        QLineEdit* rows = nullptr;
        QLineEdit* cols = nullptr;
        QLineEdit* onBlur = nullptr;
        QLineEdit* onChange = nullptr;
        QLineEdit* onFocus = nullptr;
        QLineEdit* onSelect = nullptr;
    };
    std::array<TypeBoxes, kElementTypes> boxes;
    QLineEdit* txtFormName;
    QLineEdit* txtFormTarget;
    QLineEdit* txtFormAction;
    QComboBox* cmbFormMethod;
    QLineEdit* txtFormonSubmit;
    std::array<QRadioButton*, 2> optSpaces;  // tabs, spaces
    QLineEdit* txtSpaces;
    QLabel* lblSpaces;
    QCheckBox* chkAddBR;
    QPushButton* cmdAddAbove;
    QPushButton* cmdAddBelow;
    QPushButton* cmdRemove;
    QPushButton* cmdInsert;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakePage(int type);
    void Connect();
    std::string TagCase() const;
    ElementBoxes BoxesOf(int type) const;
    void ShowBoxes(int type, const ElementBoxes& values);
    FormBoxes FormBoxesNow() const;
    void WriteElement(int type);
    void WriteForm();
    void ReadCurrentLine();
    void OnTypeChosen(int type);
    void OnAddBR(bool on);
    void OnIndentChanged();
    void ShowIndent(int count, bool spaces);
    void SetLine(int index, const std::string& line);
    void ShowLines();
    void ShowCurrent();

    DocumentManager& documents_;
    std::vector<std::string> lines_;
    int current_ = 1;
    bool reading_ = false;        // a line is being read into the boxes
    bool showingLines_ = false;   // the list is being filled or its current row set
    bool settingIndent_ = false;  // the indentation boxes are being set
    bool openTextArea_ = false;   // the current line is a text area running on
    std::string indent_ = "\t";
    // A form of the page is the user's text: its lines change only where a
    // box changed (EditElementLine, EditFormLine). A new form is the dialog's
    // own and is written whole from the boxes.
    bool formOfPage_ = false;
    FormBoxes formShown_;      // what the form boxes held before the latest change
    std::string lineEnd_ = "\r\n";  // the page's own, for Insert
    // The form the dialog was opened on, to be replaced by Insert.
    struct ExistingForm {
        bool set = false;
        long start = 0;
        long end = 0;
        QPointer<frmEntry> document;
        std::string text;
    } existing_;
};
