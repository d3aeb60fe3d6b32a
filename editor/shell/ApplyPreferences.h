#pragma once
// The Preferences dialog's OK and Apply: options copied and applied to the
// open windows, then saved.
#include "editor/state/Options.h"

void ApplyPreferences(const PreferenceValues& values);
