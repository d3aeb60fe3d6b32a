// The search for the form around the caret when the Forms Editor opens: one
// pass back from the caret over the 10 MB page, which holds no form.
#include <benchmark/benchmark.h>

#include "bench/bench_page.h"
#include "editor/builders/FormLines.h"

namespace {

void BM_EnclosingFormDeepInThePage(benchmark::State& state) {
    const std::string& page = BenchPage();
    const long caret = static_cast<long>(page.size()) - 1000;  // near the end: the whole page lies behind it
    for (auto _ : state) {
        auto form = FindEnclosingForm(page, caret);
        benchmark::DoNotOptimize(form);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * caret);
}
BENCHMARK(BM_EnclosingFormDeepInThePage)->Unit(benchmark::kMillisecond);

}  // namespace
