// Opening and saving a 50 MB page in the running editor.
#include "bench/ui_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void CloseEverything(DocumentManager& documents) {
    for (int slot : std::vector<int>(documents.Table().OpenDocuments()))
        if (frmEntry* window = documents.Window(slot)) {
            documents.SetSaved(slot, true);
            window->close();
        }
}

// Open to first paint: the file read, decoded, put into the control and the
// window painted once.
void BM_Open50MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    const double fileSize = static_cast<double>(std::filesystem::file_size(PELLUX_BENCH_PAGE50));
    const double before = PeakMemoryBytes();
    double firstPeak = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmEntry* window = main.documents().OpenDocument(PELLUX_BENCH_PAGE50, "page50mb.html");
        window->rtbEntry()->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (firstPeak == 0)
            firstPeak = PeakMemoryBytes();
        CloseEverything(main.documents());
        QApplication::processEvents();
    }
    // Memory the first open took at its peak, against the file's size.
    state.counters["peak_MB"] = firstPeak / 1e6;
    state.counters["peak_growth_per_file_size"] = (firstPeak - before) / fileSize;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_Open50MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Save50MB(benchmark::State& state) {
    DocumentManager& documents = BenchEditor().documents();
    std::string copy = std::string(PELLUX_BENCH_PAGE50) + ".copy.html";
    std::filesystem::copy_file(PELLUX_BENCH_PAGE50, copy, std::filesystem::copy_options::overwrite_existing);
    frmEntry* window = documents.OpenDocument(QString::fromStdString(copy), "copy");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!documents.SaveDocument(window->slot()))
            state.SkipWithError("save failed");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["peak_MB"] = PeakMemoryBytes() / 1e6;
    state.counters["file_MB"] = std::filesystem::file_size(copy) / 1e6;
    CloseEverything(documents);
    std::filesystem::remove(copy);
}
BENCHMARK(BM_Save50MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
