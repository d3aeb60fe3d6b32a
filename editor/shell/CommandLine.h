#pragma once
// The editor's command line: an optional "/d" switch and one file path.
#include <string>

struct CommandLineRequest {
    bool loadDictionary = false;  // "/d": load the tag dictionary during start-up
    bool pendingOpen = false;
    std::string pendingPath;      // quotes removed; the tab shows this whole path
};

// C is the raw command line: the arguments joined by single blanks.
CommandLineRequest InterpretCommandLine(const std::string& commandLine);

// The one execute command a second copy sends to the first.
std::string SecondCopyOpenCommand(const std::string& commandLine);
