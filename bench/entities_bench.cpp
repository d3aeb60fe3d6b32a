// Whole-document entity conversions on 10 MB pages.
#include "bench/bench_page.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/formatting/Entities.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kDenseSize = 10'000'000;

// About 10 MB of prose where most words carry accented letters, with the
// mark-up characters and a few characters outside the table mixed in.
const std::string& DenseAccentedPage() {
    static const std::string page = [] {
        const std::string line =
            "M\u00fcller & S\u00f6hne \u00e9t\u00e9 cr\u00e8me br\u00fbl\u00e9e na\u00efve fa\u00e7ade "
            "\u00c6r\u00f8 \u00c5se \u00d1and\u00fa \u00ae \u00a9 <b>\u00c0 \u00ff \u00df</b> "
            "\"\u00de\u00f0\" \u20ac \u00e6\u00e5\u00f8\r\n";
        std::string text;
        text.reserve(kDenseSize + line.size());
        while (text.size() < kDenseSize)
            text += line;
        return text;
    }();
    return page;
}

// The same page written with entities, plus numeric references, unknown
// names and "&amp;lt;" that must stay half decoded.
const std::string& DenseEntityPage() {
    static const std::string page = [] {
        std::string text = ConvertToEntities(DenseAccentedPage());
        std::string extra = "&#65;&#233;&#8364; &AUML; & b; &amp;lt; &quot;x&quot;\r\n";
        std::string mixed;
        mixed.reserve(text.size() + text.size() / 8);
        for (size_t at = 0; at < text.size(); at += 4096) {
            mixed.append(text, at, 4096);
            mixed += extra;
        }
        return mixed;
    }();
    return page;
}

void Run(benchmark::State& state, const std::string& input, std::string (*convert)(std::string_view)) {
    for (auto _ : state) {
        std::string out = convert(input);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void BM_ToEntities_BenchPage(benchmark::State& state) { Run(state, BenchPage(), ConvertToEntities); }
void BM_FromEntities_BenchPage(benchmark::State& state) { Run(state, BenchPage(), ConvertFromEntities); }
void BM_ToEntities_Dense(benchmark::State& state) { Run(state, DenseAccentedPage(), ConvertToEntities); }
void BM_FromEntities_Dense(benchmark::State& state) { Run(state, DenseEntityPage(), ConvertFromEntities); }

// The menu commands on a document: read the text, convert, set it back.
void BM_DocumentRoundTrip_Dense(benchmark::State& state) {
    MemoryRichText document;
    for (auto _ : state) {
        state.PauseTiming();
        document.SetText(DenseAccentedPage());
        state.ResumeTiming();
        ConvertDocumentToEntities(document);
        ConvertDocumentFromEntities(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 *
                            static_cast<int64_t>(DenseAccentedPage().size()));
}

}  // namespace

BENCHMARK(BM_ToEntities_BenchPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromEntities_BenchPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToEntities_Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromEntities_Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentRoundTrip_Dense)->Unit(benchmark::kMillisecond);
