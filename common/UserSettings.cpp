/*
 * Holds the run's settings store: the first Settings call opens the default path unless
 * UseSettingsFile came before it, and a later UseSettingsFile destroys the old store, ending every
 * reference to it.
 */
#include "common/UserSettings.h"

#include "common/Folders.h"

#include <memory>

namespace {
std::unique_ptr<SettingsStore>& CurrentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& Settings() {
    std::unique_ptr<SettingsStore>& store = CurrentStore();
    if (!store)
        store = std::make_unique<SettingsStore>(DefaultSettingsPath());
    return *store;
}

void UseSettingsFile(const std::string& path) { CurrentStore() = std::make_unique<SettingsStore>(path); }
