// The recent-file list: one file added with MaxMRU = 20, as opening a file
// does it (the list, then the store rewritten in one transaction), and the
// list alone for 200 files opened from the dialog.
#include "common/SettingsStore.h"
#include "editor/shell/RecentFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string BenchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/pellux-recent-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

std::vector<std::string> Paths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back("/home/user/site/section" + std::to_string(i % 7) + "/page" + std::to_string(i) + ".html");
    return paths;
}

// A full list of twenty, then each iteration a file not yet listed: the
// worst case, every entry moves and the section is rewritten whole.
void BM_AddRecentFileAndStore(benchmark::State& state) {
    SettingsStore store(BenchFolder() + "/settings.sqlite");
    const std::vector<std::string> paths = Paths(1000);
    RecentFileList list;
    for (int i = 0; i < 20; ++i)
        list.Add(paths[i], 20);
    size_t next = 20;
    for (auto _ : state) {
        list.Add(paths[next++ % paths.size()], 20);
        benchmark::DoNotOptimize(WriteRecentFiles(store, list, 20));
    }
}
BENCHMARK(BM_AddRecentFileAndStore)->Unit(benchmark::kMillisecond);

// The list's own work for 200 files opened at once, store aside.
void BM_Add200RecentFiles(benchmark::State& state) {
    const std::vector<std::string> paths = Paths(200);
    for (auto _ : state) {
        RecentFileList list;
        for (const std::string& path : paths)
            list.Add(path, 20);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_Add200RecentFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
