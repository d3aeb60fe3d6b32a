// The editing aids in the running editor: the main window activated with a
// 10 MB text on the clipboard (the status bar's panel and the history take
// it), and the key tables read again as a new document window is made.
#include "bench/ui_bench_support.h"
#include "common/UserSettings.h"
#include "editor/aids/AidsCommands.h"
#include "editor/documents/DocumentManager.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// A text of about the given size in lines of mark-up, different each call.
QString LargeText(int megabytes, int variant) {
    const QString line = QString("<tr><td class=\"c%1\">cell text &amp; more</td></tr>\r\n").arg(variant);
    QString text;
    text.reserve(megabytes * 1'000'000 + line.size());
    while (text.size() < megabytes * 1'000'000)
        text += line;
    return text;
}

// state.range(0): 1 puts a new text on the clipboard before each activation
// (the history takes it), 0 keeps the same one (the history already has it).
void BM_ActivateWith10MBClipboard(benchmark::State& state) {
    frmMain& main = BenchEditor();
    main.show();
    QWidget other;
    other.show();
    int variant = 0;
    QApplication::clipboard()->setText(LargeText(10, variant));
    for (auto _ : state) {
        other.activateWindow();
        QApplication::processEvents();
        if (state.range(0) == 1)
            QApplication::clipboard()->setText(LargeText(10, ++variant));
        QElapsedTimer clock;
        clock.start();
        main.activateWindow();
        QApplication::processEvents();
        main.repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!main.isActiveWindow())
            state.SkipWithError("the main window did not become active");
    }
    QApplication::clipboard()->clear();
}
BENCHMARK(BM_ActivateWith10MBClipboard)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The key tables as a new document window reads them: ten function keys and
// state.range(0) user-defined keys in the store.
void BM_LoadKeyTables(benchmark::State& state) {
    frmMain& main = BenchEditor();
    SettingsStore& store = Settings();
    store.Begin();
    for (int i = 0; i < 10; ++i) {
        store.Save("Orv\\Pellux", "User Keys", "Key" + std::to_string(i), "<strong></strong>");
        store.Save("Orv\\Pellux", "User Keys", "Entry" + std::to_string(i), "8");
    }
    for (int i = 0; i < state.range(0); ++i) {
        int shift = 2 + i % 6;
        int code = 1 + (i / 6) % 222;
        store.Save("Orv\\Pellux", "DefKeys", std::to_string(shift) + "00" + std::to_string(code),
                   std::to_string(shift) + "," + std::to_string(code) + ",4,<b>user key text</b>");
    }
    store.Commit();
    for (auto _ : state)
        LoadUserKeys(main.aids(), main.commands());
    store.DeleteSection("Orv\\Pellux", "DefKeys");
    store.DeleteSection("Orv\\Pellux", "User Keys");
}
BENCHMARK(BM_LoadKeyTables)->Arg(0)->Arg(100)->Arg(1332)->Unit(benchmark::kMillisecond);

}  // namespace
