#pragma once
// Every test process gets its own temporary XDG folders and HOME, so no test
// touches a real user's settings, files or sockets.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string IsolateTestProcess() {
    char pattern[] = "/tmp/pellux-test-XXXXXX";
    std::string root = mkdtemp(pattern);
    for (const char* sub : {"home", "config", "data", "runtime"})
        std::filesystem::create_directories(root + "/" + sub);
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    return root;
}

struct IsolationCleanup {
    std::string root;
    ~IsolationCleanup() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};
