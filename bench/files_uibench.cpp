// Opening and saving a 50 MB page in the running editor.
#include "bench/ui_bench_support.h"
#include "editor/documents/Documents.h"
#include "editor/documents/Opening.h"
#include "editor/documents/Saving.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/Options.h"
#include "editor/tags/TagDictionary.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void CloseEverything() {
    for (int slot : std::vector<int>(Documents().OpenDocuments()))
        if (frmEntry* window = DocumentWindow(slot)) {
            SetDocumentSaved(slot, true);
            window->close();
        }
}

// Open to first paint: the file read, decoded, put into the control and the
// window painted once; with AutoScan on (state.range(0) == 1), Check Tags
// colours the page as part of the opening.
void BM_Open50MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    TagLists lists;
    lists.StandardTags = {"<HTML>", "<HEAD>", "<TITLE>", "<BODY>", "<P>", "<B>", "<A>", "<TABLE>", "<TR>", "<TD>"};
    lists.Attributes = {"bgcolor=", "href=", "border=", "nowrap"};
    SaveTagDictionary(lists);
    GlobalOptions().AutoScan = state.range(0) == 1;
    const double fileSize = static_cast<double>(std::filesystem::file_size(PELLUX_BENCH_PAGE50));
    QApplication::processEvents();
    ResetPeakMemory();
    const double before = MemoryBytes();
    double firstPeak = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmEntry* window = OpenDocument(PELLUX_BENCH_PAGE50, "page50mb.html");
        window->rtbEntry()->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (firstPeak == 0)
            firstPeak = PeakMemoryBytes();
        CloseEverything();
        QApplication::processEvents();
    }
    (void)main;
    GlobalOptions().AutoScan = false;
    // Memory the first open took at its peak, against the file's size.
    state.counters["peak_MB"] = firstPeak / 1e6;
    state.counters["peak_growth_MB"] = (firstPeak - before) / 1e6;
    state.counters["peak_growth_per_file_size"] = (firstPeak - before) / fileSize;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_Open50MB)->ArgName("autoscan")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Save50MB(benchmark::State& state) {
    BenchEditor();
    std::string copy = std::string(PELLUX_BENCH_PAGE50) + ".copy.html";
    std::filesystem::copy_file(PELLUX_BENCH_PAGE50, copy, std::filesystem::copy_options::overwrite_existing);
    frmEntry* window = OpenDocument(QString::fromStdString(copy), "copy");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!SaveDocument(window->slot(), kSaveNormal))
            state.SkipWithError("save failed");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["peak_MB"] = PeakMemoryBytes() / 1e6;
    state.counters["file_MB"] = std::filesystem::file_size(copy) / 1e6;
    CloseEverything();
    std::filesystem::remove(copy);
}
BENCHMARK(BM_Save50MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
