#pragma once
// "Edit User Keys...": the ten function keys' texts, the caret marker "<!>"
// where the caret is to stand after the text is typed.
#include <QDialog>
#include <array>
#include <functional>

#include "editor/aids/KeyTables.h"

class ScintillaRichText;

class frmUserKeys : public QDialog {
    Q_OBJECT
public:
    // applied runs after OK has put the fields into the table (the menus then
    // show the new texts).
    frmUserKeys(FunctionKeyTable& table, std::function<void()> applied, QWidget* parent);

    // Shows the dialog, modal or not, with the fields filled from the table.
    void Open(bool modal);
    void FillFields();
    // OK: the fields into the table, the table into the store, the dialog hidden.
    void Accept();
    // The fields into the table.
    void ApplyFunctionKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FunctionKeyTable& table_;
    std::function<void()> applied_;
    std::array<ScintillaRichText*, kFunctionKeyCount> fields_{};
};
