#pragma once
// The Clipboard Viewer: the clipboard's text (or the entry being edited) at
// the top, the ten texts of the history below, numbered 1 to 10. The user
// picks an entry, edits it and puts it back on the clipboard.
#include <QDialog>
#include <functional>

class ClipboardHistory;
class DocumentManager;
class QAction;
class QListWidget;
class QStatusBar;
class ScintillaRichText;

class frmClipView : public QDialog {
    Q_OBJECT
public:
    // showClipboardPanel puts a text into the main window's clipboard panel.
    frmClipView(ClipboardHistory& history, DocumentManager& documents,
                std::function<void(const QString&)> showClipboardPanel, QWidget* parent);

    // Shows the viewer as a modal window and runs its activation steps.
    void Open();
    // The activation steps: the clipboard's text shown and added to the
    // history, the list filled and the matching entry selected; the clipboard
    // is made to hold the selected entry only when it holds text.
    void Activate();

    // The menu: "&Update", "&Close", "Update &And Close".
    void Update();
    void CloseViewer();
    void UpdateAndClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillList();
    void ShowEntry(int row);
    QString ShownText() const;

    ClipboardHistory& history_;
    DocumentManager& documents_;
    std::function<void(const QString&)> showClipboardPanel_;
    ScintillaRichText* rtbClipView;
    QListWidget* List1;
    QListWidget* lstClipView;
    QStatusBar* StatusBar;
    QAction* mnuUpdate;
    bool showing_ = false;  // an entry is being put into the text field
};
