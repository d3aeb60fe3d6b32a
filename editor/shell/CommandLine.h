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

// The command line with its file path made absolute against the folder the
// editor was started in, so that a later change of the current folder (or a
// hand-over to a running copy started elsewhere) opens the file the user
// named. An absolute path, or a command line without a path, stays as it is;
// the "/d" switch stays in front.
std::string CommandLineWithAbsolutePath(const std::string& commandLine, const std::string& startFolder);

// Where a run keeps its files, for the help text.
struct ProgramPlaces {
    std::string settingsFile;   // the settings store
    std::string programFolder;  // templates, CGI scripts, backups, autosaves
};

// What "pellux --help" prints.
std::string EditorHelpText(const ProgramPlaces& places);
