#pragma once
// Every test process gets its own temporary XDG folders and HOME, so no test
// touches a real user's settings, files or sockets. Inside it, every test that
// writes files (a settings store above all) takes a folder of its own, so that
// tests run in any order, and again, without meeting each other's files.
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

// A new, empty folder of one test, removed with the object. It lies in the
// process's configuration folder (the system's temporary folder when that is
// not set), so nothing outside the test process sees it.
class TestFolder {
public:
    TestFolder() {
        const char* base = std::getenv("XDG_CONFIG_HOME");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();  // no folder, no test: nothing sensible can follow
        path_ = pattern;
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return path_; }
    // A file name inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
