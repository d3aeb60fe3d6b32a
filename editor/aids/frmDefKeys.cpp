/*
 * Binds a text to a key held with Ctrl, Alt or both, and edits those bindings in a table passed in
 * by reference. Key events reach the event filter, which turns them into a code and a shift state;
 * releasing the key makes it the current key and loads its text. StoreText writes the text field
 * back under the current key and state, so it has to run before either of them changes. It runs
 * when the text field loses the focus, when a list line is clicked and on saving. Close only hides
 * the window: what is already in the table stays there, but the settings are not written.
 */
#include "editor/aids/frmDefKeys.h"

#include "common/UserSettings.h"
#include "common/Twips.h"
#include "editor/aids/KeyTables.h"
#include "editor/aids/MarkerColour.h"
#include "editor/documents/KeyCodes.h"
#include "editor/documents/KeyMapping.h"
#include "editor/documents/ScintillaRichText.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidthTwips = 4668;
constexpr int kShortTwips = 2880;
constexpr int kTallTwips = 5196;
const char* const kSortDescending = "Sort Descending";
const char* const kSortAscending = "Sort Ascending";
// Ties a list line to its combination. The visible text cannot do that, since two keys may hold
// the same text.
constexpr int kKeyRole = Qt::UserRole;

bool IsModifierKey(int keyCode) { return keyCode == kKeyShift || keyCode == kKeyControl || keyCode == kKeyAlt; }

// The text is cut to 200 characters before the breaks are replaced. "\r\n" is replaced before the
// single characters, so a Windows line end gives one blank and not two.
QString OneLine(const std::string& text) {
    QString shown = QString::fromStdString(text).left(200);
    shown.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').replace('\t', ' ');
    return shown;
}

}  // namespace

// Shift state 3 with key code 112 gives "LI3,112". ListItemClicked takes this string apart again,
// so the two must change together.
QString UserKeyListKey(int shift, int keyCode) { return QString("LI%1,%2").arg(shift).arg(keyCode); }

frmDefKeys::frmDefKeys(UserKeyTable& table, QWidget* parent) : QDialog(parent), table_(table) {
    setObjectName("frmDefKeys");
    setWindowTitle("User Definable Keys");

    rtbKey = new QLineEdit(this);
    rtbKey->setObjectName("rtbKey");
    rtbKey->setMaximumWidth(90);
    rtbKey->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter takes key presses and releases before the field does, so a key is captured
    // instead of typed.
    rtbKey->installEventFilter(this);
    rtbInsertText = new ScintillaRichText(this);
    rtbInsertText->setObjectName("rtbInsertText");
    rtbInsertText->setMinimumHeight(54);
    rtbInsertText->installEventFilter(this);
    connect(rtbInsertText, &QsciScintilla::textChanged, this, &frmDefKeys::TextChanged);

    const char* const captions[6] = {"Control", "Shift + Control", "Alt", "Shift + Alt", "Control + Alt",
                                     "Shift + Control + Alt"};
    // The options fill downwards: 0 to 2 in the left column, 3 to 5 in the right one.
    auto* options = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(captions[i], this);
        option->setObjectName(QString("optShift%1").arg(i));
        optShift[static_cast<size_t>(i)] = option;
        options->addWidget(option, i % 3, i / 3);
        // Option i stands for shift state i + 2, where Shift adds 1, Control 2 and Alt 4: "Shift +
        // Alt" is option 3 and state 5. The clicked signal is not sent by setChecked, so selecting
        // an option from code does not come back through ChooseShift.
        connect(option, &QRadioButton::clicked, this, [this, i] { ChooseShift(i + 2); });
    }
    optShift[0]->setChecked(true);

    auto* cmdClose = new QPushButton("Save and Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdList = new QPushButton("Show List", this);
    cmdList->setObjectName("cmdList");
    auto* cmdCancel = new QPushButton("Close", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* cmdHelp = new QPushButton("Help", this);
    cmdHelp->setObjectName("cmdHelp");
    // Help opens the manual at "User Definable Keys" once the command that
    // makes the window connects it.
    cmdHelp->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* button : {cmdClose, cmdList, cmdCancel, cmdHelp})
        button->setAutoDefault(false);

    lsvText = new QTreeWidget(this);
    lsvText->setObjectName("lsvText");
    lsvText->setColumnCount(1);
    lsvText->setHeaderLabels({kSortDescending});
    lsvText->setColumnWidth(0, TwipsToPixels(4000));
    lsvText->setRootIsDecorated(false);
    lsvText->header()->setSectionsClickable(true);
    // With sorting enabled the view would reorder lines by itself; here the order changes only
    // through sortItems.
    lsvText->setSortingEnabled(false);
    lsvText->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Key : ", this), 0, 0);
    fields->addWidget(rtbKey, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel("Text to insert : ", this), 1, 0, Qt::AlignTop);
    fields->addWidget(rtbInsertText, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdClose, cmdList, cmdCancel, cmdHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(lsvText, 1);

    // The layout's own minimum wins where the font or style needs more room than the nominal size.
    // The list is hidden at this point and adds nothing to the height.
    setFixedWidth(std::max(TwipsToPixels(kWidthTwips), layout->minimumSize().width()));
    resize(width(), std::max(TwipsToPixels(kShortTwips), layout->minimumSize().height()));

    connect(cmdClose, &QPushButton::clicked, this, &frmDefKeys::SaveAndClose);
    connect(cmdList, &QPushButton::clicked, this, &frmDefKeys::ToggleList);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(lsvText, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListItemClicked(item); });
    connect(lsvText->header(), &QHeaderView::sectionClicked, this, [this] { ToggleSortOrder(); });
}

