#pragma once
// A document window: one edit field rtbEntry filling a child window of the
// main window. The window is kept when its document closes and shown again
// when its slot is used again.
#include "editor/documents/Editing.h"

#include <QMdiSubWindow>
#include <memory>

class ScintillaRichText;

class frmEntry : public QMdiSubWindow, public EditingHost {
    Q_OBJECT
public:
    explicit frmEntry(int slot, QWidget* parent = nullptr);

    ScintillaRichText* rtbEntry() const { return rtbEntry_; }
    int slot() const { return slot_; }
    // The window's tag: its slot number while a document is open in it, else empty.
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Brings the edit field in line with the options: size, wrap margin, font, tabs.
    void ApplyLayoutOptions();
    // Activation steps (font, margin, status icon, tab selection).
    void OnActivated();
    DocumentEditing& Editing() { return *editing_; }

    // What the editing behaviour asks of its window.
    DocumentSlot* Document() override;
    void ShowChangedIcon() override;
    void EnableAutosaveTimer() override;
    void SetLinePanel(const std::string& text) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void ClipboardTaken() override;
    void FocusDocumentWindow() override;
    void ShowEditMenuAtMouse() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetRightMargin();

    int slot_;
    QString tag_;
    ScintillaRichText* rtbEntry_;
    std::unique_ptr<DocumentEditing> editing_;
};
