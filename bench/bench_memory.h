#pragma once
// Resident memory of the benchmark process, from /proc/self/status.
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes; -1 when missing.
inline double ProcStatusBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) * 1024.0;
    return -1;
}

// Peak resident memory of the process so far (since the last
// ResetPeakMemory), in bytes.
inline double PeakMemoryBytes() {
    double peak = ProcStatusBytes("VmHWM");
    if (peak >= 0)
        return peak;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0;
}

// Resident memory now, in bytes.
inline double CurrentMemoryBytes() { return ProcStatusBytes("VmRSS"); }

// Starts the peak over from the present resident size, so that one
// benchmark's peak is not hidden behind an earlier, larger one. False where
// the kernel does not allow it (the peak then stays the process's).
// Free memory the allocator still holds goes back to the system first, so
// that a measured step that reuses it shows up in the peak too.
inline bool ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

// The peak's starting point for one measured step: the resident size after
// the peak was started over, or the process's peak where it cannot be.
// PeakMemoryBytes() minus this, after the step, is what the step added.
inline double StartPeakMeasurement() { return ResetPeakMemory() ? CurrentMemoryBytes() : PeakMemoryBytes(); }
