/*
 * Runs the palette where the user edits standard tags, attributes and the tree linking them, and
 * double-clicks entries into the active document. The working copy is lists_: edits change it
 * through the functions of TagListEditing.h and then update or rebuild the matching pane, so a
 * list row's number is also its index in the vector. Open fills what is not yet filled before
 * showing the window, and edits reach the settings store only through SaveAndClose. Drags run
 * through eventFilter, which starts them on a list, marks the tag under the pointer in dropTarget_
 * and hands the drop to DropOnTree.
 */
#include "editor/tags/frmTagList.h"

#include "common/Centre.h"
#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "common/TopMost.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagListEditing.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace {

// Two formats let the tree tell a dragged tag from a dragged attribute without looking at the
// text. A drag that carries neither is refused in eventFilter.
const char* const kStandardTagMime = "application/x-pellux-standard-tag";
const char* const kAttributeMime = "application/x-pellux-attribute";

// What a tree node stands for: its key, its tag and (for an attribute node)
// its attribute.
constexpr int kKeyRole = Qt::UserRole;
// Set on tag nodes and on attribute nodes alike, so the tag can be read from either without going
// to the parent. The root has none.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kAttributeRole = Qt::UserRole + 2;

// Both directions go through UTF-8 (toStdString on the way back), so non-ASCII text in an entry
// survives the trip between lists_ and the panes.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QTreeWidget* NewList(const char* name, const char* column, int columnTwips, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(1);
    list->setHeaderLabels({column});
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, TwipsToPixels(columnTwips));
    // Without clickable sections the header never emits sectionClicked, and the column sort hangs
    // on that signal. Qt's own sorting stays off, because it would reorder the rows without
    // reordering lists_.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* NewButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a dialog a push button is auto-default and would become the default when it gets the
    // focus. Switched off, the default moves only where setDefault puts it.
    button->setAutoDefault(false);
    return button;
}

// Takes twips, not pixels; the layout numbers in this class are twips until they pass through here
// or TwipsToPixels.
void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The full layout's places, in twips. The buttons have a row of their own
// under the case list (their captions do not fit beside it in the desktop's
// font), which makes the window one row taller.
constexpr int kTreeLeft = 1920, kTreeTop = 540, kTreeWidth = 1980, kTreeHeight = 2880;
// The right-hand list ends at 3960 + 1940 = 5900, which leaves the same margin of 60 as on the
// left. The lowest buttons end at 4740 + 330 = 5070, inside the height of 5180.
constexpr int kFullWidth = 5960, kFullHeight = 5180;

}  // namespace

