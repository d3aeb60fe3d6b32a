#include "editor/formatting/frmEntities.h"

#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/formatting/Entities.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmEntities::frmEntities(DocumentManager& documents, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      documents_(documents) {
    setObjectName("frmEntities");
    setWindowTitle("Entities");
    lstEntities = new QListWidget(this);
    lstEntities->setObjectName("lstEntities");
    lstEntities->setViewMode(QListView::IconMode);
    lstEntities->setFlow(QListView::LeftToRight);
    lstEntities->setWrapping(true);
    lstEntities->setMovement(QListView::Static);
    lstEntities->setGridSize(QSize(28, 28));
    lstEntities->setFixedWidth(10 * 28 + 2 * lstEntities->frameWidth() + 20);  // ten columns
    lstEntities->setMinimumHeight(7 * 28 + 8);
    for (const std::string& character : EntityListCharacters())
        lstEntities->addItem(QString::fromStdString(character));

    optEntity = new QRadioButton("Entity", this);
    optEntity->setObjectName("optInsert0");
    optAscii = new QRadioButton("Ascii", this);
    optAscii->setObjectName("optInsert1");
    txtEntity = new QLineEdit(this);
    txtEntity->setObjectName("txtEntity");
    txtEntity->setReadOnly(true);
    txtAscii = new QLineEdit(this);
    txtAscii->setObjectName("txtAscii");
    txtAscii->setReadOnly(true);
    cmdInsert = new QPushButton("Insert", this);
    cmdInsert->setObjectName("cmdInsert");
    cmdInsert->setDefault(true);
    cmdInsertChar = new QPushButton("Insert Character", this);
    cmdInsertChar->setObjectName("cmdInsertChar");
    cmdCopy = new QPushButton("Copy to Clipboard", this);
    cmdCopy->setObjectName("cmdCopy");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");

    auto* fields = new QGridLayout;
    fields->addWidget(optEntity, 0, 0);
    fields->addWidget(txtEntity, 0, 1);
    fields->addWidget(optAscii, 1, 0);
    fields->addWidget(txtAscii, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdInsert, cmdInsertChar, cmdCopy, cmdClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstEntities);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(lstEntities, &QListWidget::currentRowChanged, this, &frmEntities::OnChosen);
    connect(optEntity, &QRadioButton::toggled, this, &frmEntities::OnOption);
    connect(cmdInsert, &QPushButton::clicked, this, [this] { Insert(ChosenText()); });
    connect(cmdInsertChar, &QPushButton::clicked, this, [this] {
        if (auto choice = EntityChoiceAt(lstEntities->currentRow()))
            Insert(QString::fromStdString(choice->character));
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        const QString text = ChosenText();
        if (text.isEmpty())
            return;
        QApplication::clipboard()->setText(text);
        emit copied(text);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    optEntity->setChecked(true);
    OnOption();
}

void frmEntities::OnChosen() {
    auto choice = EntityChoiceAt(lstEntities->currentRow());
    txtEntity->setText(choice ? QString::fromStdString(choice->entity) : QString());
    txtAscii->setText(choice ? QString::fromStdString(choice->numeric) : QString());
}

void frmEntities::OnOption() {
    txtEntity->setEnabled(optEntity->isChecked());
    txtAscii->setEnabled(!optEntity->isChecked());
}

QString frmEntities::ChosenText() const { return optEntity->isChecked() ? txtEntity->text() : txtAscii->text(); }

void frmEntities::Insert(const QString& text) {
    ScintillaRichText* document = documents_.ActiveText();
    if (!document || text.isEmpty())
        return;
    InsertEntityText(*document, text.toStdString());
}
