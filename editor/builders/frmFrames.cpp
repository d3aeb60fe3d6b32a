/*
 * Lets the user draw a frameset as lines on a picture and writes it into the active document.
 * FramesPicture converts mouse positions to twips and emits them as signals; frmFrames passes them
 * to editing_, which keeps the layout, the selection and the placing or dragging state, and then
 * repaints through Refresh. The picture only reads editing_, by const reference. The attribute
 * boxes change the selected frame through Store, which filling_ mutes while FillBoxes sets them.
 * Finish hands the layout's frameset to PlaceFrameset. The rulers only label the picture and do
 * not affect the layout.
 */
#include "editor/builders/frmFrames.h"

#include "common/Prompt.h"
#include "common/Twips.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/FileNames.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/Options.h"
#include "editor/tooltips/clsToolTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kSelectionMark(0, 255, 255);

const char* const kTipNoLines = "Click one of the \"New\" buttons to insert a frame boundary";
const char* const kTipLines = "Click and drag the lines, or click a frame to define its attributes";

// Any other word, the empty one included, counts as off.
bool IsYes(const std::string& word) { return QString::fromStdString(word).compare("yes", Qt::CaseInsensitive) == 0; }

}  // namespace

// FramesPicture

FramesPicture::FramesPicture(const FramesEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setMouseTracking(true);  // placing follows the pointer; the tip asks on every move
    setFixedSize(sizeHint());
}

QSize FramesPicture::sizeHint() const {
    return QSize(TwipsToPixels(FramesLayout::kWidth), TwipsToPixels(FramesLayout::kHeight));
}

// Scales by the widget's real size, so 0 to kWidth covers 0 to width(): on a picture 300 pixels
// wide, half of kWidth gives 150.
QPoint FramesPicture::ToPixels(long xTwips, long yTwips) const {
    return QPoint(static_cast<int>(std::lround(double(xTwips) * width() / FramesLayout::kWidth)),
                  static_cast<int>(std::lround(double(yTwips) * height() / FramesLayout::kHeight)));
}

// The reverse of ToPixels. During a drag the pointer can leave the picture, so results may be
// negative or beyond kWidth and kHeight. The lower bound of 1 prevents a division by zero for a
// widget without a size.
std::pair<long, long> FramesPicture::ToTwips(const QPoint& pixels) const {
    return {std::lround(double(pixels.x()) * FramesLayout::kWidth / std::max(1, width())),
            std::lround(double(pixels.y()) * FramesLayout::kHeight / std::max(1, height()))};
}

// The position lies across the line and the extent along it: a horizontal line is drawn at y =
// position, from x = extent.first to extent.second.
void FramesPicture::DrawLine(QPainter& painter, LineKind kind, long position, std::pair<long, long> extent,
                             bool selected) const {
    painter.setPen(QPen(selected ? Qt::red : Qt::black, 2));
    if (kind == LineKind::Horizontal)
        painter.drawLine(ToPixels(extent.first, position), ToPixels(extent.second, position));
    else
        painter.drawLine(ToPixels(position, extent.first), ToPixels(position, extent.second));
}

// Paints from back to front: background, selected frame, lines, waiting line, guide, outline. The
// fill of the frame has to come before the lines, or it would cover those at its edges.
void FramesPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const FramesLayout& layout = editing_.layout();
    // HasFrame is asked before FrameRect, so a selection that the layout does not contain is not
    // drawn.
    if (auto frame = editing_.SelectedFrame(); frame && layout.HasFrame(*frame)) {
        const TwipRect box = layout.FrameRect(*frame);
        painter.fillRect(QRect(ToPixels(box.left, box.top), ToPixels(box.right, box.bottom)), kSelectionMark);
    }
    const auto selected = editing_.SelectedLine();
    // Lines are numbered from 1 within each kind, hence the loop from 1 up to and including
    // LineCount.
    for (LineKind kind : {LineKind::Horizontal, LineKind::Vertical})
        for (int n = 1; n <= layout.LineCount(kind); ++n) {
            const LineRef line{kind, n};
            DrawLine(painter, kind, layout.Position(line), layout.Extent(line), selected == line);
        }
    if (editing_.Placing()) {
        // The waiting line lies where it will start, in the band under the pointer.
        const int band = editing_.PlacingBand();
        // A waiting line is not yet among the layout's lines, so the loops above do not draw it.
        // It is drawn here in the selected colour.
        DrawLine(painter, editing_.PlacingKind(), layout.NewSecondLevelPosition(band), layout.BandSpan(band), true);
    }
    if (editing_.GuideShown()) {
        // Relies on GuideShown being true only while a line is selected, as the optional is read
        // without a test.
        const LineRef line = *selected;
        const long position = layout.Position(line);
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        // The guide runs across the whole picture, while the line itself covers only its extent.
        if (line.kind == LineKind::Horizontal)
            painter.drawLine(ToPixels(0, position), ToPixels(FramesLayout::kWidth, position));
        else
            painter.drawLine(ToPixels(position, 0), ToPixels(position, FramesLayout::kHeight));
    }
    painter.setPen(Qt::black);
    // With a one pixel pen drawRect reaches one pixel beyond the rectangle's size. For a width of
    // 300 the right edge would fall on column 300, outside the widget; the adjustment puts it on
    // 299.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramesPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    auto [x, y] = ToTwips(event->position().toPoint());
    emit pressed(x, y);
}

