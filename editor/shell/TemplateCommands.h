#pragma once
// The template commands of the main window: the template entries of File >
// New in both menu sets and the file page's template list, all showing the
// Templates folder; a template opened as a new document; Save as Template;
// the Delete Template dialog.
#include <QList>
#include <QObject>
#include <QString>
#include <string>

class CommandRegistry;
class DocumentManager;
class FilePage;
class QMenu;
class QWidget;

class TemplateCommands : public QObject {
    Q_OBJECT
public:
    // menus: every menu set that holds the template list.
    TemplateCommands(CommandRegistry& commands, DocumentManager& documents, QList<QList<QMenu*>> menus,
                     FilePage* filePage, QWidget* owner);

    // The folder the templates are kept in.
    std::string Folder() const { return folder_; }

    // Rebuilds the menus and the list from the folder. A missing folder is
    // offered to be made first.
    void FillTemplateMenus();
    // Opens the template of that file name in the folder as a new untitled
    // document; a template that has gone is reported (the message names where
    // it was chosen) and the menus are rebuilt.
    void OpenTemplate(const QString& fileName, bool fromList);
    // Asks for a name and saves the active document's text as that template.
    // Returns whether a template was written.
    bool SaveAsTemplate();
    // Shows the Delete Template dialog.
    void ShowDeleteDialog();

private:
    CommandRegistry& commands_;
    DocumentManager& documents_;
    QList<QList<QMenu*>> menus_;
    FilePage* filePage_;
    QWidget* owner_;
    std::string folder_;
};
