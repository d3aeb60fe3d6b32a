// Leaving an edited line in the running editor with tag checking on: the cost
// must follow the line, not the document (10 KB against 5 MB).
#include "bench/key_bench_support.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/tags/TagCheck.h"
#include "editor/tags/TagDictionary.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

void BM_LeaveEditedLineInEditor(benchmark::State& state) {
    frmMain& main = BenchEditor();
    TagLists lists;
    lists.StandardTags = {"<B>", "<P>", "<A>"};
    SaveTagDictionary(Settings(), lists, main.tagChecking().dictionary);
    main.tagChecking().active = true;
    // The static inside the lambda outlives the call, so the 10 KB and 5 MB runs share one read of
    // the file; the buffer is cut to the bytes fread returned.
    const std::string& page = []() -> const std::string& {
        static std::string text;
        if (text.empty()) {
            FILE* f = fopen(PELLUX_BENCH_PAGE, "rb");
            text.resize(5'000'000);
            text.resize(fread(text.data(), 1, text.size(), f));
            fclose(f);
        }
        return text;
    }();
    frmEntry* window = main.documents().NewDocument("Text");
    ScintillaRichText* text = window->rtbEntry();
    // Takes the first range(0) bytes; substr stops at the end of a shorter page.
    text->LoadText(std::string_view(page).substr(0, static_cast<size_t>(state.range(0))));
    long line = 3;
    for (auto _ : state) {
        text->SetSelStart(text->LineStart(line));
        SendKey(text, Qt::Key_B, "b");  // the line becomes dirty
        QElapsedTimer clock;
        // The clock starts after the letter is typed, so only the Down key counts.
        clock.start();
        SendKey(text, Qt::Key_Down);  // leaving it colours it
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        line = line % 40 + 3;
    }
    // Marked as saved first, so that closing does not ask about the typed letters.
    main.documents().SetSaved(window->slot(), true);
    window->close();
}
BENCHMARK(BM_LeaveEditedLineInEditor)->Arg(10'000)->Arg(5'000'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
