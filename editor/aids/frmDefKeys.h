#pragma once
// "User Definable Keys": a text for a key with Ctrl, Alt or both (with or
// without Shift). The key field captures the key pressed; the text field
// holds the text with the caret marker "<!>" where the caret is to stand.
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class ScintillaRichText;
class UserKeyTable;

class frmDefKeys : public QDialog {
    Q_OBJECT
public:
    frmDefKeys(UserKeyTable& table, QWidget* parent);

    // Shows the dialog as a modal window after its activation steps.
    void Open();
    // The activation steps: the list filled once per run, Control selected.
    void Activate();

    // The key captured in the key field: pressed (a shift state with Ctrl or
    // Alt selects its option) and released (shown, its text loaded).
    void KeyPressed(int keyCode, int shift);
    void KeyReleased(int keyCode);
    // The key shown now (0 for none) and the shift state chosen.
    int KeyCode() const { return keyCode_; }
    int Shift() const { return shift_; }
    // Choosing a shift state's option (2 to 7).
    void ChooseShift(int shift);
    // The text field into the table, for the key and shift state shown.
    void StoreText();
    // A list item clicked.
    void ListItemClicked(QTreeWidgetItem* item);
    void ToggleList();
    void ToggleSortOrder();
    // "Save and Close" (and closing from the frame), "Close".
    void SaveAndClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillUserKeyList();
    void ShowKey(int keyCode);
    void LoadText();
    void TextChanged();
    QTreeWidgetItem* ItemOf(int shift, int keyCode) const;

    UserKeyTable& table_;
    QLineEdit* rtbKey;
    ScintillaRichText* rtbInsertText;
    std::array<QRadioButton*, 6> optShift{};
    QPushButton* cmdList;
    QTreeWidget* lsvText;
    int keyCode_ = 0;
    int pressedCode_ = 0;  // the key that went down in the key field
    int shift_ = 2;
    bool listFilled_ = false;
    bool loading_ = false;
};

// The list item key of a combination: "LI" + shift state + "," + key code.
QString UserKeyListKey(int shift, int keyCode);
