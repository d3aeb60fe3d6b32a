/*
 * Shows a tool window with a grid of characters and inserts the chosen one into the active
 * document as an entity, as a numeric code or as the character itself. Choosing a cell makes
 * OnChosen fill both text fields; the radio buttons decide which of them ChosenText reads for
 * inserting and copying. The document is looked up at each insertion, so the window may stay open
 * while the active document changes. SizeCells fits the grid to the font and runs once the list is
 * filled, at each show and when the list's font changes.
 */
#include "editor/formatting/frmEntities.h"

#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/formatting/Entities.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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
    lstEntities->setUniformItemSizes(true);
    // The row number is later the only key to a character, so the items have to stay in the order
    // that EntityChoiceAt counts by.
    for (const std::string& character : EntityListCharacters()) {
        auto* item = new QListWidgetItem(QString::fromStdString(character), lstEntities);
        item->setTextAlignment(Qt::AlignCenter);
    }
    SizeCells();
    lstEntities->installEventFilter(this);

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
    // Radio buttons of one parent exclude each other, so a change of either toggles optEntity and
    // one connection is enough.
    connect(optEntity, &QRadioButton::toggled, this, &frmEntities::OnOption);
    connect(cmdInsert, &QPushButton::clicked, this, [this] { Insert(ChosenText()); });
    // Inserts the character itself, whatever the radio buttons say.
    connect(cmdInsertChar, &QPushButton::clicked, this, [this] {
        if (auto choice = EntityChoiceAt(lstEntities->currentRow()))
            Insert(QString::fromStdString(choice->character));
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        const QString text = ChosenText();
        // With nothing chosen the clipboard keeps what it held.
        if (text.isEmpty())
            return;
        QApplication::clipboard()->setText(text);
        emit copied(text);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    optEntity->setChecked(true);
    OnOption();
}

namespace {

constexpr int kColumns = 10;
// Rounds up, so that a partly filled last row counts: 95 entries would give 104 / 10 = 10 rows, 90
// would give 9.
constexpr int kRows = (kEntityCount + kColumns - 1) / kColumns;

}  // namespace

void frmEntities::SizeCells() {
    const QFontMetrics metrics = lstEntities->fontMetrics();
    // Ink above the ascent or below the descent (an accent on a capital in
    // some fonts) needs its room on both sides, as the text is centred.
    int overshoot = 0;
    int inkWidth = 0;
    for (int i = 0; i < lstEntities->count(); ++i) {
        const QString character = lstEntities->item(i)->text();
        const QRect ink = metrics.tightBoundingRect(character);
        // Ink is measured from the baseline, with negative values above it. With an ascent of 12,
        // ink starting at -14 overshoots by 2; bottom() is the last pixel row inside the
        // rectangle, hence the + 1.
        overshoot = std::max({overshoot, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
        inkWidth = std::max({inkWidth, ink.width(), metrics.horizontalAdvance(character)});
    }
    // The item's text margins, and as much again as air between neighbours.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstEntities) + 1);
    // For example, ascent 12, descent 3, overshoot 2 and margin 6 give 12 + 3 + 4 + 12 = 31. Ink
    // 15 wide needs 27, so the cell is 31 by 31; ink 22 wide makes it 34 by 31.
    const int height = metrics.ascent() + metrics.descent() + 2 * overshoot + 2 * margin;
    const QSize cell(std::max(height, inkWidth + 2 * margin), height);  // square where the font allows
    for (int i = 0; i < lstEntities->count(); ++i)
        lstEntities->item(i)->setSizeHint(cell);
    lstEntities->setGridSize(cell);
    const int frame = 2 * lstEntities->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstEntities);
    // Room for the scroll bar is included from the start, so that its appearance does not push the
    // tenth column into the next row.
    lstEntities->setFixedWidth(kColumns * cell.width() + frame + scrollBar + 4);
    lstEntities->setMinimumHeight(kRows * cell.height() + frame + 4);
}

// The font change is only observed here and still goes on to the list.
bool frmEntities::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstEntities && event->type() == QEvent::FontChange)
        SizeCells();
    return QWidget::eventFilter(watched, event);
}

void frmEntities::showEvent(QShowEvent* event) {
    // The screen, and with it the font's size in pixels, may have changed.
    SizeCells();
    QWidget::showEvent(event);
}

// Without a choice both fields are emptied, and with them ChosenText, so that Insert and Copy do
// nothing.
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

// Both insert buttons end here; nothing happens without an active document or with an empty text.
void frmEntities::Insert(const QString& text) {
    ScintillaRichText* document = documents_.ActiveText();
    if (!document || text.isEmpty())
        return;
    InsertEntityText(*document, text.toStdString());
}
