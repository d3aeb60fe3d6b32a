#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/FormattingWindows.h"
#include "editor/formatting/frmEntities.h"
#include "editor/formatting/frmFont.h"
#include "editor/state/Options.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(FormattingCommands, MenuPairsAndFormatBarWorkOnTheActiveDocument) {
    StartedEditor editor;
    GlobalOptions().TagCase = "lower";
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    text->SetSelText("Hello");
    text->Select(0, 5);
    EXPECT_TRUE(editor.main->commands.Run("TextStrong"));
    EXPECT_EQ(text->Text(), "<strong>Hello</strong>");
    EXPECT_EQ(text->SelText(), "Hello");
    editor.main->commands.Run("BR");
    EXPECT_EQ(text->Text(), "<strong>Hello<br>\r\n</strong>");
    EXPECT_FALSE(Documents()[0].Saved);
}

TEST(FormattingCommands, FontDialogWritesANewTagWithAllThreeAttributes) {
    StartedEditor editor;
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    frmFont* dialog = FontDialog(*editor.main);
    dialog->Prepare(text);
    dialog->chkSize->setChecked(true);
    dialog->txtSize->setText("+1");
    dialog->chkColour->setChecked(true);
    dialog->txtColour->setText("#000000");
    dialog->chkFace->setChecked(true);
    dialog->txtFace->setText("Arial");
    dialog->Accept(text);
    EXPECT_EQ(text->Text(), "<FONT SIZE=\"+1\" COLOR=\"#000000\" FACE=\"Arial\"></FONT>");
    EXPECT_EQ(text->SelStart(), text->Length() - 7);
    // typing beyond the range corrects the size text
    dialog->txtSize->setText("9");
    EXPECT_EQ(dialog->txtSize->text(), "+4");
}

TEST(FormattingCommands, EntitiesWindowInsertsAndCopies) {
    StartedEditor editor;
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    editor.main->commands.Run("Entities");
    frmEntities* window = EntitiesWindow(*editor.main);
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
    text->SetSelStart(0);
    EXPECT_TRUE(editor.main->commands.Run("FromEntity"));
    EXPECT_EQ(text->Text(), "\xc3\xa9\xc3\xa9\xc3\xa9");
}
