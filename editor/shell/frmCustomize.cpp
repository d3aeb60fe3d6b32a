/*
 * Lets the user edit a tool bar's layout as two lists, with layout_ as the one true copy. Edit
 * loads the state for a bar, the button handlers change layout_ by row, and Changed rebuilds both
 * lists and passes the result on. Row i of lstCurrent must stand for layout_[i], which is why the
 * lists are refilled from layout_ and not edited themselves. Edit has to run before the dialog is
 * of use, since the constructor leaves the lists empty.
 */
#include "editor/shell/frmCustomize.h"

#include "editor/shell/ChromeIcons.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The result points into the vector passed in, so it holds only while that vector is unchanged; an
// unknown key gives null.
const ToolButtonSpec* Find(const std::vector<ToolButtonSpec>& buttons, const std::string& key) {
    for (const ToolButtonSpec& button : buttons)
        if (key == button.key)
            return &button;
    return nullptr;
}

// The key travels in UserRole, where AddSelected reads it back. A key with no matching button
// still yields a row, without text, so that rows and layout entries stay in step. The list the
// item is added to takes ownership.
QListWidgetItem* ItemFor(const std::vector<ToolButtonSpec>& buttons, const std::string& key) {
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, QString::fromStdString(key));
    if (key == kSeparator) {
        item->setText("Separator");
    } else if (const ToolButtonSpec* button = Find(buttons, key)) {
        item->setText(QString::fromStdString(ButtonCaption(*button)));
        item->setIcon(ChromeIcon(button->icon));
    }
    return item;
}

}  // namespace

frmCustomize::frmCustomize(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCustomize");
    setWindowTitle("Customize Toolbar");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lstAvailable = new QListWidget(this);
    lstAvailable->setObjectName("lstAvailable");
    lstCurrent = new QListWidget(this);
    lstCurrent->setObjectName("lstCurrent");
    for (QListWidget* list : {lstAvailable, lstCurrent}) {
        list->setIconSize(QSize(16, 16));
        list->setMinimumWidth(230);
    }
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default and would take over Enter when focused;
        // turning this off leaves Enter to Close.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = button("cmdAdd", "&Add ->");
    cmdRemove = button("cmdRemove", "<- &Remove");
    cmdMoveUp = button("cmdMoveUp", "Move &Up");
    cmdMoveDown = button("cmdMoveDown", "Move &Down");
    cmdReset = button("cmdReset", "R&eset");
    cmdClose = button("cmdClose", "&Close");
    cmdClose->setDefault(true);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRemove);
    middle->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(cmdClose);
    side->addWidget(cmdReset);
    side->addSpacing(12);
    side->addWidget(cmdMoveUp);
    side->addWidget(cmdMoveDown);
    side->addStretch();

    auto* grid = new QGridLayout(this);
    auto* availableLabel = new QLabel("A&vailable buttons:", this);
    availableLabel->setBuddy(lstAvailable);
    auto* currentLabel = new QLabel("&Toolbar buttons:", this);
    currentLabel->setBuddy(lstCurrent);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(currentLabel, 0, 2);
    grid->addWidget(lstAvailable, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstCurrent, 1, 2);
    grid->addLayout(side, 1, 3);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCustomize::AddSelected);
    connect(cmdRemove, &QPushButton::clicked, this, &frmCustomize::RemoveSelected);
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { Move(1); });
    // original_ is written in Edit alone, so Reset works any number of times while the dialog is
    // open.
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        layout_ = original_;
        Changed(0);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, &frmCustomize::AddSelected);
    connect(lstCurrent, &QListWidget::itemDoubleClicked, this, &frmCustomize::RemoveSelected);
    // These signals also fire while Fill clears and refills the lists, so UpdateButtons must do no
    // more than read them.
    connect(lstAvailable, &QListWidget::currentRowChanged, this, &frmCustomize::UpdateButtons);
    connect(lstCurrent, &QListWidget::currentRowChanged, this, &frmCustomize::UpdateButtons);
    resize(720, 400);
}

// Replaces all state of the previous bar, so one dialog can serve several bars in turn. It calls
// Fill and not Changed, because the bar already has this layout.
void frmCustomize::Edit(const QString& barTitle, const std::vector<ToolButtonSpec>& buttons,
                        const ToolbarLayout& current, Apply apply) {
    setWindowTitle("Customize Toolbar - " + barTitle);
    buttons_ = buttons;
    layout_ = original_ = current;
    apply_ = std::move(apply);
    Fill(0);
}

void frmCustomize::Fill(int currentRow) {
    lstAvailable->clear();
    lstAvailable->addItem(ItemFor(buttons_, kSeparator));  // always offered
    for (const ToolButtonSpec& spec : ButtonsNotIn(layout_, buttons_))
        lstAvailable->addItem(ItemFor(buttons_, spec.key));
    lstAvailable->setCurrentRow(0);
    lstCurrent->clear();
    for (const std::string& key : layout_)
        lstCurrent->addItem(ItemFor(buttons_, key));
    // An empty list would give std::clamp an upper bound of -1, below its lower one. After
    // removing the last of five entries, row 4 is asked for and clamped to 3.
    if (lstCurrent->count())
        lstCurrent->setCurrentRow(std::clamp(currentRow, 0, lstCurrent->count() - 1));
    UpdateButtons();
}

void frmCustomize::Changed(int currentRow) {
    Fill(currentRow);
    // Calling an empty std::function throws, hence the test.
    if (apply_)
        apply_(layout_);
}

void frmCustomize::AddSelected() {
    QListWidgetItem* item = lstAvailable->currentItem();
    if (!item)
        return;
    // A new entry goes before the selected one, as on the bar itself.
    int at = lstCurrent->currentRow() < 0 ? static_cast<int>(layout_.size()) : lstCurrent->currentRow();
    // With A, B, C and B selected, X goes in at 1 and gives A, X, B, C. The key is copied into
    // layout_ before Changed, whose refill deletes the item.
    layout_.insert(layout_.begin() + at, item->data(Qt::UserRole).toString().toStdString());
    Changed(at);
}

void frmCustomize::RemoveSelected() {
    int row = lstCurrent->currentRow();
    if (row < 0 || row >= static_cast<int>(layout_.size()))
        return;
    // Erasing by row and not by key takes out just the chosen separator when the layout has
    // several. The entry that followed moves up and becomes the selected one.
    layout_.erase(layout_.begin() + row);
    Changed(row);
}

// step is -1 for up and 1 for down. The test of row itself matters: with nothing selected, row -1
// and step 1 would give a valid-looking target of 0.
void frmCustomize::Move(int step) {
    int row = lstCurrent->currentRow();
    int to = row + step;
    if (row < 0 || to < 0 || to >= static_cast<int>(layout_.size()))
        return;
    std::swap(layout_[row], layout_[to]);
    // The selection follows the moved entry, so repeated clicks carry it further.
    Changed(to);
}

// currentRow is -1 when nothing is selected, which disables Remove and both Move buttons. With
// four entries and row 3 selected, 3 + 1 is not below 4, so Move Down is off.
void frmCustomize::UpdateButtons() {
    int row = lstCurrent->currentRow();
    cmdAdd->setEnabled(lstAvailable->currentRow() >= 0);
    cmdRemove->setEnabled(row >= 0);
    cmdMoveUp->setEnabled(row > 0);
    cmdMoveDown->setEnabled(row >= 0 && row + 1 < lstCurrent->count());
}
