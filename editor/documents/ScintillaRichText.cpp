#include "editor/documents/ScintillaRichText.h"


#include <Qsci/qscicommandset.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// Styles 32 to 39 are Scintilla's own (default, line numbers, braces, ...).
bool IsReservedStyle(int style) { return style >= 32 && style <= 39; }
constexpr int kLastStyle = 255;

// Lines at least this long are styled in short pieces; shorter ones are
// measured quickly enough in one.
constexpr long kLongLine = 1000;
// Scintilla remembers the widths of pieces under 30 bytes.
constexpr long kMaxPiece = 24;
// Styles are written and read back in pieces of this size, so a large
// document never needs a style buffer of its own size.
constexpr long kStylePiece = 1L << 20;

// A piece of a long line ends after a blank or one of these, and before a "<".
bool EndsPiece(unsigned char c) { return c == ' ' || c == '\t' || c == '>' || c == ';' || c == ',' || c == '}'; }

// Scintilla's accessible interface counts the characters from the start of
// the text to the caret whenever the field updates its window: at the end of
// a 50 MB page that is a quarter of a second for every caret move. While no
// assistive tool listens, the edit field presents itself as a plain editable
// widget; when one starts listening, the plain interfaces are dropped and
// Scintilla's own, with the text, answers from then on.
QAccessibleInterface* PlainEditFieldAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("ScintillaRichText") || QAccessible::isActive() || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

class AccessibilityListener : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* field = qobject_cast<ScintillaRichText*>(widget)) {
                if (QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(widget))
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
                field->ChooseChangeNotices(true);
            }
    }
};

void InstallPlainAccessible() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(PlainEditFieldAccessible);
    static AccessibilityListener listener;
    QAccessible::installActivationObserver(&listener);
}
}  // namespace

ScintillaRichText::ScintillaRichText(QWidget* parent) : QsciScintilla(parent) {
    InstallPlainAccessible();
    setObjectName("rtbEntry");
    ApplyDocumentSettings();
    setMarginWidth(1, 0);
    setMarginWidth(0, 0);
    setWrapMode(WrapNone);
    setPaper(Qt::white);
    std::iota(twinOf_.begin(), twinOf_.end(), 0);
    std::iota(firstOf_.begin(), firstOf_.end(), 0);
    colourOfStyle_.push_back(kBlack);
    styleOfColour_.insert(kBlack, 0);
    colourOfStyle_.push_back(kBlack);  // black's second style
    twinOf_[0] = 1;
    twinOf_[1] = 0;
    firstOf_[1] = 0;
    SetDocumentFont(fontName_, fontSize_, fontBold_, fontItalic_);
    // Ctrl+letter keys that would edit the text are the user's to define.
    // Ctrl+A stays Select All: in a document the Save As entry's key takes it
    // first, in the text fields of the dialogs it selects the field's text.
    for (QKeyCombination combination :
         {Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::SHIFT | Qt::Key_L, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_T,
          Qt::CTRL | Qt::SHIFT | Qt::Key_T, Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::SHIFT | Qt::Key_U}) {
        const int key = combination.toCombined();
        if (QsciCommand* command = standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true);
    // While a step is undone or redone, Scintilla puts the caret at the
    // change on its way: only the selection the step puts back is told.
    connect(this, &QsciScintilla::selectionChanged, this, [this] {
        if (events_.selectionChanged && !stepSelection_)
            events_.selectionChanged();
    });
    // The caret's moves. QsciScintilla reports them with the caret's column,
    // counted from the start of its line on every update: in a minified page
    // that is the whole line. The position alone is enough here.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        long caret = SendScintilla(SCI_GETCURRENTPOS);
        if (caret == lastCaret_ || stepSelection_)
            return;
        lastCaret_ = caret;
        if (events_.selectionChanged)
            events_.selectionChanged();
    });
    // Inserted text takes the typing colour (black unless SelColor set another).
    reportTimer_ = new QTimer(this);
    reportTimer_->setSingleShot(true);
    reportTimer_->setInterval(0);
    connect(reportTimer_, &QTimer::timeout, this, [this] {
        ReportChange();
        ShowStepSelection();
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int token, int) {
                if (type & SC_MOD_CONTAINER) {
                    OnStepUndoneOrRedone(token, (type & SC_PERFORMED_UNDO) != 0);
                    return;
                }
                if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
                    ++edits_;
                if (hearsAfterEachChange_) {
                    if ((type & SC_MOD_INSERTTEXT) && !styling_)
                        OnInserted(position, length);
                } else if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
                    ReportChange();  // the one before is done by now
                    notedChange_ = NotedChange{(type & SC_MOD_BEFOREINSERT) != 0, styling_, position, length};
                    reportTimer_->start();
                }
            });
    ChooseChangeNotices(QAccessible::isActive());
}

