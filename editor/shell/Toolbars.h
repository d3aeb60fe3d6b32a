#pragma once
// The chrome of the main window: the main tool bar, the second tool bar with
// its page tabs and four pages, the file bar, the status bar panels, the bars'
// pop-up menu and the button layouts the user saves.
#include "editor/shell/ToolbarLayout.h"

#include <QIcon>
#include <QLabel>
#include <QString>
#include <functional>
#include <string>

class frmMain;
class QAction;
class QPoint;
class QToolBar;

// An icon shipped with the program, by its theme name ("document-save").
QIcon ChromeIcon(const QString& name);

// Builds the bars, the pages, the status bar panels and the pop-up menu, and
// registers the chrome's own commands (About, Print, panel clicks, the pop-up
// entries, the page tabs). Called once while the main window is made.
void BuildChrome(frmMain& main);

// Places and shows the bars as the options say: the status bar, the file bar,
// Toolbar1 with its thickness of 265 twips, picToolbar2.
void LayBars(frmMain& main);

// The tool button of a bar for a command key (null when the bar has none).
QAction* ButtonAction(QToolBar* bar, const QString& key);

// Button layouts. Start-up restores the set "Custom1"; a bar with nothing
// stored in the set keeps its layout. bar is 1 (Toolbar1) or 2 (Toolbar2).
void RestoreButtonLayouts(frmMain& main, const std::string& set);
void SaveButtonLayout(frmMain& main, int bar);
void SaveButtonLayouts(frmMain& main);
ToolbarLayout CurrentLayout(QToolBar* bar);
void ApplyLayout(QToolBar* bar, const ToolbarLayout& layout);
// Restore: the set "Pellux", or the layout the program ships with.
void RestoreShippedLayout(frmMain& main, int bar);

// The pop-up menu of a bar, opened at a point on the screen.
void ShowBarPopup(frmMain& main, PopupSource source, const QPoint& globalPos);

// Brings a page of the second bar to the front by its tab caption
// ("Tools", "Font", "File", "Format").
void SelectToolTab(frmMain& main, const QString& caption);

// Start-up: the add-on entries that need the tiler (step 13), and the pages'
// background, the lists' first entries and the File page in front (18-20).
void EnableAddOnEntries(frmMain& main);
void PrepareSecondBar(frmMain& main);

// The main window's events.
void OnMainActivated(frmMain& main);
void OnMainDeactivated(frmMain& main);
void ClipboardCheck(frmMain& main);
void OnMainResized(frmMain& main);

// The NUM, CAPS and INS panels and the date panel, brought up to date.
void RefreshKeyStates(frmMain& main);
void RefreshDate(frmMain& main);
// Today's date in the system's short form, as panel 7 shows and inserts it.
QString TodayText();

// A status bar panel: one line of text (or an icon) in a sunken frame. It
// never grows with a long or multi-line text, which it cuts at the right.
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(QWidget* parent = nullptr);
    std::function<void()> onClick;
    bool shrinks = false;  // may be narrower than its text, which it then cuts
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
