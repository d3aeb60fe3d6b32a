#include "editor/documents/frmEntry.h"

#include "common/Twips.h"
#include "editor/documents/DocumentFrame.h"
#include "editor/documents/DocumentTable.h"
#include "editor/documents/TypingServices.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>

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
    editing_ = std::make_unique<DocumentEditing>(*rtbEntry_, *this, context_.editing);
    rtbEntry_->SetEditing(editing_.get());
    connect(rtbEntry_, &QsciScintilla::textChanged, this, [this] { editing_->TextChanged(); });
    // A new document window reads the key tables from the store again.
    if (context_.typing.windowCreated)
        context_.typing.windowCreated();
}

void frmEntry::ShowRecord() { setWindowTitle(QString::fromStdString(context_.table[slot_].Caption)); }

DocumentSlot* frmEntry::Document() { return context_.table[slot_].InUse ? &context_.table[slot_] : nullptr; }

void frmEntry::ShowChangedIcon() { emit becameChanged(); }

// Any change starts the autosave timer; its tick tests the option.
void frmEntry::EnableAutosaveTimer() { emit textEdited(); }

bool frmEntry::TagCheckActive() const { return context_.typing.tagCheckActive(); }

void frmEntry::CheckSelectionTags(RichText& text) { context_.typing.checkLineTags(text); }

std::string frmEntry::TypedEntity(char32_t code) { return context_.typing.typedEntity(code); }

void frmEntry::IndentSelection(RichText& text, bool outdent) { context_.typing.indentSelection(text, outdent); }

UserKeyText frmEntry::UserKey(int keyCode, int shift) {
    return context_.typing.userKey ? context_.typing.userKey(keyCode, shift) : UserKeyText{};
}

void frmEntry::SetLinePanel(const std::string& text) { emit lineChanged(QString::fromStdString(text)); }

void frmEntry::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string frmEntry::ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void frmEntry::ClipboardTaken() { emit clipboardTaken(QApplication::clipboard()->text()); }

void frmEntry::FocusDocumentWindow() {
    context_.frame.Activate(this);
    rtbEntry_->setFocus();
}

void frmEntry::ShowEditMenuAtMouse() { emit editMenuRequested(); }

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