// Builds the controls and wires them up but loads nothing: the panes stay empty until the first
// Open. The three references are kept, so the objects behind them must outlive the dialog. The
// widgets are children of the dialog, which deletes them.
frmTagList::frmTagList(DocumentManager& documents, TagChecking& checking, const Options& options, QWidget* owner)
    : QDialog(owner), documents_(documents), checking_(checking), options_(options) {
    setObjectName("frmTagList");
    setWindowTitle("Tags");
    // A fixed border and no control box; a palette beside the documents.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Not modal, so the documents stay usable while the palette is open; double-click insertion
    // depends on that.
    setModal(false);

    lblInfo = new QLabel("Double click an entry to insert the tag in text.", this);
    lblInfo->setObjectName("lblInfo");
    lsvTagList = NewList("lsvTagList", "Standard Tags", 1300, this);
    lsvExtendedTags = NewList("lsvExtendedTags", "Attributes", 1700, this);
    tvwTagList = new QTreeWidget(this);
    tvwTagList->setObjectName("tvwTagList");
    tvwTagList->setHeaderHidden(true);
    tvwTagList->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwTagList->setAcceptDrops(true);
    tvwTagList->viewport()->setAcceptDrops(true);
    // The tree takes drops but starts no drags of its own. What a drop does is decided in
    // eventFilter, not by the tree's built-in handling.
    tvwTagList->setDragDropMode(QAbstractItemView::DropOnly);

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    cmdAdd = NewButton("Add", "cmdAdd", this);
    cmdRemoveBasic = NewButton("Remove", "cmdRemoveBasic", this);
    cmdAddEx = NewButton("Add", "cmdAddEx", this);
    cmdRemoveExtended = NewButton("Remove", "cmdRemoveExtended", this);
    cmdRemoveLinked = NewButton("Remove", "cmdRemoveLinked", this);
    cmdSave = NewButton("&Save and Close", "cmdSave", this);
    cmdSave->setDefault(true);
    cmdCancel = NewButton("&Close", "cmdCancel", this);
    auto* caseLabel = new QLabel("Double-click enters the tags in", this);
    caseLabel->setObjectName("lblTagCase");
    cmbTagCase = new QComboBox(this);
    cmbTagCase->setObjectName("cmbTagCase");
    // The order matters: UpperCase() takes index 0 as upper case, and Open selects by the same
    // numbers.
    cmbTagCase->addItems({"UPPER CASE", "lower case"});
    // The Symbol font's down and up wedges.
    cmdMinimise = NewButton(QString(QChar(0x2228)), "cmdMinimise", this);
    cmdMaximise = NewButton(QString(QChar(0x2227)), "cmdMaximise", this);
    cmdMaximise->setEnabled(false);
    PlaceControls();
    // Placed once here, since the label is not a member that PlaceControls could reach.
    // ShowCompact only hides it, so its place is still right when ShowFull shows it again.
    Place(caseLabel, 60, 4350, 3000, 300);

    // Typing into a box makes its Add the default button until it is used.
    connect(Text1, &QLineEdit::textEdited, this, [this] { cmdAdd->setDefault(true); });
    // textEdited fires for typing but not for setText, so clicking a list entry, which copies it
    // into the box, leaves the default button alone. While Add is the default, Enter adds the
    // entry instead of saving and closing.
    connect(Text2, &QLineEdit::textEdited, this, [this] { cmdAddEx->setDefault(true); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmTagList::AddStandardTag);
    connect(cmdAddEx, &QPushButton::clicked, this, &frmTagList::AddAttribute);
    connect(cmdRemoveBasic, &QPushButton::clicked, this, [this] { RemoveListEntry(lsvTagList); });
    connect(cmdRemoveExtended, &QPushButton::clicked, this, [this] { RemoveListEntry(lsvExtendedTags); });
    connect(cmdRemoveLinked, &QPushButton::clicked, this, &frmTagList::RemoveLinked);
    connect(cmdSave, &QPushButton::clicked, this, &frmTagList::SaveAndClose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // hides; edits stay for the next opening
    connect(cmdMinimise, &QPushButton::clicked, this, &frmTagList::ShowCompact);
    connect(cmdMaximise, &QPushButton::clicked, this, &frmTagList::ShowFull);
    connect(lsvTagList->header(), &QHeaderView::sectionClicked, this, [this] { SortList(lsvTagList); });
    connect(lsvExtendedTags->header(), &QHeaderView::sectionClicked, this, [this] { SortList(lsvExtendedTags); });
    for (QTreeWidget* pane : {lsvTagList, lsvExtendedTags, tvwTagList})
        connect(pane, &QTreeWidget::itemDoubleClicked, this,
                [this, pane](QTreeWidgetItem* item) { InsertFrom(pane, item); });
    // Clicking a node clears the drop highlight.
    connect(tvwTagList, &QTreeWidget::itemPressed, this, [this] { HighlightDropTarget(nullptr); });

    // Qt delivers mouse and drag events of an item view to its viewport, but key and focus events
    // to the view itself. The filter therefore has to sit on both.
    for (QTreeWidget* list : {lsvTagList, lsvExtendedTags}) {
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }
    tvwTagList->viewport()->installEventFilter(this);
    tvwTagList->installEventFilter(this);
}

void frmTagList::PlaceControls() {
    Place(lblInfo, 60, 60, 4800, 300);
    Place(lsvTagList, 60, kTreeTop, 1800, kTreeHeight);
    Place(tvwTagList, kTreeLeft, kTreeTop, kTreeWidth, kTreeHeight);
    Place(lsvExtendedTags, 3960, kTreeTop, 1940, kTreeHeight);
    Place(Text1, 60, 3480, 1800, 300);
    Place(cmdAdd, 60, 3840, 870, 330);
    Place(cmdRemoveBasic, 990, 3840, 870, 330);
    Place(cmdRemoveLinked, kTreeLeft, 3480, kTreeWidth, 330);
    Place(Text2, 3960, 3480, 1940, 300);
    Place(cmdAddEx, 3960, 3840, 940, 330);
    Place(cmdRemoveExtended, 4960, 3840, 940, 330);
    // The case row, then the two buttons under it: each caption needs its
    // room in the desktop's font.
    Place(cmbTagCase, 3100, 4320, 1600, 330);
    Place(cmdSave, 3000, 4740, 1800, 330);
    Place(cmdCancel, 4860, 4740, 1040, 330);
    Place(cmdMinimise, 5340, 40, 260, 260);
    Place(cmdMaximise, 5640, 40, 260, 260);
    // The fixed size is set again on each call because ShowCompact replaces it with a smaller one.
    setFixedSize(TwipsToPixels(kFullWidth), TwipsToPixels(kFullHeight));
}

// Shrinks the window to the tree and the two size buttons. The search takes direct children only;
// a deeper one would also hide the tree's own viewport. Entries, selection and edits are
// untouched.
void frmTagList::ShowCompact() {
    compact_ = true;
    // Only the tree, at the left edge, with the two buttons above its right end.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != tvwTagList && child != cmdMinimise && child != cmdMaximise)
            child->hide();
    Place(tvwTagList, 0, 260, kTreeWidth, kTreeHeight);
    Place(cmdMinimise, kTreeWidth - 550, 0, 260, 260);
    // The button spans 1980 - 252 = 1728 to 1988, within the compact window's width of 1980 + 70 =
    // 2050.
    Place(cmdMaximise, kTreeWidth - 252, 0, 260, 260);
    cmdMaximise->setEnabled(true);
    cmdMinimise->setEnabled(false);
    setFixedSize(TwipsToPixels(kTreeWidth + 70), TwipsToPixels(260 + kTreeHeight + 60));
}

// Undoes ShowCompact: shows every direct child again and lets PlaceControls restore the places and
// the window size, since the compact layout moved the tree and both buttons.
void frmTagList::ShowFull() {
    compact_ = false;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
    PlaceControls();
    cmdMaximise->setEnabled(false);
    cmdMinimise->setEnabled(true);
}

// Opening and loading

void frmTagList::Open(bool onTop) {
    // Once both parts are filled, a later opening skips the store, so unsaved edits from before
    // are shown again.
    if (!tagListFilled_ || !attributeListFilled_) {
        bool first = !tagListFilled_ && !attributeListFilled_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Fill();
        if (first) {
            // Done only when neither part was filled before, so a later opening keeps the case the
            // user picked and the place the window was moved to. Any TagCase other than "UPPER"
            // selects lower case.
            cmbTagCase->setCurrentIndex(options_.TagCase == "UPPER" ? 0 : 1);
            CentreOn(*this, parentWidget());
        }
        QApplication::restoreOverrideCursor();
    }
    if (onTop) {
        ShowOnTop(this);
        return;
    }
    // Changing a window flag makes Qt hide the window, so it is done only when the flag is really
    // set, and before show().
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    raise();
    activateWindow();
}

// Loads whichever of the two parts is not marked as filled and leaves the other alone, so edits in
// it are not overwritten. The tree belongs to the part of the standard tags. Only the tree is put
// in order here; both lists keep the stored order.
void frmTagList::Fill() {
    const SettingsStore& store = Settings();
    TagLists stored = ReadTagLists(store);
    if (!tagListFilled_) {
        lists_.StandardTags = std::move(stored.StandardTags);
        lists_.Linked = std::move(stored.Linked);
        SortLinkedTags(lists_.Linked);
        ShowList(lsvTagList, lists_.StandardTags);
        ShowTree();
        tagListFilled_ = true;
    }
    if (!attributeListFilled_) {
        lists_.Attributes = std::move(stored.Attributes);
        ShowList(lsvExtendedTags, lists_.Attributes);
        attributeListFilled_ = true;
    }
}

// Rebuilds the whole list in the order of entries, which makes row and index agree. clear()
// deletes the old items, so pointers to them are dead afterwards and the selection is gone.
void frmTagList::ShowList(QTreeWidget* list, const std::vector<std::string>& entries) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        items.append(new QTreeWidgetItem(QStringList{Q(entry)}));
    list->addTopLevelItems(items);
}

// Rebuilds the tree from lists_.Linked, keeping what was open. selectKey names the node to select;
// when empty, the node current before the rebuild is looked for again. If no node has that key,
// nothing is selected.
void frmTagList::ShowTree(const QString& selectKey) {
    // The tags whose attributes were showing stay open.
    QSet<QString> open;
    // Keys and tag texts are remembered rather than item pointers, because clear() below deletes
    // every item.
    QString current = selectKey;
    if (root_) {
        for (int i = 0; i < root_->childCount(); ++i)
            if (root_->child(i)->isExpanded())
                open.insert(root_->child(i)->data(0, kTagRole).toString());
        if (current.isEmpty() && tvwTagList->currentItem())
            current = tvwTagList->currentItem()->data(0, kKeyRole).toString();
    }
    // Must be reset before the items go, or HighlightDropTarget would later write to a deleted
    // one.
    dropTarget_ = nullptr;
    tvwTagList->clear();
    root_ = new QTreeWidgetItem(QStringList{kLinkedTagsRoot});
    root_->setData(0, kKeyRole, QString(kLinkedTagsRoot));
    QTreeWidgetItem* select = current == kLinkedTagsRoot ? root_ : nullptr;
    for (const LinkedTag& node : lists_.Linked) {
        auto* tagItem = new QTreeWidgetItem(root_, QStringList{Q(node.Tag)});
        const QString tagKey = Q(TagNodeKey(node.Tag));
        tagItem->setData(0, kKeyRole, tagKey);
        tagItem->setData(0, kTagRole, Q(node.Tag));
        if (tagKey == current)
            select = tagItem;
        for (const std::string& attribute : node.Attributes) {
            auto* attributeItem = new QTreeWidgetItem(tagItem, QStringList{Q(attribute)});
            const QString key = Q(AttributeNodeKey(node.Tag, attribute));
            attributeItem->setData(0, kKeyRole, key);
            attributeItem->setData(0, kTagRole, Q(node.Tag));
            attributeItem->setData(0, kAttributeRole, Q(attribute));
            if (key == current)
                select = attributeItem;
        }
    }
    tvwTagList->addTopLevelItem(root_);
    // Expanding works only on items that already belong to a tree, so it comes after
    // addTopLevelItem.
    root_->setExpanded(true);
    for (int i = 0; i < root_->childCount(); ++i)
        if (open.contains(root_->child(i)->data(0, kTagRole).toString()))
            root_->child(i)->setExpanded(true);
    if (select) {
        // Opens the way down to the selected node: an attribute just linked under a closed tag
        // becomes visible this way.
        for (QTreeWidgetItem* up = select->parent(); up; up = up->parent())
            up->setExpanded(true);
        tvwTagList->setCurrentItem(select);
    }
}

// Editing the lists

void frmTagList::AddStandardTag() {
    // An empty box adds nothing; anything typed is taken as it is, upper-cased.
    if (!Text1->text().isEmpty()) {
        // Typing "<table>" stores "<TABLE>". The entry goes to the end of both the vector and the
        // list, which keeps row and index equal.
        lists_.StandardTags.push_back(StandardTagEntry(Text1->text().toStdString()));
        lsvTagList->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(lists_.StandardTags.back())}));
    }
    Text1->clear();
    // Hands the default back from Add, so the next Enter saves and closes.
    cmdSave->setDefault(true);
}

