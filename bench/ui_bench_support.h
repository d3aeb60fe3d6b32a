#pragma once
// A running editor for benchmarks: offscreen, with its own folders.
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"
#include "tests/isolation.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

inline frmMain& BenchEditor() {
    static frmMain* main = [] {
        IsolateTestProcess();  // its own folders: no real settings are touched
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
