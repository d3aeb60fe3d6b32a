// Mozane, the background tiler: one window, no command line.
#include "PelluxVersion.h"
#include "common/ProgramInfo.h"
#include "common/Prompt.h"
#include "common/Folders.h"
#include "common/SettingsStore.h"
#include "tiler/frmMozaner.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Built on every start, even without --help, because main passes the result as an argument;
// DefaultSettingsPath therefore runs before any QApplication exists.
std::string HelpText() {
    return "Usage: mozane\n"
           "Mozane shows the image files of a folder as the tiled background of a sample page, moves,\n"
           "copies, renames and deletes them, and sends image tags, file names and backgrounds into\n"
           "a running Pellux.\n"
           "\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Settings (shared with Pellux): " + DefaultSettingsPath() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The min skips the program name yet keeps the range valid when argc is 0: argc 3 passes two
    // arguments, argc 0 none.
    const std::string information = InformationRequested(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc), "Mozane", kVersionText, HelpText());
    // Answered before QApplication is created, so the text needs no display.
    if (!information.empty()) {
        std::fputs(information.c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Mozane");
    // Must follow app, since widgets need a living QApplication; declared later, it is also
    // destroyed first.
    frmMozaner window;
    window.show();
    return app.exec();
}
