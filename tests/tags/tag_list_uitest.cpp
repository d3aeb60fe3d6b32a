/*
 * Drives the tag list window in a running editor through buttons, keys, drags and signals, and
 * reads the results from its widgets, the settings store, the loaded dictionary and the open
 * documents. Most tests store a sample dictionary first, then start the editor and open the window
 * by its command, since the window shows what the store held. Helper functions turn the lists and
 * the tree into text, find nodes by their text and replay a drag as the events Qt would send.
 * Where a test needs a restart, the first editor lives in an inner block and ends before the
 * second one starts.
 */
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/TagListEditing.h"
#include "editor/tags/frmTagList.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

using Strings = std::vector<std::string>;

// Saves through a dictionary that is dropped on return, so an editor started later can learn these
// tags only from the store. "<TD>" is linked before "<TABLE>" on purpose: the window is expected
// to show them the other way round.
void StoreSampleDictionary() {
    TagLists lists;
    lists.StandardTags = {"<TABLE>", "<TD>", "<P>", "<A>"};
    lists.Attributes = {"border=", "nowrap", "align="};
    lists.Linked = {{"<TD>", {"nowrap", "align="}}, {"<TABLE>", {"border="}}};
    TagDictionary dictionary;
    ASSERT_TRUE(SaveTagDictionary(Settings(), lists, dictionary));
}

// Both commands, "TagList" and "HTMLTagList", lead to the same window; they differ in whether it
// stays on top of the others.
frmTagList* OpenTagList(frmMain* main, const char* command = "TagList") {
    EXPECT_TRUE(main->commands().Run(command));
    return Child<frmTagList>(main, "frmTagList");
}

// Gives the first column from top to bottom, so comparisons check the order on screen too.
QStringList Texts(QTreeWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

// The tree as text: "Extended Tags", then each tag with its attributes.
QStringList TreeOf(frmTagList* window) {
    // A tag without attributes gives a line that ends in a colon and a space, such as "<P>: ". The
    // loop covers every top-level item, so a tag that landed beside the root would appear as a
    // line of its own.
    QStringList lines;
    QTreeWidget* tree = window->tvwTagList;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        lines << root->text(0);
        for (int j = 0; j < root->childCount(); ++j) {
            QStringList attributes;
            for (int k = 0; k < root->child(j)->childCount(); ++k)
                attributes << root->child(j)->child(k)->text(0);
            lines << root->child(j)->text(0) + ": " + attributes.join(" ");
        }
    }
    return lines;
}

QTreeWidgetItem* Root(frmTagList* window) { return window->tvwTagList->topLevelItem(0); }

// Throws when the tag is missing, so the test fails with the tag's name and no caller has to
// handle a null pointer. Tests look nodes up again for each step and do not keep the pointers,
// since an edit may delete the items.
QTreeWidgetItem* TagNode(frmTagList* window, const QString& tag) {
    QTreeWidgetItem* root = Root(window);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == tag)
            return root->child(i);
    throw MissingControl(("no tag node " + tag).toStdString());
}

// Searches under one tag only, because the same attribute can hang under several tags.
QTreeWidgetItem* AttributeNode(frmTagList* window, const QString& tag, const QString& attribute) {
    QTreeWidgetItem* node = TagNode(window, tag);
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == attribute)
            return node->child(i);
    throw MissingControl(("no attribute node " + attribute).toStdString());
}

QTreeWidgetItem* Entry(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text)
            return list->topLevelItem(i);
    throw MissingControl(("no list entry " + text).toStdString());
}

// The point is in viewport coordinates, the ones drag and drop events use. A null node means the
// empty space near the lower edge, which is below the last node as long as the tree does not fill
// the view.
QPoint PlaceOf(frmTagList* window, QTreeWidgetItem* node) {
    if (!node)  // below the last node
        return QPoint(5, window->tvwTagList->viewport()->height() - 3);
    // Scrolling comes first because the item's rectangle depends on the scroll position; it also
    // opens collapsed parents, without which an attribute node would have no rectangle.
    window->tvwTagList->scrollToItem(node);
    return window->tvwTagList->visualItemRect(node).center();
}

