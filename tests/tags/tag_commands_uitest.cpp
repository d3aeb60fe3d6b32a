/*
 * Runs the tag checking commands in a started editor and looks at the text, its colours and the
 * state of the switches. The dictionary goes into the user settings first and the editor starts
 * afterwards, so the commands work with the stored tags. One switch, tagChecking().active, lies
 * behind several menu and toolbar items, and the tests fix which of those items show it.
 */
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stores a dictionary that knows B and P, as the tag list editor saves it.
void KnowBoldAndParagraphs() {
    TagLists lists;
    lists.StandardTags = {"<B>", "<P>"};
    // Dropped on return, so the tests that follow depend on what was written to the settings and
    // not on this object.
    TagDictionary scratch;
    SaveTagDictionary(Settings(), lists, scratch);
}

// Looks at the first action registered for the key; a key without actions counts as unchecked.
bool Checked(frmMain* main, const char* key) {
    auto actions = main->commands().Actions(key);
    return !actions.isEmpty() && actions.first()->isChecked();
}

}  // namespace

TEST(TagCommands, WholeDocumentCheckColoursTheControlAndSwitchesCheckingOn) {
    KnowBoldAndParagraphs();
    StartedEditor editor;
    const Options& options = editor.main->options();
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    // The offsets checked below are 2 for the known tag, 11 for the unknown one and 22 inside the
    // comment. Known tags are rewritten in capitals without changing length, so the offsets hold
    // after the check. The tag inside the comment keeps its small letter.
    text->SetSelText("x <b>y</b> <blink>z <!-- <b> -->");
    // Leaves nothing selected, which makes the command check the whole document; a selection would
    // limit it, as the next test shows.
    text->SetSelStart(0);
    EXPECT_FALSE(editor.main->tagChecking().active);
    EXPECT_TRUE(editor.main->commands().Run("CheckTags"));
    EXPECT_EQ(text->Text(), "x <B>y</B> <blink>z <!-- <b> -->");
    EXPECT_EQ(text->ColourAt(0), kBlack);
    EXPECT_EQ(text->ColourAt(2), static_cast<Colour>(options.TagColour));
    EXPECT_EQ(text->ColourAt(11), static_cast<Colour>(options.ErrColour));
    EXPECT_EQ(text->ColourAt(22), static_cast<Colour>(options.RemColour));
    EXPECT_TRUE(editor.main->tagChecking().active);
    EXPECT_TRUE(Checked(editor.main, "TagCheckActive"));
    EXPECT_TRUE(Checked(editor.main, "TagCheckEnable"));
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));  // the main menu's item stays as it was
}

TEST(TagCommands, SelectionCheckLeavesTheSwitchAndTheRestOfTheText) {
    KnowBoldAndParagraphs();
    StartedEditor editor;
    ScintillaRichText* text = editor.documents().NewDocument("Text")->rtbEntry();
    text->SetSelText("<b>one</b> <b>two</b>");
    // "<b>one</b> " takes 11 characters and "<b>two</b>" takes 10, so exactly the second pair of
    // tags is selected.
    text->Select(11, 10);
    editor.main->commands().Run("CheckTags");
    EXPECT_EQ(text->Text(), "<b>one</b> <B>two</B>");
    EXPECT_EQ(text->ColourAt(0), kBlack);
    EXPECT_FALSE(editor.main->tagChecking().active);
}

TEST(TagCommands, TogglesShowTheirStateWhereTheyShould) {
    StartedEditor editor;
    editor.documents().NewDocument("Text");
    editor.main->commands().Run("TagCheckActive");  // the document menu's item
    EXPECT_TRUE(editor.main->tagChecking().active);
    EXPECT_TRUE(Checked(editor.main, "TagCheckEnable"));
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));
    // The tip names what the next click will do, so it reads "Disable" while checking is on.
    EXPECT_EQ(editor.main->commands().Actions("TagCheckEnable").first()->toolTip(), "Disable Tag Checking...");
    // Flips the shared switch and not a state of its own: this item was unchecked, yet running it
    // turns checking off.
    editor.main->commands().Run("CheckingActive");
    EXPECT_FALSE(editor.main->tagChecking().active);
    EXPECT_FALSE(Checked(editor.main, "CheckingActive"));
    EXPECT_EQ(editor.main->commands().Actions("TagCheckEnable").first()->toolTip(), "Enable Tag Checking...");
}

TEST(TagCommands, AutoScanChecksAnOpenedDocumentThatStillShowsSaved) {
    KnowBoldAndParagraphs();
    QTemporaryDir dir;
    QString path = WriteTestFile(dir, "p.html", "<p>text<blink>");
    StartedEditor editor;
    // Has to be set before the document is opened, because the scan happens during opening.
    editor.main->options().AutoScan = true;
    frmEntry* window = editor.documents().OpenDocument(path, "p.html");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rtbEntry()->Text(), "<P>text<blink>");
    // "<P>text" is 7 characters long, so offset 7 is the start of the unknown tag.
    EXPECT_EQ(window->rtbEntry()->ColourAt(7), static_cast<Colour>(editor.main->options().ErrColour));
    // The scan has already changed "<p>" to "<P>", but that must not count as an edit by the user.
    EXPECT_TRUE(editor.documents().Record(window->slot()).Saved);
}

TEST(TagCommands, DictionarySwitchLoadsTheDictionaryAtStart) {
    KnowBoldAndParagraphs();
    // The switch is passed as a start argument, and the dictionary is inspected without running a
    // check command first.
    StartedEditor editor({"/d"});
    const TagDictionary& dictionary = editor.main->tagChecking().dictionary;
    EXPECT_TRUE(dictionary.Loaded);
    EXPECT_TRUE(dictionary.KnownTags.Contains("<B>"));
}
