/*
 * Turns raw argument bytes into a start-up request, and builds the texts that go with it: the open
 * command for a running copy and the help text. InterpretArguments holds the one set of parsing
 * rules; ArgumentsWithAbsolutePath calls it rather than parsing again, so both agree on what
 * counts as the path.
 */
#include "editor/shell/CommandLine.h"

#include "common/PathText.h"
#include "editor/documents/FileNames.h"  // JoinPath

namespace {

constexpr const char* kDictionarySwitch = "/d";

// The arguments from first on, joined by single blanks.
std::string Joined(const std::vector<std::string>& arguments, size_t first) {
    std::string joined;
    for (size_t i = first; i < arguments.size(); ++i) {
        if (i > first)
            joined += ' ';
        joined += arguments[i];
    }
    return joined;
}

bool StartsWithSwitch(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kDictionarySwitch;
}

}  // namespace

CommandLineRequest InterpretArguments(const std::vector<std::string>& arguments) {
    CommandLineRequest request;
    request.loadDictionary = StartsWithSwitch(arguments);
    // For {"/d", "my", "page.html"} the switch is item 0, so joining starts at 1 and gives "my
    // page.html". With no items left the result is empty and nothing opens.
    std::string path = Joined(arguments, request.loadDictionary ? 1 : 0);
    if (path.size() > 2) {
        request.pendingPath = std::move(path);
        request.pendingOpen = true;
    }
    return request;
}

std::string SecondCopyOpenCommand(const std::string& path) { return "[Open(\"" + PathToText(path) + "\")]"; }

std::vector<std::string> ArgumentsWithAbsolutePath(const std::vector<std::string>& arguments,
                                                   const std::string& startFolder) {
    const CommandLineRequest request = InterpretArguments(arguments);
    // front() needs a non-empty path, which pendingOpen guarantees because it is set only for
    // paths longer than two bytes.
    if (!request.pendingOpen || request.pendingPath.front() == '/' || startFolder.empty())
        return arguments;
    std::vector<std::string> absolute;
    if (request.loadDictionary)
        absolute.push_back(kDictionarySwitch);
    // The joined path goes back as one item, so InterpretArguments reads the same name from the
    // result, blanks included.
    absolute.push_back(JoinPath(startFolder, request.pendingPath));
    return absolute;
}

std::string EditorHelpText(const ProgramPlaces& places) {
    return "Usage: pellux [/d] [FILE]\n"
           "Pellux is an editor for people who write HTML by hand: tags checked and coloured as you\n"
           "type, entities, tables, forms and frames built for you, pages previewed in your browsers.\n"
           "\n"
           "  FILE       the file to open; when Pellux runs already, its window opens the file\n"
           "  /d         load the tag dictionary while starting\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Settings: " + places.settingsFile + "\n"
           "Templates, CGI scripts, backups and autosaves: " + places.programFolder + "\n";
}
