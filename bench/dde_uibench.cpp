// One DDE connection subscribing to many hot-link items: every advise
// message sent at once, then every answer read, over the real socket. Past
// the bound of advised items of one connection the answers are refusals,
// which cost the server as much to read and answer.
#include "bench/ui_bench_support.h"
#include "common/DdeFrame.h"
#include "common/DdeServer.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_AdviseManyItems(benchmark::State& state) {
    BenchEditor();  // the application and the bench's own folders
    const int items = static_cast<int>(state.range(0));
    std::string messages = EncodeDdeFrame(R"({"op":"connect","topic":"system"})");
    for (int i = 0; i < items; ++i)
        messages += EncodeDdeFrame(R"({"op":"advise","item":"item )" + std::to_string(i) + "\"}");
    for (auto _ : state) {
        DdeServer server;
        if (!server.Listen("BenchAdvise") || !server.IsListening()) {
            state.SkipWithError("no socket");
            return;
        }
        server.AddTopic("system", DdeTopic{});
        QLocalSocket client;
        client.connectToServer(DdeServer::SocketPath("BenchAdvise"));
        client.waitForConnected(1000);

        QElapsedTimer clock;
        clock.start();
        client.write(messages.data(), static_cast<qint64>(messages.size()));
        DdeFrameDecoder decoder;
        int answers = 0;
        while (answers < items + 1 && clock.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QByteArray bytes = client.readAll();
            decoder.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
            while (decoder.Next())
                ++answers;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (answers < items + 1)
            state.SkipWithError("not every advise was answered");
        // The last item subscribed still gets its data.
        server.NotifyChanged("system", "item " + QString::number(std::min(items, DdeServer::kMaxAdvisedItems) - 1), "v");
    }
    state.SetComplexityN(items);
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_AdviseManyItems)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