// The counterpart of AddStandardTag for the other list: "BORDER=" is stored as "border=", again at
// the end of both.
void frmTagList::AddAttribute() {
    if (!Text2->text().isEmpty()) {
        lists_.Attributes.push_back(AttributeEntry(Text2->text().toStdString()));
        lsvExtendedTags->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(lists_.Attributes.back())}));
    }
    Text2->clear();
    cmdSave->setDefault(true);
}

// Serves both the Remove buttons and the Delete key. The current item must also be selected, since
// Qt can keep an item current after its selection is cleared.
void frmTagList::RemoveListEntry(QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected())
        return;
    std::vector<std::string>& entries = list == lsvTagList ? lists_.StandardTags : lists_.Attributes;
    const int row = list->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + row);
    // takeTopLevelItem passes ownership to the caller, so the item has to be deleted here.
    delete list->takeTopLevelItem(row);
}

void frmTagList::RemoveLinked() {
    QTreeWidgetItem* item = tvwTagList->currentItem();
    // The root stays: without it no tag could be linked again.
    if (!item || !item->isSelected() || item == root_)
        return;
    // Copied out first: ShowTree deletes item along with the rest of the tree.
    const std::string tag = item->data(0, kTagRole).toString().toStdString();
    QString select;
    if (item->parent() == root_) {
        UnlinkTag(lists_.Linked, tag);
        select = kLinkedTagsRoot;
    } else {
        UnlinkAttribute(lists_.Linked, tag, item->data(0, kAttributeRole).toString().toStdString());
        // After removing "border=" from "<TABLE>" the selection goes up to the node "Extended
        // Tags\<TABLE>"; after removing a tag it goes to the root.
        select = Q(TagNodeKey(tag));
    }
    ShowTree(select);
}

