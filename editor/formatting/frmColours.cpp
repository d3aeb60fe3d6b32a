/*
 * Mixes five page colours in a modal dialog and writes them into a document on OK. PickColours
 * runs Prepare, which merges the document's colours into colours_, then the modal loop, then
 * Accept. In between, sliders, number boxes and palette change one colour at a time, the one
 * target_ selects; parts_ holds that colour split into red, green and blue and has to be split
 * anew when the target or its colour is replaced. ShowParts and ShowMockPage draw the result, and
 * updating_ keeps the controls that ShowParts sets from reporting back as input.
 */
#include "editor/formatting/frmColours.h"

#include "common/Twips.h"
#include "editor/documents/QtColour.h"
#include "editor/formatting/TagText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Changes one role in a copy of the widget's palette and leaves the others as they are. A Window
// colour shows only where the widget fills its own background, hence setAutoFillBackground on
// sspPreview and picSample.
void Paint(QWidget* widget, QPalette::ColorRole role, Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(colour));
    widget->setPalette(palette);
}

// The order is shared: tab index, the constants below and target_ are the same number, and
// Target() casts it to PageColourTarget, so a reordering here has to be carried through all of
// them.
constexpr const char* kTargets[] = {"text", "bgcolor", "link", "vlink", "alink"};
constexpr int kTextTarget = 0, kBackgroundTarget = 1, kLinkTarget = 2, kVisitedTarget = 3, kActiveTarget = 4;

}  // namespace

ColourPalette::ColourPalette(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setFixedSize(240, 120);
    setCursor(Qt::CrossCursor);
}

// Computes the picture pixel by pixel from the same PaletteColour and the same size that Pick
// uses, so a click yields the colour drawn under it. Pixels without a colour are drawn as colour
// 0.
void ColourPalette::paintEvent(QPaintEvent*) {
    QImage image(width(), height(), QImage::Format_RGB32);
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            image.setPixelColor(x, y, ToQColor(PaletteColour(x, y, width(), height()).value_or(0)));
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void ColourPalette::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Pick(event->position().toPoint());
}

void ColourPalette::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        Pick(event->position().toPoint());
}

// A drag may leave the widget. A point for which PaletteColour gives nothing emits no signal, so
// the last colour picked stays.
void ColourPalette::Pick(const QPoint& point) {
    if (std::optional<Colour> colour = PaletteColour(point.x(), point.y(), width(), height()))
        emit picked(*colour);
}