void ScintillaRichText::ChooseChangeNotices(bool toolListens) {
    ReportChange();
    hearsAfterEachChange_ = toolListens;
    // A notice is sent when any of its bits is in the mask, and the notice
    // after a change carries how it was made (by the user, an undo, the start
    // of an action) as bits too: the mask holds the two notices before a
    // change and the undo steps' own actions, and nothing else.
    SendScintilla(SCI_SETMODEVENTMASK, hearsAfterEachChange_
                                           ? SC_MODEVENTMASKALL
                                           : SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER);
}

void ScintillaRichText::ReportChange() {
    if (!notedChange_)
        return;
    const NotedChange change = *notedChange_;
    notedChange_.reset();
    if (!stepSelection_)
        reportTimer_->stop();
    if (change.inserted && !change.styling)
        OnInserted(change.position, change.length);
    emit textChanged();
}

void ScintillaRichText::undo() {
    ++callDepth_;
    QsciScintilla::undo();
    AfterCall();
}

void ScintillaRichText::redo() {
    ++callDepth_;
    QsciScintilla::redo();
    AfterCall();
}

// Keys, input methods, dropped text, a middle-button paste: what they changed
// is reported before the next event, and the selection of a step that Ctrl+Z
// or Ctrl+Y took back or made again is shown.
bool ScintillaRichText::event(QEvent* event) {
    ++callDepth_;
    const bool handled = QsciScintilla::event(event);
    AfterCall();
    return handled;
}

bool ScintillaRichText::viewportEvent(QEvent* event) {
    ++callDepth_;
    const bool handled = QsciScintilla::viewportEvent(event);
    AfterCall();
    return handled;
}

// An Undo reports its changes while it runs, and what hears them may send
// this field events of its own (the window's changed icon): those end before
// Scintilla has put the caret at the change, so only the end of the call in
// which the step was undone shows its selection.
void ScintillaRichText::AfterCall() {
    const int depth = callDepth_--;
    ReportChange();
    if (stepSelection_ && stepUndoneAtDepth_ == depth)
        ShowStepSelection();
}

void ScintillaRichText::BeginUndoStep() {
    if (stepDepth_++ > 0)
        return;
    stepStart_ = Selection();
    editsAtStepStart_ = edits_;
    SendScintilla(SCI_BEGINUNDOACTION);
}

void ScintillaRichText::EndUndoStep() {
    if (stepDepth_ == 0 || --stepDepth_ > 0)
        return;
    if (edits_ != editsAtStepStart_ && SendScintilla(SCI_GETUNDOCOLLECTION)) {
        // Steps undone and then overtaken by a new edit can never be redone.
        steps_.resize(doneSteps_);
        steps_.push_back({stepStart_, Selection()});
        doneSteps_ = steps_.size();
        SendScintilla(SCI_ADDUNDOACTION, static_cast<unsigned long>(doneSteps_ - 1), 0L);
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

void ScintillaRichText::OnStepUndoneOrRedone(long token, bool undone) {
    if (token < 0 || static_cast<size_t>(token) >= steps_.size())
        return;
    const auto step = static_cast<size_t>(token);
    doneSteps_ = undone ? step : step + 1;
    stepSelection_ = undone ? steps_[step].before : steps_[step].after;
    stepUndoneAtDepth_ = callDepth_;
    reportTimer_->start();  // should the Undo have come from elsewhere than a key or undo()
}

void ScintillaRichText::ShowStepSelection() {
    if (!stepSelection_)
        return;
    const SelectionEnds selection = *stepSelection_;
    stepSelection_.reset();
    const long length = Length();
    SendScintilla(SCI_SETSEL, std::clamp(selection.anchor, 0L, length), std::clamp(selection.caret, 0L, length));
    SendScintilla(SCI_SCROLLCARET);
}

void ScintillaRichText::ForgetSteps() {
    steps_.clear();
    doneSteps_ = 0;
    stepSelection_.reset();
}

ScintillaRichText::~ScintillaRichText() {
    // QsciScintilla lets go of the document it made itself: it must be shown again.
    if (ownDocument_) {
        SendScintilla(SCI_SETDOCPOINTER, 0, ownDocument_);
        SendScintilla(SCI_RELEASEDOCUMENT, 0, ownDocument_);
    }
}

void ScintillaRichText::ApplyDocumentSettings() {
    setUtf8(true);
    SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER);  // nobody restyles behind our back
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETUSETABS, 1);
}

