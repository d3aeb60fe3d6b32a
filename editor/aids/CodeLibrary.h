#pragma once
// The code library: named fragments of text kept for reuse, in the order the
// user made them. The store keeps one key per fragment, and its keys compare
// without regard to case, so two names that differ only in case are one name.
#include <string>
#include <string_view>
#include <vector>

class SettingsStore;

inline constexpr const char* kCodeLibrarySection = "CodeLib";

struct CodeFragment {
    std::string name;
    std::string text;  // kept byte for byte: CR LF, LF, trailing blank lines
    bool operator==(const CodeFragment&) const = default;
};

struct CodeLibrary {
    std::vector<CodeFragment> fragments;
    bool loaded = false;  // read from the store once per run

    // The index of the fragment with this name (compared as the store
    // compares keys: ASCII letters without case), or -1.
    int Find(std::string_view name) const;
};

// Two fragment names the store would hold as one key.
bool SameFragmentName(std::string_view a, std::string_view b);

// The fragments as stored, in stored order.
std::vector<CodeFragment> LoadCodeLibrary(const SettingsStore& store);
// Rewrites the section with the fragments in list order (an empty list leaves
// the section empty).
bool SaveCodeLibrary(SettingsStore& store, const std::vector<CodeFragment>& fragments);
