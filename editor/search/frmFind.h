#pragma once
// "Find": a small tool window above the others that searches the active
// document for one text, and the F3 search ("Find Next") that repeats it.
#include "editor/documents/RichText.h"

#include <QDialog>
#include <string>
#include <vector>

class DocumentManager;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// The two "not found" messages: from the window and F3 with a selection,
// and F3 searching the text of the window.
inline constexpr const char* kFindNotFound = "Search text not found...";
inline constexpr const char* kFindNextNotFound = "search text not found...";

class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(DocumentManager& documents, QWidget* owner);

    // Menu "Find": shows the window above the others.
    void ShowFind();
    // The "Find" button.
    void FindPressed();
    // The "Close"/"Cancel" button.
    void ClosePressed();
    // F3: searches the active document for its selection, or for the text
    // of the window, from one character after the caret.
    void FindNext();

    // The window became the active one: it takes the active document's
    // selection as its search text.
    void Activated();

    const std::vector<std::string>& History() const { return history_; }

    QComboBox* cmbFind;
    QPushButton* cmdFind;
    QPushButton* cmdClose;
    QCheckBox* chkWholeWord;
    QCheckBox* chkMatchCase;
    QRadioButton* optFindDir0;  // Search from Top
    QRadioButton* optFindDir1;  // Search from Cursor

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ResetSequence();

    DocumentManager& documents_;
    FindFlags flags_;          // of the running sequence, also used by F3
    long lastPosition_ = -1;
    std::vector<std::string> history_;
};
