// Tag colouring: the walk over the 10 MB page, Check Tags on an in-memory
// document, and the colouring of one edited line in a small and a large text.
#include "bench/bench_page.h"
#include "editor/documents/MemoryRichText.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"

#include <benchmark/benchmark.h>

namespace {

// What each check is handed, built afresh per check as the window does.
TagCheckSetup CommonSetup(const Options& options) { return TagCheckSetupFor(BenchDictionary(), options); }

// The first `bytes` of the page, ending after a whole line.
std::string PagePrefix(std::size_t bytes) {
    const std::string& page = BenchPage();
    std::size_t end = page.find("\r\n", std::min(bytes, page.size()));
    return page.substr(0, end == std::string::npos ? page.size() : end + 2);
}

// The edited line: the first line after the first 5000 bytes that holds a
// bold tag, the same line in the small and the large text, so the two figures
// differ only by the size of the document. Start and length without CR LF.
std::pair<long, long> EditedLine(const std::string& text) {
    std::size_t bold = text.find("<B>", 5000);
    std::size_t start = text.rfind("\r\n", bold) + 2;
    std::size_t end = text.find("\r\n", bold);
    return {static_cast<long>(start), static_cast<long>(end - start)};
}

void BM_TagWalk(benchmark::State& state) {
    const clsTagCheck scanner(BenchDictionary());
    const TagColours colours{8404992, 255, 8421440};
    const std::string& page = BenchPage();
    RichContent content;
    for (auto _ : state) {
        state.PauseTiming();
        content.text = page;
        state.ResumeTiming();
        ColourTags(content, scanner, colours, TagCaseMode::Upper);
        benchmark::DoNotOptimize(content.runs.data());
    }
    state.counters["runs"] = static_cast<double>(content.runs.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_TagWalk)->Unit(benchmark::kMillisecond);

// The whole command on an in-memory document: the text walked where it lies
// and the colours put back a megabyte at a time.
void BM_CheckDocumentTags(benchmark::State& state) {
    const Options options = BenchOptions();
    const std::string& page = BenchPage();
    MemoryRichText doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetText(page);
        state.ResumeTiming();
        CheckDocumentTags(doc, CommonSetup(options));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_CheckDocumentTags)->Unit(benchmark::kMillisecond);

// The line the caret leaves, in a text of state.range(0) bytes that has been
// checked before. Its tags are already in the tag case, so only colours are
// written back: the usual case while typing.
void BM_ColourEditedLine(benchmark::State& state) {
    const Options options = BenchOptions();
    const std::string text = PagePrefix(static_cast<std::size_t>(state.range(0)));
    MemoryRichText doc;
    doc.SetText(text);
    CheckDocumentTags(doc, CommonSetup(options));
    auto [start, length] = EditedLine(text);
    for (auto _ : state)
        CheckRangeTags(doc, start, length, CommonSetup(options));
    state.counters["line"] = static_cast<double>(length);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}
BENCHMARK(BM_ColourEditedLine)->Arg(10'000)->Arg(5'000'000)->Unit(benchmark::kMicrosecond);

// The same line with one tag typed in the wrong case, so its text is
// rewritten too.
void BM_ColourEditedLineRecased(benchmark::State& state) {
    const Options options = BenchOptions();
    const std::string text = PagePrefix(static_cast<std::size_t>(state.range(0)));
    MemoryRichText doc;
    doc.SetText(text);
    CheckDocumentTags(doc, CommonSetup(options));
    auto [start, length] = EditedLine(text);
    const long bold = static_cast<long>(text.find("<B>", static_cast<std::size_t>(start)));
    for (auto _ : state) {
        state.PauseTiming();
        doc.Select(bold, 3);
        doc.SetSelText("<b>");
        state.ResumeTiming();
        CheckRangeTags(doc, start, length, CommonSetup(options));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}
BENCHMARK(BM_ColourEditedLineRecased)->Arg(10'000)->Arg(5'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
