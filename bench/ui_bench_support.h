#pragma once
// A running editor for benchmarks: offscreen, with its own folders.
#include "editor/shell/Startup.h"
#include "editor/shell/frmMain.h"
#include "tests/isolation.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

// A field of /proc/self/status given in kB, in bytes; 0 when missing.
inline double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) * 1024.0;
    return 0;
}

// Resident memory of the process now, in bytes.
inline double MemoryBytes() { return StatusBytes("VmRSS"); }

// Peak resident memory of the process since the last ResetPeakMemory (or
// since it started), in bytes.
inline double PeakMemoryBytes() {
    if (double peak = StatusBytes("VmHWM"); peak > 0)
        return peak;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0;
}

// Lowers the peak to the memory in use now, so that a benchmark measures its
// own peak and not one of the benchmarks before it.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
