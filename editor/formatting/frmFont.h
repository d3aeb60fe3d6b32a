#pragma once
// "Font": the dialog that writes or rewrites a FONT tag. It is hidden, not
// destroyed, after use, so its fields keep their last values.
#include "editor/formatting/FontFormat.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class RichText;

class frmFont : public QDialog {
    Q_OBJECT
public:
    // The tag case of the options record, read at each write.
    explicit frmFont(const std::string& tagCase, QWidget* parent = nullptr);

    // Font Format: fills the dialog from the document (null: none open), shows
    // it modally, and on OK writes the tag into the document.
    void FontFormat(RichText* document);
    // The two halves, for callers that drive the dialog without its modal loop.
    void Prepare(RichText* document);
    void Accept(RichText* document);

    QCheckBox* chkSize;
    QLineEdit* txtSize;
    QScrollBar* vscSize;
    QCheckBox* chkColour;
    QLineEdit* txtColour;
    QPushButton* cmdChange;
    QCheckBox* chkFace;
    QLineEdit* txtFace;
    QPushButton* cmdFace;
    QLabel* sspSample;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void ShowFields(const FontDialogFields& fields);
    FontDialogFields ReadFields() const;
    void EnableFields();
    void OnSizeText();
    void OnColourText();
    void ChooseColour();
    void ChooseFace();
    void SetSampleColours(const FontSampleColours& colours);

    bool updating_ = false;
    bool editingTag_ = false;  // Prepare found a FONT tag before the caret
    const std::string& tagCase_;
    QColor sampleBackground_ = Qt::white;
    QColor sampleText_ = Qt::black;
};
