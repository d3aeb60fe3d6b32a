#include "common/SettingsStore.h"
#include "editor/documents/Documents.h"
#include "editor/documents/Opening.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/shell/frmMain.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void KnowBoldAndParagraphs() {
    TagLists lists;
    lists.StandardTags = {"<B>", "<P>"};
    SaveTagDictionary(lists);
}

bool Checked(frmMain* main, const char* key) {
    auto actions = main->commands.Actions(key);
    return !actions.isEmpty() && actions.first()->isChecked();
}

}  // namespace

TEST(TagCommands, WholeDocumentCheckColoursTheControlAndSwitchesCheckingOn) {
    KnowBoldAndParagraphs();
    StartedEditor editor;
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    text->SetSelText("x <b>y</b> <blink>z <!-- <b> -->");
    text->SetSelStart(0);
    EXPECT_FALSE(TagCheckActive);
    EXPECT_TRUE(editor.main->commands.Run("CheckTags"));
    EXPECT_EQ(text->Text(), "x <B>y</B> <blink>z <!-- <b> -->");
    EXPECT_EQ(text->ColourAt(0), kBlack);
    EXPECT_EQ(text->ColourAt(2), static_cast<Colour>(GlobalOptions().TagColour));
    EXPECT_EQ(text->ColourAt(11), static_cast<Colour>(GlobalOptions().ErrColour));
    EXPECT_EQ(text->ColourAt(22), static_cast<Colour>(GlobalOptions().RemColour));
    EXPECT_TRUE(TagCheckActive);
    EXPECT_TRUE(Checked(editor.main, "TagCheckActive"));
    EXPECT_TRUE(Checked(editor.main, "TagCheckEnable"));
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));  // the main menu's item stays as it was
}

TEST(TagCommands, SelectionCheckLeavesTheSwitchAndTheRestOfTheText) {
    KnowBoldAndParagraphs();
    StartedEditor editor;
    ScintillaRichText* text = NewDocument("Text")->rtbEntry();
    text->SetSelText("<b>one</b> <b>two</b>");
    text->Select(11, 10);
    editor.main->commands.Run("CheckTags");
    EXPECT_EQ(text->Text(), "<b>one</b> <B>two</B>");
    EXPECT_EQ(text->ColourAt(0), kBlack);
    EXPECT_FALSE(TagCheckActive);
}

TEST(TagCommands, TogglesShowTheirStateWhereTheyShould) {
    StartedEditor editor;
    NewDocument("Text");
    editor.main->commands.Run("TagCheckActive");  // the document menu's item
    EXPECT_TRUE(TagCheckActive);
    EXPECT_TRUE(Checked(editor.main, "TagCheckEnable"));
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));
    EXPECT_EQ(editor.main->commands.Actions("TagCheckEnable").first()->toolTip(), "Disable Tag Checking...");
    editor.main->commands.Run("CheckingActive");
    EXPECT_FALSE(TagCheckActive);
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));
    EXPECT_EQ(editor.main->commands.Actions("TagCheckEnable").first()->toolTip(), "Enable Tag Checking...");
}

TEST(TagCommands, AutoScanChecksAnOpenedDocumentThatStillShowsSaved) {
    KnowBoldAndParagraphs();
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "p.html", "<p>text<blink>");
    StartedEditor editor;
    GlobalOptions().AutoScan = true;
    frmEntry* window = OpenDocument(path, "p.html");
    EXPECT_EQ(window->rtbEntry()->Text(), "<P>text<blink>");
    EXPECT_EQ(window->rtbEntry()->ColourAt(7), static_cast<Colour>(GlobalOptions().ErrColour));
    EXPECT_TRUE(Documents()[window->slot()].Saved);
}

TEST(TagCommands, DictionarySwitchLoadsTheDictionaryAtStart) {
    KnowBoldAndParagraphs();
    StartedEditor editor("/d");
    EXPECT_TRUE(State().TagsLoaded);
    EXPECT_TRUE(KnownTags().Contains("<B>"));
}