void ScintillaRichText::UseFreshDocument(bool colours) {
    const int tabs = tabWidth();
    if (!ownDocument_) {
        ownDocument_ = SendScintillaPtrResult(SCI_GETDOCPOINTER);
        SendScintilla(SCI_ADDREFDOCUMENT, 0, ownDocument_);
    }
    const long options = colours ? SC_DOCUMENTOPTION_DEFAULT : SC_DOCUMENTOPTION_STYLES_NONE;
    void* fresh = reinterpret_cast<void*>(SendScintilla(SCI_CREATEDOCUMENT, 0UL, options));
    SendScintilla(SCI_SETDOCPOINTER, 0, fresh);  // the previous document goes, unless it is QsciScintilla's
    SendScintilla(SCI_RELEASEDOCUMENT, 0, fresh);  // the view's reference is enough
    keepsColours_ = colours;
    ApplyDocumentSettings();
    setTabWidth(tabs);
}

void ScintillaRichText::OnInserted(long position, long length) {
    const int style = typingColour_ == kBlack ? 0 : StyleFor(typingColour_);
    if (style == 0 && length < kMaxPiece)
        return;  // a key typed in black joins the piece beside it
    StyleInserted(position, position + length, style);
}

int ScintillaRichText::NextFreeStyle() {
    int style = static_cast<int>(colourOfStyle_.size());
    while (IsReservedStyle(style))
        colourOfStyle_.push_back(kBlack), ++style;
    if (style > kLastStyle)
        return -1;
    colourOfStyle_.push_back(kBlack);
    return style;
}

int ScintillaRichText::StyleFor(Colour colour) {
    auto it = styleOfColour_.find(colour);
    if (it != styleOfColour_.end())
        return it.value();
    const int style = NextFreeStyle();
    if (style < 0)
        return 0;  // palette full: shown black, the text is unharmed
    colourOfStyle_[style] = colour;
    styleOfColour_.insert(colour, style);
    ApplyFontToStyle(style);
    const int twin = NextFreeStyle();
    if (twin >= 0) {  // else long lines in this colour stay in one style
        colourOfStyle_[twin] = colour;
        ApplyFontToStyle(twin);
        twinOf_[style] = static_cast<uint8_t>(twin);
        twinOf_[twin] = static_cast<uint8_t>(style);
        firstOf_[twin] = static_cast<uint8_t>(style);
    }
    return style;
}

long ScintillaRichText::NextLineStart(long pos) const {
    return LineStart(SendScintilla(SCI_LINEFROMPOSITION, pos) + 1);
}

// Scintilla lays a changed line out anew from its start to its end, and
// measuring the text is most of that: a key typed into a minified page, one
// line of a megabyte, would measure the whole megabyte again. Scintilla
// remembers the widths of pieces shorter than 30 bytes in one style, and a
// piece ends where the style changes. So within long lines each colour
// alternates between its two styles, which look the same, at blanks, tags and
// every few bytes: all pieces are short, a piece that repeats is measured
// once, and a key costs a look-up per piece. The colours read back are the
// same; where lines wrap, a long line may now wrap at a piece's end.
void ScintillaRichText::BreakLongLines(long start, char* styles, long length) {
    if (length <= 0)
        return;
    const long end = start + length;
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    if (!text)
        return;
    long lineStart = LineStart(SendScintilla(SCI_LINEFROMPOSITION, start));
    for (long at = start; at < end;) {
        const void* lineFeed = std::memchr(text + (at - start), '\n', static_cast<size_t>(end - at));
        const long lineEnd =
            lineFeed ? start + (static_cast<const char*>(lineFeed) - text) + 1 : NextLineStart(end - 1);
        if (lineEnd - lineStart >= kLongLine) {
            KeepWidthsOfLine(lineEnd - lineStart);
            BreakLine(start, text, styles, std::max(lineStart, start), std::min(lineEnd, end));
        }
        lineStart = at = std::max(lineEnd, at + 1);
    }
}

