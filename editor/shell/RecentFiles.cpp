#include "editor/shell/RecentFiles.h"

// The list and its menus are not built yet: opening and Save As already call
// here so that they need no change when it lands.
void AddRecentFile(const std::string&) {}
