#include "editor/documents/Saving.h"

#include "common/Prompt.h"
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"

#include <QSaveFile>

bool SaveDocument(int slot, int mode) {
    (void)mode;
    frmEntry* window = DocumentWindow(slot);
    if (!window)
        return false;
    QString path = QString::fromStdString(Documents()[slot].FilePath);
    if (IsUntitledCaption(window->windowTitle().toStdString())) {
        FileDialogRequest request;
        request.title = "Save As";
        path = Prompt().SaveFile(request);
        if (path.isEmpty())
            return false;
    }
    QSaveFile file(path);
    std::string text = window->rtbEntry()->Text();
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        MsgBox("The file " + path + " could not be saved: " + file.errorString(), QMessageBox::Ok,
               QMessageBox::Critical);
        return false;
    }
    Documents()[slot].FilePath = path.toStdString();
    SetDocumentSaved(slot, true);
    return true;
}
