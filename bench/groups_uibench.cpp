// Opening a group of 200 small files in the running editor: the time for the
// whole group, and the longest stretch in which the window could not paint
// (the gap between two turns of the event loop, measured by a 5 ms timer).
#include "bench/ui_bench_support.h"
#include "common/SettingsStore.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmEntry.h"
#include "editor/groups/GroupSession.h"

#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void BM_OpenGroupOf200SmallFiles(benchmark::State& state) {
    frmMain& main = BenchEditor();
    DocumentManager& documents = main.documents();
    GroupSession* session = GroupSession::Of(&main);
    if (!session) {
        state.SkipWithError("no group session");
        return;
    }
    char pattern[] = "/tmp/pellux-group-open-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    Group group{"Two hundred", {}};
    for (int i = 0; i < 200; ++i) {
        const std::string name = "page" + std::to_string(i) + ".html";
        std::ofstream(folder + "/" + name) << "<HTML><BODY><P>Page " << i << "</P></BODY></HTML>\r\n";
        group.entries.push_back(FileEntryFor(folder, name));
    }
    session->Table().groups = {group};
    session->Save();

    double longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, static_cast<double>(sinceTick.elapsed()));
            sinceTick.restart();
        });
        tick.start();
        session->OpenGroup(0, false);
        tick.stop();
        state.PauseTiming();
        if (documents.Count() != 200)
            state.SkipWithError("not every file opened");
        for (int slot : std::vector<int>(documents.Table().OpenDocuments()))
            if (frmEntry* window = documents.Window(slot))
                window->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longestGap;
}
BENCHMARK(BM_OpenGroupOf200SmallFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
