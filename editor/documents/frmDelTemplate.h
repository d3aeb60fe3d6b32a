#pragma once
// "Delete Template": the templates of the Templates folder in a list; Delete
// removes the selected one at once, Close closes the dialog.
#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

class frmDelTemplate : public QDialog {
    Q_OBJECT
public:
    // afterDelete runs after every delete (the menus are rebuilt from the folder).
    frmDelTemplate(std::string folder, std::function<void()> afterDelete, QWidget* parent = nullptr);
    // Lists the folder's templates again.
    void Refresh();
    // Deletes the selected template without asking; nothing selected does nothing.
    void DeleteSelected();

    QListWidget* File1;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;

private:
    std::string folder_;
    std::function<void()> afterDelete_;
};
