// Opening the Forms Editor with the caret deep in the 10 MB page (no form
// there): from the command to the dialog shown with a new form.
#include "bench/ui_bench_support.h"
#include "editor/builders/frmForms.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_OpenFormsEditorDeepIn10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    frmEntry* window = main.documents().OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    ScintillaRichText* text = window->rtbEntry();
    for (auto _ : state) {
        text->SetSelStart(text->Length() - 1000);
        QElapsedTimer clock;
        clock.start();
        main.commands().Run("FormsEditor");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        auto* forms = main.findChild<frmForms*>("frmForms");
        if (!forms || forms->Lines().size() != 3)
            state.SkipWithError("the dialog did not open with a new form");
        if (forms)
            forms->reject();
    }
    main.documents().SetSaved(window->slot(), true);
    window->close();
}
BENCHMARK(BM_OpenFormsEditorDeepIn10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
