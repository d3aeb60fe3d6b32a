#pragma once
// "Colour Selection": the five page colours of the BODY tag, mixed by sliders,
// number boxes or a palette while a mock page shows them. Hidden, not
// destroyed, after use, so the mock page keeps its colours between uses.
#include "editor/formatting/PageColours.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabBar;
class RichText;

// The palette picture: a hue/brightness palette drawn at run time.
class ColourPalette : public QWidget {
    Q_OBJECT
public:
    explicit ColourPalette(QWidget* parent = nullptr);
signals:
    void picked(Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Pick(const QPoint& point);
};

class frmColours : public QDialog {
    Q_OBJECT
public:
    // The tag case of the options record, read at each write.
    explicit frmColours(const std::string& tagCase, QWidget* parent = nullptr);

    // The command: reads the document's colours, shows the dialog modally,
    // and on OK writes the colours back. Nothing without a document.
    void PickColours(RichText* document);
    // The two halves, for callers that drive the dialog without its modal loop.
    void Prepare(RichText& document);
    void Accept(RichText& document);

    // The mock page's colours and the current target.
    const PageColours& Colours() const { return colours_; }
    PageColourTarget Target() const { return static_cast<PageColourTarget>(target_); }

    QTabBar* TabStrip1;
    std::array<QSlider*, 3> Sliders;      // Slider1 .. Slider3
    std::array<QLineEdit*, 3> Decimals;   // Text1 .. Text3
    std::array<QLineEdit*, 3> Hexes;      // Text4 .. Text6
    QLabel* picSample;
    ColourPalette* Picture1;
    QCheckBox* Check1;
    QFrame* sspPreview;
    QList<QLabel*> lblText;
    QLabel* lblLink;
    QLabel* lblVisitedLink;
    QLabel* lblActiveLink;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectTarget(int index);
    // typing: the box the change was typed into, which keeps its text.
    void ChangeComponent(int index, long value, QLineEdit* typing);
    void TakeColour(Colour colour);
    // The controls show the mixture; the box being typed in keeps its text.
    void ShowParts(QLineEdit* typing);
    Colour& TargetColour();
    void ShowMockPage();

    const std::string& tagCase_;
    PageColours colours_;
    ColourParts parts_;
    int target_ = 0;
    bool updating_ = false;
};
