#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/aids/AidsRecords.h"
#include "editor/formatting/frmEntities.h"
#include "editor/formatting/frmFont.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(FormattingCommands, MenuPairsAndFormatBarWorkOnTheActiveDocument) {
    StartedEditor editor;
    editor.main->options().TagCase = "lower";
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    text->SetSelText("Hello");
    text->Select(0, 5);
    EXPECT_TRUE(editor.main->commands().Run("TextStrong"));
    EXPECT_EQ(text->Text(), "<strong>Hello</strong>");
    EXPECT_EQ(text->SelText(), "Hello");
    editor.main->commands().Run("BR");
    EXPECT_EQ(text->Text(), "<strong>Hello<br>\r\n</strong>");
    EXPECT_FALSE(editor.documents().Record(0).Saved);
}

TEST(FormattingCommands, FontDialogWritesANewTagWithAllThreeAttributes) {
    StartedEditor editor;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    // The dialog as the Font command makes it, driven without its modal loop.
    frmFont dialog(editor.main->options().TagCase, editor.main);
    dialog.Prepare(text);
    dialog.chkSize->setChecked(true);
    dialog.txtSize->setText("+1");
    dialog.chkColour->setChecked(true);
    dialog.txtColour->setText("#000000");
    dialog.chkFace->setChecked(true);
    dialog.txtFace->setText("Arial");
    dialog.Accept(text);
    EXPECT_EQ(text->Text(), "<FONT SIZE=\"+1\" COLOR=\"#000000\" FACE=\"Arial\"></FONT>");
    EXPECT_EQ(text->SelStart(), text->Length() - 7);
    // typing beyond the range corrects the size text
    dialog.txtSize->setText("9");
    EXPECT_EQ(dialog.txtSize->text(), "+4");
}

TEST(FormattingCommands, EntitiesWindowInsertsAndCopies) {
    StartedEditor editor;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    EXPECT_TRUE(editor.main->commands().Run("Entities"));
    auto* window = Child<frmEntities>(editor.main, "frmEntities");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->lstEntities->count(), 67);
    auto items = window->lstEntities->findItems(QString::fromUtf8("é"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    window->lstEntities->setCurrentItem(items[0]);
    EXPECT_EQ(window->txtEntity->text(), "&eacute;");
    EXPECT_EQ(window->txtAscii->text(), "&#233;");
    window->cmdInsert->click();
    window->optAscii->setChecked(true);
    window->cmdInsert->click();
    window->cmdInsertChar->click();
    EXPECT_EQ(text->Text(), "&eacute;&#233;\xc3\xa9");
    window->cmdCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "&#233;");
    EXPECT_EQ(editor.main->aids().clipboardHistory.Entry(0), "&#233;");  // Copy joins the history at once
    text->SetSelStart(0);
    EXPECT_TRUE(editor.main->commands().Run("FromEntity"));
    EXPECT_EQ(text->Text(), "\xc3\xa9\xc3\xa9\xc3\xa9");
}
