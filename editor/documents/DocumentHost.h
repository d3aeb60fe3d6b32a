#pragma once
// What the documents ask of the window that holds them. The main window
// implements it and hands itself to the document manager, so the documents
// never reach up to it: the frame for their windows, and the few services of
// the subsystems above them that typing uses.
#include <QList>
#include <string>

class QMdiSubWindow;
class QWidget;
class RichText;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The frame of the document windows. A window that takes a new or opened
    // document is added to the frame (the first time), placed where the user
    // sees all of it, shown and activated.
    virtual void ShowDocumentWindow(QMdiSubWindow* window) = 0;
    virtual QMdiSubWindow* ActiveDocumentWindow() const = 0;
    virtual void ActivateDocumentWindow(QMdiSubWindow* window) = 0;
    virtual QList<QMdiSubWindow*> DocumentWindowsInStackingOrder() const = 0;
    // The owner of the file dialogs and message boxes the documents show.
    virtual QWidget* DialogParent() = 0;

    // Typing: whether tag checking while typing is on, the check of the line
    // the caret left (its range selected), the entity that replaces a typed
    // character ("" types it as it is), and Tab / Shift+Tab on a selection.
    virtual bool TagCheckActive() const = 0;
    virtual void CheckLineTags(RichText& text) = 0;
    virtual std::string TypedEntity(char32_t code) = 0;
    virtual void IndentSelection(RichText& text, bool outdent) = 0;
};
