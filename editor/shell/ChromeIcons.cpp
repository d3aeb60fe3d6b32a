#include "editor/shell/ChromeIcons.h"

#include <QFile>

// The icons are compiled into the static UI library; registering them here
// keeps the linker from dropping them.
static void InitChromeResources() { Q_INIT_RESOURCE(icons); }

QIcon ChromeIcon(const QString& name) {
    static bool registered = false;
    if (!registered) {
        InitChromeResources();
        registered = true;
    }
    QIcon icon;
    for (const char* size : {"16", "22", "48"}) {
        QString path = QString(":/icons/%1/%2.png").arg(size, name);
        if (QFile::exists(path))
            icon.addFile(path);
    }
    return icon;
}
