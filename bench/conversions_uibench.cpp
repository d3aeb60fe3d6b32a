// The text conversions as commands of the running editor, from the command to
// the text in the Scintilla control: a list from a 5 MB selection of about
// 150,000 lines, Quick Table on 5 MB of tab-separated lines, and Remove Tags,
// Replace Slashes, Remove Tabs and the two entity conversions on the 10 MB
// page; the entity conversion once more with the Undo that takes it back.
#include "bench/bench_page.h"
#include "bench/ui_bench_support.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/tags/TagDictionary.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>


namespace {

// Runs the command on a document holding the text, all of it selected when
// `select` is set, and then Undo when `undo` is; the text is loaded afresh
// before each run, outside the clock.
void RunOnDocument(benchmark::State& state, const char* command, const std::string& text, bool select,
                   bool undo = false) {
    frmMain& main = BenchEditor();
    frmEntry* window = main.documents().NewDocument("Text");
    ScintillaRichText* field = window->rtbEntry();
    for (auto _ : state) {
        field->LoadText(text);
        field->Select(0, select ? field->Length() : 0);
        QElapsedTimer clock;
        clock.start();
        main.commands().Run(command);
        if (undo)
            main.commands().Run("Undo");
        field->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    main.documents().SetSaved(window->slot(), true);
    window->close();
}

void BM_ListCommand5MB(benchmark::State& state) { RunOnDocument(state, "OrderedList", BenchShortLines(), true); }
BENCHMARK(BM_ListCommand5MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_QuickTableCommand5MB(benchmark::State& state) { RunOnDocument(state, "QuickTable", BenchTabSeparated(), true); }
BENCHMARK(BM_QuickTableCommand5MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RemoveTagsCommand10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    TagLists lists;
    lists.StandardTags = {"<HTML>", "<HEAD>", "<TITLE>", "<BODY>", "<P>", "<B>", "<A>", "<TABLE>", "<TR>",
                          "<TD>",   "<FONT>", "<IMG>",   "<BR>"};
    lists.Attributes = {"bgcolor=", "href=", "border=", "nowrap", "size=", "color=", "src=", "width=", "height="};
    lists.Linked = {{"<BODY>", {"bgcolor="}}, {"<A>", {"href="}}, {"<TABLE>", {"border="}}, {"<TD>", {"nowrap"}},
                    {"<FONT>", {"size=", "color="}}, {"<IMG>", {"src=", "width=", "height="}}};
    SaveTagDictionary(Settings(), lists, main.tagChecking().dictionary);
    RunOnDocument(state, "RemoveTags", BenchPage(), false);
}
BENCHMARK(BM_RemoveTagsCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReplaceSlashesCommand10MB(benchmark::State& state) { RunOnDocument(state, "ReplaceSlashes", BenchPage(), false); }
BENCHMARK(BM_ReplaceSlashesCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RemoveTabsCommand10MB(benchmark::State& state) { RunOnDocument(state, "RemoveTabs", BenchPage(), false); }
BENCHMARK(BM_RemoveTabsCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ToEntityCommand10MB(benchmark::State& state) { RunOnDocument(state, "ToEntity", BenchPage(), false); }
BENCHMARK(BM_ToEntityCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FromEntityCommand10MB(benchmark::State& state) { RunOnDocument(state, "FromEntity", BenchPage(), false); }
BENCHMARK(BM_FromEntityCommand10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ToEntityCommandAndUndo10MB(benchmark::State& state) {
    RunOnDocument(state, "ToEntity", BenchPage(), false, true);
}
BENCHMARK(BM_ToEntityCommandAndUndo10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
