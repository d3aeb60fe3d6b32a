// Reading and saving a 50 MB page (five copies of the 10 MB benchmark page),
// as UTF-8 and as Windows-1252; reading 32 MB of NUL bytes and 32 MB of bytes
// above 0x7F, with the peak memory each read takes.
#include "bench/bench_memory.h"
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
    std::string nulPath;     // 32 MB of NUL bytes
    std::string highPath;    // 32 MB of bytes 0x80 to 0xFF, CR LF after every 78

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
        nulPath = folder + "/nul.bin";
        highPath = folder + "/high.txt";
        std::ofstream(nulPath, std::ios::binary) << std::string(32'000'000, '\0');
        std::string high;
        for (int i = 0; high.size() < 32'000'000; ++i) {
            for (int k = 0; k < 78; ++k)
                high += static_cast<char>(0x80 + (i * 7 + k * 13) % 128);
            high += "\r\n";
        }
        std::ofstream(highPath, std::ios::binary) << high;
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

// One read of an unusual file: time, and the peak memory above what the
// process held before, against the file's size.
void MeasureRead(benchmark::State& state, const std::string& path) {
    const double fileSize = static_cast<double>(std::filesystem::file_size(path));
    double growth = -1;
    for (auto _ : state) {
        const double before = StartPeakMeasurement();
        TextFileContents read = ReadTextFile(path);
        benchmark::DoNotOptimize(read.Text.data());
        if (growth < 0)
            growth = PeakMemoryBytes() - before;
    }
    state.counters["peak_growth_per_file_size"] = growth / fileSize;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}

void BM_ReadTextFile_Nul_32MB(benchmark::State& state) { MeasureRead(state, Files().nulPath); }
BENCHMARK(BM_ReadTextFile_Nul_32MB)->Unit(benchmark::kMillisecond);

void BM_ReadTextFile_HighBytes_32MB(benchmark::State& state) { MeasureRead(state, Files().highPath); }
BENCHMARK(BM_ReadTextFile_HighBytes_32MB)->Unit(benchmark::kMillisecond);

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
