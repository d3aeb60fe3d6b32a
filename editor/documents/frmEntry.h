#pragma once
// A document window: one edit field rtbEntry filling a child window of the
// main window. The window is kept when its document closes and shown again
// when its slot is used again; it shows its record (caption, saved state) and
// hands its events to the document manager and the editing behaviour.
#include "editor/documents/Editing.h"

#include <QMdiSubWindow>
#include <functional>
#include <memory>

class DocumentFrame;
class DocumentTable;
class ScintillaRichText;
struct FieldEvents;
struct TypingServices;

// What a document window is handed by the manager that makes it: the
// editing records, the typing services, the frame it lives in, the table
// that holds its record, and the close query of its document (false keeps
// the window open).
struct DocumentWindowContext {
    EditingContext editing;
    const TypingServices& typing;
    DocumentFrame& frame;
    DocumentTable& table;
    std::function<bool(int slot)> queryClose;
};

class frmEntry : public QMdiSubWindow {
    Q_OBJECT
public:
    frmEntry(int slot, DocumentWindowContext context, QWidget* parent = nullptr);
    ~frmEntry() override;

    ScintillaRichText* rtbEntry() const { return rtbEntry_; }
    int slot() const { return slot_; }
    // Shows the record's caption.
    void ShowRecord();
    // Brings the edit field in line with the options: size, wrap margin, font, tabs.
    void ApplyLayoutOptions();
    DocumentEditing& Editing() { return *editing_; }
    // Activation steps (caret-line memory, font and margin).
    void OnActivated();

signals:
    void becameChanged();  // the first change of a saved document
    void textEdited();     // any change of the text
    void lineChanged(const QString& panelText);
    void clipboardTaken(const QString& clipboardText);
    void editMenuRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetRightMargin();
    // What the editing behaviour asks of its window, and the field's events
    // handed to it.
    EditingHost Hooks();
    FieldEvents EditingEvents();
    DocumentSlot* Document();
    void FocusDocumentWindow();

    int slot_;
    DocumentWindowContext context_;
    ScintillaRichText* rtbEntry_;
    std::unique_ptr<DocumentEditing> editing_;
};