// Sent with or without a pressed button, because a waiting line follows the bare pointer. The
// unscaled x goes along for placing the tip, which works in pixels.
void FramesPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    auto [x, y] = ToTwips(at);
    emit moved(x, y, at.x());
}

// Carries no position; a drag is left where the last move put it.
void FramesPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit released();
}

// FramesRuler

FramesRuler::FramesRuler(Qt::Orientation orientation, const QString& namePrefix, int length, QWidget* parent)
    : QWidget(parent), orientation_(orientation), length_(length) {
    // The labels are made without text; SetSize gives them their numbers and then places them.
    for (int i = 0; i < kRulerMarks; ++i) {
        auto* mark = new QLabel(this);
        mark->setObjectName(namePrefix + QString::number(i));
        if (RulerMarkBold(i)) {
            QFont bold = mark->font();
            bold.setBold(true);
            mark->setFont(bold);
        }
        // Read back from the label after the bold step, so a bold mark stays bold when it is made
        // smaller. A 12 point font becomes 9 point.
        QFont small = mark->font();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        mark->setFont(small);
        marks_[i] = mark;
    }
    // The bold marks take a second row (or column), so that the quarters
    // do not run into the tenths beside them.
    const QFontMetrics metrics(marks_[0]->font());
    // The ruler is longer than the picture by the width of five digits, or by one text height when
    // vertical, so the label centred on the far end still fits.
    const int across = metrics.horizontalAdvance("00000");
    if (orientation_ == Qt::Horizontal)
        setFixedSize(length_ + across, 2 * metrics.height());
    else
        setFixedSize(2 * across, length_ + metrics.height());
}

// Relabels the marks for a screen size. Each label is fitted to its new text before PlaceMarks
// runs, because the centring there uses the label's width and height.
void FramesRuler::SetSize(long size) {
    const std::vector<long> marks = RulerMarks(size);
    for (int i = 0; i < kRulerMarks; ++i) {
        marks_[i]->setText(QString::number(marks[i]));
        marks_[i]->adjustSize();
    }
    PlaceMarks();
}

void FramesRuler::resizeEvent(QResizeEvent*) { PlaceMarks(); }

void FramesRuler::PlaceMarks() {
    // Each mark sits at its share of the picture; the share in twentieths is
    // read back from the marks of a 20-long ruler.
    const std::vector<long> twentieths = RulerMarks(20);
    for (int i = 0; i < kRulerMarks; ++i) {
        // On a length of 300 pixels a mark of 5 twentieths lands at 75 and one of 10 at 150.
        // Below, half the label's size is taken off to centre it, and the bound of 0 keeps the
        // first label inside the ruler.
        const int at = static_cast<int>(std::lround(double(length_) * twentieths[i] / 20.0));
        QLabel* mark = marks_[i];
        const bool second = RulerMarkBold(i);
        if (orientation_ == Qt::Horizontal)
            mark->move(std::max(0, at - mark->width() / 2), second ? height() / 2 : 0);
        else
            mark->move(second ? width() / 2 : 0, std::max(0, at - mark->height() / 2));
    }
}

// frmFrames