void ScintillaRichText::BreakLine(long start, const char* text, char* styles, long from, long to) const {
    bool twin = false;
    long piece = 0;
    int last = -1;
    for (long i = from; i < to; ++i) {
        const int style = static_cast<uint8_t>(styles[i - start]);
        const auto c = static_cast<unsigned char>(text[i - start]);
        if (i == from) {
            // Differ from the piece just before, when it has this colour.
            const int before = from > 0 ? static_cast<int>(SendScintilla(SCI_GETSTYLEAT, from - 1) & 0xFF) : -1;
            twin = before >= 0 && firstOf_[before] == style && before == style;
            piece = 0;
        } else if (style != last) {
            twin = false;
            piece = 0;
        } else if ((piece >= kMaxPiece && (c & 0xC0) != 0x80) || c == '<' ||
                   EndsPiece(static_cast<unsigned char>(text[i - 1 - start]))) {
            twin = !twin;
            piece = 0;
        }
        styles[i - start] = static_cast<char>(twin ? twinOf_[style] : style);
        last = style;
        ++piece;
    }
}

// Widths of a long line's pieces stay remembered while the line changes
// around them; Scintilla's store is sized for ordinary lines.
void ScintillaRichText::KeepWidthsOfLine(long length) {
    const long wanted = std::clamp(length / 8, 1024L, 1L << 18);
    if (wanted <= widthCacheSize_)
        return;
    widthCacheSize_ = wanted;
    SendScintilla(SCI_SETPOSITIONCACHE, wanted);
}

void ScintillaRichText::WriteStyles(long start, std::vector<char>& styles) {
    const long length = static_cast<long>(styles.size());
    BreakLongLines(start, styles.data(), length);
    SendScintilla(SCI_STARTSTYLING, start);
    SendScintilla(SCI_SETSTYLINGEX, length, styles.data());
}

void ScintillaRichText::FillStyles(long from, long to, int style) {
    std::vector<char> styles;
    for (long at = from; at < to; at += kStylePiece) {
        styles.assign(static_cast<size_t>(std::min(kStylePiece, to - at)), static_cast<char>(style));
        WriteStyles(at, styles);
    }
}

void ScintillaRichText::StyleInserted(long from, long to, int style) {
    if (to <= from)
        return;
    if (style != 0) {
        FillStyles(from, to, style);
        return;
    }
    // Black text has its style already; only long lines are written.
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    if (!text)
        return;
    long lineStart = LineStart(SendScintilla(SCI_LINEFROMPOSITION, from));
    for (long at = from; at < to;) {
        const void* lineFeed = std::memchr(text + (at - from), '\n', static_cast<size_t>(to - at));
        const long lineEnd = lineFeed ? from + (static_cast<const char*>(lineFeed) - text) + 1 : NextLineStart(to - 1);
        if (lineEnd - lineStart >= kLongLine)
            FillStyles(std::max(lineStart, from), std::min(lineEnd, to), 0);
        lineStart = at = std::max(lineEnd, at + 1);
    }
}

void ScintillaRichText::ApplyFontToStyle(int style) {
    QByteArray name = fontName_.toUtf8();
    SendScintilla(SCI_STYLESETFONT, style, name.constData());
    SendScintilla(SCI_STYLESETSIZE, style, std::max(1, fontSize_));
    SendScintilla(SCI_STYLESETBOLD, style, fontBold_ ? 1L : 0L);
    SendScintilla(SCI_STYLESETITALIC, style, fontItalic_ ? 1L : 0L);
    Colour colour = style < static_cast<int>(colourOfStyle_.size()) ? colourOfStyle_[style] : kBlack;
    SendScintilla(SCI_STYLESETFORE, style, static_cast<long>(colour));  // &H00BBGGRR, as Scintilla has it
    SendScintilla(SCI_STYLESETBACK, style, 0xFFFFFFL);
}

void ScintillaRichText::SetDocumentFont(const QString& name, int size, bool bold, bool italic) {
    fontName_ = name;
    fontSize_ = size;
    fontBold_ = bold;
    fontItalic_ = italic;
    ApplyFontToStyle(STYLE_DEFAULT);
    for (int style = 0; style < static_cast<int>(colourOfStyle_.size()); ++style)
        if (!IsReservedStyle(style))
            ApplyFontToStyle(style);
}

