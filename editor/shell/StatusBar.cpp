/*
 * Lays out a row of framed label panels and paints their text cheaply. A setter stores the whole
 * text in a panel; sizing and painting go through Shown(), which keeps a short one-line copy until
 * the text changes. Clicks travel from a panel's clicked signal to panelClicked with the panel's
 * number. The Panel enum counts from 0 and the announced numbers from 1, so the enum's order must
 * follow the order in which the constructor adds the panels.
 */
#include "editor/shell/StatusBar.h"

#include <QDate>
#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

QString OneLine(QString text) {
    // The pair goes first, so that a Windows line end becomes one space and not two.
    text.replace("\r\n", " ");
    for (QChar c : {QChar('\r'), QChar('\n'), QChar('\t')})
        text.replace(c, ' ');
    return text;
}

constexpr int kPanelPadding = 4;
constexpr int kPanelMaxChars = 40;
// A panel shows at most this many characters of its text: however long the
// text (a clipboard of many megabytes), measuring and painting it stays cheap.
constexpr qsizetype kPanelShownChars = 300;

}  // namespace

const QString& StatusPanel::Shown() const {
    QString full = text();
    // Compares buffers, not characters, so an unchanged text costs nothing however long it is.
    // shownFrom_ holds on to the buffer, so a new text can't turn up at the same address and pass
    // for the old one.
    if (!full.isSharedWith(shownFrom_)) {
        shownFrom_ = full;
        QString start = full.left(kPanelShownChars);
        if (start.size() < full.size()) {
            // A cut start holds exactly 300 characters, so back() has one to read. A text of 301
            // shows 300 and the ellipsis, or 299 and the ellipsis when the cut would split a
            // surrogate pair.
            if (start.back().isHighSurrogate())
                start.chop(1);  // never half a character
            start += QChar(0x2026);
        }
        shown_ = OneLine(start);
    }
    return shown_;
}

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
}

QSize StatusPanel::sizeHint() const {
    if (!pixmap().isNull())
        return QLabel::sizeHint();
    QFontMetrics metrics = fontMetrics();
    // One pixel more than the rounded advance, so the text is never cut for a fraction.
    int width = std::min(metrics.horizontalAdvance(Shown()) + 1,
                         metrics.averageCharWidth() * kPanelMaxChars) +
                2 * (frameWidth() + kPanelPadding);
    return {width, metrics.height() + 2 * frameWidth() + 2};
}

QSize StatusPanel::minimumSizeHint() const {
    QSize hint = sizeHint();
    if (!shrinks)
        return hint;
    // A shrinking panel may go down to about six average characters; the others keep their full
    // hint as minimum.
    return {std::min(hint.width(), fontMetrics().averageCharWidth() * 6), hint.height()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Painted here because QLabel would draw the whole text, line breaks included. The disabled
    // colour is what shows a key state as off.
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect().adjusted(kPanelPadding, 0, -kPanelPadding, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(Shown(), Qt::ElideRight, area.width()));
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the panel is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(true);
    for (int panel = 1; panel <= 7; ++panel) {
        auto* label = new StatusPanel(this);
        label->setObjectName("StatusPanel" + QString::number(panel));
        panels_.append(label);
        // The clipboard panel takes the room the others leave, and gives it up first.
        label->shrinks = panel - 1 == Clipboard;
        addPermanentWidget(label, label->shrinks ? 1 : 0);
        connect(label, &StatusPanel::clicked, this, [this, panel] { emit panelClicked(panel); });
    }
    // A fixed width keeps the other panels in place when the 16 pixel icon comes and goes.
    panels_[Saved]->setFixedWidth(24);
    panels_[Saved]->setAlignment(Qt::AlignCenter);
    panels_[Num]->setText("NUM");
    panels_[Caps]->setText("CAPS");
    panels_[Insert]->setText("INS");
    panels_[Line]->setText("Line: 1");
    panels_[Line]->setToolTip("Go To Line");
    panels_[Date]->setToolTip("Insert the date");
    refreshDate();
    // A passing word (showMessage) shows left of the panels; the clipboard
    // panel, which takes all the room the others leave, gives it up meanwhile.
    connect(this, &QStatusBar::messageChanged, this,
            [this](const QString& message) { panels_[Clipboard]->setVisible(message.isEmpty()); });
}

void MainStatusBar::setSavedIcon(const QIcon& icon) { panels_[Saved]->setPixmap(icon.pixmap(16, 16)); }
void MainStatusBar::clearSavedIcon() { panels_[Saved]->clear(); }

void MainStatusBar::setKeyStates(bool numLock, bool capsLock, bool insert) {
    panels_[Num]->setEnabled(numLock);
    panels_[Caps]->setEnabled(capsLock);
    panels_[Insert]->setEnabled(insert);
}

void MainStatusBar::setClipboardText(const QString& text) { panels_[Clipboard]->setText(text); }
void MainStatusBar::setLine(const QString& text) { panels_[Line]->setText(text); }
void MainStatusBar::clearLine() { panels_[Line]->clear(); }
// The date is the one at the time of the call, so the panel needs another call after midnight.
void MainStatusBar::refreshDate() { panels_[Date]->setText(TodayText()); }
// Gives the full text, not the shortened line the panel paints.
QString MainStatusBar::clipboardText() const { return panels_[Clipboard]->text(); }
QString MainStatusBar::lineText() const { return panels_[Line]->text(); }

QString TodayText() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }
