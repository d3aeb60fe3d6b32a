/*
 * Opens, edits and closes documents in a started editor and checks the tabs, the slot records, the
 * saved flags and the questions asked on closing. Each test creates its own StartedEditor and
 * works through its DocumentManager. Tests that expect a question or a message also create a
 * ScriptedPrompter, fill in its answers before the call that asks, and read the recorded questions
 * or messages afterwards.
 */
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QMdiArea>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

void Type(frmEntry* window, const char* text) {
    window->rtbEntry()->SetSelText(text);  // a user edit: not under SuppressEvents
}

QTabBar* Tabs(frmMain* main) { return Child<QTabBar>(main, "tbsMain"); }

// Captions come in tab order, so one comparison covers their number, text and order.
QStringList TabCaptions(frmMain* main) {
    QStringList captions;
    for (int i = 0; i < Tabs(main)->count(); ++i)
        captions << Tabs(main)->tabText(i);
    return captions;
}

}  // namespace

// Slot and tab position are separate things. Closing the first document frees slot 0; the next new
// one takes that slot, and with it the title Untitled1, but is added at the end, which gives the
// order 1, 2, 0.
TEST(Documents, FreedSlotIsTakenAgainByTheNextNewDocument) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ASSERT_TRUE(editor.started);
    frmEntry* first = documents.NewDocument("Text");
    documents.NewDocument("Text");
    documents.NewDocument("Text");
    EXPECT_EQ(first->windowTitle(), "Untitled1");
    EXPECT_EQ(TabCaptions(editor.main), (QStringList{"Untitled1", "Untitled2", "Untitled3"}));
    EXPECT_EQ(Tabs(editor.main)->tabToolTip(0), "Document not saved");
    // Closing acts on the active window, so the first document has to be activated before it.
    Child<QMdiArea>(editor.main, "mdiArea")->setActiveSubWindow(first);
    documents.CloseActiveDocument();  // saved: no question
    EXPECT_EQ(TabCaptions(editor.main), (QStringList{"Untitled2", "Untitled3"}));
    EXPECT_EQ(documents.Table().OpenDocuments(), (std::vector<int>{1, 2}));
    frmEntry* again = documents.NewDocument("Text");
    EXPECT_EQ(again, first);  // the slot's window is used again
    EXPECT_EQ(again->windowTitle(), "Untitled1");
    EXPECT_EQ(documents.Table().OpenDocuments(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(again->rtbEntry()->Text(), "");
}

TEST(Documents, HtmlSkeletonInBothTagCasesCountsAsSaved) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    for (const char* tagCase : {"UPPER", "lower"}) {
        // Set before NewDocument, because the skeleton is written during that call.
        editor.main->options().TagCase = tagCase;
        frmEntry* window = documents.NewDocument("HTML");
        std::string expected = std::string(tagCase) == "UPPER"
                                   ? "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"
                                   : "<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>";
        EXPECT_EQ(window->rtbEntry()->Text(), expected);
        // The caret stands between the title tags: 8 characters for the first line with its \r\n,
        // 8 for the second and 7 for the opening title tag make 23.
        EXPECT_EQ(window->rtbEntry()->SelStart(), 23);
        EXPECT_EQ(window->rtbEntry()->LineCount(), 8);
        EXPECT_TRUE(documents.Record(window->slot()).Saved);
    }
}

TEST(Documents, FirstEditMarksChangedButSuppressedChangesDoNot) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    frmEntry* window = documents.NewDocument("Text");
    {
        // The inner block ends the suppression before the second edit, which must count.
        SuppressEventsScope suppress(editor.main->state());
        Type(window, "programmatic");
    }
    EXPECT_TRUE(documents.Record(window->slot()).Saved);
    Type(window, "x");
    EXPECT_FALSE(documents.Record(window->slot()).Saved);
    // QIcon has no equality operator; copies of the same icon share a cacheKey, so the keys are
    // compared instead.
    EXPECT_EQ(Tabs(editor.main)->tabIcon(0).cacheKey(), editor.main->ChangedIcon().cacheKey());
}

