#pragma once
// "Tags": the tag list editor. Three panes side by side: the standard tag
// list, the tree of linked tags (which attributes belong to which tag) and
// the attribute palette. The user edits the dictionary here and saves it,
// and double-clicks entries to insert them into the active document. The
// window is made once and only hidden afterwards, so unsaved edits stay from
// one opening to the next.
#include "editor/tags/TagDictionary.h"

#include <QDialog>

class DocumentManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct Options;
struct TagChecking;

class frmTagList : public QDialog {
    Q_OBJECT
public:
    frmTagList(DocumentManager& documents, TagChecking& checking, const Options& options, QWidget* owner);

    // Shows the window, filling its panes from the store the first time.
    // onTop: the tool-bar button and the main window's menu keep it above
    // the other windows; the document window's menu shows it as an ordinary
    // modeless window.
    void Open(bool onTop);
    // "&Save and Close": writes the three panes to the store and hides the
    // window. A save that fails is reported, leaves the stored dictionary as
    // it was, and keeps the window open; false then.
    bool SaveAndClose();

    // The panes as they are now, in the order they are saved.
    TagLists Lists() const { return lists_; }

    // What dragging an entry of a list carries (the tree reads it on a drop).
    static QMimeData* DragData(bool standardTag, const QString& text);

    // The compact layout (only the tree) and the full one.
    void ShowCompact();
    void ShowFull();
    bool IsCompact() const { return compact_; }

    QLabel* lblInfo;
    QTreeWidget* lsvTagList;
    QTreeWidget* tvwTagList;
    QTreeWidget* lsvExtendedTags;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* cmdAdd;
    QPushButton* cmdRemoveBasic;
    QPushButton* cmdAddEx;
    QPushButton* cmdRemoveExtended;
    QPushButton* cmdRemoveLinked;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QComboBox* cmbTagCase;
    QPushButton* cmdMinimise;
    QPushButton* cmdMaximise;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fill();
    void ShowList(QTreeWidget* list, const std::vector<std::string>& entries);
    void ShowTree(const QString& selectKey = {});
    void AddStandardTag();
    void AddAttribute();
    void RemoveListEntry(QTreeWidget* list);
    void RemoveLinked();
    void SortList(QTreeWidget* list);
    void DropOnTree(const QMimeData* dropped);
    void HighlightDropTarget(QTreeWidgetItem* item);
    QTreeWidgetItem* TagNodeAt(QTreeWidgetItem* item) const;
    void InsertFrom(QTreeWidget* pane, QTreeWidgetItem* item);
    bool UpperCase() const;
    void PlaceControls();

    DocumentManager& documents_;
    TagChecking& checking_;
    const Options& options_;
    TagLists lists_;
    bool tagListFilled_ = false;
    bool attributeListFilled_ = false;
    bool tagsDescending_ = false;
    bool attributesDescending_ = false;
    bool compact_ = false;
    // A left press on a list entry: a move with the button held starts a drag.
    QTreeWidget* dragSource_ = nullptr;
    QTreeWidgetItem* dropTarget_ = nullptr;
    QTreeWidgetItem* root_ = nullptr;
};