void ScintillaRichText::SetRightMarginTwips(long twips) {
    rightMarginTwips_ = twips;
    setWrapMode(twips >= 10000000 ? WrapNone : WrapWord);
}

void ScintillaRichText::SetTabWidthBlanks(int blanks) { setTabWidth(std::max(1, blanks)); }

std::string ScintillaRichText::Text() const {
    const char* bytes = TextData();
    return bytes ? std::string(bytes, Length()) : std::string();
}

// The new text replaces only the bytes that differ, as one undo step: Undo
// gives back the old text whole, and the undo history keeps the changed part
// rather than the whole page twice. All of the text turns black.
void ScintillaRichText::SetText(std::string_view text) {
    UndoStep oneStep(*this);
    AllocateWithRoom(text.size());
    styling_ = true;
    ReplaceChangedBytes(0, Length(), text);
    SendScintilla(SCI_STARTSTYLING, 0L);
    SendScintilla(SCI_SETSTYLING, Length(), 0L);
    StyleInserted(0, Length(), 0);
    styling_ = false;
    typingColour_ = kBlack;
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
    ReportChange();
}

void ScintillaRichText::LoadText(std::string_view text) {
    BeginLoading(text.size());
    // In pieces: each insertion briefly holds working copies of what it inserts.
    constexpr size_t kPiece = 1 << 20;
    for (size_t at = 0; at < text.size(); at += kPiece)
        AppendLoaded(text.substr(at, kPiece));
    EndLoading();
}

void ScintillaRichText::BeginLoading(size_t size, bool colours) {
    ReportChange();
    styling_ = true;
    UseFreshDocument(colours);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    loadingEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);  // nobody needs to hear about each piece
    AllocateWithRoom(size);
}

// A little room beyond the text. With none, the first small edit afterwards
// would have Scintilla move the whole text and its styles into larger
// buffers (a [Background] on a 10 MB page took 15 ms so); with less than two
// bytes, the first look at the whole text in one piece (Check Tags, saving)
// would move it, a second copy of a large page for a moment.
void ScintillaRichText::AllocateWithRoom(size_t size) {
    SendScintilla(SCI_ALLOCATE, size + 2 + std::min<size_t>(size / 64, 65536));
}

void ScintillaRichText::AppendLoaded(std::string_view piece) {
    if (!piece.empty())
        SendScintilla(SCI_APPENDTEXT, piece.size(), piece.data());
}

void ScintillaRichText::EndLoading() {
    StyleInserted(0, Length(), 0);
    SendScintilla(SCI_SETMODEVENTMASK, loadingEventMask_);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    ForgetSteps();
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    styling_ = false;
    typingColour_ = kBlack;
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
}

long ScintillaRichText::Length() const { return SendScintilla(SCI_GETLENGTH); }

long ScintillaRichText::SelStart() const { return SendScintilla(SCI_GETSELECTIONSTART); }

void ScintillaRichText::SetSelStart(long pos) {
    pos = std::clamp(pos, 0L, Length());
    SendScintilla(SCI_SETEMPTYSELECTION, pos);
    SendScintilla(SCI_SCROLLCARET);
}

long ScintillaRichText::SelLength() const {
    return SendScintilla(SCI_GETSELECTIONEND) - SendScintilla(SCI_GETSELECTIONSTART);
}

void ScintillaRichText::SetSelLength(long length) {
    long start = SelStart();
    length = std::clamp(length, 0L, Length() - start);
    SendScintilla(SCI_SETSEL, start, start + length);
}

SelectionEnds ScintillaRichText::Selection() const {
    return {SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS)};
}

void ScintillaRichText::SetSelection(SelectionEnds ends) {
    const long length = Length();
    SendScintilla(SCI_SETSEL, std::clamp(ends.anchor, 0L, length), std::clamp(ends.caret, 0L, length));
}

std::string ScintillaRichText::SelText() const { return TextRange(SelStart(), SelLength()); }

void ScintillaRichText::SetSelText(std::string_view text) {
    UndoStep oneStep(*this);
    long start = SelStart();
    ReplaceTarget(start, start + SelLength(), text);
    long end = start + static_cast<long>(text.size());
    SendScintilla(SCI_SETEMPTYSELECTION, end);
    SendScintilla(SCI_SCROLLCARET);
    ReportChange();
}

