/*
 * Keeps a strip of tabs in step with document slots and turns mouse input on it into signals. Each
 * tab carries its slot's key as tab data, and the methods that take a slot find the tab through
 * IndexOfSlot, because tab positions shift when tabs go. Clicks travel the other way, from tab
 * data back to a slot. Calls for a slot without a tab do nothing, apart from SetTab, which adds
 * one.
 */
#include "editor/shell/FileBar.h"

#include "common/Twips.h"
#include "editor/documents/DocumentTable.h"
#include "editor/shell/ChromeIcons.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>

namespace {
constexpr int kTabStripGapTwips = 150;
}  // namespace

FileBar::FileBar(QWidget* parent) : QToolBar("Picture1", parent) {
    setObjectName("Picture1");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    setStyleSheet("QToolBar#Picture1 { spacing: 0px; padding: 0px; border: none; }");
    // The strip's width follows the window (FitToWindowWidth), not the bar's
    // layout, so it lies on a holder without a layout of its own.
    auto* holder = new QWidget(this);
    holder->setObjectName("Picture1Holder");
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tbsMain_ = new QTabBar(holder);
    tbsMain_->setObjectName("tbsMain");
    tbsMain_->setExpanding(false);
    tbsMain_->setDrawBase(false);
    tbsMain_->setElideMode(Qt::ElideNone);
    tbsMain_->setUsesScrollButtons(true);
    tbsMain_->setIconSize(QSize(16, 16));
    // An empty strip keeps the height it has with tabs.
    tbsMain_->addTab(ChromeIcon("dialog-ok-apply"), "No Files Open");
    int height = tbsMain_->sizeHint().height();
    tbsMain_->removeTab(0);
    holder->setFixedHeight(height);
    tbsMain_->setGeometry(0, 0, 100, height);
    addWidget(holder);

    // tabBarClicked reports presses by the user, also on the tab already in front, and gives -1
    // for a press beside the tabs.
    connect(tbsMain_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (selecting_ || index < 0)
            return;
        int slot = SlotFromKey(tbsMain_->tabData(index).toString().toStdString());
        if (slot >= 0)
            emit tabClicked(slot);
    });
    // The position arrives in the coordinates of the widget that was clicked, so each connection
    // captures its own widget for the mapping.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(tbsMain_)}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint& at) { emit popupRequested(widget->mapToGlobal(at)); });
    }
    // Files dropped on the strip from the desktop open in the order of the list.
    tbsMain_->setAcceptDrops(true);
    tbsMain_->installEventFilter(this);
}

// With tabs for slots 1, 4 and 6, removing slot 4 moves slot 6 from index 2 to 1, so an index must
// not be kept across changes.
int FileBar::IndexOfSlot(int slot) const {
    QString key = QString::fromStdString(SlotKey(slot));
    for (int i = 0; i < tbsMain_->count(); ++i)
        if (tbsMain_->tabData(i).toString() == key)
            return i;
    return -1;
}

void FileBar::SetTab(int slot, const QString& caption, const QString& toolTip) {
    // A file name shows its "&" as it is: the tab would take it for a mnemonic.
    const QString text = QString(caption).replace("&", "&&");
    int index = IndexOfSlot(slot);
    if (index < 0) {
        index = tbsMain_->addTab(text);
        tbsMain_->setTabData(index, QString::fromStdString(SlotKey(slot)));
    }
    tbsMain_->setTabText(index, text);
    tbsMain_->setTabToolTip(index, toolTip);
}

void FileBar::RemoveTab(int slot) {
    int index = IndexOfSlot(slot);
    if (index < 0)
        return;
    // Removing the tab in front makes the strip select another one by itself; the flag marks that
    // as the program's doing.
    selecting_ = true;
    tbsMain_->removeTab(index);
    selecting_ = false;
}

void FileBar::SelectTab(int slot) {
    int index = IndexOfSlot(slot);
    if (index < 0)
        return;
    selecting_ = true;
    tbsMain_->setCurrentIndex(index);
    selecting_ = false;
}

void FileBar::SetTabIcon(int slot, const QIcon& icon) {
    int index = IndexOfSlot(slot);
    if (index >= 0)
        tbsMain_->setTabIcon(index, icon);
}

void FileBar::FitToWindowWidth(int windowWidth) {
    // 150 twips are 10 pixels at 96 dpi; a window narrower than the gap gives width 0, not a
    // negative one.
    int width = std::max(0, windowWidth - TwipsToPixels(kTabStripGapTwips));
    tbsMain_->resize(width, tbsMain_->height());
}

bool FileBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbsMain_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        // A drag-enter event derives from QDropEvent too, so the one cast fits both types.
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            // Only local files are listed, so the list is empty when nothing but web links was
            // dropped.
            emit filesDropped(paths);
        }
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}
