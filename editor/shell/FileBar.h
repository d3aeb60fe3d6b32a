#pragma once
// The file bar (Picture1): one tab per open document on the strip tbsMain,
// keyed "K" followed by the document's slot, in opening order. It shows what
// the document manager announces and reports clicks and dropped files.
#include <QStringList>
#include <QToolBar>

class QIcon;
class QTabBar;

class FileBar : public QToolBar {
    Q_OBJECT
public:
    explicit FileBar(QWidget* parent = nullptr);

    // Adds the slot's tab, or updates it.
    void SetTab(int slot, const QString& caption, const QString& toolTip);
    void RemoveTab(int slot);
    // Selects the slot's tab without reporting a click.
    void SelectTab(int slot);
    void SetTabIcon(int slot, const QIcon& icon);
    // The strip follows the window's width, less a gap.
    void FitToWindowWidth(int windowWidth);
    QTabBar* Strip() const { return tbsMain_; }

signals:
    void tabClicked(int slot);
    void filesDropped(const QStringList& paths);
    void popupRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOfSlot(int slot) const;

    QTabBar* tbsMain_;
    bool selecting_ = false;  // the program selects a tab itself; no click is reported
};
