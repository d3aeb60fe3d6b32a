// Reading and saving a 50 MB page (five copies of the 10 MB benchmark page),
// as UTF-8 and as Windows-1252.
#include "bench/bench_page.h"
#include "editor/documents/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct BenchFiles {
    std::string folder;
    std::string utf8Path;
    std::string cp1252Path;
    std::string utf8Text;    // the page as the document holds it
    std::string cp1252Text;  // the Windows-1252 page as the document holds it

    BenchFiles() {
        char pattern[] = "/tmp/pellux-textfile-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::string page;
        for (int i = 0; i < 5; ++i)
            page += BenchPage();
        // The same page with an accented letter (one byte in Windows-1252)
        // about every 200 bytes, where the page has a blank.
        std::string accented = page;
        for (size_t i = 200; i < accented.size(); i += 200) {
            size_t blank = accented.find(' ', i);
            if (blank == std::string::npos)
                break;
            accented[blank] = '\xE9';
            i = blank;
        }
        utf8Path = folder + "/page-utf8.html";
        cp1252Path = folder + "/page-cp1252.html";
        std::ofstream(utf8Path, std::ios::binary) << page;
        std::ofstream(cp1252Path, std::ios::binary) << accented;
        utf8Text = ReadTextFile(utf8Path).Text;
        cp1252Text = ReadTextFile(cp1252Path).Text;
    }
    ~BenchFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void BM_ReadTextFile_Utf8_50MB(benchmark::State& state) {
    BenchFiles& files = Files();
    for (auto _ : state) {
        TextFileContents read = ReadTextFile(files.utf8Path);
        benchmark::DoNotOptimize(read.Text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.utf8Text.size()));
}
BENCHMARK(BM_ReadTextFile_Utf8_50MB)->Unit(benchmark::kMillisecond);

void BM_ReadTextFile_Windows1252_50MB(benchmark::State& state) {
    BenchFiles& files = Files();
    for (auto _ : state) {
        TextFileContents read = ReadTextFile(files.cp1252Path);
        benchmark::DoNotOptimize(read.Text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.cp1252Text.size()));
}
BENCHMARK(BM_ReadTextFile_Windows1252_50MB)->Unit(benchmark::kMillisecond);

void BM_SaveTextFile_Utf8_50MB(benchmark::State& state) {
    BenchFiles& files = Files();
    for (auto _ : state) {
        SaveResult saved = SaveTextFile(files.utf8Path, files.utf8Text, TextEncoding::Utf8, false, SaveRules{});
        if (saved.Status != SaveStatus::Saved)
            state.SkipWithError(saved.Reason.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.utf8Text.size()));
}
BENCHMARK(BM_SaveTextFile_Utf8_50MB)->Unit(benchmark::kMillisecond);

void BM_SaveTextFile_Windows1252_50MB(benchmark::State& state) {
    BenchFiles& files = Files();
    for (auto _ : state) {
        SaveResult saved =
            SaveTextFile(files.cp1252Path, files.cp1252Text, TextEncoding::Windows1252, false, SaveRules{});
        if (saved.Status != SaveStatus::Saved)
            state.SkipWithError(saved.Reason.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.cp1252Text.size()));
}
BENCHMARK(BM_SaveTextFile_Windows1252_50MB)->Unit(benchmark::kMillisecond);

}  // namespace
