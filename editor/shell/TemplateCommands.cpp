/*
 * Keeps the template menus and the file page's list in step with the template folder and carries
 * out the commands on it. FillTemplateMenus reads the folder and rebuilds both views; it runs
 * again after a save, from the delete dialog's callback and when a chosen template turns out to be
 * gone. A choice in either view comes back to OpenTemplate with the file name, not the shown name.
 */
#include "editor/shell/TemplateCommands.h"

#include "common/CommandRegistry.h"
#include "common/Folders.h"
#include "common/MenuCaption.h"
#include "common/Prompt.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/Templates.h"
#include "editor/documents/frmDelTemplate.h"
#include "editor/shell/Menus.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/SecondToolBar.h"
#include "editor/state/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

TemplateCommands::TemplateCommands(CommandRegistry& commands, DocumentManager& documents,
                                   QList<QList<QMenu*>> menus, FilePage* filePage, QWidget* owner)
    : QObject(owner),
      commands_(commands),
      documents_(documents),
      menus_(std::move(menus)),
      filePage_(filePage),
      owner_(owner),
      folder_(TemplateFolder(ProgramFolder())) {
    commands_.Add("SaveTemplate", [this] { SaveAsTemplate(); });
    commands_.Add("DeleteTemplate", [this] { ShowDeleteDialog(); });
    // Filling the list can look like a choice by the user, so choices are ignored while the shared
    // state suppresses events.
    connect(filePage_, &FilePage::templateChosen, this, [this](const QString& fileName) {
        if (!documents_.state().SuppressEvents)
            OpenTemplate(fileName, true);
    });
}

void TemplateCommands::FillTemplateMenus() {
    const QString folder = QString::fromStdString(folder_);
    if (!QFileInfo(folder).isDir()) {
        // After a No the folder stays missing and the fill goes on; the question returns at the
        // next fill.
        if (MsgBox(MessageLines(kCreateFolderQuestion), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                   kCreateFolderTitle) == QMessageBox::Yes)
            QDir().mkpath(folder);
    }
    const std::vector<TemplateEntry> templates = ListTemplates(folder_);
    std::vector<MenuListEntry> entries;
    QList<QPair<QString, QString>> listed;
    if (templates.empty()) {
        // The placeholder carries no file name, and OpenTemplate returns at once on an empty one.
        entries.push_back({0, kEmptyMenuCaption, {}, false});
    } else {
        entries.reserve(templates.size());
        for (size_t j = 0; j < templates.size(); ++j) {
            const QString fileName = QString::fromStdString(templates[j].FileName);
            // Menus get the name through LiteralMenuCaption, while the page's list below takes it
            // as it is.
            entries.push_back({static_cast<int>(j), QString::fromStdString(LiteralMenuCaption(templates[j].Name)),
                               fileName, true});
            listed.append({QString::fromStdString(templates[j].Name), fileName});
        }
    }
    auto chosen = [this](const QVariant& fileName) { OpenTemplate(fileName.toString(), false); };
    for (const QList<QMenu*>& menus : menus_)
        ShowMenuList(menus, kTemplatesList, entries, chosen);
    // Stays in force to the end of the method, so it covers SetTemplates.
    SuppressEventsScope suppress(documents_.state());
    filePage_->SetTemplates(listed);
}

void TemplateCommands::OpenTemplate(const QString& fileName, bool fromList) {
    if (fileName.isEmpty())
        return;
    const QString path = QDir(QString::fromStdString(folder_)).filePath(fileName);
    QFileInfo file(path);
    // A name with a slash counts as not found: "sub/a.txt" would leave the folder's top level, and
    // filePath returns an absolute path unchanged, without the folder.
    if (!fileName.contains('/') && file.isFile()) {
        documents_.OpenTemplate(path);
        return;
    }
    MsgBox(fromList ? kTemplateNotFoundFromList : kTemplateNotFoundFromMenu, QMessageBox::Ok,
           QMessageBox::Warning, kTemplateNotFoundTitle);
    // The entry that led here is out of date, so the views are read afresh.
    FillTemplateMenus();
}

bool TemplateCommands::SaveAsTemplate() {
    ScintillaRichText* text = documents_.ActiveText();
    if (!text)
        return false;
    // Declared outside the loop, so a refused name is offered again for correction.
    QString name;
    for (;;) {
        std::optional<QString> answer = Prompt().Input(kTemplateNamePrompt, "Pellux", name);
        if (!answer)
            return false;  // Cancel: nothing is written
        name = *answer;
        TemplateNameProblem problem = CheckTemplateName(name.toStdString());
        if (problem == TemplateNameProblem::None)
            break;
        MsgBox(MessageLines(TemplateNameMessage(problem)), QMessageBox::Ok, QMessageBox::Warning);
    }
    // The document itself keeps its name, path and saved state.
    TemplateWrite write = SaveTemplate(folder_, name.toStdString(), text->Text());
    if (!write.Result) {
        MsgBox(MessageLines(TemplateSaveFailedMessage(name.toStdString(), write.Path, write.Result.Reason)),
               QMessageBox::Ok, QMessageBox::Critical);
        // Nothing is refilled after a failed write; the menus stay as they were.
        return false;
    }
    // The menus show the folder as it now is: a new name takes its place in
    // the order, a replaced template is not listed twice.
    FillTemplateMenus();
    return true;
}

void TemplateCommands::ShowDeleteDialog() {
    // A dialog still held by the owner is used again, but its list may be older than the folder,
    // hence Refresh. A new one reads the folder itself and gets the callback that refills the
    // menus.
    auto* dialog = owner_->findChild<frmDelTemplate*>("frmDelTemplate", Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new frmDelTemplate(folder_, [this] { FillTemplateMenus(); }, owner_);
    else
        dialog->Refresh();
    dialog->open();  // modal to the main window, without a loop of its own
}
