#pragma once
// The settings store of this user, shared by the whole run.
#include "common/SettingsStore.h"

#include <string>

// The store of this user: $XDG_CONFIG_HOME/pellux/settings.sqlite, opened on
// first use and kept for the rest of the run.
SettingsStore& Settings();
// Opens another file as the store of the run (each test uses a file of its own).
void UseSettingsFile(const std::string& path);
