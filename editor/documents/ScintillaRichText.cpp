#include "editor/documents/ScintillaRichText.h"

#include "editor/documents/Editing.h"
#include "editor/documents/KeyCodes.h"
#include "editor/documents/KeyMapping.h"

#include <Qsci/qscicommandset.h>
#include <QKeyEvent>
#include <algorithm>

namespace {
// Styles 32 to 39 are Scintilla's own (default, line numbers, braces, ...).
bool IsReservedStyle(int style) { return style >= 32 && style <= 39; }
constexpr int kLastStyle = 255;
}  // namespace

ScintillaRichText::ScintillaRichText(QWidget* parent) : QsciScintilla(parent) {
    setObjectName("rtbEntry");
    setUtf8(true);
    SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER);  // nobody restyles behind our back
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETUSETABS, 1);
    setMarginWidth(1, 0);
    setMarginWidth(0, 0);
    setWrapMode(WrapNone);
    setPaper(Qt::white);
    colourOfStyle_.push_back(kBlack);
    styleOfColour_.insert(kBlack, 0);
    SetDocumentFont(fontName_, fontSize_, fontBold_, fontItalic_);
    // Ctrl+letter keys that would edit the text are the user's to define, and
    // Ctrl+A belongs to Save As.
    for (QKeyCombination combination :
         {Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::SHIFT | Qt::Key_L, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_T,
          Qt::CTRL | Qt::SHIFT | Qt::Key_T, Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::SHIFT | Qt::Key_U,
          Qt::CTRL | Qt::Key_A}) {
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
    connect(this, &QsciScintilla::selectionChanged, this, [this] {
        if (editing_)
            editing_->SelectionChanged();
    });
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this] {
        if (editing_)
            editing_->SelectionChanged();
    });
    // Inserted text takes the typing colour (black unless SelColor set another).
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                if (type & SC_MOD_INSERTTEXT)
                    OnInserted(position, length);
            });
}

void ScintillaRichText::OnInserted(long position, long length) {
    if (styling_ || typingColour_ == kBlack)
        return;
    SendScintilla(SCI_STARTSTYLING, position);
    SendScintilla(SCI_SETSTYLING, length, StyleFor(typingColour_));
}

int ScintillaRichText::StyleFor(Colour colour) {
    auto it = styleOfColour_.find(colour);
    if (it != styleOfColour_.end())
        return it.value();
    int style = static_cast<int>(colourOfStyle_.size());
    while (IsReservedStyle(style))
        colourOfStyle_.push_back(kBlack), ++style;
    if (style > kLastStyle)
        return 0;  // palette full: shown black, the text is unharmed
    colourOfStyle_.push_back(colour);
    styleOfColour_.insert(colour, style);
    ApplyFontToStyle(style);
    return style;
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
    long length = Length();
    auto* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return bytes ? std::string(bytes, length) : std::string();
}

void ScintillaRichText::SetText(std::string_view text) {
    styling_ = true;
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, text.size(), text.data());
    SendScintilla(SCI_STARTSTYLING, 0L);
    SendScintilla(SCI_SETSTYLING, text.size(), 0L);
    styling_ = false;
    typingColour_ = kBlack;
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
}

void ScintillaRichText::LoadText(std::string_view text) {
    styling_ = true;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_CLEARALL);
    long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);  // nobody needs to hear about each piece
    SendScintilla(SCI_ALLOCATE, text.size() + 1);
    // In pieces: each insertion briefly holds working copies of what it inserts.
    constexpr size_t kPiece = 1 << 20;
    for (size_t at = 0; at < text.size(); at += kPiece) {
        size_t n = std::min(kPiece, text.size() - at);
        SendScintilla(SCI_APPENDTEXT, n, text.data() + at);
    }
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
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

std::string ScintillaRichText::SelText() const { return TextRange(SelStart(), SelLength()); }