TEST(Documents, ClosingOneChangedDocumentAsksYesNoCancel) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    frmEntry* window = documents.NewDocument("Text");
    Type(window, "text");
    // The answer -1 keeps the document open, so the same window can be closed again below with 4,
    // which discards the text without a Save As.
    prompter.closeAnswers = {-1};
    documents.CloseActiveDocument();
    ASSERT_EQ(prompter.closeQueries.size(), 1);
    EXPECT_EQ(prompter.closeQueries[0].first,
              "The file : \"Untitled1\" hasn't been saved.\rWould you like to save the changes ?");
    EXPECT_EQ(prompter.closeQueries[0].second, 6);
    EXPECT_EQ(documents.Count(), 1);  // cancelled: still open
    prompter.closeAnswers = {4};
    documents.CloseActiveDocument();
    EXPECT_EQ(documents.Count(), 0);
    EXPECT_FALSE(editor.main->commands().IsEnabled("Close"));
}

// The buttons depend on how many documents are left to close: with two changed ones the first
// question has five buttons (15), and the last document gets the three-button form (6).
TEST(Documents, CloseAllAsksWithFiveButtonsThenThreeAndNoToAllStopsAsking) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    Type(documents.NewDocument("Text"), "a");
    Type(documents.NewDocument("Text"), "b");
    prompter.closeAnswers = {4, 4};
    EXPECT_TRUE(documents.CloseAllDocuments());
    // ASSERT stops the test here if a question is missing, since the next lines index into the
    // list.
    ASSERT_EQ(prompter.closeQueries.size(), 2);
    EXPECT_EQ(prompter.closeQueries[0].second, 15);
    EXPECT_EQ(prompter.closeQueries[1].second, 6);

    prompter.closeQueries.clear();
    for (int i = 0; i < 3; ++i)
        Type(documents.NewDocument("Text"), "c");
    // A single answer serves three changed documents; one recorded question shows that the other
    // two closed unasked.
    prompter.closeAnswers = {8};
    EXPECT_TRUE(documents.CloseAllDocuments());
    EXPECT_EQ(prompter.closeQueries.size(), 1);
    EXPECT_EQ(documents.Count(), 0);
}

TEST(Documents, CancelEndsCloseAllAndLeavesTheRestOpen) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    for (int i = 0; i < 3; ++i)
        Type(documents.NewDocument("Text"), "x");
    // The first document closes, the second is cancelled and the third is never asked about, which
    // leaves two of three open.
    prompter.closeAnswers = {4, -1};
    EXPECT_FALSE(documents.CloseAllDocuments());
    EXPECT_EQ(prompter.closeQueries.size(), 2);  // Cancel does not bring the question back
    EXPECT_EQ(documents.Count(), 2);
    // The flag must be cleared on the cancelled path too, because caret moves are ignored by the
    // edit handling while it is set.
    EXPECT_FALSE(editor.main->state().ClosingAll);
    // Afterwards a single close asks with Yes, No and Cancel only.
    prompter.closeAnswers = {-1};
    documents.CloseActiveDocument();
    EXPECT_EQ(prompter.closeQueries.back().second, 6);
}

// Yes on a document without a file leads to Save As. If that is cancelled, nothing has been
// written, so closing anyway would lose the text.
TEST(Documents, YesForAnUntitledDocumentThenCancelledSaveAsKeepsItOpen) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    frmEntry* window = documents.NewDocument("Text");
    Type(window, "precious text");
    prompter.closeAnswers = {2};
    prompter.saveAnswers = {QString()};  // Save As cancelled
    documents.CloseActiveDocument();
    EXPECT_EQ(documents.Count(), 1);
    EXPECT_EQ(window->rtbEntry()->Text(), "precious text");
}

// Fills every slot, then asks for one more. The refusal is a null pointer together with a message,
// so callers have to check the result before using the window.
TEST(Documents, TheTwoHundredAndFirstNewDocumentIsRefusedWithAMessage) {
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    ScriptedPrompter prompter;
    for (int i = 0; i < kMaxDocuments; ++i)
        ASSERT_NE(documents.NewDocument("Text"), nullptr);
    EXPECT_EQ(documents.NewDocument("Text"), nullptr);
    EXPECT_EQ(prompter.messages,
              QStringList{"There are already 200 files open... Please close one of these and try again..."});
    // A refused request must not leave events suppressed, or later edits would no longer mark
    // their documents as changed.
    EXPECT_FALSE(editor.main->state().SuppressEvents);
}
