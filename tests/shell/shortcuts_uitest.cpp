// The document window's keys act in the documents only: in the text fields
// of the editor's other windows the standard editing keys are the field's.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/search/frmFind.h"
#include "editor/search/frmSearch.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 5000;

// Keys typed by QTest go through the shortcuts as real ones do, but only in
// the active window and to the widget with the focus.
bool FocusIn(QWidget* field) {
    QWidget* window = field->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, kWaitMs))
        return false;
    field->setFocus();
    return QTest::qWaitFor([field] { return field->hasFocus(); }, kWaitMs);
}

// A text field of one of the editor's windows, with its text selected and read.
struct Field {
    const char* name;
    std::function<QWidget*(frmMain*)> open;  // opens the window, returns the field
    std::function<void(QWidget*, const QString&)> setText;
    std::function<QString(QWidget*)> selected;
};

}  // namespace

TEST(Shortcuts, DocumentKeysInADialogsTextFieldAreTheFieldsOwn) {
    const Field fields[] = {
        {"the Search window's find field (an edit field like the documents')",
         [](frmMain* main) -> QWidget* {
             main->commands().Run("MultiFileSearch");
             return Child<frmSearch>(main, "frmSearch")->txtFind;
         },
         [](QWidget* w, const QString& t) { static_cast<ScintillaRichText*>(w)->SetText(t.toStdString()); },
         [](QWidget* w) { return QString::fromStdString(static_cast<ScintillaRichText*>(w)->SelText()); }},
        {"the Find dialog's text box",
         [](frmMain* main) -> QWidget* {
             main->commands().Run("Find");
             return Child<frmFind>(main, "frmFind")->cmbFind->lineEdit();
         },
         [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->selectedText(); }},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        StartedEditor editor;
        ScriptedPrompter prompter;
        ScintillaRichText* document = editor.NewDocumentWith("the page");
        QWidget* field = f.open(editor.main);
        f.setText(field, "find me");
        ASSERT_TRUE(FocusIn(field));

        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f.selected(field), "find me");
        EXPECT_TRUE(prompter.fileDialogs.isEmpty()) << "Save As was asked";
        QApplication::clipboard()->clear();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "find me");
        EXPECT_EQ(document->SelText(), "");
        // A document key the field has no use for does nothing here either:
        // Ctrl+S would save the untitled page through Save As.
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(prompter.fileDialogs.isEmpty()) << "Save was run";

        // In the document the same key is still File > Save As.
        ASSERT_TRUE(FocusIn(document));
        QTest::keyClick(document, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(prompter.fileDialogs.size(), 1);
        EXPECT_EQ(document->SelText(), "");
    }
}

// Keys of both menu sets still work where they belong: the main window's own
// with no document open, the document window's in a document.
TEST(Shortcuts, MenuKeysWorkInTheMainWindowAndInADocument) {
    StartedEditor editor;
    ScriptedPrompter prompter;
    frmMain* main = editor.main;
    ASSERT_TRUE(FocusIn(main));
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);  // the main window's File > New File
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.documents().Count() == 1; }, kWaitMs));
    ScintillaRichText* document = editor.documents().ActiveText();
    ASSERT_TRUE(FocusIn(document));
    QTest::keyClick(document, Qt::Key_N, Qt::ControlModifier);  // the document window's
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.documents().Count() == 2; }, kWaitMs));
    document = editor.documents().ActiveText();
    ASSERT_TRUE(FocusIn(document));
    QTest::keyClick(document, Qt::Key_F, Qt::ControlModifier);  // Edit > Find
    auto* find = Child<frmFind>(main, "frmFind");
    EXPECT_TRUE(QTest::qWaitFor([&] { return find->isVisible(); }, kWaitMs));
}
