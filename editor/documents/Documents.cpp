/*
 * Creates, finds and closes documents by keeping three things in step: the slot in the shared
 * table, the slot's window and its tab in the main window. A window's non-empty tag marks it as
 * holding an open document, and both the search for the active document and the close steps rely
 * on it. Closing goes through the window's close(), with the answers for all documents held in the
 * application state between one query and the next.
 */
#include "editor/documents/Documents.h"

#include "common/Prompt.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/Saving.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/shell/frmMain.h"

#include <QApplication>
#include <QMdiArea>

DocumentTable& Documents() {
    static DocumentTable table;
    return table;
}

frmEntry* ActiveDocument() {
    frmMain* main = MainWindow();
    if (!main)
        return nullptr;
    auto* window = qobject_cast<frmEntry*>(main->mdiArea->activeSubWindow());
    if (window && !window->Tag().isEmpty())
        return window;
    // The area has no active child while the frame itself is not active (a
    // dialog has the focus); the open document in front is still the active one.
    QList<QMdiSubWindow*> stack = main->mdiArea->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the windows from bottom to top, so walking it backwards meets the
    // frontmost one first. Hidden windows and those with an empty tag are passed over.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto* candidate = qobject_cast<frmEntry*>(*it);
        if (candidate && !candidate->Tag().isEmpty() && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

ScintillaRichText* ActiveText() {
    frmEntry* window = ActiveDocument();
    return window ? window->rtbEntry() : nullptr;
}

frmEntry* DocumentWindow(int slot) {
    frmMain* main = MainWindow();
    return main ? main->ExistingDocumentWindow(slot) : nullptr;
}

frmEntry* NewDocument(const QString& kind) {
    frmMain* main = MainWindow();
    if (!main)
        return nullptr;
    // Lasts until the function returns, so it also covers the events processed at the end.
    SuppressEventsScope suppress;
    int slot = Documents().FindFreeSlot();
    if (slot < 0) {
        MsgBox("There are already 200 files open... Please close one of these and try again...");
        return nullptr;
    }
    Documents().Open(slot);
    QString caption = QString::fromStdString(UntitledCaption(slot));
    frmEntry* window = main->ShowDocumentWindow(slot, caption, caption, "Document not saved");
    if (kind == "HTML") {
        ScintillaRichText* text = window->rtbEntry();
        text->SetSelText(HtmlSkeleton());
        text->SetSelStart(kHtmlSkeletonCaret);
        // Without this, Undo in a fresh page would take the skeleton away again.
        text->ClearUndo();
    }
    window->rtbEntry()->show();
    QApplication::processEvents();
    return window;
}

// The mask adds up the CloseAnswer values of the buttons offered. An answer for all documents is
// also kept in the state, where QueryCloseDocument finds it for the following documents and asks
// no more.
int AskSaveChanges(const QString& text, int mask) {
    AppState& state = State();
    state.CloseQueryAnswer = Prompt().CloseQuery(text, mask);
    if (state.CloseQueryAnswer == kYesToAll)
        state.YesToAll = true;
    if (state.CloseQueryAnswer == kNoToAll)
        state.NoToAll = true;
    return state.CloseQueryAnswer;
}

bool QueryCloseDocument(frmEntry& window) {
    AppState& state = State();
    // An empty tag means the document is already closed, so there is no slot to free and the
    // window may go.
    if (window.Tag().isEmpty())
        return true;
    int slot = window.slot();
    if (!Documents()[slot].Saved) {
        int answer = 0;
        if (!state.YesToAll && !state.NoToAll) {
            QString question = QString::fromStdString(CloseQuestion(window.windowTitle().toStdString()));
            // 15 is 1 + 2 + 4 + 8, all four answers; 6 is 2 + 4, just Yes and No. The answers for
            // all are offered only while closing everything with more than one document still
            // open.
            int mask = Documents().OpenCount() > 1 && state.ClosingAll ? 15 : 6;
            answer = AskSaveChanges(question, mask);
            if (answer == kCancel)
                return false;
        }
        // Yes to All arrives here through the state flag, which AskSaveChanges has just set or an
        // earlier query left. No and No to All skip the save and go on to close.
        if (state.YesToAll || answer == kYes) {
            // A save that did not happen (Save As cancelled, a failed write)
            // keeps the document open, as if the close had been cancelled.
            if (!SaveDocument(slot, kSaveNormal))
                return false;
        }
    }
    frmMain* main = MainWindow();
    Documents().Close(slot);
    {
        SuppressEventsScope suppress;
        window.rtbEntry()->LoadText("");  // the closed text leaves no undo copy behind
    }
    // Clearing the tag marks the close as done; CloseAllDocuments reads it to tell a closed
    // document from a cancelled one.
    window.SetTag({});
    if (main)
        main->RemoveDocumentTab(slot);
    if (Documents().OpenCount() == 0 && main)
        main->DisableDocumentCommands();
    return true;
}

bool CloseActiveDocument() {
    if (frmEntry* window = ActiveDocument())
        window->close();
    // An answer for all must not reach the next single close, which would then save or discard
    // without asking. During a full close the flags have to survive from document to document.
    if (!State().ClosingAll) {
        State().YesToAll = false;
        State().NoToAll = false;
    }
    return true;
}

bool CloseAllDocuments() {
    AppState& state = State();
    state.YesToAll = state.NoToAll = false;
    state.ClosingAll = true;
    bool closedAll = true;
    // Each completed close takes one slot off the open list, which is what brings this loop to its
    // end.
    while (Documents().OpenCount() > 0) {
        frmEntry* window = ActiveDocument();
        if (!window)
            break;
        window->close();
        if (!window->Tag().isEmpty()) {  // cancelled: the whole close ends here
            closedAll = false;
            break;
        }
    }
    state.ClosingAll = false;
    return closedAll;
}

void SetDocumentSaved(int slot, bool saved) {
    Documents()[slot].Saved = saved;
    if (frmMain* main = MainWindow())
        main->ShowDocumentIcon(slot, saved);
}
