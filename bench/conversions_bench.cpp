// Text conversions on large texts: lists from a 5 MB selection (of the page,
// argument 0, and of 150,000 short lines, argument 1), Quick Table on
// 5 MB of tab-separated lines, Remove Tags on the 10 MB page (compare with
// BM_TagWalk), and Replace Slashes and Remove Tabs on the 10 MB page.
#include "bench/bench_page.h"
#include "editor/builders/TableDefaults.h"
#include "editor/tags/RemoveTags.h"
#include "editor/formatting/TextConversions.h"
#include "editor/tags/TagDictionary.h"

#include <benchmark/benchmark.h>

namespace {

// The first `bytes` of the page, ending after a whole line.
std::string PageLines(std::size_t bytes) {
    const std::string& page = BenchPage();
    std::size_t end = page.find("\r\n", std::min(bytes, page.size()));
    return page.substr(0, end == std::string::npos ? page.size() : end + 2);
}

void Bytes(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_ListConversion(benchmark::State& state) {
    const std::string& selection = state.range(0) ? BenchShortLines() : PageLines(5'000'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListText(selection, ListKind::Ordered, "UPPER"));
    state.counters["lines"] = static_cast<double>(std::count(selection.begin(), selection.end(), '\n'));
    Bytes(state, selection.size());
}
BENCHMARK(BM_ListConversion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QuickTable(benchmark::State& state) {
    const std::string& selection = BenchTabSeparated();
    const QuickTableTags tags = DefaultQuickTableTags(TableDefaults{}, "UPPER");
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickTableText(selection, tags, 4, "UPPER"));
    Bytes(state, selection.size());
}
BENCHMARK(BM_QuickTable)->Unit(benchmark::kMillisecond);

void BM_RemoveTags(benchmark::State& state) {
    const std::string& page = BenchPage();
    std::size_t left = 0;
    for (auto _ : state) {
        std::string result = RemoveKnownTagsText(page, BenchDictionary());
        left = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["left"] = static_cast<double>(left);
    Bytes(state, page.size());
}
BENCHMARK(BM_RemoveTags)->Unit(benchmark::kMillisecond);

void BM_ReplaceSlashes(benchmark::State& state) {
    const std::string& page = BenchPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(SlashesReplacedText(page));
    Bytes(state, page.size());
}
BENCHMARK(BM_ReplaceSlashes)->Unit(benchmark::kMillisecond);

void BM_RemoveTabs(benchmark::State& state) {
    const std::string& page = BenchPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(TabsRemovedText(page));
    Bytes(state, page.size());
}
BENCHMARK(BM_RemoveTabs)->Unit(benchmark::kMillisecond);

}  // namespace