// A drag from a list carried over a node of the tree (the highlight follows
// it), then dropped there, as the mouse would do it.
void DragOver(frmTagList* window, QTreeWidgetItem* node, const QMimeData& data) {
    // An item view gets its drag events through its viewport, so they are sent there and not to
    // the tree itself. sendEvent returns after the event was handled, so the highlight can be
    // checked at once. No leave event follows, which means the highlight stays until the next drag
    // or drop.
    const QPoint at = PlaceOf(window, node);
    QWidget* viewport = window->tvwTagList->viewport();
    // The drag enters first: the application sends moves and the drop to
    // the widget that accepted the entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// Plays a whole drag of one entry. standardTag tells whether it comes from the tag list or from
// the attribute list, and a null node drops it below the tree's last node. The caller of DragData
// owns the result, and the events only point to it, so it has to live until the drop was handled.
void Drop(frmTagList* window, QTreeWidgetItem* node, bool standardTag, const QString& text) {
    std::unique_ptr<QMimeData> data(frmTagList::DragData(standardTag, text));
    const QPoint at = PlaceOf(window, node);
    DragOver(window, node, *data);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->tvwTagList->viewport(), &drop);
}

// The highlight is a background set on the item; an item without one returns an invalid value.
bool Highlighted(QTreeWidgetItem* node) { return node->data(0, Qt::BackgroundRole).isValid(); }

// Sends the key straight to the widget, so the test does not depend on which window has the
// keyboard focus.
void PressDelete(QWidget* widget) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(widget, &key);
}

}  // namespace

TEST(TagList, OpensFilledFromTheStoreAndOnTop) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tags");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<TABLE>", "<TD>", "<P>", "<A>"}));
    EXPECT_EQ(Texts(window->lsvExtendedTags), (QStringList{"border=", "nowrap", "align="}));
    // The tags are sorted, the attributes are not: "nowrap" stays before "align=" as it was
    // stored.
    EXPECT_EQ(TreeOf(window), (QStringList{"Extended Tags", "<TABLE>: border=", "<TD>: nowrap align="}));
    EXPECT_EQ(window->lsvTagList->headerItem()->text(0), "Standard Tags");
    EXPECT_EQ(window->lsvExtendedTags->headerItem()->text(0), "Attributes");
    EXPECT_EQ(window->cmbTagCase->currentText(), "UPPER CASE");
    EXPECT_TRUE(window->cmdSave->isDefault());
    // The document window's menu shows it as an ordinary window.
    window->hide();
    editor.documents().NewDocument("Text");
    // Qt hides a window when its flags are changed, so dropping the stay-on-top flag has to be
    // followed by showing the window again. Both are checked below, on the same window as before.
    OpenTagList(editor.main, "HTMLTagList");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(TagList, AddedEntriesTakeTheDictionarysCase) {
    StartedEditor editor;
    // No dictionary was stored here, so the lists start empty and each holds just the entry added
    // below.
    frmTagList* window = OpenTagList(editor.main);
    window->Text1->setText("<b>");
    // Qt sends textEdited for typing but not for setText, so the test sends it by hand. Typing
    // makes Add the default button, so that Enter adds the entry; after the add, Save is the
    // default again.
    emit window->Text1->textEdited("<b>");
    EXPECT_TRUE(window->cmdAdd->isDefault());
    window->cmdAdd->click();
    EXPECT_EQ(Texts(window->lsvTagList), QStringList{"<B>"});
    EXPECT_EQ(window->Text1->text(), "");
    EXPECT_TRUE(window->cmdSave->isDefault());
    window->Text2->setText("Border=");
    window->cmdAddEx->click();
    EXPECT_EQ(Texts(window->lsvExtendedTags), QStringList{"border="});
}

TEST(TagList, DroppingATagTwiceLeavesOneNodeInOrder) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    // For a tag the place of the drop does not matter: the root, the empty space and another tag's
    // node all add it under the root at its sorted place.
    Drop(window, Root(window), true, "<P>");
    Drop(window, nullptr, true, "<P>");
    Drop(window, TagNode(window, "<TD>"), true, "<A>");
    EXPECT_EQ(TreeOf(window),
              (QStringList{"Extended Tags", "<A>: ", "<P>: ", "<TABLE>: border=", "<TD>: nowrap align="}));
}

