#include "editor/shell/SystemTopic.h"

#include "common/DdeCommands.h"
#include "editor/documents/DocumentManager.h"

#include <QPointer>
#include <QTimer>

bool ExecuteSystemCommand(DocumentManager& documents, const QString& command) {
    DdeCommand parsed = ParseDdeCommand(command.toStdString());
    if (parsed.kind != DdeCommandKind::Open)
        return false;
    QString path = QString::fromStdString(parsed.argument);
    QString title = QString::fromStdString(TitleOfPath(parsed.argument));
    QPointer<DocumentManager> target(&documents);
    QTimer::singleShot(0, &documents, [target, path, title] {
        if (target)
            target->OpenDocument(path, title);
    });
    return true;
}
