#pragma once
// The document edit field: a Scintilla control behind the RichText interface.
// Colours become styles; every style shares the document font.
#include "editor/documents/RichText.h"

#include <Qsci/qsciscintilla.h>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>


class QKeyEvent;
class QTimer;

// What the field tells the one who edits with it. Unset events go unheard.
struct FieldEvents {
    // A key went down; true when it has been dealt with and the field must
    // never see it.
    std::function<bool(const QKeyEvent& event)> keyPress;
    // A key came up (auto-repeats are not told).
    std::function<void(const QKeyEvent& event)> keyRelease;
    std::function<void()> mouseMove;
    std::function<void(Qt::MouseButton button)> mouseUp;
    std::function<void()> focusIn;
    std::function<void()> focusOut;
    // The selection or the caret moved.
    std::function<void()> selectionChanged;
};

class ScintillaRichText : public QsciScintilla, public RichText {
    Q_OBJECT
public:
    explicit ScintillaRichText(QWidget* parent = nullptr);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    long Length() const override;

    long SelStart() const override;
    void SetSelStart(long pos) override;
    long SelLength() const override;
    void SetSelLength(long length) override;
    SelectionEnds Selection() const override;
    void SetSelection(SelectionEnds ends) override;
    std::string SelText() const override;
    void SetSelText(std::string_view text) override;

    std::optional<Colour> SelColor() const override;
    void SetSelColor(Colour colour) override;

    RichContent GetRichText() const override;
    void SetRichText(const RichContent& content) override;
    RichContent GetSelRichText() const override;
    void SetSelRichText(const RichContent& content) override;

    long Find(std::string_view what, long start, long end = -1, FindFlags flags = {}) override;
    long GetLineFromChar(long pos) const override;
    long LineStart(long line) const override;
    long LineCount() const override;
    std::string TextRange(long start, long length) const override;
    void SetColour(long start, long length, Colour colour) override;
    void SetColours(long start, const std::vector<ColourRun>& runs) override;
    void ReplaceRange(long start, long length, std::string_view text) override;
    const char* TextData() const override;
    void ClearUndo() override;
    // A step is one Scintilla undo action that ends with an action of our own
    // naming the selections before and after it. Scintilla's Undo leaves the
    // caret at the change; once it is done, the selection the step began with
    // is put back (after Redo, the one it ended with).
    void BeginUndoStep() override;
    void EndUndoStep() override;
    // Puts a file's text into the control as a fresh start: no undo step and
    // no colours, and room for the whole text taken at once.
    void LoadText(std::string_view text);
    // The same for a text that comes in pieces: BeginLoading with the whole
    // text's size in bytes, AppendLoaded with each piece in order, then
    // EndLoading. The control then never needs the text whole anywhere else.
    // Without colours, the text is held with no colour beside each byte:
    // half the memory, and it stays black until the next text is loaded.
    void BeginLoading(size_t size, bool colours = true);
    void AppendLoaded(std::string_view piece);
    void EndLoading();
    // False while a text loaded without colours is shown.
    bool KeepsColours() const { return keepsColours_; }
    ~ScintillaRichText() override;
    // A large edit made of many pieces, heard as one: between these two the
    // field reports no piece, and at the end one change of the text, when
    // anything changed. While an assistive tool listens, every piece is
    // reported, with its text.
    void BeginQuietEdits();
    void EndQuietEdits();

    // Colours of a range as runs.
    std::vector<ColourRun> ColourRuns(long start, long length) const;
    Colour ColourAt(long pos) const;

    // Display: font, wrapping margin in twips (10,000,000 means no wrap), tab width in blanks.
    void SetDocumentFont(const QString& name, int size, bool bold, bool italic);
    QString FontName() const { return fontName_; }
    int FontSize() const { return fontSize_; }
    bool FontBold() const { return fontBold_; }
    bool FontItalic() const { return fontItalic_; }
    void SetRightMarginTwips(long twips);
    long RightMarginTwips() const { return rightMarginTwips_; }
    void SetTabWidthBlanks(int blanks);

    // Who hears this field's keys, mouse, focus and selection.
    void SetEvents(FieldEvents events) { events_ = std::move(events); }

