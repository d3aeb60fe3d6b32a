// The multi-file search against grep and sed on the 2000-page fixture site
// (make_site.py, about 87 MB), side by side in the same run, and Find and
// Replace All on the 10 MB page. The peers run as processes; the figures
// to compare are the mean times of each pair of rows.
#include "bench/bench_memory.h"
#include "bench/bench_page.h"
#include "editor/search/SearchFiles.h"
#include "editor/search/SearchScan.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kAbsent = "nowhere-in-the-site";
constexpr const char* kPresent = "oldsite.html";  // in about 600 of the pages

std::string Shell(const std::string& text) { return "'" + text + "'"; }  // our own fixed texts only

struct Site {
    std::string root;  // holds "site/" and the copies a replace works on
    std::string site;
    Site() {
        char pattern[] = "/var/tmp/pellux-search-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no folder for the site");
        root = pattern;
        site = root + "/site/";
        std::string command = "python3 " PELLUX_FIXTURES "/make_site.py " + Shell(site);
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("make_site.py failed");
        std::system(("cat $(find " + Shell(site) + " -type f) > /dev/null").c_str());  // into the page cache
    }
    ~Site() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A fresh copy of the site for a replace; its path ends in "/".
    std::string Copy() const {
        std::string copy = root + "/copy/";
        std::filesystem::remove_all(copy);
        std::system(("cp -a " + Shell(site) + " " + Shell(copy)).c_str());
        return copy;
    }
};

const Site& TheSite() {
    static const Site site;
    return site;
}

size_t ScanSite(const std::string& folder, const std::vector<SearchPair>& pairs, ScanOptions options, bool replace) {
    // As the Search window runs it: writes are queued, the scan goes on.
    FileScanRequest request{&pairs, options, replace, nullptr};
    size_t hits = 0;
    RewriteQueue writes;
    for (const std::string& file : ExpandSearchList({folder}, true)) {
        PendingRewrite pending;
        FileScanResult result = ScanFileDeferred(file, request, pending);
        if (result.Status == FileScanStatus::Replaced)
            writes.Submit(std::move(pending), std::move(result));
        hits += result.Status == FileScanStatus::Found;
    }
    for (const auto& written : writes.Finish())
        hits += written.second.Status == FileScanStatus::Replaced;
    return hits;
}

void RunPeer(benchmark::State& state, const std::string& command) {
    for (auto _ : state)
        if (std::system(command.c_str()) < 0)
            state.SkipWithError("the peer did not run");
}

std::vector<SearchPair> TenAbsentTexts() {
    std::vector<SearchPair> pairs;
    for (int k = 0; k < 10; ++k)
        pairs.push_back({std::string(kAbsent) + std::to_string(k), ""});
    return pairs;
}

// ---- Find over the site ----

void BM_SiteFindAbsent(benchmark::State& state) {
    const std::string& site = TheSite().site;
    std::vector<SearchPair> pairs{{kAbsent, ""}};
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanSite(site, pairs, {false, state.range(0) != 0}, false));
}
BENCHMARK(BM_SiteFindAbsent)->ArgName("matchcase")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GrepSiteAbsent(benchmark::State& state) {
    RunPeer(state, std::string("grep -rl") + (state.range(0) ? "" : "i") + "F " + Shell(kAbsent) + " " +
                       Shell(TheSite().site) + " > /dev/null");
}
BENCHMARK(BM_GrepSiteAbsent)->ArgName("matchcase")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SiteFindTenTexts(benchmark::State& state) {
    const std::string& site = TheSite().site;
    const std::vector<SearchPair> pairs = TenAbsentTexts();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanSite(site, pairs, {false, true}, false));
}
BENCHMARK(BM_SiteFindTenTexts)->Unit(benchmark::kMillisecond);

void BM_GrepSiteTenTexts(benchmark::State& state) {
    std::string command = "grep -rlF";
    for (const SearchPair& pair : TenAbsentTexts())
        command += " -e " + Shell(pair.Find);
    RunPeer(state, command + " " + Shell(TheSite().site) + " > /dev/null");
}
BENCHMARK(BM_GrepSiteTenTexts)->Unit(benchmark::kMillisecond);

// ---- Replace All over the site (each round on a fresh copy) ----

void BM_SiteReplaceAll(benchmark::State& state) {
    std::vector<SearchPair> pairs{{kPresent, "newsite.html"}};
    size_t rewritten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = TheSite().Copy();
        state.ResumeTiming();
        rewritten = ScanSite(copy, pairs, {false, true}, true);
    }
    state.counters["files"] = static_cast<double>(rewritten);
}
BENCHMARK(BM_SiteReplaceAll)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SedSiteReplaceAll(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = TheSite().Copy();
        std::system("sync");
        state.ResumeTiming();
        std::string command = "grep -rlF " + Shell(kPresent) + " " + Shell(copy) +
                              " | xargs sed -i 's/oldsite\\.html/newsite.html/g'";
        if (flush)
            command += " && sync";
        std::system(command.c_str());
    }
}
BENCHMARK(BM_SedSiteReplaceAll)->ArgName("sync")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- The 10 MB page ----

void BM_PageFindAbsent(benchmark::State& state) {
    const std::string& page = BenchPage();
    std::vector<SearchPair> pairs{{kAbsent, ""}};
    for (auto _ : state) {
        PairScanner scanner(page, pairs, {false, state.range(0) != 0});
        benchmark::DoNotOptimize(scanner.Next(0));
    }
}
BENCHMARK(BM_PageFindAbsent)->ArgName("matchcase")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
