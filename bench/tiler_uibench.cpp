// The background tiler: a click to a painted preview of a 4000 x 3000 JPEG
// (at most 0.5 s) and of a small GIF (at most 50 ms), listing a folder of
// 5,000 images (at most 0.5 s), and the memory that clicking through 200
// images adds (at most 50 MB).
#include "bench/bench_memory.h"
#include "bench/ui_bench_support.h"
#include "common/UserSettings.h"
#include "tiler/frmMozaner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace {

// A GIF of width x height in 256 colours, written without compression: a
// clear code before every 250 pixels keeps every code 9 bits wide.
std::string SimpleGif(int width, int height) {
    std::string out = "GIF89a";
    auto word = [&out](int value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    word(width);
    word(height);
    out += static_cast<char>(0xF7);
    out += '\0';
    out += '\0';
    for (int i = 0; i < 256; ++i) {
        out += static_cast<char>(i);
        out += static_cast<char>(255 - i);
        out += static_cast<char>((i * 7) & 0xFF);
    }
    out += ',';
    word(0);
    word(0);
    word(width);
    word(height);
    out += '\0';
    out += static_cast<char>(8);
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](int value) {
        bits |= static_cast<uint32_t>(value) << count;
        count += 9;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        if (i % 250 == 0)
            code(256);
        code((i / width + i % width) & 0xFF);
    }
    code(257);
    if (count > 0)
        data += static_cast<char>(bits & 0xFF);
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t length = std::min<size_t>(255, data.size() - at);
        out += static_cast<char>(length);
        out += data.substr(at, length);
    }
    out += '\0';
    out += ';';
    return out;
}

// While a tiler benchmark runs, the tiler looks for its editor in a socket
// folder of its own: the benchmark editor of this process (which cannot
// answer while the tiler waits in the same thread) is not found, as when no
// editor runs.
class OwnSocketFolder {
public:
    explicit OwnSocketFolder(const std::string& folder) {
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        before_ = before ? before : "";
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~OwnSocketFolder() { setenv("XDG_RUNTIME_DIR", before_.c_str(), 1); }

private:
    std::string before_;
};

// One tiler for all the benchmarks, on folders of its own inside the
// benchmark process's folders (the editor of the other benchmarks made them).
struct BenchTiler {
    BenchTiler() {
        BenchEditor();  // the application, and the process's own folders
        std::string pattern = std::string(std::getenv("XDG_CONFIG_HOME")) + "/tiler-XXXXXX";
        root = mkdtemp(pattern.data());
        runtime = root + "/runtime";
        QDir().mkpath(QString::fromStdString(runtime));
        chmod(runtime.c_str(), 0700);
        folder = root + "/images";
        QDir().mkpath(QString::fromStdString(folder));
        // A photo-sized JPEG with detail, and a small GIF (a 16 x 16 tile).
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        for (int y = 0; y < 3000; y += 50)
            for (int x = 0; x < 4000; x += 50)
                painter.fillRect(x, y, 50, 50, QColor::fromHsv((x / 50 * 7 + y / 50 * 13) % 360, 200, 220));
        painter.end();
        photo.save(QString::fromStdString(folder + "/photo.jpg"), "JPG", 90);
        std::ofstream(folder + "/small.gif", std::ios::binary) << SimpleGif(16, 16);
        // 5,000 small images of their own, for listing and clicking through.
        many = root + "/many";
        QDir().mkpath(QString::fromStdString(many));
        QImage tile(64, 64, QImage::Format_RGB32);
        for (int i = 0; i < 5000; ++i) {
            if (i < 200) {
                tile.fill(QColor::fromHsv(i % 360, 180, 200));
                tile.save(QString::fromStdString(many + "/tile" + std::to_string(i) + ".jpg"), "JPG");
            } else {
                std::ofstream(many + "/file" + std::to_string(i) + ".gif") << "GIF89a";
            }
        }
        Settings().Save(kTilerApp, kTilerSection, kTilerPathKey, folder);
        OwnSocketFolder sockets(runtime);
        window = new frmMozaner([] { return false; });
        window->show();
        QApplication::processEvents();
    }
    std::string root, runtime, folder, many;
    frmMozaner* window;
};


BenchTiler& Tiler() {
    static BenchTiler tiler;
    return tiler;
}

// A click on the named file, until the preview is painted.
double ClickMs(const QString& name) {
    frmMozaner& window = *Tiler().window;
    QListWidgetItem* item = window.File1->findItems(name, Qt::MatchExactly).value(0);
    QElapsedTimer clock;
    clock.start();
    window.Preview(item);
    window.HTML1->viewport()->repaint();
    return clock.nsecsElapsed() / 1e6;
}

void BM_TilerPreviewLargeJpeg(benchmark::State& state) {
    OwnSocketFolder sockets(Tiler().runtime);
    Tiler().window->SetFolder(QString::fromStdString(Tiler().folder));
    for (auto _ : state) {
        ClickMs("small.gif");  // another page in between, so each click loads the photo anew
        state.SetIterationTime(ClickMs("photo.jpg") / 1000);
    }
}
BENCHMARK(BM_TilerPreviewLargeJpeg)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TilerPreviewSmallGif(benchmark::State& state) {
    OwnSocketFolder sockets(Tiler().runtime);
    Tiler().window->SetFolder(QString::fromStdString(Tiler().folder));
    for (auto _ : state) {
        ClickMs("photo.jpg");
        state.SetIterationTime(ClickMs("small.gif") / 1000);
    }
}
BENCHMARK(BM_TilerPreviewSmallGif)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TilerListFiveThousandImages(benchmark::State& state) {
    OwnSocketFolder sockets(Tiler().runtime);
    frmMozaner& window = *Tiler().window;
    for (auto _ : state) {
        window.SetFolder(QString::fromStdString(Tiler().folder));
        QElapsedTimer clock;
        clock.start();
        window.SetFolder(QString::fromStdString(Tiler().many));
        window.File1->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["files"] = window.File1->count();
}
BENCHMARK(BM_TilerListFiveThousandImages)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Resident memory added by clicking through 200 images, after the first few
// have warmed the caches.
void BM_TilerClickThroughMemory(benchmark::State& state) {
    OwnSocketFolder sockets(Tiler().runtime);
    frmMozaner& window = *Tiler().window;
    window.SetFolder(QString::fromStdString(Tiler().many));
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            ClickMs(QString("tile%1.jpg").arg(i));
        malloc_trim(0);
        const double before = CurrentMemoryBytes();
        for (int i = 0; i < 200; ++i)
            ClickMs(QString("tile%1.jpg").arg(i));
        malloc_trim(0);
        state.counters["grown_MB"] = (CurrentMemoryBytes() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_TilerClickThroughMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
