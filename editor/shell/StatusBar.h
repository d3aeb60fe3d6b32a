#pragma once
// The main window's status bar: seven panels (saved state, NUM, CAPS, INS,
// the clipboard's text, the caret's line, the date). Panels are named
// StatusPanel1 to StatusPanel7; a click on one is announced by its number.
#include <QLabel>
#include <QList>
#include <QStatusBar>

class QIcon;

// A status bar panel: one line of text (or an icon) in a sunken frame. It
// never grows with a long or multi-line text, which it cuts at the right.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);
    bool shrinks = false;  // may be narrower than its text, which it then cuts
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the panel shows of its text: its start, on one line.
    const QString& Shown() const;
    mutable QString shownFrom_;
    mutable QString shown_;
};

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Panel 1: the active document's saved or changed icon; cleared when none is open.
    void setSavedIcon(const QIcon& icon);
    void clearSavedIcon();
    void setKeyStates(bool numLock, bool capsLock, bool insert);
    void setClipboardText(const QString& text);
    // Panel 6: the active document's caret line; empty while none is open.
    void setLine(const QString& text);
    void clearLine();
    void refreshDate();

    QString clipboardText() const;
    QString lineText() const;

signals:
    void panelClicked(int panel);  // 1 to 7

private:
    enum Panel { Saved, Num, Caps, Insert, Clipboard, Line, Date };
    QList<StatusPanel*> panels_;
};

// Today's date in the system's short form, as the date panel shows and inserts it.
QString TodayText();
