/*
 * Shows the clipboard's text in an edit field above a list of recent texts and puts the edited
 * text back on the clipboard. Opening runs Activate, which adds the clipboard's text to the
 * history, refills the list and selects the matching row; clicks then load rows through ShowEntry,
 * and Update copies the field's text to the row and the clipboard. Rows hold the whole text as
 * item data beside a shortened one-line caption. showing_ is set while code fills the field, so
 * that this does not enable the Update action.
 */
#include "editor/aids/frmClipView.h"

#include "editor/aids/ClipboardHistory.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const char* const kListTip = "The 10 most recent clipboards are displayed here.";
const char* const kTextTip = "The current clipboard, or clipboard being edited is displayed here.";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmClipView::frmClipView(ClipboardHistory& history, DocumentManager& documents,
                         std::function<void(const QString&)> showClipboardPanel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      history_(history), documents_(documents), showClipboardPanel_(std::move(showClipboardPanel)) {
    setObjectName("frmClipView");
    setWindowTitle("Clipboard Viewer");

    auto* menu = new QMenuBar(this);
    menu->setObjectName("mnuClipView");
    mnuUpdate = menu->addAction("&Update", this, &frmClipView::Update);
    mnuUpdate->setObjectName("mnuUpdate");
    menu->addAction("&Close", this, &frmClipView::CloseViewer)->setObjectName("mnuClose");
    menu->addAction("Update &And Close", this, &frmClipView::UpdateAndClose)->setObjectName("mnuUpdateAndClose");
    // Help would open the program's manual at "Clipboard Viewer"; no manual is installed yet.
    QAction* help = menu->addAction("&Help");
    help->setObjectName("mnuHelp");
    help->setEnabled(false);

    rtbClipView = new ScintillaRichText(this);
    rtbClipView->setObjectName("rtbClipView");
    rtbClipView->setMinimumHeight(120);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFixedWidth(List1->fontMetrics().horizontalAdvance("000") + 24);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 1; i <= ClipboardHistory::kSize; ++i)
        List1->addItem(QString::number(i));
    lstClipView = new QListWidget(this);
    lstClipView->setObjectName("lstClipView");
    lstClipView->setTextElideMode(Qt::ElideRight);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    lists->addWidget(List1);
    lists->addWidget(lstClipView, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(rtbClipView, 1);
    layout->addLayout(lists);
    layout->addWidget(StatusBar);
    setFixedSize(500, 420);

    // setCurrentRow does not raise itemClicked, so the entry is loaded here as well. The number
    // column and the text list pair by row.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        lstClipView->setCurrentRow(List1->row(item));
        ShowEntry(List1->row(item));
    });
    connect(lstClipView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowEntry(lstClipView->row(item)); });
    // The first click of the pair has already loaded the row, so its text is what goes to the
    // clipboard.
    connect(lstClipView, &QListWidget::itemDoubleClicked, this, [this] { UpdateAndClose(); });
    connect(rtbClipView, &QsciScintilla::textChanged, this, [this] {
        if (!showing_)
            mnuUpdate->setEnabled(true);
    });
    for (QWidget* watched : {static_cast<QWidget*>(lstClipView), static_cast<QWidget*>(List1),
                             static_cast<QWidget*>(rtbClipView)})
        watched->installEventFilter(this);
}

QString frmClipView::ShownText() const { return FromUtf8(rtbClipView->Text()); }

void frmClipView::ShowEntry(int row) {
    // An empty list gives row -1, and the field then keeps its text.
    if (row < 0 || row >= lstClipView->count())
        return;
    showing_ = true;
    rtbClipView->SetText(lstClipView->item(row)->data(Qt::UserRole).toString().toStdString());
    showing_ = false;
}

void frmClipView::FillList() {
    lstClipView->clear();
    for (const std::string& entry : history_.Entries()) {
        QString text = FromUtf8(entry);
        // A row shows its text on one line; the item keeps it whole.
        QString shown = text.left(200);
        // The pair goes first, or a CR LF would become two spaces.
        shown.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').replace('\t', ' ');
        auto* item = new QListWidgetItem(shown, lstClipView);
        item->setData(Qt::UserRole, text);
    }
}

void frmClipView::Open() {
    // Modality takes effect when a window is shown, so it is set before show().
    setWindowModality(Qt::ApplicationModal);
    Activate();
    show();
    raise();
    activateWindow();
}

void frmClipView::Activate() {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    const bool holdsText = clipboard && clipboard->hasText();
    QString clipboardText;
    if (holdsText) {
        clipboardText = QApplication::clipboard()->text();
        showing_ = true;
        rtbClipView->SetText(clipboardText.toStdString());
        showing_ = false;
        // Must come before FillList and IndexOf, which read the history.
        history_.Add(clipboardText.toStdString());
    }
    mnuUpdate->setEnabled(ShownText().toStdString() != history_.Entry(0));
    FillList();
    // Without text on the clipboard, or with a text the history does not hold, the first row is
    // taken.
    int row = holdsText ? history_.IndexOf(clipboardText.toStdString()) : -1;
    lstClipView->setCurrentRow(row < 0 ? 0 : row);
    ShowEntry(lstClipView->currentRow());
    // Emptying the clipboard to put the entry back would destroy what another
    // program left there (a picture, say): only a text is put back.
    if (holdsText)
        Update();
    if (List1->currentRow() >= 0)
        lstClipView->setCurrentRow(List1->currentRow());
}

void frmClipView::Update() {
    int row = lstClipView->currentRow();
    if (row < 0) {
        row = 0;
        lstClipView->setCurrentRow(0);
    }
    QString text = ShownText();
    QListWidgetItem* item = lstClipView->item(row);
    // The edited text stays in this row only; the history receives it when it is next read from
    // the clipboard.
    item->setData(Qt::UserRole, text);
    QString shown = text.left(200);
    shown.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').replace('\t', ' ');
    item->setText(shown);
    // The text about to be replaced goes into the history first; after clear() it could no longer
    // be read.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    if (clipboard && clipboard->hasText())
        history_.Add(QApplication::clipboard()->text().toStdString());
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
    // Field and clipboard now agree; the next edit enables the action again.
    mnuUpdate->setEnabled(false);
}

void frmClipView::CloseViewer() {
    // Leaves the clipboard alone: edits not yet put there by Update reach only the panel, passed
    // through ClipboardShortText.
    showClipboardPanel_(FromUtf8(ClipboardShortText(rtbClipView->Text())));
    hide();
}

void frmClipView::UpdateAndClose() {
    Update();
    // Unlike CloseViewer, this hands the panel the text without ClipboardShortText.
    showClipboardPanel_(ShownText());
    hide();
}

bool frmClipView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter)
        StatusBar->showMessage(watched == rtbClipView ? kTextTip : kListTip);
    // The tip is a side effect; the event goes on to the base class, whose answer decides whether
    // it is consumed.
    return QDialog::eventFilter(watched, event);
}

void frmClipView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Done here rather than in the close actions, so that the title bar's close button also
    // returns the focus to the document.
    if (ScintillaRichText* text = documents_.ActiveText())
        text->setFocus();
}
