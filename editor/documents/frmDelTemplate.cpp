/*
 * Lists a folder's templates and deletes the chosen one. The folder is the only source of the
 * list: Refresh rebuilds it at construction and after a delete attempt, so the rows follow what is
 * on disk. The caller's callback runs last, once the list is up to date.
 */
#include "editor/documents/frmDelTemplate.h"

#include "common/Centre.h"
#include "common/DialogFrame.h"
#include "editor/documents/Templates.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmDelTemplate::frmDelTemplate(std::string folder, std::function<void()> afterDelete, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), afterDelete_(std::move(afterDelete)) {
    setObjectName("frmDelTemplate");
    setWindowTitle("Delete Template");
    setModal(true);
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    cmdDelete = new QPushButton("&Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdDelete->setDefault(true);
    cmdCancel = new QPushButton("&Close", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(File1);
    layout->addLayout(buttons);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDelTemplate::DeleteSelected);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needs File1 and folder_ to be set already.
    Refresh();
    UseModalDialogFrame(*this);
    CentreOn(*this, parent);
}

void frmDelTemplate::Refresh() {
    File1->clear();
    for (const TemplateEntry& entry : ListTemplates(folder_))
        File1->addItem(QString::fromStdString(entry.FileName));
}

void frmDelTemplate::DeleteSelected() {
    QListWidgetItem* item = File1->currentItem();
    // A list can have a current row that is not selected, so both are tested before anything is
    // deleted.
    if (!item || !item->isSelected())
        return;
    // A delete that fails shows in the list, which still holds the file.
    DeleteTemplateFile(folder_, item->text().toStdString());
    // Clearing the list destroys its items, so item must not be used from here on. The callback
    // below runs whether or not the delete succeeded.
    Refresh();
    if (afterDelete_)
        afterDelete_();
}
