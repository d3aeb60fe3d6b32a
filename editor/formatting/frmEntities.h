#pragma once
// "Entities": a floating palette of the accented letters and signs, inserted
// into the active document as entity, numeric reference or character.
#include <QWidget>

class DocumentManager;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmEntities : public QWidget {
    Q_OBJECT
public:
    explicit frmEntities(DocumentManager& documents, QWidget* parent = nullptr);

    QListWidget* lstEntities;
    QRadioButton* optEntity;  // optInsert(0)
    QRadioButton* optAscii;   // optInsert(1)
    QLineEdit* txtEntity;
    QLineEdit* txtAscii;
    QPushButton* cmdInsert;
    QPushButton* cmdInsertChar;
    QPushButton* cmdCopy;
    QPushButton* cmdClose;

    // The text of the chosen option's box.
    QString ChosenText() const;

signals:
    // Copy put this text on the clipboard.
    void copied(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Sizes the list's cells from its font, so that every character shows
    // whole, accents above capitals included, at any font size and scale.
    void SizeCells();
    void OnChosen();
    void OnOption();
    void Insert(const QString& text);

    DocumentManager& documents_;
};
