// Mozane, the background tiler: one window, no command line.
#include "common/Prompt.h"
#include "tiler/frmMozaner.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Mozane");
    frmMozaner window;
    window.show();
    return app.exec();
}