Colour ScintillaRichText::ColourAt(long pos) const {
    int style = static_cast<int>(SendScintilla(SCI_GETSTYLEAT, pos)) & 0xFF;
    return style < static_cast<int>(colourOfStyle_.size()) ? colourOfStyle_[style] : kBlack;
}

std::optional<Colour> ScintillaRichText::SelColor() const {
    long start = SelStart(), length = SelLength();
    if (length == 0)
        return start > 0 ? ColourAt(start - 1) : typingColour_;
    std::vector<ColourRun> runs = ColourRuns(start, length);
    if (runs.size() == 1)
        return runs.front().colour;
    return std::nullopt;
}

void ScintillaRichText::SetSelColor(Colour colour) {
    SetColour(SelStart(), SelLength(), colour);
    typingColour_ = colour;
}

std::vector<ColourRun> ScintillaRichText::ColourRuns(long start, long length) const {
    std::vector<ColourRun> runs;
    if (length <= 0)
        return runs;
    // Styled text comes as pairs of (character, style) bytes.
    std::vector<char> buffer(2 * static_cast<size_t>(length) + 2);
    SendScintilla(SCI_GETSTYLEDTEXT, start, start + length, buffer.data());
    for (long i = 0; i < length; ++i) {
        int style = static_cast<unsigned char>(buffer[2 * i + 1]);
        AppendRun(runs, 1, style < static_cast<int>(colourOfStyle_.size()) ? colourOfStyle_[style] : kBlack);
    }
    return runs;
}

RichContent ScintillaRichText::GetRichText() const { return {Text(), ColourRuns(0, Length())}; }

void ScintillaRichText::StyleRange(long start, const std::vector<ColourRun>& runs) {
    start = std::clamp(start, 0L, Length());
    long total = 0;
    for (const ColourRun& run : runs)
        total += run.length;
    const long end = start + std::min(total, Length() - start);
    std::vector<char> styles;
    long pieceStart = start;
    long at = start;
    for (const ColourRun& run : runs) {
        const char style = static_cast<char>(StyleFor(run.colour));
        for (long left = std::min(run.length, end - at); left > 0;) {
            const long n = std::min(left, pieceStart + kStylePiece - at);
            styles.insert(styles.end(), static_cast<size_t>(n), style);
            at += n;
            left -= n;
            if (at == pieceStart + kStylePiece) {
                WriteStyles(pieceStart, styles);
                styles.clear();
                pieceStart = at;
            }
        }
    }
    if (!styles.empty())
        WriteStyles(pieceStart, styles);
}

void ScintillaRichText::ReplaceChangedBytes(long start, long length, std::string_view text) {
    std::string_view old(reinterpret_cast<const char*>(
                             SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length)),
                         static_cast<size_t>(length));
    ChangedSpan changed = FindChangedSpan(old, text);
    if (changed.start == changed.oldEnd && changed.start == changed.newEnd)
        return;
    ReplaceTarget(start + static_cast<long>(changed.start), start + static_cast<long>(changed.oldEnd),
                  text.substr(changed.start, changed.newEnd - changed.start));
    quietChanged_ = true;
}

void ScintillaRichText::ReplaceTarget(long start, long end, std::string_view text) {
    if (start == end && text.empty())
        return;
    SendScintilla(SCI_SETTARGETSTART, start);
    SendScintilla(SCI_SETTARGETEND, end);
    SendScintilla(SCI_REPLACETARGET, text.size(), text.data());
    ++edits_;  // also where the field hears no notice (quiet edits)
}

void ScintillaRichText::BeginQuietEdits() {
    ReportChange();
    if (quietEventMask_ >= 0 || hearsAfterEachChange_)
        return;
    quietEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    quietChanged_ = false;
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
}

void ScintillaRichText::EndQuietEdits() {
    if (quietEventMask_ < 0)
        return;
    SendScintilla(SCI_SETMODEVENTMASK, quietEventMask_);
    quietEventMask_ = -1;
    if (quietChanged_)
        emit textChanged();
}

void ScintillaRichText::SetRichText(const RichContent& content) {
    // Check Tags hands back the whole text with its colours: only the bytes
    // whose case changed are edited, the rest is restyled in one call.
    UndoStep oneStep(*this);
    long caret = SelStart();
    styling_ = true;
    ReplaceChangedBytes(0, Length(), content.text);
    styling_ = false;
    StyleRange(0, content.runs);
    SetSelStart(std::min(caret, Length()));
    ReportChange();
}

