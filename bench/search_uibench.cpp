// Replace All and Find in the open 10 MB page through the Search window:
// about 630,000 matches of "<" replaced in one pass and one edit, with the
// peak memory the replace takes above what the editor held, against the
// text's size; a search for a text the page does not hold; and the search
// list filled from a group of 2,000 pages.
#include "bench/ui_bench_support.h"
#include "bench/bench_page.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/groups/GroupSession.h"
#include "editor/search/frmFind.h"
#include "editor/search/frmSearch.h"
#include "common/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct OpenPage {
    frmMain& main = BenchEditor();
    DocumentManager& documents = main.documents();
    frmEntry* window = nullptr;
    frmSearch* search = nullptr;
    OpenPage(const char* find, const char* replace, bool matchCase) {
        window = documents.OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
        main.commands().Run("MultiFileSearch");
        search = main.findChild<frmSearch*>("frmSearch");
        search->lstFind->clear();
        search->lstReplace->clear();
        search->txtFind->SetText(find);
        search->txtReplace->SetText(replace);
        search->AddPair();
        search->optMultiSearch0->click();
        search->optSearch2->click();
        search->chkTweak1->setChecked(matchCase);
    }
    ~OpenPage() {
        if (window) {
            documents.SetSaved(window->slot(), true);
            window->close();
        }
        QApplication::processEvents();
    }
};

void BM_PageReplaceAllInDocument(benchmark::State& state) {
    OpenPage page("<", "&lt;", true);
    if (!page.window || !page.search) {
        state.SkipWithError("the page or the Search window did not open");
        return;
    }
    ScintillaRichText* text = page.window->rtbEntry();
    const double size = static_cast<double>(text->Length());
    double growth = -1;
    for (auto _ : state) {
        QApplication::processEvents();
        const double before = StartPeakMeasurement();
        QElapsedTimer clock;
        clock.start();
        page.search->mnuReplaceAll->trigger();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (growth < 0)
            growth = PeakMemoryBytes() - before;
        text->undo();  // back to the page for the next round
    }
    state.counters["extra_memory_x_text"] = growth / size;
}
BENCHMARK(BM_PageReplaceAllInDocument)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PageFindAbsentInDocument(benchmark::State& state) {
    OpenPage page("nowhere-in-the-page", "", state.range(0) != 0);
    if (!page.window || !page.search) {
        state.SkipWithError("the page or the Search window did not open");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        page.search->mnuFind->trigger();  // scans the whole page and ends: nothing found
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (page.search->Running())
            state.SkipWithError("a match was found");
    }
}
BENCHMARK(BM_PageFindAbsentInDocument)->ArgName("matchcase")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Answers every question at once, so that "not found" does not wait for a click.
class SilentPrompter : public Prompter {
public:
    SilentPrompter() : previous_(SetPrompter(this)) {}
    ~SilentPrompter() override { SetPrompter(previous_); }
    QMessageBox::StandardButton Message(const QString&, QMessageBox::StandardButtons, const QString&,
                                        QMessageBox::Icon) override {
        return QMessageBox::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList OpenFiles(const FileDialogRequest&) override { return {}; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> Font(const QFont&) override { return std::nullopt; }
    int Choice(const QString&, const QStringList&, int defaultButton, const QString&, QMessageBox::Icon) override {
        return defaultButton;
    }
    int CloseQuery(const QString&, int) override { return 0; }

private:
    Prompter* previous_;
};

// The Find window on the open page: a text the page does not hold, from the top.
void BM_PageFindWindowAbsent(benchmark::State& state) {
    frmMain& main = BenchEditor();
    SilentPrompter silent;
    DocumentManager& documents = main.documents();
    frmEntry* window = documents.OpenDocument(PELLUX_BENCH_PAGE, "page10mb.html");
    main.commands().Run("Find");
    auto* find = main.findChild<frmFind*>("frmFind");
    if (!window || !find) {
        state.SkipWithError("the page or the Find window did not open");
        return;
    }
    find->optFindDir0->setChecked(true);
    find->chkMatchCase->setChecked(state.range(0) != 0);
    find->cmbFind->setEditText("nowhere-in-the-page");
    for (auto _ : state) {
        find->cmdFind->setText("&Find");
        QElapsedTimer clock;
        clock.start();
        find->FindPressed();  // not found: the message goes to the prompter
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    documents.SetSaved(window->slot(), true);
    window->close();
    QApplication::processEvents();
}
BENCHMARK(BM_PageFindWindowAbsent)->ArgName("matchcase")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The Search window's arrow fills the search list with a group of 2,000
// pages: the time until the list is complete (in chunks, the windows painting
// between them). Wall and processor time should stay under half a second.
void BM_FillSearchListFromAGroupOf2000Pages(benchmark::State& state) {
    frmMain& main = BenchEditor();
    GroupSession* session = GroupSession::Of(&main);
    if (!session) {
        state.SkipWithError("no group session");
        return;
    }
    char pattern[] = "/tmp/pellux-search-fill-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    Group group{"Site", {}};
    for (int k = 0; k < 2000; ++k) {
        const std::string name = "page" + std::to_string(k) + ".html";
        std::ofstream(folder + "/" + name) << "<P>cat " << k << "</P>\r\n";
        group.entries.push_back(FileEntryFor(folder, name));
    }
    session->Table().groups = {group};
    session->Save();
    main.commands().Run("MultiFileSearch");
    auto* search = main.findChild<frmSearch*>("frmSearch");
    if (!search) {
        state.SkipWithError("the Search window did not open");
        return;
    }
    search->optMultiSearch2->click();
    search->ShowSearch();  // the group pickers list the new group
    for (auto _ : state) {
        state.PauseTiming();
        search->lstSearchFiles->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        search->cmdOpenGroup->click();
        if (search->lstSearchFiles->count() != 2000)
            state.SkipWithError("the list is not complete");
    }
    search->lstSearchFiles->clear();
    search->hide();
    session->Table().groups.clear();
    session->Save();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FillSearchListFromAGroupOf2000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
