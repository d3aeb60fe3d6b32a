#pragma once
// The 10 MB page that bench/make_bench_page.cpp writes into the build folder.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline const std::string& BenchPage() {
    static const std::string page = [] {
        std::ifstream in(PELLUX_BENCH_PAGE, std::ios::binary);
        if (!in)
            throw std::runtime_error("benchmark page missing: " PELLUX_BENCH_PAGE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return page;
}
