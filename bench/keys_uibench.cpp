// Keys in the running editor on large pages, each timed from the key to the
// painted window: typing into a minified page (one long line), whose cost
// must not follow the line's length, and Ctrl+End on the 50 MB page.
#include "bench/key_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

frmEntry* OpenPage(const char* path) {
    frmEntry* window = BenchEditor().documents().OpenDocument(path, "page.html");
    window->rtbEntry()->setFocus();
    PaintNow(window->rtbEntry());
    return window;
}

// state.range(0): the line's length in bytes; state.range(1): where the caret
// stands, 0 at the start of the line, 1 in its middle, 2 at its end.
void BM_TypeIntoLongLine(benchmark::State& state) {
    frmEntry* window = OpenPage(state.range(0) >= 1'000'000 ? PELLUX_BENCH_LINE1MB : PELLUX_BENCH_LINE100KB);
    ScintillaRichText* text = window->rtbEntry();
    const long length = text->Length();
    text->SetSelStart(state.range(1) == 0 ? 0 : state.range(1) == 1 ? length / 2 : length);
    state.counters["line_bytes"] = static_cast<double>(length);
    TimeTypingAtCaret(state, text);
    CloseUnsaved(window);
}
BENCHMARK(BM_TypeIntoLongLine)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2}})
    ->ArgNames({"bytes", "caret"})
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// Ctrl+End from the top of the 50 MB page, as opened (not yet coloured).
void BM_CtrlEnd50MB(benchmark::State& state) {
    frmEntry* window = OpenPage(PELLUX_BENCH_PAGE50);
    ScintillaRichText* text = window->rtbEntry();
    double processor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SendKey(text, Qt::Key_Home, {}, Qt::ControlModifier);
        PaintNow(text);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double start = ThreadMilliseconds();
        SendKey(text, Qt::Key_End, {}, Qt::ControlModifier);
        PaintNow(text);
        processor += ThreadMilliseconds() - start;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["cpu_ms"] = processor / static_cast<double>(state.iterations());
    if (text->SelStart() != text->Length())
        state.SkipWithError("Ctrl+End did not reach the end");
    CloseUnsaved(window);
}
BENCHMARK(BM_CtrlEnd50MB)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