frmFrames::frmFrames(DocumentManager& documents, QWidget* parent) : QDialog(parent), documents_(documents) {
    setObjectName("frmFrames");
    setWindowTitle("Frames Editor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);  // the background hides the tip

    // Made first, because the New buttons and the rulers take their lengths from its size.
    picWindow = new FramesPicture(editing_, this);
    picWindow->setObjectName("picWindow");
    cmdNewH = new QPushButton("New", this);
    cmdNewH->setObjectName("cmdNewH");
    cmdNewH->setFixedWidth(picWindow->width());
    cmdNewV = new QPushButton("New", this);
    cmdNewV->setObjectName("cmdNewV");
    cmdNewV->setFixedHeight(picWindow->height());
    cmdNewV->setFixedWidth(cmdNewV->fontMetrics().horizontalAdvance("New") + 16);
    rulerX = new FramesRuler(Qt::Horizontal, "lblRulerX", picWindow->width(), this);
    rulerX->setObjectName("rulerX");
    rulerY = new FramesRuler(Qt::Vertical, "lblRulerY", picWindow->height(), this);
    rulerY->setObjectName("rulerY");

    cmdDelete = new QPushButton("&Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdClear = new QPushButton("Clear", this);
    cmdClear->setObjectName("cmdClear");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // cmdOK is not in the list and cmdBrowse is treated where it is made. With auto-default off, a
    // focused button does not take the Enter key from OK.
    for (QPushButton* button : {cmdNewH, cmdNewV, cmdDelete, cmdClear, cmdCancel})
        button->setAutoDefault(false);

    lblSnapTo = new QLabel("Snap To", this);
    lblSnapTo->setObjectName("lblSnapTo");
    cmbSnapTo = new QComboBox(this);
    cmbSnapTo->setObjectName("cmbSnapTo");
    // The number is stored as item data, so the handler in Connect does not have to parse the
    // caption.
    for (int percent : {1, 2, 5, 10, 20})
        cmbSnapTo->addItem(QString("%1%").arg(percent), percent);
    // Entry 2 is 5%. No handler is connected yet, so SetSnapPercent is not called and editing_ has
    // to start with the same value.
    cmbSnapTo->setCurrentIndex(2);
    lblRulers = new QLabel("Rulers", this);
    lblRulers->setObjectName("lblRulers");
    cmbSSize = new QComboBox(this);
    cmbSSize->setObjectName("cmbSSize");
    cmbSSize->addItems({"640x480", "800x600", "1024x768"});
    // Entry 0 must match the 640 and 480 given to the rulers further down, which are also set
    // before the handler exists.
    cmbSSize->setCurrentIndex(0);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setExpanding(false);
    const struct {
        const char* caption;
        const char* tag;
        const char* toolTip;
    } tabs[] = {{"&Name", "Name", "Define Frame Name"},
                {"&Source", "Source", "Define Frame Source"},
                {"Scrolling/Border", "SB", "Define Frame Scrolling and Border Options"},
                {"&Margins", "Margins", "Define Frame Margin Height and Width"}};
    // The tab's index selects the page, so this table and the list of pages added to the stack
    // have to keep the same order.
    for (const auto& tab : tabs) {
        const int index = TabStrip1->addTab(tab.caption);
        TabStrip1->setTabData(index, QString(tab.tag));
        TabStrip1->setTabToolTip(index, tab.toolTip);
    }
    pages = new QStackedWidget(this);
    pages->setObjectName("fraPages");
    pages->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    auto* namePage = new QWidget;
    txtName = new QLineEdit(namePage);
    txtName->setObjectName("txtName");
    auto* nameRow = new QHBoxLayout(namePage);
    nameRow->addWidget(txtName);

    auto* sourcePage = new QWidget;
    txtSource = new QLineEdit(sourcePage);
    txtSource->setObjectName("txtSource");
    cmdBrowse = new QPushButton("...", sourcePage);
    cmdBrowse->setObjectName("cmdBrowse");
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setFixedWidth(cmdBrowse->fontMetrics().horizontalAdvance("...") + 20);
    auto* sourceRow = new QHBoxLayout(sourcePage);
    sourceRow->addWidget(txtSource);
    sourceRow->addWidget(cmdBrowse);

    auto* optionsPage = new QWidget;
    chkScrolling = new QCheckBox("SCROLLING", optionsPage);
    chkScrolling->setObjectName("chkScrolling");
    chkBorder = new QCheckBox("FRAMEBORDER", optionsPage);
    chkBorder->setObjectName("chkBorder");
    auto* optionsRow = new QHBoxLayout(optionsPage);
    optionsRow->addWidget(chkScrolling);
    optionsRow->addWidget(chkBorder);

    auto* marginsPage = new QWidget;
    txtHeight = new QLineEdit(marginsPage);
    txtHeight->setObjectName("txtHeight");
    txtWidth = new QLineEdit(marginsPage);
    txtWidth->setObjectName("txtWidth");
    auto* marginsRow = new QHBoxLayout(marginsPage);
    for (auto [caption, box] : {std::pair{"HEIGHT=", txtHeight}, std::pair{"WIDTH=", txtWidth}}) {
        // Digits only, at most four of them.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), box));
        // Limits a margin to 9999. It also cuts text set by code, which a validator does not
        // check.
        box->setMaxLength(4);
        marginsRow->addWidget(new QLabel(caption, marginsPage));
        marginsRow->addWidget(box);
    }
    for (QWidget* page : {namePage, sourcePage, optionsPage, marginsPage})
        pages->addWidget(page);

    // The picture with its New buttons and rulers.
    auto* drawing = new QGridLayout;
    drawing->setSpacing(2);
    drawing->addWidget(cmdNewH, 0, 1);
    drawing->addWidget(cmdNewV, 1, 0);
    drawing->addWidget(picWindow, 1, 1);
    // Each ruler is longer than the picture, so it spans one cell more in its own direction.
    // Aligning it to the top or left keeps its zero mark at the picture's edge.
    drawing->addWidget(rulerY, 1, 2, 2, 1, Qt::AlignTop);
    drawing->addWidget(rulerX, 2, 1, 1, 2, Qt::AlignLeft);

    auto* side = new QVBoxLayout;
    side->addWidget(lblSnapTo);
    side->addWidget(cmbSnapTo);
    side->addWidget(lblRulers);
    side->addWidget(cmbSSize);
    side->addSpacing(12);
    side->addWidget(cmdDelete);
    side->addWidget(cmdClear);
    side->addStretch();
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);

    auto* top = new QHBoxLayout;
    top->addLayout(drawing);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TabStrip1);
    layout->setSpacing(6);
    layout->addWidget(pages);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    rulerX->SetSize(640);
    rulerY->SetSize(480);

    tips_ = clsToolTip::Shared(this);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdNewH, cmdNewV, cmdDelete, cmdClear, cmdCancel,
                                                            cmdBrowse, lblSnapTo, lblRulers}) {
        // Without tracking, a widget gets moves only while a button is held, and the tip would not
        // appear on hovering. The controls listed here are the ones named in kTips.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    // The combos show their tips on receiving the focus and not on mouse moves, so they need the
    // filter but no tracking.
    cmbSnapTo->installEventFilter(this);
    cmbSSize->installEventFilter(this);

    Connect();
    // Runs last, when each box exists, and puts the enabled states and contents in line with the
    // empty selection.
    Refresh(true);
}

