#include "editor/documents/Opening.h"

#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/AppState.h"
#include "editor/shell/frmMain.h"

#include <QFile>

frmEntry* OpenDocument(const QString& path, const QString& title, const QString& initialFolder, int windowState) {
    (void)initialFolder;
    (void)windowState;
    frmMain* main = MainWindow();
    int slot = Documents().FindFreeSlot();
    if (!main || slot < 0 || path.isEmpty())
        return nullptr;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    SuppressEventsScope suppress;
    Documents().Open(slot);
    Documents()[slot].FilePath = path.toStdString();
    frmEntry* window = main->ShowDocumentWindow(slot, path, title, path);
    window->rtbEntry()->SetText(std::string(bytes.constData(), bytes.size()));
    window->rtbEntry()->ClearUndo();
    window->rtbEntry()->show();
    return window;
}
