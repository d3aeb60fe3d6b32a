#pragma once
// Keys sent to the running editor in benchmarks, each timed from the key to
// the painted window, with the processor time of this thread beside the
// time on the clock (a shared machine stretches the clock more).
#include "bench/ui_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <ctime>

inline void SendKey(QWidget* target, int key, const QString& text = {},
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// What the window does after a key until it has painted: the paint the key
// asked for, and whatever else it posted.
inline void PaintNow(ScintillaRichText* text) {
    text->viewport()->repaint();
    QApplication::processEvents();
}

// Closes a document window without its question, whatever was typed.
inline void CloseUnsaved(frmEntry* window) {
    BenchEditor().documents().SetSaved(window->slot(), true);
    window->close();
    QApplication::processEvents();
}

inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A letter and its erasure by turns at the caret, so the text keeps its
// length; each key timed to the painted window. Reports the processor time
// per key, and an error when the keys did not reach the text.
inline void TimeTypingAtCaret(benchmark::State& state, ScintillaRichText* text) {
    const long length = text->Length();
    PaintNow(text);
    int typed = 0;
    double processor = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double start = ThreadMilliseconds();
        if (typed++ % 2 == 0)
            SendKey(text, Qt::Key_X, "x");
        else
            SendKey(text, Qt::Key_Backspace);
        PaintNow(text);
        processor += ThreadMilliseconds() - start;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["cpu_ms_per_key"] = processor / typed;
    if (text->Length() != length && text->Length() != length + 1)
        state.SkipWithError("the typed keys did not reach the text");
}