// Only a reference to tagCase is kept, so the string has to outlive the dialog, and a later change
// of it is used at the next Accept.
frmColours::frmColours(const std::string& tagCase, QWidget* parent) : QDialog(parent), tagCase_(tagCase) {
    setObjectName("frmColours");
    setWindowTitle("Colour Selection");
    setModal(true);
    auto named = [](auto* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    for (const char* caption : kTargets)
        TabStrip1->addTab(caption);

    // The mock page.
    sspPreview = named(new QFrame(this), "sspPreview");
    sspPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sspPreview->setAutoFillBackground(true);
    auto* page = new QGridLayout(sspPreview);
    auto textLabel = [&](const QString& caption) {
        auto* label = named(new QLabel(caption, sspPreview), QString("lblText%1").arg(lblText.size()));
        lblText.append(label);
        return label;
    };
    lblLink = named(new QLabel("Link", sspPreview), "lblLink");
    lblVisitedLink = named(new QLabel("Visited Link", sspPreview), "lblVisitedLink");
    lblActiveLink = named(new QLabel("Active Link", sspPreview), "lblActiveLink");
    for (QLabel* link : {lblLink, lblVisitedLink, lblActiveLink}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
    }
    page->addWidget(textLabel("This is a line of Text"), 0, 0, 1, 2);
    page->addWidget(textLabel("This is a"), 1, 0);
    page->addWidget(lblLink, 1, 1);
    page->addWidget(textLabel("This is a"), 2, 0);
    page->addWidget(lblVisitedLink, 2, 1);
    page->addWidget(textLabel("This is an"), 3, 0);
    page->addWidget(lblActiveLink, 3, 1);
    page->addWidget(textLabel("This is some "), 4, 0);
    QLabel* strong = textLabel("Strong text");
    QFont bold = strong->font();
    bold.setBold(true);
    strong->setFont(bold);
    page->addWidget(strong, 4, 1);
    page->addWidget(textLabel("This is some "), 5, 0);
    QLabel* emphasized = textLabel("Emphasized text");
    QFont italic = emphasized->font();
    italic.setItalic(true);
    emphasized->setFont(italic);
    page->addWidget(emphasized, 5, 1);
    page->setColumnStretch(1, 1);
    sspPreview->installEventFilter(this);
    for (QLabel* label : lblText)
        label->installEventFilter(this);
    for (QLabel* label : {lblLink, lblVisitedLink, lblActiveLink})
        label->installEventFilter(this);

    // The mixer.
    auto* mixer = new QGridLayout;
    const char* inks[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        Sliders[i] = named(new QSlider(Qt::Horizontal, this), QString("Slider%1").arg(i + 1));
        Sliders[i]->setRange(0, 255);
        Decimals[i] = named(new QLineEdit("0", this), QString("Text%1").arg(i + 1));
        Decimals[i]->setMaxLength(3);
        Decimals[i]->setFixedWidth(48);
        Hexes[i] = named(new QLineEdit("0", this), QString("Text%1").arg(i + 4));
        Hexes[i]->setMaxLength(2);
        Hexes[i]->setFixedWidth(36);
        Hexes[i]->setStyleSheet(QString("color: %1").arg(inks[i]));
        mixer->addWidget(Sliders[i], i, 0);
        mixer->addWidget(Decimals[i], i, 1);
        mixer->addWidget(Hexes[i], i, 2);
        // valueChanged also comes from setValue, so without the test ShowParts would start a new
        // change for each slider it moves.
        connect(Sliders[i], &QSlider::valueChanged, this, [this, i](int value) {
            if (!updating_)
                ChangeComponent(i, value, nullptr);
        });
        connect(Decimals[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (updating_)
                return;
            long typed = LeadingNumber(text.toStdString());
            ChangeComponent(i, typed, Decimals[i]);
            // ShowParts left this box as typed, so a number outside the allowed range is corrected
            // here, once the mixture has taken it.
            if (typed != ClampComponent(typed)) {
                updating_ = true;
                Decimals[i]->setText(QString::number(ClampComponent(typed)));
                updating_ = false;
            }
        });
        connect(Hexes[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (!updating_)
                ChangeComponent(i, HexBoxValue(text.toStdString()), Hexes[i]);
        });
    }
    Hexes[2]->installEventFilter(this);  // Enter applies the blue box
    picSample = named(new QLabel(this), "picSample");
    picSample->setMinimumSize(60, 60);
    picSample->setAutoFillBackground(true);
    picSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    mixer->addWidget(picSample, 0, 3, 3, 1);
    Picture1 = new ColourPalette(this);
    connect(Picture1, &ColourPalette::picked, this, &frmColours::TakeColour);
    Check1 = named(new QCheckBox("Lock Controls", this), "Check1");

    cmdOK = named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdHelp = named(new QPushButton("Help", this), "cmdHelp");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(sspPreview);
    layout->addLayout(mixer);
    auto* lower = new QHBoxLayout;
    lower->addWidget(Picture1);
    auto* side = new QVBoxLayout;
    side->addWidget(Check1);
    side->addStretch();
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);
    side->addWidget(cmdHelp);
    lower->addLayout(side);
    layout->addLayout(lower);

    // Connected only now: the first addTab already makes a tab current and emits currentChanged,
    // at a time when the sliders and boxes that SelectTarget fills do not exist. As tab 0 is
    // current by now, setCurrentIndex emits nothing, and SelectTarget is called directly.
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmColours::SelectTarget);
    TabStrip1->setCurrentIndex(kTextTarget);
    ShowMockPage();
    SelectTarget(kTextTarget);
}

void frmColours::PickColours(RichText* document) {
    if (!document)
        return;
    Prepare(*document);
    if (parentWidget() && !property("placed").toBool()) {
        // First use: centred across the main window, 1000 twips from the top.
        setProperty("placed", true);
        // The size has to be settled before width() is used. A dialog 400 wide over a frame that
        // starts at 100 and is 1000 wide goes to 100 + 600 / 2 = 400.
        adjustSize();
        QRect frame = parentWidget()->frameGeometry();
        move(frame.left() + (frame.width() - width()) / 2, TwipsToPixels(1000));
    }
    // After Cancel the document is untouched, but colours_ keeps what was mixed and goes into the
    // merge of the next Prepare.
    if (exec() == QDialog::Accepted)
        Accept(*document);
}

