#include "editor/documents/frmEntry.h"

#include "common/Twips.h"
#include "editor/documents/DocumentFrame.h"
#include "editor/documents/DocumentTable.h"
#include "editor/documents/KeyCodes.h"
#include "editor/documents/KeyMapping.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/TypingServices.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <Qsci/qscicommandset.h>

namespace {
constexpr long kNoWrapTwips = 10000000;
constexpr long kWrapGapTwips = 310;
}  // namespace

frmEntry::frmEntry(int slot, DocumentWindowContext context, QWidget* parent)
    : QMdiSubWindow(parent), slot_(slot), context_(std::move(context)) {
    setObjectName("frmEntry" + QString::number(slot));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Tab widths are measured in this window's own font.
    setFont(QFont("Times New Roman", 10));
    rtbEntry_ = new ScintillaRichText(this);
    rtbEntry_->hide();
    setWidget(rtbEntry_);
    setWindowIcon(QIcon());
    {
        SuppressEventsScope suppress(context_.editing.state);
        rtbEntry_->SetTabWidthBlanks(context_.editing.options.Tabs);
    }
    // In a document Ctrl+A is File > Save As: the field must not take the key
    // first as its Select All, which the text fields of the dialogs keep.
    if (QsciCommand* selectAll = rtbEntry_->standardCommands()->find(QsciCommand::SelectAll))
        selectAll->setKey(0);
    editing_ = std::make_unique<DocumentEditing>(*rtbEntry_, Hooks(), context_.editing);
    rtbEntry_->SetEvents(EditingEvents());
    connect(rtbEntry_, &QsciScintilla::textChanged, this, [this] { editing_->TextChanged(); });
    // A new document window reads the key tables from the store again.
    if (context_.typing.windowCreated)
        context_.typing.windowCreated();
}

frmEntry::~frmEntry() {
    // The field outlives this part of the window (it goes with the widgets):
    // its last notices, as it lets go of its text, must reach no one here.
    rtbEntry_->SetEvents({});
    disconnect(rtbEntry_, nullptr, this, nullptr);
}

void frmEntry::ShowRecord() { setWindowTitle(QString::fromStdString(context_.table[slot_].Caption)); }

DocumentSlot* frmEntry::Document() { return context_.table[slot_].InUse ? &context_.table[slot_] : nullptr; }

void frmEntry::FocusDocumentWindow() {
    context_.frame.Activate(this);
    rtbEntry_->setFocus();
}

EditingHost frmEntry::Hooks() {
    const TypingServices& typing = context_.typing;
    EditingHost host;
    host.document = [this] { return Document(); };
    host.showChangedIcon = [this] { emit becameChanged(); };
    // Any change starts the autosave timer; its tick tests the option.
    host.enableAutosaveTimer = [this] { emit textEdited(); };
    host.tagCheckActive = [&typing] { return typing.tagCheckActive(); };
    host.checkSelectionTags = [&typing](RichText& text) { typing.checkLineTags(text); };
    host.typedEntity = [&typing](char32_t code) { return typing.typedEntity(code); };
    host.indentSelection = [&typing](RichText& text, bool outdent) { typing.indentSelection(text, outdent); };
    if (typing.userKey)
        host.userKey = typing.userKey;
    host.setLinePanel = [this](const std::string& text) { emit lineChanged(QString::fromStdString(text)); };
    host.setClipboardText = [](const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
    };
    host.clipboardText = [] { return QApplication::clipboard()->text().toStdString(); };
    host.clipboardTaken = [this] { emit clipboardTaken(QApplication::clipboard()->text()); };
    host.focusDocumentWindow = [this] { FocusDocumentWindow(); };
    host.showEditMenuAtMouse = [this] { emit editMenuRequested(); };
    return host;
}

// The field's keys in the behaviour's terms (Windows key codes and shift
// states), its mouse and focus, handed to the editing behaviour.
FieldEvents frmEntry::EditingEvents() {
    DocumentEditing* editing = editing_.get();
    FieldEvents events;
    events.keyPress = [editing](const QKeyEvent& event) {
        WindowsKey key = ToWindowsKey(event, false);
        editing->KeyDown(key.code, key.shift);
        QString typed = event.text();
        char32_t first = typed.isEmpty() ? 0 : typed.toUcs4().value(0);
        char32_t code = KeyPressCode(key.code, key.shift, first);
        if (code != 0 && editing->KeyPress(code) == KeyPressResult::Swallow)
            return true;
        // A user-defined key types its text when it comes up, and nothing else.
        if (editing->TypesUserKey(key.code, key.shift))
            return true;
        // A key that gives no character (Alt with a letter) must not have the
        // field type the letter its event carries.
        if (code == 0 && first >= 32 && first != 127)
            return true;
        // Alt with Left or Right selects within tags; the field must not move the caret.
        return key.shift == kAltBit && (key.code == kKeyLeft || key.code == kKeyRight);
    };
    events.keyRelease = [editing](const QKeyEvent& event) {
        WindowsKey key = ToWindowsKey(event, true);
        editing->KeyUp(key.code, key.shift);
    };
    events.mouseMove = [editing] { editing->MouseMove(); };
    events.mouseUp = [editing](Qt::MouseButton pressed) {
        editing->MouseUp(pressed == Qt::RightButton    ? MouseButton::Right
                         : pressed == Qt::MiddleButton ? MouseButton::Middle
                                                       : MouseButton::Left);
    };
    events.focusIn = [editing] { editing->FocusIn(); };
    events.focusOut = [editing] { editing->FocusOut(); };
    events.selectionChanged = [editing] { editing->SelectionChanged(); };
    return events;
}

void frmEntry::SetRightMargin() {
    const Options& options = context_.editing.options;
    long margin = options.WrapText ? static_cast<long>(PixelsToTwips(rtbEntry_->width())) - kWrapGapTwips
                                   : kNoWrapTwips;
    if (rtbEntry_->RightMarginTwips() != margin)
        rtbEntry_->SetRightMarginTwips(margin);
}

void frmEntry::ApplyLayoutOptions() {
    const Options& options = context_.editing.options;
    SetRightMargin();
    const EditorFontInfo& font = options.EditorFont;
    QString name = QString::fromStdString(font.Name);
    if (rtbEntry_->FontName() != name || rtbEntry_->FontSize() != font.Size || rtbEntry_->FontBold() != font.Bold ||
        rtbEntry_->FontItalic() != font.Italic)
        rtbEntry_->SetDocumentFont(name, font.Size, font.Bold, font.Italic);
    rtbEntry_->SetTabWidthBlanks(options.Tabs);
}

void frmEntry::OnActivated() {
    if (!isMinimized() && !context_.editing.state.ClosingAll) {
        context_.editing.editing.ResetCaretLine();
        ApplyLayoutOptions();
        rtbEntry_->show();
    }
}

void frmEntry::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!isMinimized() && context_.table[slot_].InUse)
        SetRightMargin();
}

void frmEntry::closeEvent(QCloseEvent* event) {
    if (!context_.queryClose(slot_)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