void ScintillaRichText::SetSelText(std::string_view text) {
    long start = SelStart();
    SendScintilla(SCI_TARGETFROMSELECTION);
    SendScintilla(SCI_REPLACETARGET, text.size(), text.data());
    long end = start + static_cast<long>(text.size());
    SendScintilla(SCI_SETEMPTYSELECTION, end);
    SendScintilla(SCI_SCROLLCARET);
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
    long total = 0;
    for (const ColourRun& run : runs)
        total += run.length;
    total = std::min(total, Length() - start);
    if (total <= 0)
        return;
    std::vector<char> styles(total);
    long at = 0;
    for (const ColourRun& run : runs) {
        char style = static_cast<char>(StyleFor(run.colour));
        long n = std::min(run.length, total - at);
        std::fill_n(styles.begin() + at, n, style);
        at += n;
    }
    SendScintilla(SCI_STARTSTYLING, start);
    SendScintilla(SCI_SETSTYLINGEX, total, styles.data());
}

void ScintillaRichText::ReplaceChangedBytes(long start, long length, std::string_view text) {
    std::string_view old(reinterpret_cast<const char*>(
                             SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length)),
                         static_cast<size_t>(length));
    ChangedSpan changed = FindChangedSpan(old, text);
    if (changed.start == changed.oldEnd && changed.start == changed.newEnd)
        return;
    SendScintilla(SCI_SETTARGETSTART, start + static_cast<long>(changed.start));
    SendScintilla(SCI_SETTARGETEND, start + static_cast<long>(changed.oldEnd));
    std::string_view middle = text.substr(changed.start, changed.newEnd - changed.start);
    SendScintilla(SCI_REPLACETARGET, middle.size(), middle.data());
}

void ScintillaRichText::SetRichText(const RichContent& content) {
    // Check Tags hands back the whole text with its colours: only the bytes
    // whose case changed are edited, the rest is restyled in one call.
    long caret = SelStart();
    styling_ = true;
    ReplaceChangedBytes(0, Length(), content.text);
    styling_ = false;
    StyleRange(0, content.runs);
    SetSelStart(std::min(caret, Length()));
}

RichContent ScintillaRichText::GetSelRichText() const {
    return {SelText(), ColourRuns(SelStart(), SelLength())};
}

void ScintillaRichText::SetSelRichText(const RichContent& content) {
    long start = SelStart();
    styling_ = true;
    ReplaceChangedBytes(start, SelLength(), content.text);
    styling_ = false;
    StyleRange(start, content.runs);
    SetSelStart(start + static_cast<long>(content.text.size()));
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
    if (length == 0)
        return;
    SendScintilla(SCI_STARTSTYLING, start);
    SendScintilla(SCI_SETSTYLING, length, StyleFor(colour));
}

void ScintillaRichText::ClearUndo() { SendScintilla(SCI_EMPTYUNDOBUFFER); }

void ScintillaRichText::keyPressEvent(QKeyEvent* event) {
    if (!editing_) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    WindowsKey key = ToWindowsKey(*event, false);
    editing_->KeyDown(key.code, key.shift);
    QString typed = event->text();
    char32_t first = typed.isEmpty() ? 0 : typed.toUcs4().value(0);
    char32_t code = KeyPressCode(key.code, key.shift, first);
    if (code != 0 && editing_->KeyPress(code) == KeyPressResult::Swallow) {
        event->accept();
        return;
    }
    // Alt with Left or Right selects within tags; the field must not move the caret.
    if (key.shift == kAltBit && (key.code == kKeyLeft || key.code == kKeyRight)) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void ScintillaRichText::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    if (!editing_ || event->isAutoRepeat())
        return;  // one release per key, however long it was held
    WindowsKey key = ToWindowsKey(*event, true);
    editing_->KeyUp(key.code, key.shift);
}

void ScintillaRichText::mouseMoveEvent(QMouseEvent* event) {
    QsciScintilla::mouseMoveEvent(event);
    if (editing_)
        editing_->MouseMove();
}

void ScintillaRichText::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    if (!editing_)
        return;
    MouseButton button = event->button() == Qt::RightButton    ? MouseButton::Right
                         : event->button() == Qt::MiddleButton ? MouseButton::Middle
                                                               : MouseButton::Left;
    editing_->MouseUp(button);
}

void ScintillaRichText::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    if (editing_)
        editing_->FocusIn();
}

void ScintillaRichText::focusOutEvent(QFocusEvent* event) {
    QsciScintilla::focusOutEvent(event);
    if (editing_)
        editing_->FocusOut();
}

void ScintillaRichText::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