void frmFrames::Connect() {
    connect(picWindow, &FramesPicture::pressed, this, &frmFrames::OnPressed);
    connect(picWindow, &FramesPicture::moved, this, &frmFrames::OnMoved);
    connect(picWindow, &FramesPicture::released, this, &frmFrames::OnReleased);
    connect(cmdNewH, &QPushButton::clicked, this, [this] {
        editing_.NewLine(LineKind::Horizontal);
        Refresh();
    });
    connect(cmdNewV, &QPushButton::clicked, this, [this] {
        editing_.NewLine(LineKind::Vertical);
        Refresh();
    });
    // Delete and Clear refill the boxes from whatever frame is selected afterwards, or with
    // default attributes if there is none.
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        editing_.Delete();
        Refresh(true);
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        editing_.Clear();
        Refresh(true);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmFrames::Finish);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Covers Cancel, Escape and the window's close button alike. Only a waiting line is dropped;
    // the drawn layout stays for the next time the window is shown.
    connect(this, &QDialog::rejected, this, [this] {
        editing_.EndPlacing();
        Refresh();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmFrames::Browse);
    connect(cmbSnapTo, &QComboBox::currentIndexChanged, this,
            [this](int index) { editing_.SetSnapPercent(cmbSnapTo->itemData(index).toInt()); });
    // Changes the ruler numbers only; the lines keep their places on the picture.
    connect(cmbSSize, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const auto [width, height] = ScreenSize(text.toStdString());
        rulerX->SetSize(width);
        rulerY->SetSize(height);
    });
    connect(TabStrip1, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    connect(txtName, &QLineEdit::textChanged, this,
            [this](const QString& text) { Store([&](FrameAttributes& frame) { frame.Name = text.toStdString(); }); });
    connect(txtSource, &QLineEdit::textChanged, this,
            [this](const QString& text) { Store([&](FrameAttributes& frame) { frame.Source = text.toStdString(); }); });
    // The box knows two states, so toggling it stores YES or NO even if the frame's word was empty
    // before.
    connect(chkScrolling, &QCheckBox::toggled, this,
            [this](bool on) { Store([&](FrameAttributes& frame) { frame.Scrolling = on ? "YES" : "NO"; }); });
    connect(chkBorder, &QCheckBox::toggled, this,
            [this](bool on) { Store([&](FrameAttributes& frame) { frame.FrameBorder = on ? "YES" : "NO"; }); });
    connect(txtHeight, &QLineEdit::textChanged, this, [this](const QString& text) {
        Store([&](FrameAttributes& frame) { frame.MarginHeight = MarginValue(text.toStdString()); });
    });
    connect(txtWidth, &QLineEdit::textChanged, this, [this](const QString& text) {
        Store([&](FrameAttributes& frame) { frame.MarginWidth = MarginValue(text.toStdString()); });
    });
}

