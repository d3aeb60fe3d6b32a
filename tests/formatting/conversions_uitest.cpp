// The text conversions as the menus and buttons run them on a document.
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "editor/tags/TagDictionary.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(TextConversionCommands, ListsReplaceTheSelectionInTheTagCase) {
    StartedEditor editor;
    ScintillaRichText* text = editor.NewDocumentWith("before\r\none\r\ntwo\r\nafter");
    text->Select(8, 8);  // "one" CR LF "two"
    EXPECT_TRUE(editor.main->commands().Run("OrderedList"));
    EXPECT_EQ(text->Text(), "before\r\n<OL>\n<LI>one\r\n<LI>two\n</OL>\r\nafter");
    EXPECT_FALSE(editor.documents().Record(0).Saved);

    editor.main->options().TagCase = "lower";
    text->SetText("a\nb\n");
    text->Select(0, 4);  // a trailing line break gives an empty item before the closing tag
    EXPECT_TRUE(editor.main->commands().Run("UnorderedList"));
    EXPECT_EQ(text->Text(), "<ul>\n<li>a\n<li>b\n<li>\n</ul>");
}

TEST(TextConversionCommands, SlashesAndTabsChangeTheWholeDocumentAndTurnItBlack) {
    StartedEditor editor;
    ScintillaRichText* text = editor.NewDocumentWith("C:\\web\\\tpage.html\r\n\t\tindented\\");
    text->SetColour(0, 6, 0x0000FF);  // some red that the rewrite drops
    text->Select(0, 0);               // the selection plays no part
    EXPECT_TRUE(editor.main->commands().Run("ReplaceSlashes"));
    EXPECT_EQ(text->Text(), "C:/web/\tpage.html\r\n\t\tindented/");
    EXPECT_TRUE(editor.main->commands().Run("RemoveTabs"));
    EXPECT_EQ(text->Text(), "C:/web/page.html\r\nindented/");
    text->Select(0, text->Length());
    EXPECT_EQ(text->SelColor(), std::optional<Colour>(0));
}

TEST(TextConversionCommands, RemoveTagsLoadsTheDictionaryFirstAndKeepsUnknownTags) {
    // The dictionary is in the store but not loaded in this run.
    TagLists lists;
    lists.StandardTags = {"<B>"};
    TagDictionary scratch;
    SaveTagDictionary(Settings(), lists, scratch);
    StartedEditor editor;
    ASSERT_FALSE(editor.main->tagChecking().dictionary.Loaded);

    ScintillaRichText* text = editor.NewDocumentWith("<B>bold</B> <!-- note --> <BLINK>x</BLINK> <!-- open");
    EXPECT_TRUE(editor.main->commands().Run("RemoveTags"));
    // The comment goes whole; an unclosed one keeps the rest of the text.
    EXPECT_EQ(text->Text(), "bold  <BLINK>x</BLINK> <!-- open");
    EXPECT_TRUE(editor.main->tagChecking().dictionary.Loaded);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone again
}

TEST(TextConversionCommands, RemoveTagsWithAnEmptyDictionaryRemovesCommentsOnly) {
    StartedEditor editor;
    ScintillaRichText* text = editor.NewDocumentWith("<P>a<!--x-->b</P> <B");
    EXPECT_TRUE(editor.main->commands().Run("RemoveTags"));
    EXPECT_EQ(text->Text(), "<P>ab</P> <B");
}

TEST(TextConversionCommands, NothingRunsWithoutADocument) {
    StartedEditor editor;
    for (const char* key : {"OrderedList", "UnorderedList", "QuickTable", "RemoveTags", "ReplaceSlashes", "RemoveTabs",
                            "Table", "TR", "TD", "TableMaker"}) {
        EXPECT_TRUE(editor.main->commands().Contains(key)) << key;
        EXPECT_FALSE(editor.main->commands().Run(key)) << key;
    }
    // Opening a document enables them, closing the last one disables them again.
    frmEntry* window = editor.documents().NewDocument("Text");
    EXPECT_TRUE(editor.main->commands().IsEnabled("QuickTable"));
    EXPECT_TRUE(editor.main->commands().IsEnabled("TD"));
    editor.documents().SetSaved(window->slot(), true);
    editor.documents().CloseActiveDocument();
    Pump();
    EXPECT_FALSE(editor.main->commands().IsEnabled("TD"));
    EXPECT_FALSE(editor.main->commands().IsEnabled("RemoveTags"));
}
