// The Find window and F3 driven by their object names on a real document.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/search/frmFind.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct FindOpen {
    explicit FindOpen(const std::string& content) {
        text = editor.documents().NewDocument("Text")->rtbEntry();
        text->SetText(content);
        editor.main->commands().Run("Find");
        find = Child<frmFind>(editor.main, "frmFind");
    }
    void Search(const QString& what) {
        find->cmbFind->setEditText(what);
        find->FindPressed();
    }
    ScriptedPrompter prompts;
    StartedEditor editor;
    ScintillaRichText* text = nullptr;
    frmFind* find = nullptr;
};

}  // namespace

TEST(Find, FromTopAndFromCursorThenOnUntilNotFound) {
    FindOpen f("cat scat cat\xC3\xA9");
    struct Step {
        bool fromTop;
        long caret;      // -1: leave the caret where the last search put it
        long expected;   // -1: not found
        const char* findCaption;
    };
    const Step steps[] = {
        {true, 7, 0, "&Find Next"},     // a match at the very first character
        {true, -1, 5, "&Find Next"},    // continuing: one character after the last match
        {true, -1, 9, "&Find Next"},
        {true, -1, -1, "&Find"},        // not found: a new sequence next time
        {false, 0, 5, "&Find Next"},    // from the cursor: not the match at the caret
    };
    for (const Step& s : steps) {
        (s.fromTop ? f.find->optFindDir0 : f.find->optFindDir1)->setChecked(true);
        if (s.caret >= 0) {
            f.text->SetSelStart(s.caret);
            f.find->cmdFind->setText("&Find");
        }
        f.Search("cat");
        EXPECT_EQ(s.expected < 0 ? -1 : f.text->SelStart(), s.expected);
        EXPECT_EQ(f.find->cmdFind->text(), s.findCaption);
    }
    EXPECT_EQ(f.prompts.messages, QStringList{kFindNotFound});
    EXPECT_EQ(f.find->cmdClose->text(), "&Cancel");
    f.find->ClosePressed();
    EXPECT_EQ(f.find->cmdClose->text(), "&Close");
    EXPECT_TRUE(f.find->isVisible());
    f.find->ClosePressed();
    EXPECT_FALSE(f.find->isVisible());
}

TEST(Find, HistoryHoldsEachTextOnceAndOptionsLastTheSequence) {
    FindOpen f("Cat cat CAT");
    f.find->optFindDir0->setChecked(true);
    f.find->chkMatchCase->setChecked(true);
    f.Search("cat");
    EXPECT_EQ(f.text->SelStart(), 4);
    f.find->cmdFind->setText("&Find");
    f.Search("cat");
    f.find->cmdFind->setText("&Find");
    f.Search("CAT");
    EXPECT_EQ(f.text->SelStart(), 8);
    EXPECT_EQ(f.find->cmbFind->count(), 2);
    EXPECT_EQ(f.find->History(), (std::vector<std::string>{"cat", "CAT"}));

    // F3 keeps Match Case from the sequence: "cat" after the caret exists only in another case.
    f.text->SetSelStart(5);
    f.find->cmbFind->setEditText("cat");
    f.editor.main->commands().Run("FindNext");
    EXPECT_EQ(f.prompts.messages, QStringList{kFindNextNotFound});
}

TEST(Find, F3SearchesTheSelectionElseTheFieldAndSaysWhichWasMissing) {
    FindOpen f("one two one two");
    CommandRegistry& commands = f.editor.main->commands();
    f.find->cmbFind->setEditText("two");
    f.text->Select(0, 3);  // "one" selected: F3 looks for it, not for the field's text
    commands.Run("FindNext");
    EXPECT_EQ(f.text->SelStart(), 8);
    EXPECT_EQ(f.text->SelText(), "one");
    commands.Run("FindNext");  // nothing after: the selection's message
    f.text->SetSelStart(f.text->Length());  // the caret at the very end, nothing selected
    commands.Run("FindNext");               // the field's message
    EXPECT_EQ(f.prompts.messages, (QStringList{kFindNotFound, kFindNextNotFound}));

    // No selection and an empty field: nothing happens.
    f.find->cmbFind->setEditText("");
    f.text->SetSelStart(0);
    commands.Run("FindNext");
    EXPECT_EQ(f.prompts.messages.size(), 2);
    EXPECT_EQ(f.text->SelStart(), 0);
}

TEST(Find, ActivationTakesTheSelectedWordAndResetsTheSequence) {
    FindOpen f("alpha beta");
    f.find->optFindDir0->setChecked(true);
    f.Search("alpha");
    EXPECT_EQ(f.find->cmdFind->text(), "&Find Next");
    f.text->Select(6, 4);
    f.find->Activated();
    EXPECT_EQ(f.find->cmbFind->currentText(), "beta");
    EXPECT_EQ(f.find->cmdFind->text(), "&Find");
    f.text->SetSelStart(0);
    f.find->Activated();  // nothing selected: the field keeps its text
    EXPECT_EQ(f.find->cmbFind->currentText(), "beta");
}