// Applies one box's change to the selected frame and does nothing without one. The filling_ test
// matters for the check boxes: if the box is ticked and a frame with an empty Scrolling word is
// shown, unticking it would otherwise store "NO" in that frame.
void frmFrames::Store(const std::function<void(FrameAttributes&)>& change) {
    if (filling_)
        return;
    if (FrameAttributes* frame = editing_.SelectedAttributes())
        change(*frame);
}

// The window is not modal and may already be open behind another, so showing it is not enough; it
// is also raised and activated.
void frmFrames::ShowEditor() {
    show();
    raise();
    activateWindow();
}

void frmFrames::OnPressed(long x, long y) {
    // Asked before Press, which can end the placing. Afterwards a press that set down a line could
    // not be told from one that chose a frame.
    const bool wasPlacing = editing_.Placing();
    editing_.Press(x, y);
    if (editing_.Dragging())
        tips_->HideTip();
    // A press on a frame shows its attributes.
    if (!wasPlacing && !editing_.Dragging())
        FillBoxes();
    Refresh();
}

// The tip is offered on each move except during a drag. The repaint is limited to dragging and
// placing, since plain hovering changes nothing in the picture.
void frmFrames::OnMoved(long x, long y, int pixelX) {
    editing_.Move(x, y);
    if (editing_.Dragging())
        tips_->HideTip();
    else
        tips_->ShowTip(picWindow, pixelX, PictureTip());
    if (editing_.Dragging() || editing_.Placing())
        Refresh();
}

void frmFrames::OnReleased() {
    editing_.Release();
    Refresh();
}

QString frmFrames::PictureTip() const { return editing_.layout().Empty() ? kTipNoLines : kTipLines; }

// Brings the widgets in line with editing_ after a change. The boxes are refilled only on request,
// so that a caller who changed just the lines leaves their contents alone.
void frmFrames::Refresh(bool fill) {
    if (fill)
        FillBoxes();
    const bool frameSelected = editing_.SelectedFrame().has_value();
    txtName->setEnabled(frameSelected);
    txtSource->setEnabled(frameSelected);
    cmdBrowse->setEnabled(frameSelected);
    if (editing_.Placing())
        picWindow->setCursor(Qt::CrossCursor);
    else
        picWindow->unsetCursor();
    // Only schedules the painting, so several calls within one event lead to a single repaint.
    picWindow->update();
}

