// Opening and saving a 50 MB page in the running editor, and opening files
// whose bytes cost most: NUL bytes in one endless line and in lines of 4 KB
// (what a binary file looks like to an editor), bytes above 0x7F
// (Windows-1252 letters, two or three bytes each in memory), and nothing but
// line ends (a line start for every two bytes).
#include "bench/ui_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "common/UserSettings.h"
#include "editor/tags/TagDictionary.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void CloseEverything(DocumentManager& documents) {
    for (int slot : std::vector<int>(documents.Table().OpenDocuments()))
        if (frmEntry* window = documents.Window(slot)) {
            documents.SetSaved(slot, true);
            window->close();
        }
}

// Open to first paint: the file read, decoded, put into the control and the
// window painted once; with AutoScan on, Check Tags colours the page as part
// of the opening. Reports the peak memory of the first open above what the
// editor held before it, against the file's size.
void MeasureOpen(benchmark::State& state, const std::string& path, bool autoScan = false) {
    frmMain& main = BenchEditor();
    DocumentManager& documents = main.documents();
    if (autoScan) {
        TagLists lists;
        lists.StandardTags = {"<HTML>", "<HEAD>", "<TITLE>", "<BODY>", "<P>", "<B>", "<A>", "<TABLE>", "<TR>", "<TD>"};
        lists.Attributes = {"bgcolor=", "href=", "border=", "nowrap"};
        SaveTagDictionary(Settings(), lists, main.tagChecking().dictionary);
    }
    main.options().AutoScan = autoScan;
    const double fileSize = static_cast<double>(std::filesystem::file_size(path));
    const QString title = QString::fromStdString(std::filesystem::path(path).filename().string());
    double growth = -1;
    for (auto _ : state) {
        QApplication::processEvents();
        const double before = StartPeakMeasurement();
        QElapsedTimer clock;
        clock.start();
        frmEntry* window = documents.OpenDocument(QString::fromStdString(path), title);
        if (!window) {
            state.SkipWithError("open failed");
            break;
        }
        window->rtbEntry()->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (growth < 0)
            growth = PeakMemoryBytes() - before;
        CloseEverything(documents);
        QApplication::processEvents();
    }
    main.options().AutoScan = false;
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_growth_MB"] = growth / 1e6;
    state.counters["peak_growth_per_file_size"] = growth / fileSize;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
}

void BM_Open50MB(benchmark::State& state) { MeasureOpen(state, PELLUX_BENCH_PAGE50, state.range(0) == 1); }
BENCHMARK(BM_Open50MB)->ArgName("autoscan")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The unusual files, written once into a folder of their own.
struct HeavyFiles {
    std::string folder;
    std::string nul;           // 32 MB of NUL bytes: one line
    std::string nulLines;      // 32 MB of NUL bytes in lines of 4 KB
    std::string highLines;     // 32 MB of bytes 0x80 to 0xFF in lines of 78
    std::string highOneLine;   // 4 MB of bytes 0x80 to 0xFF: one line
    std::string lineEnds;      // 32 MB of CR LF: 16 million empty lines

    HeavyFiles() {
        char pattern[] = "/tmp/pellux-files-bench-XXXXXX";
        folder = mkdtemp(pattern);
        nul = folder + "/nul.bin";
        nulLines = folder + "/nul-lines.bin";
        highLines = folder + "/high-lines.txt";
        highOneLine = folder + "/high-one-line.txt";
        lineEnds = folder + "/line-ends.txt";
        std::ofstream(nul, std::ios::binary) << std::string(32'000'000, '\0');
        std::string nulLine(4'096, '\0');
        nulLine[4'094] = '\r';
        nulLine[4'095] = '\n';
        std::ofstream nulLinesFile(nulLines, std::ios::binary);
        for (int i = 0; i < 32'000'000 / 4'096; ++i)
            nulLinesFile << nulLine;
        std::string line;
        std::string lines;
        for (int i = 0; lines.size() < 32'000'000; ++i) {
            line.clear();
            for (int k = 0; k < 78; ++k)
                line += static_cast<char>(0x80 + (i * 7 + k * 13) % 128);
            lines += line + "\r\n";
        }
        std::ofstream(highLines, std::ios::binary) << lines;
        std::string one = lines.substr(0, 4'000'000);
        std::erase_if(one, [](char c) { return c == '\r' || c == '\n'; });
        std::ofstream(highOneLine, std::ios::binary) << one;
        std::string ends;
        for (int i = 0; i < 16'000'000; ++i)
            ends += "\r\n";
        std::ofstream(lineEnds, std::ios::binary) << ends;
    }
    ~HeavyFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

HeavyFiles& Heavy() {
    static HeavyFiles files;
    return files;
}

void BM_OpenNul32MB(benchmark::State& state) { MeasureOpen(state, Heavy().nul); }
BENCHMARK(BM_OpenNul32MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenNulLines32MB(benchmark::State& state) { MeasureOpen(state, Heavy().nulLines); }
BENCHMARK(BM_OpenNulLines32MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenHighBytes32MB(benchmark::State& state) { MeasureOpen(state, Heavy().highLines); }
BENCHMARK(BM_OpenHighBytes32MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenHighBytesOneLine4MB(benchmark::State& state) { MeasureOpen(state, Heavy().highOneLine); }
BENCHMARK(BM_OpenHighBytesOneLine4MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenLineEnds32MB(benchmark::State& state) { MeasureOpen(state, Heavy().lineEnds); }
BENCHMARK(BM_OpenLineEnds32MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Save50MB(benchmark::State& state) {
    DocumentManager& documents = BenchEditor().documents();
    std::string copy = std::string(PELLUX_BENCH_PAGE50) + ".copy.html";
    std::filesystem::copy_file(PELLUX_BENCH_PAGE50, copy, std::filesystem::copy_options::overwrite_existing);
    frmEntry* window = documents.OpenDocument(QString::fromStdString(copy), "copy");
    QApplication::processEvents();
    // The peak of the saves themselves, with the document open.
    ResetPeakMemory();
    const double before = CurrentMemoryBytes();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!documents.SaveDocument(window->slot()))
            state.SkipWithError("save failed");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["peak_MB"] = PeakMemoryBytes() / 1e6;
    state.counters["peak_growth_MB"] = (PeakMemoryBytes() - before) / 1e6;
    state.counters["file_MB"] = std::filesystem::file_size(copy) / 1e6;
    CloseEverything(documents);
    std::filesystem::remove(copy);
}
BENCHMARK(BM_Save50MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