void frmDefKeys::Open() {
    // A change of modality has no effect on a window that is already showing, so it is set only
    // while hidden.
    if (!isVisible())
        setWindowModality(Qt::ApplicationModal);
    Activate();
    show();
    raise();
    activateWindow();
    rtbKey->setFocus();
}

void frmDefKeys::Activate() {
    FillUserKeyList();
    shift_ = 2;
    optShift[0]->setChecked(true);
    // A key still shown from the last time shows its text for this state, so
    // the field never holds another state's text.
    LoadText();
}

void frmDefKeys::FillUserKeyList() {
    if (listFilled_)
        return;
    // Filled once only, as a second fill would double the lines; from here on StoreText adds,
    // changes and removes them one by one.
    listFilled_ = true;
    for (const UserKeyTable::Defined& key : table_.DefinedKeys()) {
        auto* item = new QTreeWidgetItem(lsvText, {OneLine(key.entry->text)});
        item->setData(0, kKeyRole, UserKeyListKey(key.shift, key.keyCode));
    }
}

// Null means that the combination has no line in the list.
QTreeWidgetItem* frmDefKeys::ItemOf(int shift, int keyCode) const {
    const QString key = UserKeyListKey(shift, keyCode);
    for (int i = 0; i < lsvText->topLevelItemCount(); ++i)
        if (lsvText->topLevelItem(i)->data(0, kKeyRole).toString() == key)
            return lsvText->topLevelItem(i);
    return nullptr;
}

void frmDefKeys::KeyPressed(int keyCode, int shift) {
    // Only a key that went down here is taken when it comes up: the key
    // that opened the dialog (Shift+F1) comes up in the field too.
    if (!IsModifierKey(keyCode) && keyCode != 0)
        pressedCode_ = keyCode;
    // Without Ctrl or Alt the state chosen before stays, so an option can be picked with the mouse
    // and the key then pressed alone. State 3 selects optShift[1], "Shift + Control".
    if (shift > kShiftBit && shift <= kLastUserKeyShift) {
        shift_ = shift;
        optShift[static_cast<size_t>(shift - 2)]->setChecked(true);
    }
}

void frmDefKeys::KeyReleased(int keyCode) {
    // Ctrl, Alt and Shift coming up after the key leave the key shown.
    if (IsModifierKey(keyCode) || keyCode == 0 || keyCode != pressedCode_)
        return;
    // Cleared so that one press loads the text once.
    pressedCode_ = 0;
    ShowKey(keyCode);
}

void frmDefKeys::ShowKey(int keyCode) {
    std::string shown = KeyFieldText(keyCode);
    rtbKey->setText(QString::fromStdString(shown));
    // A key with no text to show leaves no current key. With keyCode_ at 0, StoreText ignores the
    // emptied field, so clearing it here frees no combination.
    if (shown.empty()) {
        keyCode_ = 0;
        loading_ = true;
        rtbInsertText->SetText("");
        rtbInsertText->setEnabled(true);
        loading_ = false;
        return;
    }
    // The key's own code is kept: Numpad 1 (97) shows "a" and stays 97.
    keyCode_ = keyCode;
    LoadText();
}

void frmDefKeys::LoadText() {
    if (keyCode_ == 0)
        return;
    const UserKeyText& entry = table_.Get(keyCode_, shift_);
    loading_ = true;
    // A reserved text is shown but locked, and StoreText passes over a disabled field, so the
    // table's entry stays untouched.
    if (IsReservedUserKeyText(entry.text)) {
        rtbInsertText->SetText(entry.text);
        rtbInsertText->setEnabled(false);
    } else {
        // The key shown before may have been a reserved one that left the field disabled.
        rtbInsertText->setEnabled(true);
        rtbInsertText->SetText(UserKeyField(entry));
        ColourFirstMarker(*rtbInsertText);
    }
    rtbInsertText->SetSelStart(0);
    loading_ = false;
}

void frmDefKeys::TextChanged() {
    if (!rtbInsertText->isEnabled() && !loading_)
        return;
    std::string text = rtbInsertText->Text();
    // A reserved text typed by hand locks the field as well, which keeps it from being stored;
    // loading another combination unlocks it.
    if (IsReservedUserKeyText(text))
        rtbInsertText->setEnabled(false);
    if (!loading_)
        ColourFirstMarker(*rtbInsertText);
}

