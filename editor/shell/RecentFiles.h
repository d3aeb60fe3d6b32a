#pragma once
// The recent-file list: the files opened or saved under a new name, most
// recent first.
#include <string>

// Puts a path at the top of the list.
void AddRecentFile(const std::string& path);
