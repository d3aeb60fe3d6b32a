#include "editor/documents/frmEntry.h"

#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "common/Twips.h"
#include "editor/shell/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

namespace {
constexpr long kNoWrapTwips = 10000000;
constexpr long kWrapGapTwips = 310;
}  // namespace

frmEntry::frmEntry(int slot, QWidget* parent) : QMdiSubWindow(parent), slot_(slot) {
    setObjectName("frmEntry" + QString::number(slot));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Tab widths are measured in this window's own font.
    setFont(QFont("Times New Roman", 10));
    rtbEntry_ = new ScintillaRichText(this);
    rtbEntry_->hide();
    setWidget(rtbEntry_);
    setWindowIcon(QIcon());
    {
        SuppressEventsScope suppress;
        rtbEntry_->SetTabWidthBlanks(GlobalOptions().Tabs);
    }
    editing_ = std::make_unique<DocumentEditing>(*rtbEntry_, *this);
    rtbEntry_->SetEditing(editing_.get());
    connect(rtbEntry_, &QsciScintilla::textChanged, this, [this] { editing_->TextChanged(); });
}

DocumentSlot* frmEntry::Document() {
    if (tag_.isEmpty() || !Documents()[slot_].InUse)
        return nullptr;
    return &Documents()[slot_];
}

void frmEntry::ShowChangedIcon() {
    if (frmMain* main = MainWindow())
        main->ShowDocumentIcon(slot_, false);
}

void frmEntry::EnableAutosaveTimer() {
    // Any change starts the autosave timer; its tick tests the option.
    if (frmMain* main = MainWindow(); main && !main->Timer1->isActive())
        main->Timer1->start();
}

void frmEntry::SetLinePanel(const std::string& text) {
    if (frmMain* main = MainWindow())
        main->StatusPanels[5]->setText(QString::fromStdString(text));
}

void frmEntry::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string frmEntry::ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void frmEntry::ClipboardTaken() {
    if (frmMain* main = MainWindow())
        main->StatusPanels[4]->setText(QApplication::clipboard()->text().left(200).simplified());
}

void frmEntry::FocusDocumentWindow() {
    if (frmMain* main = MainWindow())
        main->mdiArea->setActiveSubWindow(this);
    rtbEntry_->setFocus();
}

void frmEntry::ShowEditMenuAtMouse() {
    frmMain* main = MainWindow();
    if (main && main->DocumentMenus().size() > 1)
        main->DocumentMenus()[1]->popup(QCursor::pos());
}

void frmEntry::SetRightMargin() {
    const Options& options = GlobalOptions();
    long margin = options.WrapText ? static_cast<long>(PixelsToTwips(rtbEntry_->width())) - kWrapGapTwips
                                   : kNoWrapTwips;
    if (rtbEntry_->RightMarginTwips() != margin)
        rtbEntry_->SetRightMarginTwips(margin);
}

void frmEntry::ApplyLayoutOptions() {
    const Options& options = GlobalOptions();
    SetRightMargin();
    const EditorFontInfo& font = options.EditorFont;
    QString name = QString::fromStdString(font.Name);
    if (rtbEntry_->FontName() != name || rtbEntry_->FontSize() != font.Size || rtbEntry_->FontBold() != font.Bold ||
        rtbEntry_->FontItalic() != font.Italic)
        rtbEntry_->SetDocumentFont(name, font.Size, font.Bold, font.Italic);
    rtbEntry_->SetTabWidthBlanks(options.Tabs);
}

void frmEntry::OnActivated() {
    AppState& state = State();
    frmMain* main = MainWindow();
    if (!isMinimized() && !state.ClosingAll) {
        ResetCaretLineMemory();
        ApplyLayoutOptions();
        rtbEntry_->show();
        if (!state.OpeningGroup && main) {
            main->ShowDocumentIcon(slot_, Documents()[slot_].Saved);
            main->SelectDocumentTab(slot_);
        }
        EditState().LineDirty = false;
    } else if (!state.ClosingAll && main) {
        main->SelectDocumentTab(slot_);
    }
    if (Documents().OpenCount() == 1 && main)
        main->EnableDocumentCommands();
}

void frmEntry::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!isMinimized() && !tag_.isEmpty())
        SetRightMargin();
}

void frmEntry::closeEvent(QCloseEvent* event) {
    if (!QueryCloseDocument(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