// Sorts the stored entries and not just the view, so the sorted order is also the one SaveAndClose
// passes on. Each list has its own direction flag.
void frmTagList::SortList(QTreeWidget* list) {
    bool& descending = list == lsvTagList ? tagsDescending_ : attributesDescending_;
    std::vector<std::string>& entries = list == lsvTagList ? lists_.StandardTags : lists_.Attributes;
    SortEntries(entries, descending);
    descending = !descending;  // the next click sorts the other way
    ShowList(list, entries);
}

// Dragging entries onto the tree

QMimeData* frmTagList::DragData(bool standardTag, const QString& text) {
    auto* data = new QMimeData;
    data->setData(standardTag ? kStandardTagMime : kAttributeMime, text.toUtf8());
    return data;
}

// Maps any tree item to the tag node it belongs to: "<TABLE>" gives itself, its attribute
// "border=" gives "<TABLE>", and the root or an empty spot gives null. This relies on the tree
// having just two levels under the root.
QTreeWidgetItem* frmTagList::TagNodeAt(QTreeWidgetItem* item) const {
    if (!item || item == root_)
        return nullptr;
    return item->parent() == root_ ? item : item->parent();
}

// Moves the highlight to item, or clears it for null. At most one node is highlighted, and
// dropTarget_ also tells DropOnTree where an attribute goes.
void frmTagList::HighlightDropTarget(QTreeWidgetItem* item) {
    if (dropTarget_ == item)
        return;
    if (dropTarget_) {
        // An empty QVariant removes the colour set earlier, so the node is drawn in the tree's
        // normal colours again.
        dropTarget_->setData(0, Qt::BackgroundRole, QVariant());
        dropTarget_->setData(0, Qt::ForegroundRole, QVariant());
    }
    dropTarget_ = item;
    if (dropTarget_) {
        dropTarget_->setBackground(0, palette().highlight());
        dropTarget_->setForeground(0, palette().highlightedText());
    }
}

