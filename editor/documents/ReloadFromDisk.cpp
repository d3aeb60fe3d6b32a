// Reading an open document's file again, after something else rewrote it.
#include "editor/documents/DocumentManager.h"

#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TextFile.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

bool DocumentManager::ReloadFromDisk(int slot) {
    frmEntry* window = Window(slot);
    if (!window || !table_[slot].InUse || table_[slot].FilePath.empty())
        return false;
    // The whole text is read before the window is touched: a file that fails
    // part way leaves the window as it was.
    TextFileContents file = ReadTextFile(table_[slot].FilePath);
    if (file.Status != ReadStatus::Ok)
        return false;
    ScintillaRichText* text = window->rtbEntry();
    const long caretLine = text->GetLineFromChar(text->SelStart());
    const long firstVisible = text->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    {
        SuppressEventsScope suppress(context_.state);
        text->LoadText(file.Text);
        table_[slot].Encoding = file.Encoding;
        table_[slot].Bom = file.Bom;
        const long line = std::clamp(caretLine, 0L, std::max(0L, text->LineCount() - 1));
        text->SetSelStart(text->LineStart(line));
        text->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstVisible));
    }
    emit documentLoaded(slot);  // coloured as an opened file is
    SetSaved(slot, true);
    return true;
}
