// Round trips of the "TextInsert" commands over the real socket: the time
// from sending an execute until its answer is read, with the editor's
// document changed.
#include "bench/bench_page.h"
#include "bench/ui_bench_support.h"
#include "common/DdeFrame.h"
#include "common/DdeServer.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/links/TextInsert.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <benchmark/benchmark.h>

namespace {

class TextInsertClient {
public:
    TextInsertClient() {
        socket_.connectToServer(DdeServer::SocketPath("Pellux"));
        socket_.waitForConnected(1000);
        ok_ = Call(QJsonObject{{"op", "connect"}, {"topic", "TextInsert"}});
    }
    bool ok() const { return ok_; }
    // Sends one message and pumps the events until its answer is read.
    bool Call(const QJsonObject& message) {
        std::string frame = EncodeDdeFrame(QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString());
        socket_.write(frame.data(), static_cast<qint64>(frame.size()));
        socket_.flush();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (auto reply = decoder_.Next())
                return QJsonDocument::fromJson(QByteArray::fromStdString(*reply)).object().value("ok").toBool();
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            QByteArray bytes = socket_.readAll();
            decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        return false;
    }

private:
    QLocalSocket socket_;
    DdeFrameDecoder decoder_;
    bool ok_ = false;
};

void RoundTrip(benchmark::State& state, const std::string& initialText, const QString& command) {
    frmMain& main = BenchEditor();
    ScintillaRichText* text = main.documents().ActiveText();
    if (!text)
        text = main.documents().NewDocument("Text")->rtbEntry();
    TextInsertClient client;
    if (!client.ok()) {
        state.SkipWithError("no conversation");
        return;
    }
    const QJsonObject message{{"op", "execute"}, {"command", command}};
    for (auto _ : state) {
        state.PauseTiming();
        text->SetText(initialText);
        text->SetSelStart(text->Length() / 2);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!client.Call(message)) {
            state.SkipWithError("the command failed");
            return;
        }
    }
}

// A text of n bytes with line ends, as a page's lines.
QString TextOf(size_t n) {
    std::string line = "<P>Some text of the page, <B>bold</B> and <I>italic</I>.</P>\r\n";
    std::string text;
    while (text.size() + line.size() <= n)
        text += line;
    text.append(n - text.size(), 'x');
    return QString::fromStdString(text);
}

void BM_TextCommandRoundTrip1KB(benchmark::State& state) {
    RoundTrip(state, "<html><body>\r\n</body></html>", "[Text(\"" + TextOf(1000) + "\")]");
}
BENCHMARK(BM_TextCommandRoundTrip1KB)->Unit(benchmark::kMillisecond);

// 1,000,000 bytes: with the JSON around it, the largest text one frame carries.
void BM_TextCommandRoundTrip1MB(benchmark::State& state) {
    RoundTrip(state, "<html><body>\r\n</body></html>", "[Text(\"" + TextOf(1000000) + "\")]");
}
BENCHMARK(BM_TextCommandRoundTrip1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BackgroundCommandRoundTrip10MB(benchmark::State& state) {
    RoundTrip(state, BenchPage(), "[Background(\"tile.gif\")]");
}
BENCHMARK(BM_BackgroundCommandRoundTrip10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The page as the editor opens it, the command sent again and again with a
// value that changes each time, the caret in the middle of the page.
void BM_BackgroundCommandRoundTripOpenPage10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    frmEntry* window = main.documents().OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    TextInsertClient client;
    if (!window || !client.ok()) {
        state.SkipWithError("the page did not open or no conversation");
        return;
    }
    ScintillaRichText* text = window->rtbEntry();
    text->SetSelStart(text->Length() / 2);
    QApplication::processEvents();
    const QJsonObject messages[] = {{{"op", "execute"}, {"command", "[Background(\"tile.gif\")]"}},
                                    {{"op", "execute"}, {"command", "[Background(\"tile2.gif\")]"}}};
    size_t round = 0;
    for (auto _ : state) {
        if (!client.Call(messages[round++ % 2])) {
            state.SkipWithError("the command failed");
            break;
        }
    }
    main.documents().SetSaved(window->slot(), true);
    window->close();
    QApplication::processEvents();
}
BENCHMARK(BM_BackgroundCommandRoundTripOpenPage10MB)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {

// The same change made on the document directly, without the socket.
void BM_BackgroundOnTheDocument10MB(benchmark::State& state) {
    frmMain& main = BenchEditor();
    ScintillaRichText* text = main.documents().ActiveText();
    if (!text)
        text = main.documents().NewDocument("Text")->rtbEntry();
    for (auto _ : state) {
        state.PauseTiming();
        text->SetText(BenchPage());
        text->SetSelStart(text->Length() / 2);
        QApplication::processEvents();
        state.ResumeTiming();
        ApplyBackground(*text, "tile.gif");
    }
}
BENCHMARK(BM_BackgroundOnTheDocument10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
