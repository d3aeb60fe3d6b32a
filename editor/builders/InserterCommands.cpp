/*
 * Registers the inserter commands by name and fills the script menus from disk. Four commands
 * fetch a dialog through PersistentWindow and show it; the fifth hands its text straight to the
 * active document. For the menus, each script subfolder becomes one action, whose handler passes
 * that folder to DocumentManager::OpenDocument. Both halves keep raw pointers to the document
 * manager, so it must outlive the commands and the menus.
 */
#include "editor/builders/InserterCommands.h"

#include "common/CommandRegistry.h"
#include "common/PersistentWindow.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "editor/builders/Inserters.h"
#include "editor/builders/frmInserters.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"

#include <PelluxVersion.h>
#include <QDir>
#include <QMenu>

namespace {

std::string ProgramVersion() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

// The "CGI/Perl" sub-menus below these menus.
QList<QMenu*> ScriptMenus(const QList<QMenu*>& menus) {
    // findChildren searches at any depth below a top menu but does not test the top menu itself.
    // The '&' is dropped before comparing because it only marks the shortcut letter: "C&GI/Perl"
    // matches too.
    QList<QMenu*> found;
    for (QMenu* top : menus)
        for (QMenu* menu : top->findChildren<QMenu*>())
            if (QString(menu->title()).remove('&') == "CGI/Perl")
                found.append(menu);
    return found;
}

void FillScriptMenus(const QList<QMenu*>& menus, DocumentManager& documents, bool checkFolder) {
    const std::string program = ProgramFolder();
    const std::vector<std::string> folders = ScriptFolders(program);
    DocumentManager* d = &documents;
    for (QMenu* menu : ScriptMenus(menus)) {
        // actions() returns a copy of the list, so removing entries inside the loop is sound.
        // Deletion waits for the event loop because a document menu can be refilled while one of
        // its own entries is still running its handler, when OpenDocument leads to documentOpened.
        for (QAction* old : menu->actions()) {
            menu->removeAction(old);
            old->deleteLater();
        }
        if (folders.empty()) {
            // Choosing it does nothing.
            QAction* empty = menu->addAction(kEmptyScriptMenu);
            empty->setObjectName("mnuScriptFolder0");
            continue;
        }
        int number = 0;
        for (const std::string& name : folders) {
            // A single "&" would be taken as a shortcut mark, so a folder "R&D" becomes "R&&D" and
            // shows as "R&D".
            QString caption = QString::fromStdString(name).replace("&", "&&");
            QAction* entry = menu->addAction(caption);
            entry->setObjectName(QString("mnuScriptFolder%1").arg(number++));
            const QString folder = QString::fromStdString(ScriptFolderPath(program, name));
            entry->setData(folder);
            // The folder and the flag are copied into the handler, since the loop's variables are
            // gone by the time an entry is chosen.
            QObject::connect(entry, &QAction::triggered, menu, [d, folder, checkFolder] {
                if (checkFolder && !QDir(folder).exists()) {
                    MsgBox(kScriptsMissingText, QMessageBox::Ok, QMessageBox::NoIcon, kScriptsMissingTitle);
                    return;
                }
                d->OpenDocument({}, {}, folder);
            });
        }
    }
}

}  // namespace

void RegisterInserterCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    DocumentManager* d = &documents;
    commands.Add("ButtonMaker", [d, owner] {
        PersistentWindow<frmButton>(owner, "frmButton", [&] { return new frmButton(*d, owner); })->ShowMaker();
    });
    commands.Add("InsertImage", [d, owner] {
        PersistentWindow<frmImage>(owner, "frmImage", [&] { return new frmImage(*d, owner); })->ShowImage();
    });
    commands.Add("InsertFileName", [d, owner] {
        PersistentWindow<frmFileSelect>(owner, "frmFileSelect", [&] { return new frmFileSelect(*d, owner); })
            ->ShowSelect();
    });
    commands.Add("ScriptAboutBox", [d, owner] {
        PersistentWindow<frmJavaAbout>(owner, "frmJavaAbout", [&] {
            return new frmJavaAbout(*d, ProgramVersion(), owner);
        })->ShowAbout();
    });
    commands.Add("ScriptLastModified",
                 [d] { d->OnActiveText([](ScintillaRichText& text) { text.SetSelText(LastModifiedScript()); }); });
}

void FillScriptFolderMenus(const QList<QMenu*>& mainMenus, const QList<QMenu*>& documentMenus,
                           DocumentManager& documents) {
    FillScriptMenus(mainMenus, documents, true);
    FillScriptMenus(documentMenus, documents, false);
    DocumentManager* d = &documents;
    // The list is captured by value because the handler runs long after this call returns. Only
    // the document menus are refilled here; the main menus keep the folders found at this call. A
    // second call would add a second connection and fill the menus twice per document.
    QObject::connect(&documents, &DocumentManager::documentOpened, &documents,
                     [documentMenus, d](int) { FillScriptMenus(documentMenus, *d, false); });
}
