// Changes far down the open 10 MB page: a key typed ten bytes before its end,
// and the Undo of a Replace All over the whole page. Each change is heard by
// the editor (changed flag, autosave, typing colour); what that costs must
// not grow with the change's distance from the top. Processor time of this
// thread is reported beside the time on the clock, which a shared machine
// stretches.
#include "bench/key_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/search/frmSearch.h"

#include <QAction>
#include <QListWidget>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

// A letter and its erasure by turns, ten bytes before the end of the page,
// each key timed to the painted window.
void BM_TypeNearEndOfPage10MB(benchmark::State& state) {
    frmEntry* window = BenchEditor().documents().OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    ScintillaRichText* text = window->rtbEntry();
    text->setFocus();
    text->SetSelStart(text->Length() - 10);
    TimeTypingAtCaret(state, text);
    CloseUnsaved(window);
}
BENCHMARK(BM_TypeNearEndOfPage10MB)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Replace All of "<" by "&lt;" through the Search window (about 630,000
// matches, one edit), then one Undo, which alone is timed.
void BM_UndoReplaceAllOnPage10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    frmEntry* window = main.documents().OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    main.commands().Run("MultiFileSearch");
    auto* search = main.findChild<frmSearch*>("frmSearch");
    if (!window || !search) {
        state.SkipWithError("the page or the Search window did not open");
        return;
    }
    search->lstFind->clear();
    search->lstReplace->clear();
    search->txtFind->SetText("<");
    search->txtReplace->SetText("&lt;");
    search->AddPair();
    search->optMultiSearch0->click();
    search->optSearch2->click();
    search->chkTweak1->setChecked(true);
    ScintillaRichText* text = window->rtbEntry();
    const long length = text->Length();
    double processor = 0;
    bool replaced = true;
    for (auto _ : state) {
        search->mnuReplaceAll->trigger();
        QApplication::processEvents();
        replaced = replaced && text->Length() > length;
        QElapsedTimer clock;
        clock.start();
        const double start = ThreadMilliseconds();
        text->undo();
        QApplication::processEvents();
        processor += ThreadMilliseconds() - start;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["cpu_ms"] = processor / static_cast<double>(state.iterations());
    if (!replaced || text->Length() != length)
        state.SkipWithError("Replace All or its Undo did not change the page");
    CloseUnsaved(window);
}
BENCHMARK(BM_UndoReplaceAllOnPage10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