    // How a change of the text is heard. While no assistive tool listens, a
    // change is noted from Scintilla's notice before it and reported (the
    // typing colour, textChanged) once it is done: after the call, key or
    // mouse event that made it, before the next change, or at the latest on
    // the next turn of the event loop (QsciScintilla's own editing calls).
    // Scintilla's notice after a change goes through QScintilla's support
    // for assistive tools, which copies the changed text and counts the
    // characters before it: 50 ms for a key near the end of a 10 MB page.
    // When a tool listens, that notice is used.
    void ChooseChangeNotices(bool toolListens);

    // The Edit menu's Undo hears its change at once and shows the selection
    // of the step it took back.
    void undo() override;
    void redo() override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int StyleFor(Colour colour);
    int NextFreeStyle();
    void ApplyFontToStyle(int style);
    void StyleRange(long start, const std::vector<ColourRun>& runs);
    // Writes styles (one colour's first style per byte) from start, long
    // lines broken into short pieces.
    void WriteStyles(long start, std::vector<char>& styles);
    void BreakLongLines(long start, char* styles, long length);
    void BreakLine(long start, const char* text, char* styles, long from, long to) const;
    void FillStyles(long from, long to, int style);
    // Styles text just inserted at [from, to): in the typing colour's style,
    // or black, which it has already, with long lines broken into pieces.
    void StyleInserted(long from, long to, int style);
    void KeepWidthsOfLine(long length);
    // Room for a text of size bytes and a little more.
    void AllocateWithRoom(size_t size);
    long NextLineStart(long pos) const;
    // Replaces [start, start + length) by text, touching only the bytes that
    // differ, so an unchanged text stays unchanged (no edit, no undo step).
    void ReplaceChangedBytes(long start, long length, std::string_view text);
    // Text typed or pasted takes the typing colour.
    void OnInserted(long position, long length);
    // Reports the change noted before it was made, if one waits.
    void ReportChange();
    // Replaces [start, end) by text: the one way the field's own calls edit.
    void ReplaceTarget(long start, long end, std::string_view text);

    // Heard in the middle of an Undo or Redo: the step (its token) went back
    // or came again.
    void OnStepUndoneOrRedone(long token, bool undone);
    // Shows the selection of a step just undone or redone, once Scintilla
    // has put the caret at the change.
    void ShowStepSelection();
    void ForgetSteps();
    // The end of one of QsciScintilla's own calls (an event, undo, redo).
    void AfterCall();
    struct StepSelections {
        SelectionEnds before;
        SelectionEnds after;
    };
    // The steps of the history by their token; the first doneSteps_ are done,
    // the rest were undone and may be redone.
    std::vector<StepSelections> steps_;
    size_t doneSteps_ = 0;
    int stepDepth_ = 0;
    SelectionEnds stepStart_{0, 0};
    // Counts every edit, so a step knows whether it changed the text.
    unsigned long edits_ = 0;
    unsigned long editsAtStepStart_ = 0;
    std::optional<SelectionEnds> stepSelection_;
    // How many of QsciScintilla's own calls are running, one inside the
    // other, and how many were when the step waiting to be shown was undone.
    int callDepth_ = 0;
    int stepUndoneAtDepth_ = 0;
    struct NotedChange {
        bool inserted;
        bool styling;  // made while the field styles its own text
        long position;
        long length;
    };
    std::optional<NotedChange> notedChange_;
    QTimer* reportTimer_ = nullptr;
    bool hearsAfterEachChange_ = false;

    QHash<Colour, int> styleOfColour_;  // a colour's first style
    std::vector<Colour> colourOfStyle_;
    // Each colour has two styles that look the same (see BreakLongLines).
    std::array<uint8_t, 256> twinOf_{};
    std::array<uint8_t, 256> firstOf_{};
    long widthCacheSize_ = 0;
    long quietEventMask_ = -1;  // the mask to restore; -1 while edits are heard
    bool quietChanged_ = false;
    long lastCaret_ = -1;
    Colour typingColour_ = kBlack;
    bool styling_ = false;
    QString fontName_ = "Arial";
    int fontSize_ = 10;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    long rightMarginTwips_ = 10000000;
    long loadingEventMask_ = 0;
    // Every load starts a fresh Scintilla document, and the previous one goes
    // whole: Scintilla never gives back the room a text once took, nor the
    // layout of its lines. The document QsciScintilla made is kept (we hold
    // a reference) and shown again when the field goes.
    void UseFreshDocument(bool colours);
    // What Scintilla keeps with the document rather than with the view: set
    // again on every fresh document.
    void ApplyDocumentSettings();
    void* ownDocument_ = nullptr;
    bool keepsColours_ = true;
    FieldEvents events_;
};
