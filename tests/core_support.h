#pragma once
// Small helpers of the core tests that work on real files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh, empty folder of this name in the test's own home folder.
inline std::string FreshFolder(const std::string& name) {
    std::string folder = std::string(std::getenv("HOME")) + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes a file of exactly these bytes, replacing what was there.
inline void PutBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