// The target of the last use stays selected. SelectTarget is needed even so, since parts_ and the
// controls still hold its old colour.
void frmColours::Prepare(RichText& document) {
    colours_ = MergePageColours(colours_, ReadDocumentColours(document));
    ShowMockPage();
    SelectTarget(target_);
}

void frmColours::Accept(RichText& document) { WritePageColours(document, colours_, tagCase_); }

// Gives a reference into colours_, so that callers can assign through it; the text target falls to
// the default.
Colour& frmColours::TargetColour() {
    switch (target_) {
        case kBackgroundTarget: return colours_.background;
        case kLinkTarget: return colours_.link;
        case kVisitedTarget: return colours_.visitedLink;
        case kActiveTarget: return colours_.activeLink;
        default: return colours_.text;
    }
}

void frmColours::SelectTarget(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kTargets)))
        return;
    // target_ is set before the tab moves, because setCurrentIndex re-enters this method through
    // currentChanged. In that inner call the tab already matches, so it goes no deeper.
    target_ = index;
    if (TabStrip1->currentIndex() != index) {
        updating_ = true;
        TabStrip1->setCurrentIndex(index);
        updating_ = false;
    }
    parts_ = SplitColour(TargetColour());
    ShowParts(nullptr);
}

// The leading :: reaches the free function, which this method's name would otherwise hide. The
// result is mixed back into the target's colour before anything is drawn, as ShowMockPage reads
// colours_ and not parts_.
void frmColours::ChangeComponent(int index, long value, QLineEdit* typing) {
    // One change of the mixture; the controls it moves do not feed back.
    parts_ = ::ChangeComponent(parts_, index, value, Check1->isChecked());
    TargetColour() = MixColour(parts_);
    ShowParts(typing);
    ShowMockPage();
}

// The palette replaces all three components at once and does not ask Check1. No box is being typed
// in, so all of them are refilled.
void frmColours::TakeColour(Colour colour) {
    TargetColour() = colour;
    parts_ = SplitColour(colour);
    ShowParts(nullptr);
    ShowMockPage();
}

void frmColours::ShowParts(QLineEdit* typing) {
    // Held until the end, as a setValue would otherwise reach ChangeComponent while the sliders
    // after it still show old values.
    updating_ = true;
    const int values[] = {parts_.red, parts_.green, parts_.blue};
    for (int i = 0; i < 3; ++i) {
        Sliders[i]->setValue(values[i]);
        // The box being typed in keeps what was typed.
        if (Decimals[i] != typing)
            Decimals[i]->setText(QString::number(values[i]));
        if (Hexes[i] != typing)
            Hexes[i]->setText(QString::fromStdString(HexBoxText(values[i])));
    }
    Paint(picSample, QPalette::Window, MixColour(parts_));
    updating_ = false;
}

void frmColours::ShowMockPage() {
    Paint(sspPreview, QPalette::Window, colours_.background);
    for (QLabel* label : lblText)
        Paint(label, QPalette::WindowText, colours_.text);
    Paint(lblLink, QPalette::WindowText, colours_.link);
    Paint(lblVisitedLink, QPalette::WindowText, colours_.visitedLink);
    Paint(lblActiveLink, QPalette::WindowText, colours_.activeLink);
}

// A press of any mouse button on the mock page selects the colour of the part that was hit. A
// press in the blue box matches none of the targets and goes on to the box, which needs it to
// place its caret.
bool frmColours::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblLink)
            SelectTarget(kLinkTarget);
        else if (watched == lblVisitedLink)
            SelectTarget(kVisitedTarget);
        else if (watched == lblActiveLink)
            SelectTarget(kActiveTarget);
        else if (watched == sspPreview)
            SelectTarget(kBackgroundTarget);
        else if (lblText.contains(static_cast<QLabel*>(watched)))
            SelectTarget(kTextTarget);
        else
            return QDialog::eventFilter(watched, event);
        return true;  // a label's click does not reach the mock page behind it
    } else if (watched == Hexes[2] && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed here; passed on, it would reach the dialog and press the default
        // button OK.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChangeComponent(2, HexBoxValue(Hexes[2]->text().toStdString()), Hexes[2]);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