// An attribute dragged over the tree highlights the tag node it would join
// (its tag node over an attribute node, nothing over the root) and is linked
// there once; dropped with nothing highlighted, it is not linked.
TEST(TagList, AnAttributeJoinsTheHighlightedTagOnce) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    // One data object serves all three moves and must outlive them.
    std::unique_ptr<QMimeData> align(frmTagList::DragData(false, "align="));
    DragOver(window, TagNode(window, "<TABLE>"), *align);
    EXPECT_TRUE(Highlighted(TagNode(window, "<TABLE>")));
    // Moving on has to clear the old highlight as well as set the new one, or a drop could join
    // the wrong tag.
    DragOver(window, AttributeNode(window, "<TD>", "nowrap"), *align);
    EXPECT_FALSE(Highlighted(TagNode(window, "<TABLE>")));
    EXPECT_TRUE(Highlighted(TagNode(window, "<TD>")));
    DragOver(window, Root(window), *align);
    EXPECT_FALSE(Highlighted(TagNode(window, "<TD>")));
    EXPECT_FALSE(Highlighted(Root(window)));

    Drop(window, TagNode(window, "<TABLE>"), false, "align=");
    // Over "border=" the target is its tag, "<TABLE>", which got "align=" one line earlier, so
    // this drop adds nothing. The next one is over the root, where no tag is highlighted, and
    // "nowrap" is not linked at all.
    Drop(window, AttributeNode(window, "<TABLE>", "border="), false, "align=");
    Drop(window, Root(window), false, "nowrap");
    // A new link goes to its sorted place, "align=" before "border=", while the stored order under
    // "<TD>" is not touched.
    EXPECT_EQ(TreeOf(window), (QStringList{"Extended Tags", "<TABLE>: align= border=", "<TD>: nowrap align="}));
}

TEST(TagList, TheRootCannotBeRemovedButTagsAndAttributesCan) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    // The button and the Delete key both act on the current item. With the root removed, the tree
    // would have nothing left to hang a tag on.
    window->tvwTagList->setCurrentItem(Root(window));
    window->cmdRemoveLinked->click();
    PressDelete(window->tvwTagList);
    EXPECT_EQ(TreeOf(window), (QStringList{"Extended Tags", "<TABLE>: border=", "<TD>: nowrap align="}));
    window->tvwTagList->setCurrentItem(AttributeNode(window, "<TD>", "nowrap"));
    PressDelete(window->tvwTagList);
    // Removing a tag node takes its attributes with it, here "border=".
    window->tvwTagList->setCurrentItem(TagNode(window, "<TABLE>"));
    window->cmdRemoveLinked->click();
    EXPECT_EQ(TreeOf(window), (QStringList{"Extended Tags", "<TD>: align="}));
    // A tag can still be linked afterwards.
    Drop(window, Root(window), true, "<P>");
    EXPECT_EQ(TreeOf(window), (QStringList{"Extended Tags", "<P>: ", "<TD>: align="}));
}

// Close keeps unsaved edits in the window for the next opening; a restart
// shows the stored dictionary again.
TEST(TagList, UnsavedEditsStayInTheWindowButNotAcrossARestart) {
    StoreSampleDictionary();
    {
        StartedEditor editor;
        frmTagList* window = OpenTagList(editor.main);
        window->lsvTagList->setCurrentItem(Entry(window->lsvTagList, "<P>"));
        window->cmdRemoveBasic->click();
        window->lsvExtendedTags->setCurrentItem(Entry(window->lsvExtendedTags, "nowrap"));
        PressDelete(window->lsvExtendedTags);
        // Cancel hides the window and neither saves nor reverts, so the edits live on in its
        // widgets.
        window->cmdCancel->click();
        EXPECT_FALSE(window->isVisible());
        frmTagList* again = OpenTagList(editor.main);
        // The command shows the existing window again; a new one would be filled from the store
        // and lose the edits.
        EXPECT_EQ(again, window);
        EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<TABLE>", "<TD>", "<A>"}));
        EXPECT_EQ(Texts(window->lsvExtendedTags), (QStringList{"border=", "align="}));
    }
    // The first editor is gone by now, and nothing was saved, so the removed "<P>" is back.
    StartedEditor restarted;
    frmTagList* window = OpenTagList(restarted.main);
    EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<TABLE>", "<TD>", "<P>", "<A>"}));
}

