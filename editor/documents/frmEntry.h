#pragma once
// A document window: one edit field rtbEntry filling a child window of the
// main window. The window is kept when its document closes and shown again
// when its slot is used again; it shows its record (caption, saved state) and
// hands its events to the document manager and the editing behaviour.
#include "editor/documents/Editing.h"

#include <QMdiSubWindow>
#include <memory>

class DocumentManager;
class ScintillaRichText;

class frmEntry : public QMdiSubWindow, public EditingHost {
    Q_OBJECT
public:
    frmEntry(int slot, DocumentManager& documents, QWidget* parent = nullptr);

    ScintillaRichText* rtbEntry() const { return rtbEntry_; }
    int slot() const { return slot_; }
    // Shows the record's caption.
    void ShowRecord();
    // Brings the edit field in line with the options: size, wrap margin, font, tabs.
    void ApplyLayoutOptions();
    DocumentEditing& Editing() { return *editing_; }
    // Activation steps (caret-line memory, font and margin).
    void OnActivated();

    // What the editing behaviour asks of its window.
    DocumentSlot* Document() override;
    void ShowChangedIcon() override;
    void EnableAutosaveTimer() override;
    bool TagCheckActive() const override;
    void CheckSelectionTags(RichText& text) override;
    std::string TypedEntity(char32_t code) override;
    void IndentSelection(RichText& text, bool outdent) override;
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
    DocumentManager& documents_;
    ScintillaRichText* rtbEntry_;
    std::unique_ptr<DocumentEditing> editing_;
};
