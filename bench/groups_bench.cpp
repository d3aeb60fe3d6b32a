// The group table of a large user: 50 groups of 400 entries each, read from
// the store (one transaction) and saved back (the section deleted and
// rewritten in one transaction), as every click in the Groups window does.
// Targets: load at most 0.1 s, save at most 0.3 s.
#include "common/SettingsStore.h"
#include "editor/groups/Groups.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string BenchStorePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/pellux-groups-bench-XXXXXX";
        return std::string(mkdtemp(pattern)) + "/settings.sqlite";
    }();
    return path;
}

GroupTable LargeTable() {
    GroupTable table;
    for (int g = 0; g < 50; ++g) {
        Group group{"Site " + std::to_string(g) + ", www.example" + std::to_string(g) + ".org", {}};
        for (int e = 0; e < 400; ++e) {
            std::string name = "page" + std::to_string(e) + ".html";
            group.entries.push_back(
                FileEntryFor("/home/user/sites/site" + std::to_string(g) + "/section" + std::to_string(e % 9), name));
        }
        table.groups.push_back(std::move(group));
    }
    table.types = {";*.html;*.htm;*.txt", ";*.gif;*.jpg"};
    return table;
}

void BM_SaveGroups50x400(benchmark::State& state) {
    SettingsStore store(BenchStorePath());
    const GroupTable table = LargeTable();
    for (auto _ : state)
        if (!SaveGroupTable(store, table))
            state.SkipWithError("the store did not take the groups");
}
BENCHMARK(BM_SaveGroups50x400)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadGroups50x400(benchmark::State& state) {
    SettingsStore store(BenchStorePath());
    SaveGroupTable(store, LargeTable());
    size_t entries = 0;
    for (auto _ : state) {
        GroupTable table = LoadGroupTable(store);
        entries = 0;
        for (const Group& group : table.groups)
            entries += group.entries.size();
        benchmark::DoNotOptimize(entries);
    }
    if (entries != 50 * 400)
        state.SkipWithError("not every entry came back");
}
BENCHMARK(BM_LoadGroups50x400)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
