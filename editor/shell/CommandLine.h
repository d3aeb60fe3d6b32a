#pragma once
// The editor's command line: an optional "/d" switch and one file path.
#include <string>
#include <vector>

struct CommandLineRequest {
    bool loadDictionary = false;  // "/d": load the tag dictionary during start-up
    bool pendingOpen = false;
    std::string pendingPath;      // the file's bytes as given; the tab shows this whole path
};

// The arguments exactly as the system handed them over (bytes, the program's
// name left out). Each argument is one item: only a first argument that is
// exactly "/d" is the switch. The rest, joined by single blanks (a name with
// blanks given unquoted), is the path, taken as it stands: the shell has
// removed the quotes, so a quote left in an argument is part of the name. A
// path of one or two characters opens nothing.
CommandLineRequest InterpretArguments(const std::vector<std::string>& arguments);

// The one execute command a second copy sends to the first: the path in its
// text form (common/PathText.h), so the first copy opens exactly the file
// named, whatever its bytes, always between the command's own quotes.
std::string SecondCopyOpenCommand(const std::string& path);

// The arguments with the file's path made absolute against the folder the
// editor was started in, so that a later change of the current folder (or a
// hand-over to a running copy started elsewhere) opens the file the user
// named. An absolute path, or arguments without a path, stay as they are;
// the "/d" switch stays in front.
std::vector<std::string> ArgumentsWithAbsolutePath(const std::vector<std::string>& arguments,
                                                   const std::string& startFolder);

// Where a run keeps its files, for the help text.
struct ProgramPlaces {
    std::string settingsFile;   // the settings store
    std::string programFolder;  // templates, CGI scripts, backups, autosaves
};

// What "pellux --help" prints.
std::string EditorHelpText(const ProgramPlaces& places);
