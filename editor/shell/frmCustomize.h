#pragma once
// The customising dialog of a tool bar: which buttons the bar shows and in
// which order. Every change shows on the bar at once; Reset puts back the
// layout the bar had when the dialog opened.
#include "editor/shell/ToolbarLayout.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

class frmCustomize : public QDialog {
    Q_OBJECT
public:
    using Apply = std::function<void(const ToolbarLayout&)>;
    explicit frmCustomize(QWidget* parent = nullptr);

    // Opens the dialog for a bar with its buttons and its current layout;
    // apply receives the layout after every change.
    void Edit(const QString& barTitle, const std::vector<ToolButtonSpec>& buttons, const ToolbarLayout& current,
              Apply apply);
    ToolbarLayout Layout() const { return layout_; }

    QListWidget* lstAvailable;  // buttons not on the bar, and the separator
    QListWidget* lstCurrent;    // the bar's entries in order
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdReset;
    QPushButton* cmdClose;

private:
    void Fill(int currentRow);
    void Changed(int currentRow);
    void AddSelected();
    void RemoveSelected();
    void Move(int step);
    void UpdateButtons();

    std::vector<ToolButtonSpec> buttons_;
    ToolbarLayout layout_;
    ToolbarLayout original_;
    Apply apply_;
};