RichContent ScintillaRichText::GetSelRichText() const {
    return {SelText(), ColourRuns(SelStart(), SelLength())};
}

void ScintillaRichText::SetSelRichText(const RichContent& content) {
    UndoStep oneStep(*this);
    long start = SelStart();
    styling_ = true;
    ReplaceChangedBytes(start, SelLength(), content.text);
    styling_ = false;
    StyleRange(start, content.runs);
    SetSelStart(start + static_cast<long>(content.text.size()));
    ReportChange();
}

long ScintillaRichText::Find(std::string_view what, long start, long end, FindFlags flags) {
    long size = Length();
    if (end < 0 || end > size)
        end = size;
    if (what.empty() || start < 0 || start >= end)
        return -1;
    int searchFlags = (flags.wholeWord ? SCFIND_WHOLEWORD : 0) | (flags.matchCase ? SCFIND_MATCHCASE : 0);
    SendScintilla(SCI_SETSEARCHFLAGS, searchFlags);
    // A target that runs from its end to its start searches backward.
    SendScintilla(SCI_SETTARGETSTART, flags.backward ? end : start);
    SendScintilla(SCI_SETTARGETEND, flags.backward ? start : end);
    long found = SendScintilla(SCI_SEARCHINTARGET, what.size(), what.data());
    if (found >= 0 && flags.select)
        SendScintilla(SCI_SETSEL, found, found + static_cast<long>(what.size()));
    return found;
}

long ScintillaRichText::GetLineFromChar(long pos) const { return SendScintilla(SCI_LINEFROMPOSITION, pos); }

long ScintillaRichText::LineStart(long line) const {
    long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    return start < 0 ? Length() : start;
}

long ScintillaRichText::LineCount() const { return SendScintilla(SCI_GETLINECOUNT); }

std::string ScintillaRichText::TextRange(long start, long length) const {
    start = std::clamp(start, 0L, Length());
    length = std::clamp(length, 0L, Length() - start);
    auto* bytes = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    return bytes ? std::string(bytes, length) : std::string();
}

void ScintillaRichText::SetColour(long start, long length, Colour colour) {
    start = std::clamp(start, 0L, Length());
    length = std::clamp(length, 0L, Length() - start);
    if (length > 0)
        FillStyles(start, start + length, StyleFor(colour));
}

void ScintillaRichText::SetColours(long start, const std::vector<ColourRun>& runs) { StyleRange(start, runs); }

void ScintillaRichText::ReplaceRange(long start, long length, std::string_view text) {
    start = std::clamp(start, 0L, Length());
    length = std::clamp(length, 0L, Length() - start);
    UndoStep oneStep(*this);
    styling_ = true;
    ReplaceChangedBytes(start, length, text);
    styling_ = false;
    ReportChange();
}

// Scintilla keeps the text in two parts around a gap where it edits; to hand
// it out in one piece it moves one part across the gap. The gap goes to the
// nearer end, so the smaller part moves: after an edit near the top of a
// large page (the body tag, say), reading the whole text moves a few bytes,
// not the megabytes after them.
const char* ScintillaRichText::TextData() const {
    const long length = Length();
    if (length > 0 && SendScintilla(SCI_GETGAPPOSITION) <= length / 2)
        return reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, 0UL, length));
    return static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
}

void ScintillaRichText::ClearUndo() {
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    ForgetSteps();
}

void ScintillaRichText::keyPressEvent(QKeyEvent* event) {
    if (events_.keyPress && events_.keyPress(*event)) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void ScintillaRichText::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    if (events_.keyRelease && !event->isAutoRepeat())  // one release per key, however long it was held
        events_.keyRelease(*event);
}

void ScintillaRichText::mouseMoveEvent(QMouseEvent* event) {
    QsciScintilla::mouseMoveEvent(event);
    if (events_.mouseMove)
        events_.mouseMove();
}

void ScintillaRichText::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    if (events_.mouseUp)
        events_.mouseUp(event->button());
}

void ScintillaRichText::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    if (events_.focusIn)
        events_.focusIn();
}

void ScintillaRichText::focusOutEvent(QFocusEvent* event) {
    QsciScintilla::focusOutEvent(event);
    if (events_.focusOut)
        events_.focusOut();
}

void ScintillaRichText::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