void frmDefKeys::ChooseShift(int shift) {
    // The state minus 2 is used as an array index, so other values must not get past here.
    if (shift < kFirstUserKeyShift || shift > kLastUserKeyShift)
        return;
    shift_ = shift;
    optShift[static_cast<size_t>(shift - 2)]->setChecked(true);
    LoadText();
}

void frmDefKeys::StoreText() {
    if (keyCode_ == 0 || !rtbInsertText->isEnabled())
        return;
    UserKeyText entry = UserKeyFromField(rtbInsertText->Text());
    QTreeWidgetItem* item = ItemOf(shift_, keyCode_);
    // Emptying the field is how a combination is freed. Deleting an item also takes it out of the
    // tree, and deleting null does nothing when there was no line.
    if (entry.text.empty()) {
        delete item;  // a free combination has no line in the list
    } else if (item) {
        item->setText(0, OneLine(entry.text));
    } else {
        item = new QTreeWidgetItem(lsvText, {OneLine(entry.text)});
        item->setData(0, kKeyRole, UserKeyListKey(shift_, keyCode_));
        // A new line starts at the end, so the list is sorted again by the order held in the
        // header's indicator, which sortItems sets as well.
        lsvText->sortItems(0, lsvText->header()->sortIndicatorOrder());
    }
    // This comes last because the entry is moved away, and the list lines above still need its
    // text.
    table_.Set(keyCode_, shift_, std::move(entry));
}

void frmDefKeys::ListItemClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The key is read first: storing the text shown may remove an item.
    QString key = item->data(0, kKeyRole).toString();  // "LI" + state + "," + code
    // The text shown belongs to the old key and state; stored after the assignments below, it
    // would overwrite the combination just clicked.
    StoreText();
    int comma = key.indexOf(',');
    bool shiftOk = false;
    bool codeOk = false;
    // For "LI3,112" the comma is at 3, so one character from position 2 gives state 3 and the rest
    // after the comma gives code 112.
    int shift = key.mid(2, comma - 2).toInt(&shiftOk);
    int code = key.mid(comma + 1).toInt(&codeOk);
    if (!shiftOk || !codeOk || !UserKeyTable::InRange(code, shift))
        return;
    shift_ = shift;
    optShift[static_cast<size_t>(shift - 2)]->setChecked(true);
    ShowKey(code);
}

void frmDefKeys::ToggleList() {
    // The button's caption is the only record of whether the list is open, so a changed caption
    // must be changed in both branches.
    if (cmdList->text() == "Show List") {
        lsvText->show();
        resize(width(), std::max(TwipsToPixels(kTallTwips), minimumSizeHint().height()));
        cmdList->setText("Hide List");
        lsvText->setFocus();
    } else {
        lsvText->hide();
        resize(width(), std::max(TwipsToPixels(kShortTwips), minimumSizeHint().height()));
        cmdList->setText("Show List");
    }
}

void frmDefKeys::ToggleSortOrder() {
    QTreeWidgetItem* header = lsvText->headerItem();
    // The caption names the order the next click gives: "Sort Descending" sorts that way and then
    // offers "Sort Ascending".
    if (header->text(0) == kSortDescending) {
        lsvText->sortItems(0, Qt::DescendingOrder);
        header->setText(0, kSortAscending);
    } else {
        lsvText->sortItems(0, Qt::AscendingOrder);
        header->setText(0, kSortDescending);
    }
}

void frmDefKeys::SaveAndClose() {
    // The latest text may still be in the field alone. Storing the same text a second time changes
    // nothing.
    StoreText();
    SaveUserKeys(Settings(), table_);
    hide();
}

// A spontaneous event comes from the window system; a close() call made by the program is not one
// and writes no settings.
void frmDefKeys::closeEvent(QCloseEvent* event) {
    // Closing from the frame stores the keys as "Save and Close" does.
    if (event->spontaneous()) {
        StoreText();
        SaveUserKeys(Settings(), table_);
    }
    QDialog::closeEvent(event);
}

bool frmDefKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rtbKey) {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Every key, Alt+letter and Tab included, is the field's to capture
                // before menus, access keys and the dialog's own keys see it.
                event->accept();
                return true;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                WindowsKey pressed = ToWindowsKey(*key, false);
                KeyPressed(pressed.code, pressed.shift);
                return true;
            }
            // A key held down sends repeated releases too; skipping those makes the text load when
            // the key really comes up.
            case QEvent::KeyRelease: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (!key->isAutoRepeat())
                    KeyReleased(ToWindowsKey(*key, true).code);
                return true;
            }
            default: break;
        }
    } else if (watched == rtbInsertText && event->type() == QEvent::FocusOut) {
        // The event is not consumed after the store, so the field still handles its own loss of
        // focus.
        StoreText();
        rtbInsertText->SetSelStart(rtbInsertText->Length());
    }
    return QDialog::eventFilter(watched, event);
}
