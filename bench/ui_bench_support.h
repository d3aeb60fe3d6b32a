#pragma once
// A running editor for benchmarks: offscreen, with its own folders.
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"
#include "bench/bench_memory.h"
#include "tests/isolation.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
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