TEST(TagList, SaveAndCloseSurvivesARestartAndChecksAtOnce) {
    StoreSampleDictionary();
    {
        StartedEditor editor;
        frmTagList* window = OpenTagList(editor.main);
        window->Text1->setText("<blink>");
        window->cmdAdd->click();
        window->lsvTagList->setCurrentItem(Entry(window->lsvTagList, "<A>"));
        window->cmdRemoveBasic->click();
        // The drop carries only the text of the entry, so a tag can be linked whether or not it is
        // still in the list; "<A>" below was removed just before.
        Drop(window, Root(window), true, "<P>");
        Drop(window, TagNode(window, "<P>"), false, "align=");
        Drop(window, Root(window), true, "<A>");  // no attributes: not kept
        window->cmdSave->click();
        EXPECT_FALSE(window->isVisible());
        // Looks into the dictionary that checking uses in the running editor, so a save counts
        // without a restart. Links are looked up by their lower-case key, here "<p align=>".
        EXPECT_TRUE(editor.main->tagChecking().dictionary.KnownTags.Contains("<BLINK>"));
        EXPECT_TRUE(editor.main->tagChecking().dictionary.KnownAttributes.Contains("<p align=>"));
    }
    StartedEditor restarted;
    frmTagList* window = OpenTagList(restarted.main);
    // The list keeps its order with "<BLINK>" at the end, while the tree comes back sorted. "<A>"
    // is in neither: it was removed from the list, and its node had no attributes to store.
    EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<TABLE>", "<TD>", "<P>", "<BLINK>"}));
    EXPECT_EQ(TreeOf(window),
              (QStringList{"Extended Tags", "<P>: align=", "<TABLE>: border=", "<TD>: nowrap align="}));
}

