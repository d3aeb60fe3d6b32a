#pragma once
// A running editor for benchmarks: offscreen, with its own folders.
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

inline frmMain& BenchEditor() {
    static frmMain* main = [] {
        char pattern[] = "/tmp/pellux-bench-XXXXXX";
        std::string root = mkdtemp(pattern);
        for (const char* sub : {"home", "config", "data", "runtime"})
            std::filesystem::create_directories(root + "/" + sub);
        std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "ui_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        frmMain* created = nullptr;
        StartEditor({}, created);
        created->resize(1000, 700);
        return created;
    }();
    return *main;
}

// Peak resident memory of the process so far, in bytes.
inline double PeakMemoryBytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0;
}
