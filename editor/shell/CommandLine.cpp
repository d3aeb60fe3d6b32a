#include "editor/shell/CommandLine.h"

CommandLineRequest InterpretCommandLine(const std::string& c) {
    CommandLineRequest request;
    std::string path = c;
    // Exactly three characters go with the switch: "/d" and the one after it.
    if (c.compare(0, 2, "/d") == 0 && c.size() >= 2) {
        request.loadDictionary = true;
        path = c.size() < 3 ? std::string() : c.substr(3);
    }
    if (path.size() > 2) {
        if (path.front() == '"')
            path.erase(0, 1);
        if (!path.empty() && path.back() == '"')
            path.pop_back();
        request.pendingPath = path;
        request.pendingOpen = true;
    }
    return request;
}

std::string SecondCopyOpenCommand(const std::string& commandLine) {
    if (!commandLine.empty() && commandLine.back() == '"')
        return "[Open(" + commandLine + ")]";
    return "[Open(\"" + commandLine + "\")]";
}

std::string CommandLineWithAbsolutePath(const std::string& commandLine, const std::string& startFolder) {
    CommandLineRequest request = InterpretCommandLine(commandLine);
    if (!request.pendingOpen || request.pendingPath.front() == '/' || startFolder.empty())
        return commandLine;
    std::string prefix = request.loadDictionary ? commandLine.substr(0, 3) : std::string();
    std::string folder = startFolder.back() == '/' ? startFolder : startFolder + "/";
    return prefix + folder + request.pendingPath;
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
