// Keys in the running editor on large pages, each timed from the key to the
// painted window: typing into a minified page (one long line), whose cost
// must not follow the line's length, and Ctrl+End on the 50 MB page.
#include "bench/ui_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void SendKey(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// What the window does after a key until it has painted: the paint the key
// asked for, and whatever else it posted.
void PaintNow(ScintillaRichText* text) {
    text->viewport()->repaint();
    QApplication::processEvents();
}

// Processor time of this thread, in milliseconds: on a shared machine it
// moves less than the time on the clock.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

frmEntry* OpenPage(const char* path) {
    frmEntry* window = BenchEditor().documents().OpenDocument(path, "page.html");
    window->rtbEntry()->setFocus();
    PaintNow(window->rtbEntry());
    return window;
}

void Close(frmEntry* window) {
    BenchEditor().documents().SetSaved(window->slot(), true);
    window->close();
    QApplication::processEvents();
}

// state.range(0): the line's length in bytes; state.range(1): where the caret
// stands, 0 at the start of the line, 1 in its middle, 2 at its end.
void BM_TypeIntoLongLine(benchmark::State& state) {
    frmEntry* window = OpenPage(state.range(0) >= 1'000'000 ? PELLUX_BENCH_LINE1MB : PELLUX_BENCH_LINE100KB);
    ScintillaRichText* text = window->rtbEntry();
    const long length = text->Length();
    text->SetSelStart(state.range(1) == 0 ? 0 : state.range(1) == 1 ? length / 2 : length);
    PaintNow(text);
    int typed = 0;
    double processor = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double start = ThreadMilliseconds();
        // Letters and their erasure by turns, so the line keeps its length.
        if (typed++ % 2 == 0)
            SendKey(text, Qt::Key_X, "x");
        else
            SendKey(text, Qt::Key_Backspace);
        PaintNow(text);
        processor += ThreadMilliseconds() - start;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["line_bytes"] = static_cast<double>(length);
    state.counters["cpu_ms_per_key"] = processor / typed;
    if (text->Length() != length && text->Length() != length + 1)
        state.SkipWithError("the typed keys did not reach the text");
    Close(window);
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
    Close(window);
}
BENCHMARK(BM_CtrlEnd50MB)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
