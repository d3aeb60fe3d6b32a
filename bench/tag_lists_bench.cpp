// The tag list editor's store work with a large dictionary: 500 tags, 300
// attributes and 3,000 links read into the panes and written back (one
// transaction, the lookup sets rebuilt).
#include "bench/bench_page.h"
#include "common/SettingsStore.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/TagListEditing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string StorePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/pellux-taglists-bench-XXXXXX";
        return std::string(mkdtemp(pattern)) + "/settings.sqlite";
    }();
    return path;
}

void BM_SaveLargeTagDictionary(benchmark::State& state) {
    SettingsStore store(StorePath());
    const TagLists lists = BenchLargeTagLists();
    TagDictionary dictionary;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveTagDictionary(store, lists, dictionary));
}
BENCHMARK(BM_SaveLargeTagDictionary)->Unit(benchmark::kMillisecond);

void BM_ReadLargeTagLists(benchmark::State& state) {
    SettingsStore store(StorePath());
    TagDictionary dictionary;
    SaveTagDictionary(store, BenchLargeTagLists(), dictionary);
    for (auto _ : state) {
        TagLists lists = ReadTagLists(store);
        SortLinkedTags(lists.Linked);
        benchmark::DoNotOptimize(lists.Linked.size());
    }
}
BENCHMARK(BM_ReadLargeTagLists)->Unit(benchmark::kMillisecond);

}  // namespace