// The store refuses a write half way through the save: the stored and the
// loaded dictionary stay as they were, the user is told, and the window
// stays open with the edits.
TEST(TagList, AStoreThatFailsMidSaveKeepsTheOldDictionaryAndTheWindow) {
    StoreSampleDictionary();
    // Collects the messages shown to the user so the test can read them. It is made before the
    // editor and so outlives it.
    ScriptedPrompter prompter;
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    Drop(window, Root(window), true, "<P>");
    Drop(window, TagNode(window, "<P>"), false, "align=");
    window->Text1->setText("<NEW>");
    window->cmdAdd->click();
    {
        // A second connection to the same file is enough, because the trigger is stored in the
        // database and holds for the editor's connection too.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Settings().path().c_str(), &db), SQLITE_OK);
        // The refused key is the lookup entry of the link just dropped, "<P>" with "align=". The
        // sample dictionary has no such entry, so what is already stored is not affected.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '<p align=>'"
                               " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    window->cmdSave->click();
    // Exactly one message is expected; asserting the count first keeps the next line from reading
    // an empty list.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("could not be saved"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Texts(window->lsvTagList).contains("<NEW>"));
    const TagLists stored = ReadTagLists(Settings());
    EXPECT_EQ(stored.StandardTags, (Strings{"<TABLE>", "<TD>", "<P>", "<A>"}));
    EXPECT_EQ(stored.Linked.size(), 2u);
    // One entry per link of the sample: two for "<TD>" and one for "<TABLE>". Had the save gone
    // through, there would be a fourth.
    EXPECT_EQ(Settings().GetAll(kAppTags, kSectionAttributes).size(), 3u);
    EXPECT_FALSE(editor.main->tagChecking().dictionary.KnownTags.Contains("<NEW>"));
}

// Double-click insertion in the active document: each row names the pane,
// the entry, the case chosen, the document's text and selection, and what
// the document holds afterwards with the caret's place.
TEST(TagList, DoubleClickInsertsIntoTheActiveDocument) {
    StoreSampleDictionary();
    ScriptedPrompter prompter;
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    enum Pane { Standard, Attributes, Tree };
    struct Case {
        const char* what;
        Pane pane;
        QString tag, attribute;
        bool upper;
        std::string text;
        long selStart, selLength;
        std::string after;
        long caret;
    };
    // The caret shows where the user types on. A standard tag leaves it inside the element: after
    // "x<td>" that is 1 + 4 = 5. An attribute leaves it behind the inserted text, and an attribute
    // node behind the whole element, so "<td align=>" and "</td>" give 11 + 5 = 16.
    const Case cases[] = {
        {"tag around a selection", Standard, "<P>", "", true, "Hello", 0, 5, "<P>Hello</P>", 8},
        {"tag, nothing selected", Standard, "<P>", "", true, "", 0, 0, "<P>\r\n</P>", 3},
        {"tag in lower case", Standard, "<TD>", "", false, "x", 1, 0, "x<td>\r\n</td>", 5},
        {"attribute in upper case", Attributes, "", "border=", true, "", 0, 0, "BORDER=", 7},
        {"attribute node, lower case", Tree, "<TD>", "align=", false, "", 0, 0, "<td align=></td>", 16},
        {"attribute node, upper case", Tree, "<TABLE>", "border=", true, "", 0, 0, "<TABLE BORDER=></TABLE>", 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new document, which becomes the active one, so no text is left over from
        // the row before.
        frmEntry* document = editor.documents().NewDocument("Text");
        ScintillaRichText* text = document->rtbEntry();
        text->SetSelText(c.text);
        text->Select(c.selStart, c.selLength);
        // The first entry of the box is "UPPER CASE", the second leaves or makes the text lower
        // case.
        window->cmbTagCase->setCurrentIndex(c.upper ? 0 : 1);
        if (c.pane == Standard)
            emit window->lsvTagList->itemDoubleClicked(Entry(window->lsvTagList, c.tag), 0);
        else if (c.pane == Attributes)
            emit window->lsvExtendedTags->itemDoubleClicked(Entry(window->lsvExtendedTags, c.attribute), 0);
        else
            emit window->tvwTagList->itemDoubleClicked(AttributeNode(window, c.tag, c.attribute), 0);
        EXPECT_EQ(text->Text(), c.after);
        EXPECT_EQ(text->SelStart(), c.caret);
    }
    // A tag node or the root inserts nothing.
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    // The document is new and empty, so any insertion at all would show in its text.
    emit window->tvwTagList->itemDoubleClicked(TagNode(window, "<TD>"), 0);
    emit window->tvwTagList->itemDoubleClicked(Root(window), 0);
    EXPECT_EQ(text->Text(), "");
    // Nothing open: nothing happens.
    for (int slot : std::vector<int>(editor.documents().Table().OpenDocuments()))
        editor.documents().SetSaved(slot, true);
    editor.documents().CloseAllDocuments();
    emit window->lsvTagList->itemDoubleClicked(Entry(window->lsvTagList, "<P>"), 0);
    // The double-click must not open a document to put its text in either.
    EXPECT_EQ(editor.documents().Count(), 0);
}

TEST(TagList, ColumnHeadersSortBothWays) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    // The first click sorts ascending and the next one descending; the window remembers the
    // direction between the two.
    emit window->lsvTagList->header()->sectionClicked(0);
    EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<A>", "<P>", "<TABLE>", "<TD>"}));
    emit window->lsvTagList->header()->sectionClicked(0);
    EXPECT_EQ(Texts(window->lsvTagList), (QStringList{"<TD>", "<TABLE>", "<P>", "<A>"}));
    // Lists() follows the order on screen. As a save numbers the entries in list order, sorting a
    // column also decides the order that is stored.
    EXPECT_EQ(window->Lists().StandardTags, (Strings{"<TD>", "<TABLE>", "<P>", "<A>"}));
}

TEST(TagList, CompactLayoutShowsTheTreeAlone) {
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    // Taken before the layout changes, to check that the way back restores the exact size.
    const QSize full = window->size();
    // Only the button that leads to the other layout is enabled, so Maximise has to wait until the
    // window is compact.
    EXPECT_FALSE(window->cmdMaximise->isEnabled());
    window->cmdMinimise->click();
    EXPECT_TRUE(window->IsCompact());
    EXPECT_LT(window->width(), full.width());
    // The tree moves to the left edge, into the room the hidden lists leave free.
    EXPECT_EQ(window->tvwTagList->x(), 0);
    EXPECT_FALSE(window->lsvTagList->isVisible());
    EXPECT_TRUE(window->cmdMaximise->isEnabled());
    window->cmdMaximise->click();
    EXPECT_FALSE(window->IsCompact());
    EXPECT_EQ(window->size(), full);
    EXPECT_TRUE(window->lsvTagList->isVisible());
}

// Pressing on a list entry copies it into the box under that list.
TEST(TagList, PressingAnEntryCopiesItIntoItsBox) {
    StoreSampleDictionary();
    StartedEditor editor;
    frmTagList* window = OpenTagList(editor.main);
    QTreeWidget* list = window->lsvExtendedTags;
    // The rectangle is in viewport coordinates, so the events go to the viewport; the screen
    // position has to be worked out from it separately.
    QPoint at = list->visualItemRect(Entry(list, "nowrap")).center();
    // The two button arguments are the one that caused the event and those held down after it.
    // That is why the press names the left button twice and the release below names none as held.
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The release follows so that the list is not left in the middle of a click.
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    EXPECT_EQ(window->Text2->text(), "nowrap");
}
