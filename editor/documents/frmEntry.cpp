#include "editor/documents/frmEntry.h"

#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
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

frmEntry::frmEntry(int slot, DocumentManager& documents, QWidget* parent)
    : QMdiSubWindow(parent), slot_(slot), documents_(documents) {
    setObjectName("frmEntry" + QString::number(slot));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Tab widths are measured in this window's own font.
    setFont(QFont("Times New Roman", 10));
    rtbEntry_ = new ScintillaRichText(this);
    rtbEntry_->hide();
    setWidget(rtbEntry_);
    setWindowIcon(QIcon());
    {
        SuppressEventsScope suppress(documents_.state());
        rtbEntry_->SetTabWidthBlanks(documents_.options().Tabs);
    }
    editing_ = std::make_unique<DocumentEditing>(*rtbEntry_, *this, documents_.EditingContextFor());
    rtbEntry_->SetEditing(editing_.get());
    connect(rtbEntry_, &QsciScintilla::textChanged, this, [this] { editing_->TextChanged(); });
}

void frmEntry::ShowRecord() { setWindowTitle(QString::fromStdString(documents_.Record(slot_).Caption)); }

DocumentSlot* frmEntry::Document() { return documents_.OpenRecord(slot_); }

void frmEntry::ShowChangedIcon() { documents_.TextEdited(slot_); }

// Any change starts the autosave timer; its tick tests the option.
void frmEntry::EnableAutosaveTimer() { documents_.AnyChange(); }

bool frmEntry::TagCheckActive() const { return documents_.typing().tagCheckActive(); }

void frmEntry::CheckSelectionTags(RichText& text) { documents_.typing().checkLineTags(text); }

std::string frmEntry::TypedEntity(char32_t code) { return documents_.typing().typedEntity(code); }

void frmEntry::IndentSelection(RichText& text, bool outdent) { documents_.typing().indentSelection(text, outdent); }

void frmEntry::SetLinePanel(const std::string& text) { documents_.LinePanelChanged(QString::fromStdString(text)); }

void frmEntry::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string frmEntry::ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void frmEntry::ClipboardTaken() { documents_.ClipboardTaken(QApplication::clipboard()->text()); }

void frmEntry::FocusDocumentWindow() {
    documents_.frame().Activate(this);
    rtbEntry_->setFocus();
}

void frmEntry::ShowEditMenuAtMouse() { documents_.EditMenuRequested(); }

void frmEntry::SetRightMargin() {
    const Options& options = documents_.options();
    long margin = options.WrapText ? static_cast<long>(PixelsToTwips(rtbEntry_->width())) - kWrapGapTwips
                                   : kNoWrapTwips;
    if (rtbEntry_->RightMarginTwips() != margin)
        rtbEntry_->SetRightMarginTwips(margin);
}

void frmEntry::ApplyLayoutOptions() {
    const Options& options = documents_.options();
    SetRightMargin();
    const EditorFontInfo& font = options.EditorFont;
    QString name = QString::fromStdString(font.Name);
    if (rtbEntry_->FontName() != name || rtbEntry_->FontSize() != font.Size || rtbEntry_->FontBold() != font.Bold ||
        rtbEntry_->FontItalic() != font.Italic)
        rtbEntry_->SetDocumentFont(name, font.Size, font.Bold, font.Italic);
    rtbEntry_->SetTabWidthBlanks(options.Tabs);
}

void frmEntry::OnActivated() {
    if (!isMinimized() && !documents_.state().ClosingAll) {
        documents_.EditingContextFor().editing.ResetCaretLine();
        ApplyLayoutOptions();
        rtbEntry_->show();
    }
}

void frmEntry::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!isMinimized() && documents_.Record(slot_).InUse)
        SetRightMargin();
}

void frmEntry::closeEvent(QCloseEvent* event) {
    if (!documents_.QueryCloseDocument(slot_)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