// A standard tag may land anywhere on the tree, as its place follows from the order of tags. An
// attribute needs the highlighted node. The tree is rebuilt only if the link was new.
void frmTagList::DropOnTree(const QMimeData* dropped) {
    if (dropped->hasFormat(kStandardTagMime)) {
        const std::string tag = QString::fromUtf8(dropped->data(kStandardTagMime)).toStdString();
        if (LinkTag(lists_.Linked, tag))
            ShowTree();
        return;
    }
    if (!dropped->hasFormat(kAttributeMime) || !dropTarget_)
        return;  // an attribute dropped while no tag is highlighted is not linked
    // Read before the highlight is cleared, because that sets dropTarget_ to null.
    const QString tag = dropTarget_->data(0, kTagRole).toString();
    const std::string attribute = QString::fromUtf8(dropped->data(kAttributeMime)).toStdString();
    HighlightDropTarget(nullptr);
    if (LinkAttribute(lists_.Linked, tag.toStdString(), attribute))
        ShowTree(Q(AttributeNodeKey(tag.toStdString(), attribute)));
}

// Handles the tree's drags and drops, the start of a drag on either list, and the Delete key in
// all three panes. Returning true keeps the event from the widget; events passed on to QDialog
// still get their normal treatment, such as selecting the clicked row.
bool frmTagList::eventFilter(QObject* watched, QEvent* event) {
    QWidget* treeViewport = tvwTagList->viewport();
    if (watched == treeViewport) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast
                // serves the two cases.
                auto* drag = static_cast<QDropEvent*>(event);
                const QMimeData* carried = drag->mimeData();
                if (!carried->hasFormat(kStandardTagMime) && !carried->hasFormat(kAttributeMime)) {
                    drag->ignore();
                    return true;
                }
                // An attribute shows the tag node it would join.
                if (carried->hasFormat(kAttributeMime))
                    HighlightDropTarget(TagNodeAt(tvwTagList->itemAt(drag->position().toPoint())));
                // A copy: the entry stays in the list it was dragged from.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                // Uses the node that the last drag move highlighted; the position of the drop
                // itself is not looked at.
                DropOnTree(drop->mimeData());
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                return true;
            }
            default:
                return QDialog::eventFilter(watched, event);
        }
    }
    for (QTreeWidget* list : {lsvTagList, lsvExtendedTags}) {
        if (watched == list->viewport()) {
            switch (event->type()) {
                case QEvent::MouseButtonPress: {
                    auto* press = static_cast<QMouseEvent*>(event);
                    QTreeWidgetItem* item = list->itemAt(press->position().toPoint());
                    if (press->button() == Qt::LeftButton && item) {
                        (list == lsvTagList ? Text1 : Text2)->setText(item->text(0));
                        // A press on an entry only arms a drag; the first move with the left
                        // button held starts it. Release or loss of focus disarms it.
                        dragSource_ = list;
                    }
                    break;
                }
                case QEvent::MouseMove: {
                    auto* move = static_cast<QMouseEvent*>(event);
                    QTreeWidgetItem* item = list->itemAt(move->position().toPoint());
                    if (dragSource_ == list && (move->buttons() & Qt::LeftButton) && item) {
                        // Disarmed before exec, which runs its own event loop until the drop, so
                        // one press cannot start a second drag.
                        dragSource_ = nullptr;
                        auto* drag = new QDrag(list);
                        drag->setMimeData(DragData(list == lsvTagList, item->text(0)));
                        drag->exec(Qt::CopyAction);
                        // Covers drags that end without linking an attribute, such as one
                        // cancelled or released outside the tree, where the highlight would
                        // otherwise stay.
                        HighlightDropTarget(nullptr);
                        return true;
                    }
                    break;
                }
                case QEvent::MouseButtonRelease:
                    dragSource_ = nullptr;
                    break;
                default:
                    break;
            }
            return QDialog::eventFilter(watched, event);
        }
        if (watched == list && event->type() == QEvent::FocusOut)
            dragSource_ = nullptr;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == lsvTagList || watched == lsvExtendedTags) {
            // The cast is sound because watched has just been compared with the two lists.
            RemoveListEntry(static_cast<QTreeWidget*>(watched));
            return true;
        }
        if (watched == tvwTagList) {
            RemoveLinked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Inserting into the document

bool frmTagList::UpperCase() const { return cmbTagCase->currentIndex() == 0; }

// Inserts the double-clicked entry in the case chosen in the combo box, whatever the pane. The
// entry itself is not changed; the case applies to the inserted text alone.
void frmTagList::InsertFrom(QTreeWidget* pane, QTreeWidgetItem* item) {
    if (!item)
        return;
    const std::string text = item->text(0).toStdString();
    const bool upper = UpperCase();
    if (pane == lsvTagList) {
        documents_.OnActiveText([&](ScintillaRichText& document) { InsertStandardTag(document, text, upper); });
    } else if (pane == lsvExtendedTags) {
        documents_.OnActiveText([&](ScintillaRichText& document) { InsertAttribute(document, text, upper); });
    } else if (item->parent() && item->parent() != root_) {
        // An attribute node; a tag node or the root inserts nothing.
        const std::string tag = item->data(0, kTagRole).toString().toStdString();
        documents_.OnActiveText(
            [&](ScintillaRichText& document) { InsertLinkedAttribute(document, tag, text, upper); });
    }
}

// Saving

bool frmTagList::SaveAndClose() {
    // Override cursors stack, so each one set needs its restore. It is restored before the message
    // box, which would otherwise show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveTagDictionary(Settings(), lists_, checking_.dictionary);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        MsgBox("The tag lists could not be saved: the settings store did not accept them.\n"
               "The dictionary saved before is kept; your changes are still here.",
               QMessageBox::Ok, QMessageBox::Critical, "Tags");
        return false;
    }
    // Hiding keeps the panes and their filled flags, so the next Open shows the same lists without
    // loading them.
    hide();
    return true;
}

// An attempt to minimise or maximise the window brings it back to its size.
void frmTagList::changeEvent(QEvent* event) {
    // Setting the state back triggers another WindowStateChange, but by then none of the three
    // flags is set, so it ends there.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        setWindowState(Qt::WindowNoState);
}
