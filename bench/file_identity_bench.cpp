// Checking the open documents' files when the editor is activated: for each
// document a stat() of its file and the comparison with what the document
// knows. The budget is 1 ms a document, 0.2 s for 200 open documents; the
// figure to compare is the time for 200 files of a site's size.
#include "editor/documents/DocumentTable.h"
#include "editor/documents/FileIdentity.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string BenchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/pellux-identity-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

// count pages of 20 KB in folders of 10, as a site's pages lie.
std::vector<std::string> MakePages(int count) {
    std::vector<std::string> paths;
    const std::string page(20000, 'x');
    for (int i = 0; i < count; ++i) {
        const std::string folder = BenchFolder() + "/section" + std::to_string(i / 10);
        std::filesystem::create_directories(folder);
        paths.push_back(folder + "/page" + std::to_string(i) + ".html");
        std::ofstream(paths.back(), std::ios::binary) << page;
    }
    return paths;
}

// Nothing changed: the common case, every file stat'ed and compared.
void BM_CheckOpenDocumentsFiles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::pair<std::string, DiskState>> documents;
    for (const std::string& path : MakePages(count))
        documents.emplace_back(path, DiskState{ReadFileIdentity(path), {}});
    for (auto _ : state)
        for (auto& [path, disk] : documents)
            benchmark::DoNotOptimize(disk.Check(ReadFileIdentity(path), false));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CheckOpenDocumentsFiles)->Arg(200)->Unit(benchmark::kMicrosecond);

// Opening a file looks for it among the open documents: the last of 200,
// asked for under another spelling of its path.
void BM_FindOpenFileAmong200(benchmark::State& state) {
    const std::vector<std::string> paths = MakePages(200);
    DocumentTable table;
    for (int slot = 0; slot < static_cast<int>(paths.size()); ++slot) {
        table.Open(slot);
        table[slot].Caption = table[slot].FilePath = paths[slot];
    }
    const std::string wanted = BenchFolder() + "/./section19/page199.html";
    for (auto _ : state)
        benchmark::DoNotOptimize(table.FindByFile(wanted));
}
BENCHMARK(BM_FindOpenFileAmong200)->Unit(benchmark::kMicrosecond);

}  // namespace
