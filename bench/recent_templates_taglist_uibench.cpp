// The recent-file list, and the tag list editor with a large dictionary, in
// the running editor: one file added to a full list (menus of both sets and
// the store), 200 files chosen together in the Open dialog with and without
// the list, and the tag list editor's first filling and its save with 500
// tags, 300 attributes and 3,000 links.
#include "bench/bench_page.h"
#include "bench/ui_bench_support.h"
#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmEntry.h"
#include "editor/state/AppState.h"
#include "editor/tags/TagDictionary.h"
#include "editor/tags/frmTagList.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers the Open dialog with the files given; asks nothing else.
class ChosenFiles : public Prompter {
public:
    explicit ChosenFiles(QStringList files) : files_(std::move(files)), previous_(SetPrompter(this)) {}
    ~ChosenFiles() override { SetPrompter(previous_); }
    QMessageBox::StandardButton Message(const QString&, QMessageBox::StandardButtons, const QString&,
                                        QMessageBox::Icon) override {
        return QMessageBox::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList OpenFiles(const FileDialogRequest&) override { return files_; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> Font(const QFont&) override { return std::nullopt; }
    int Choice(const QString&, const QStringList&, int defaultButton, const QString&, QMessageBox::Icon) override {
        return defaultButton;
    }
    int CloseQuery(const QString&, int) override { return 4; }

private:
    QStringList files_;
    Prompter* previous_;
};

std::string BenchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/pellux-recent-uibench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

QStringList WriteFiles(int count) {
    QStringList files;
    for (int i = 0; i < count; ++i) {
        std::string path = BenchFolder() + "/page" + std::to_string(i) + ".html";
        std::ofstream(path) << "<P>page " << i << "</P>\r\n";
        files << QString::fromStdString(path);
    }
    return files;
}

void CloseEverything(DocumentManager& documents) {
    for (int slot : std::vector<int>(documents.Table().OpenDocuments()))
        if (frmEntry* window = documents.Window(slot)) {
            documents.SetSaved(slot, true);
            window->close();
        }
}

void BM_AddRecentFileToAFullList(benchmark::State& state) {
    frmMain& main = BenchEditor();
    main.options().MaxMRU = 20;
    const QStringList files = WriteFiles(40);
    for (int i = 0; i < 20; ++i)
        main.AddRecentFile(files[i]);
    int next = 20;
    for (auto _ : state)
        main.AddRecentFile(files[next++ % files.size()]);  // never the one at the top
    main.ClearRecentFiles(true);
}
BENCHMARK(BM_AddRecentFileToAFullList)->Unit(benchmark::kMillisecond);

// 200 files chosen together; range(0) is 1 with the recent-file list, 0
// without it (as while a group opens): the difference is the list's share.
void BM_Open200FilesFromTheDialog(benchmark::State& state) {
    frmMain& main = BenchEditor();
    main.options().MaxMRU = 20;
    ChosenFiles prompter(WriteFiles(200));
    // The document windows are made once and kept: both variants reuse them.
    main.state().RecordRecentFiles = false;
    main.commands().Run("Open");
    CloseEverything(main.documents());
    QApplication::processEvents();
    for (auto _ : state) {
        main.state().RecordRecentFiles = state.range(0) == 1;
        QElapsedTimer clock;
        clock.start();
        main.commands().Run("Open");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        main.state().RecordRecentFiles = true;
        CloseEverything(main.documents());
        QApplication::processEvents();
    }
    main.ClearRecentFiles(true);
}
BENCHMARK(BM_Open200FilesFromTheDialog)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void StoreLargeDictionary() {
    TagDictionary dictionary;
    SaveTagDictionary(Settings(), BenchLargeTagLists(), dictionary);
}

// The first opening fills the three panes from the store.
void BM_TagListFirstOpening(benchmark::State& state) {
    frmMain& main = BenchEditor();
    StoreLargeDictionary();
    for (auto _ : state) {
        delete main.findChild<frmTagList*>("frmTagList", Qt::FindDirectChildrenOnly);
        QElapsedTimer clock;
        clock.start();
        main.commands().Run("TagList");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TagListFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TagListSaveAndClose(benchmark::State& state) {
    frmMain& main = BenchEditor();
    StoreLargeDictionary();
    main.commands().Run("TagList");
    auto* window = main.findChild<frmTagList*>("frmTagList", Qt::FindDirectChildrenOnly);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!window->SaveAndClose())
            state.SkipWithError("save failed");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TagListSaveAndClose)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