// With no frame selected the boxes show the defaults of FrameAttributes, so nothing of an earlier
// frame remains visible.
void frmFrames::FillBoxes() {
    filling_ = true;
    FrameAttributes shown;
    if (const FrameAttributes* frame = editing_.SelectedAttributes())
        shown = *frame;
    txtName->setText(QString::fromStdString(shown.Name));
    txtSource->setText(QString::fromStdString(shown.Source));
    txtHeight->setText(QString::number(shown.MarginHeight));
    txtWidth->setText(QString::number(shown.MarginWidth));
    chkScrolling->setChecked(IsYes(shown.Scrolling));
    chkBorder->setChecked(IsYes(shown.FrameBorder));
    filling_ = false;
}

// Setting the text emits textChanged, and this is how the chosen file gets into the frame through
// Store. A cancelled dialog returns an empty list and leaves the source as it was.
void frmFrames::Browse() {
    FileDialogRequest request;
    request.title = "Select File as Source for this Frame...";
    request.folder = QString::fromStdString(LocalFolder(documents_.options().DefaultPath));
    request.filters = {"HTML files (*.html *.htm)", "Text files (*.txt)"};
    const QStringList chosen = Prompt().OpenFiles(request);
    if (!chosen.isEmpty())
        txtSource->setText(chosen.front());
}

void frmFrames::Finish() {
    editing_.EndPlacing();
    // The window is hidden before the document is changed. An activation change that arrives
    // afterwards finds it invisible, and changeEvent returns early.
    hide();
    tips_->HideTip();
    Refresh();
    if (ScintillaRichText* text = documents_.ActiveText()) {
        const std::string& tagCase = documents_.options().TagCase;
        PlaceFrameset(*text, editing_.layout().MakeFrameset(tagCase), tagCase);
    }
    FocusDocument();
}

// The function passed in does nothing; the call is made for the focus that OnActiveText gives to
// the document.
void frmFrames::FocusDocument() { documents_.OnActiveText([](ScintillaRichText&) {}); }

namespace {

// Keyed by object name, so the names set in the constructor must match these. Both HasTip and
// eventFilter search this table.
const std::pair<const char*, const char*> kTips[] = {
    {"cmdNewV", "Insert a new vertical line"},
    {"cmdNewH", "Insert a new horizontal line"},
    {"cmdDelete", "Delete the currently selected frame boundary"},
    {"cmdClear", "Clear the current frame set"},
    {"cmdCancel", "Close the window without inserting the text"},
    {"cmdBrowse", "Browse for the file by filename"},
    {"lblSnapTo", "Set grid size"},
    {"lblRulers", "Change Rulers"},
};

bool HasTip(const QWidget* control) {
    for (auto [name, tip] : kTips)
        if (control->objectName() == name)
            return true;
    return false;
}

}  // namespace

// Shows the tips of the controls watched by the dialog. Events are passed on to the base class
// after a tip is shown, so the controls still react to the mouse and the focus.
bool frmFrames::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        for (auto [name, tip] : kTips)
            if (control->objectName() == name)
                tips_->ShowTip(control, x, tip);
    } else if (event->type() == QEvent::FocusIn) {
        // The combos are not in kTips, so their texts are given here. They have no pointer
        // position on receiving the focus, hence the 0.
        if (control == cmbSnapTo)
            tips_->ShowTip(control, 0, "Set the grid size");
        else if (control == cmbSSize)
            tips_->ShowTip(control, 0, "Set the ruler dimensions");
    }
    return QDialog::eventFilter(watched, event);
}

void frmFrames::mouseMoveEvent(QMouseEvent* event) {
    // A control that shows a tip passes its moves on to the dialog too; only
    // the background (and controls without a tip) hide it.
    const QWidget* under = childAt(event->position().toPoint());
    if (!under || (under != picWindow && !HasTip(under)))
        tips_->HideTip();
    QDialog::mouseMoveEvent(event);
}

void frmFrames::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Goes on only when the visible window has just lost the activation. Gaining it, or any other
    // change event, ends here.
    if (event->type() != QEvent::ActivationChange || !isVisible() || isActiveWindow())
        return;
    // The window's own file dialog takes the activation without handing the
    // focus to the document.
    QWidget* now = QApplication::activeWindow();
    if (now && (now == this || isAncestorOf(now)))
        return;
    // Also reached when another application comes to the front, as activeWindow is then null.
    tips_->HideTip();
    FocusDocument();
}
