// The Preferences dialog in the running editor: its first opening (every
// page made and filled from the options and the table defaults, shown and
// painted) and a later opening of the hidden dialog. The first opening
// should stay within 150 ms.
#include "bench/ui_bench_support.h"
#include "editor/preferences/frmPreferences.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

frmPreferences* OpenPreferences(frmMain& main) {
    main.commands().Run("Preferences");
    auto* dialog = main.findChild<frmPreferences*>("frmPreferences", Qt::FindDirectChildrenOnly);
    QApplication::processEvents();
    dialog->repaint();
    return dialog;
}

// Each round unloads the dialog first (closed from its frame), so every
// opening is a first one.
void BM_PreferencesFirstOpening(benchmark::State& state) {
    frmMain& main = BenchEditor();
    int controls = 0;
    double first = -1;  // the process's very first opening, fonts and styles loaded on the way
    for (auto _ : state) {
        if (auto* old = main.findChild<frmPreferences*>("frmPreferences", Qt::FindDirectChildrenOnly)) {
            old->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QElapsedTimer clock;
        clock.start();
        frmPreferences* dialog = OpenPreferences(main);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (first < 0)
            first = clock.nsecsElapsed() / 1e6;
        controls = dialog->findChildren<QWidget*>().size();
        dialog->hide();
    }
    state.counters["controls"] = controls;
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_PreferencesFirstOpening)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PreferencesOpeningAgain(benchmark::State& state) {
    frmMain& main = BenchEditor();
    OpenPreferences(main)->hide();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmPreferences* dialog = OpenPreferences(main);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        dialog->hide();
    }
}
BENCHMARK(BM_PreferencesOpeningAgain)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
