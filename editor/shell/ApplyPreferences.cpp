/*
 * Copies the values into the global options first, then lets the change flags from that copy
 * decide which window work is needed, and saves last.
 */
#include "editor/shell/ApplyPreferences.h"

#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/shell/Startup.h"
#include "editor/shell/Toolbars.h"
#include "editor/shell/frmMain.h"

#include <QTimer>

void ApplyPreferences(const PreferenceValues& values) {
    frmMain* main = MainWindow();
    // Stays in force until the function returns, so the saves below also run with events
    // suppressed.
    SuppressEventsScope suppress;
    PreferenceChanges changes = CopyPreferences(values, GlobalOptions());
    // Only the active document takes the new font now; the others take it
    // when they are next activated.
    if (changes.fontOrWrap && Documents().OpenCount() > 0) {
        if (frmEntry* window = ActiveDocument()) {
            ScintillaRichText* text = window->rtbEntry();
            // The text stays hidden while its layout changes, and its selection start goes back to
            // 0 before it reappears.
            text->hide();
            window->ApplyLayoutOptions();
            text->SetSelStart(0);
            text->show();
        }
    }
    if (main) {
        if (GlobalOptions().AutoSave != 0)
            main->Timer1->start();
        else
            main->Timer1->stop();
        if (changes.bars)
            main->ApplyBarOptions();
        // Not tied to changes.bars: the button layouts are saved on each call that has a main
        // window.
        SaveButtonLayouts(*main);
    }
    SaveOptions();
}
