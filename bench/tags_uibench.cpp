// Check Tags over the 10 MB page in the running editor, colours included.
#include "bench/ui_bench_support.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/tags/TagDictionary.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Each linked tag is also listed in StandardTags and each linked attribute in Attributes.
// Attributes that take a value are written with their "=", so "nowrap" stands without one.
void KnowTheCommonTags(TagDictionary& dictionary) {
    TagLists lists;
    lists.StandardTags = {"<HTML>", "<HEAD>", "<TITLE>", "<BODY>", "<P>", "<B>", "<A>", "<TABLE>",
                          "<TR>",   "<TD>",   "<FONT>",  "<IMG>",  "<BR>"};
    lists.Attributes = {"bgcolor=", "href=", "border=", "nowrap", "size=", "color=", "src=", "width=", "height="};
    lists.Linked = {{"<BODY>", {"bgcolor="}}, {"<A>", {"href="}}, {"<TABLE>", {"border="}}, {"<TD>", {"nowrap"}},
                    {"<FONT>", {"size=", "color="}}, {"<IMG>", {"src=", "width=", "height="}}};
    SaveTagDictionary(Settings(), lists, dictionary);
}

// From the command to the colours in the Scintilla control.
void BM_CheckTagsCommand10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    KnowTheCommonTags(main.tagChecking().dictionary);
    frmEntry* window = main.documents().OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    for (auto _ : state) {
        // Done before the clock starts, so moving the caret back to the top is not counted.
        window->rtbEntry()->SetSelStart(0);
        QElapsedTimer clock;
        clock.start();
        main.commands().Run("CheckTags");
        // repaint() draws before it returns; update() would only queue the drawing and leave it
        // out of the figure.
        window->rtbEntry()->repaint();
        // Manual time is given in seconds: 1,500,000,000 ns is reported as 1.5.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(PELLUX_BENCH_PAGE)));
    // Marked as saved first, so that close() does not meet a document that counts as changed.
    main.documents().SetSaved(window->slot(), true);
    window->close();
}
BENCHMARK(BM_CheckTagsCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
