// The background command and the page-colour answer on the 10 MB page.
#include "bench/bench_page.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/links/TextInsert.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BackgroundCommand10MB(benchmark::State& state) {
    MemoryRichText document;
    // Loaded once, outside the timed loop, so each pass edits the text the pass before left
    // behind.
    document.SetText(BenchPage());
    for (auto _ : state) {
        // The caret returns to the middle of the current text, about 5 MB in, before every
        // command.
        document.SetSelStart(document.Length() / 2);
        ApplyBackground(document, state.iterations() % 2 ? "tile.gif" : "another-tile.gif");
        benchmark::DoNotOptimize(document.Length());
    }
}
BENCHMARK(BM_BackgroundCommand10MB)->Unit(benchmark::kMillisecond);

void BM_PageColours10MB(benchmark::State& state) {
    const std::string& page = BenchPage();
    // Times reading the colours and building the answer together; the page is only read.
    for (auto _ : state)
        benchmark::DoNotOptimize(BodyColoursAnswer(ReadBodyColours(page)));
}
BENCHMARK(BM_PageColours10MB)->Unit(benchmark::kMicrosecond);

}  // namespace
