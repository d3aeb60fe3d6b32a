// The Colour Picker on the 10 MB page in the running editor: reading the
// page's colours and writing them back (the dialog's Prepare and OK), on the
// page as it is (BODY near the top, argument 0) and on the page with no
// BODY, HEAD or HTML tag (argument 1: every search runs through the whole
// text and the skeleton goes in at the start).
#include "bench/ui_bench_support.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/frmColours.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

std::string ReadPage() {
    std::ifstream in(PELLUX_BENCH_PAGE, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The page with every BODY, HEAD and HTML tag renamed.
std::string PageWithoutFrame(std::string page) {
    for (const char* tag : {"<BODY", "</BODY", "<HEAD", "</HEAD", "<HTML", "</HTML"}) {
        std::string name(tag);
        std::string renamed = name;
        renamed.replace(renamed.find_first_not_of("</"), 1, "X");
        for (size_t at = page.find(name); at != std::string::npos; at = page.find(name, at + 1))
            page.replace(at, name.size(), renamed);
    }
    return page;
}

void BM_ColourPickerOnLargePage(benchmark::State& state) {
    frmMain& main = BenchEditor();
    static const std::string page = ReadPage();
    static const std::string bare = PageWithoutFrame(page);
    const std::string& text = state.range(0) == 0 ? page : bare;
    frmEntry* window = main.documents().NewDocument("Text");
    ScintillaRichText* document = window->rtbEntry();
    frmColours dialog(main.options().TagCase, &main);
    for (auto _ : state) {
        state.PauseTiming();
        document->LoadText(text);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        dialog.Prepare(*document);
        dialog.Accept(*document);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    main.documents().SetSaved(window->slot(), true);
    window->close();
}
BENCHMARK(BM_ColourPickerOnLargePage)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
