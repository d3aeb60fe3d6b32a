/*
 * Loads named text fragments from the settings store, finds them by name and writes them back.
 * Saving replaces the whole section between Begin and Commit, so fragments gone from the list also
 * leave the store.
 */
#include "editor/aids/CodeLibrary.h"

#include "common/SettingsStore.h"
#include "editor/aids/KeyTables.h"

namespace {

// Folds only A to Z; other bytes, those of accented UTF-8 letters included, must match exactly, so
// "Tab" equals "TAB" but "é" differs from "É".
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameFragmentName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

int CodeLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < fragments.size(); ++i)
        if (SameFragmentName(fragments[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::vector<CodeFragment> LoadCodeLibrary(const SettingsStore& store) {
    std::vector<CodeFragment> fragments;
    for (auto& [name, text] : store.GetAll(kAidsApp, kCodeLibrarySection))
        fragments.push_back({name, text});
    return fragments;
}

bool SaveCodeLibrary(SettingsStore& store, const std::vector<CodeFragment>& fragments) {
    store.Begin();
    store.DeleteSection(kAidsApp, kCodeLibrarySection);
    for (const CodeFragment& fragment : fragments)
        store.Save(kAidsApp, kCodeLibrarySection, fragment.name, fragment.text);
    return store.Commit();
}
