// The Colour Picker in the running editor: the dialog reads the page's BODY
// colours, mixes new ones, and OK writes them back; Cancel changes nothing.
#include "common/CommandRegistry.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/formatting/frmColours.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The pointer belongs to the document's window, so it is good only while that window is open.
ScintillaRichText* DocumentWith(StartedEditor& editor, const std::string& text) {
    ScintillaRichText* document = editor.documents().NewDocument("Text")->rtbEntry();
    document->SetText(text);
    return document;
}

// Reads the colour from the widget's palette, not from painted pixels, so the checks do not depend
// on fonts or rendering.
QColor Shown(QWidget* widget, QPalette::ColorRole role) { return widget->palette().color(role); }

// Keys typed into a box over its whole text.
void Type(QLineEdit* box, const char* text) {
    // With everything selected, the first character typed replaces the old text.
    box->selectAll();
    // The key code is 0, so the box has only the event's text to go by. Its handlers run after
    // each character: "300" passes through "3" and "30" before it is out of range.
    for (const char* c = text; *c; ++c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*c)));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(QChar(*c)));
        QApplication::sendEvent(box, &release);
    }
}

// A whole click, not just the press. The release reports no button as held, since the left one has
// just gone up. sendEvent delivers both before it returns, so the caller can check the result at
// once.
void Press(QWidget* widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(ColourPicker, ReadsThePageCancelLeavesItAloneOkWritesTheMixture) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    const std::string page = "<html>\r\n<body bgcolor = \"#FFFF00\" TEXT=#00FF00 onload=\"go()\">\r\ntext\r\n</body>";
    ScintillaRichText* document = DocumentWith(editor, page);

    // The lambda runs while the dialog is open and has to close it. The result tells whether a
    // dialog came up at all; without checking it, a dialog that failed to open would skip every
    // check inside unnoticed.
    bool checked = RunWithDialog(editor, "ColourPicker", [](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmColours");
        EXPECT_EQ(Shown(Child<QWidget>(dialog, "sspPreview"), QPalette::Window), QColor(255, 255, 0));
        EXPECT_EQ(Shown(Child<QLabel>(dialog, "lblText0"), QPalette::WindowText), QColor(0, 255, 0));
        // The text tab is current: its colour is in the controls.
        EXPECT_EQ(Child<QTabBar>(dialog, "TabStrip1")->currentIndex(), 0);
        // Slider2 is the green part and Text5 the same part in hexadecimal: the page's
        // TEXT=#00FF00 gives 255 and "FF".
        EXPECT_EQ(Child<QSlider>(dialog, "Slider2")->value(), 255);
        EXPECT_EQ(Child<QLineEdit>(dialog, "Text5")->text(), "FF");
        // A change made before Cancel, so that the comparison after the dialog shows it was
        // dropped.
        Child<QSlider>(dialog, "Slider1")->setValue(128);
        EXPECT_EQ(Shown(Child<QLabel>(dialog, "lblText3"), QPalette::WindowText), QColor(128, 255, 0));
        Child<QPushButton>(dialog, "cmdCancel")->click();
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(document->Text(), page);  // byte for byte

    // The second dialog reads the page afresh. The red of 128 tried before must not come back,
    // which the unchanged TEXT value at the end confirms.
    checked = RunWithDialog(editor, "ColourPicker", [](QWidget* dialog) {
        // Clicking the Link label makes links the target.
        QLabel* link = Child<QLabel>(dialog, "lblLink");
        Press(link, QPoint(2, 2));
        EXPECT_EQ(Child<QTabBar>(dialog, "TabStrip1")->currentIndex(), 2);
        // Out-of-range values are clamped; a hexadecimal box takes two digits.
        Type(Child<QLineEdit>(dialog, "Text1"), "300");
        EXPECT_EQ(Child<QSlider>(dialog, "Slider1")->value(), 255);
        EXPECT_EQ(Child<QLineEdit>(dialog, "Text1")->text(), "255");
        Type(Child<QLineEdit>(dialog, "Text5"), "1FF");
        EXPECT_EQ(Child<QLineEdit>(dialog, "Text5")->text(), "1F");
        // The third character was refused, leaving 0x1F, which is 31 in the slider and in the
        // decimal box Text2.
        EXPECT_EQ(Child<QSlider>(dialog, "Slider2")->value(), 0x1F);
        EXPECT_EQ(Child<QLineEdit>(dialog, "Text2")->text(), "31");
        // The page has no LINK, so the target started as the default blue, #0000FF. Red became 255
        // and green 31, while blue kept its 255.
        EXPECT_EQ(Shown(link, QPalette::WindowText), QColor(255, 31, 255));
        Child<QPushButton>(dialog, "cmdOK")->click();
    });
    EXPECT_TRUE(checked);
    // The three missing attributes go in right after the tag name and the two present ones are
    // rewritten where they stand, without the blanks around "=". The onload attribute and the tag
    // name keep their spelling.
    EXPECT_EQ(document->Text(),
              "<html>\r\n<body LINK=\"#FF1FFF\" ALINK=\"#FF00FF\" VLINK=\"#FF0000\" BGCOLOR=\"#FFFF00\" "
              "TEXT=\"#00FF00\" onload=\"go()\">\r\ntext\r\n</body>");
}

TEST(ColourPicker, LockMovesAllThreeOnceAndThePaletteGivesItsColour) {
    StartedEditor editor;
    // Built directly and not run, so no document is needed and Colours() can be read between the
    // steps.
    frmColours dialog(editor.main->options().TagCase, editor.main);
    // Set while the lock is still off; with it on, each slider would drag the other two away from
    // their values.
    for (auto [slider, value] : {std::pair{"Slider1", 100}, std::pair{"Slider2", 200}, std::pair{"Slider3", 250}})
        Child<QSlider>(&dialog, slider)->setValue(value);
    Child<QCheckBox>(&dialog, "Check1")->setChecked(true);
    // A move of 10 takes green from 200 to 210 and blue from 250 to 260, held at 255. If the
    // sliders moved by the lock set it off again, the shift would be added more than once.
    Child<QSlider>(&dialog, "Slider1")->setValue(110);
    EXPECT_EQ(Child<QSlider>(&dialog, "Slider2")->value(), 210);
    EXPECT_EQ(Child<QSlider>(&dialog, "Slider3")->value(), 255);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "Text3")->text(), "255");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "Text6")->text(), "FF");
    // Blue is the highest byte and red the lowest: FF is 255, D2 is 210 and 6E is 110.
    EXPECT_EQ(dialog.Colours().text, 0xFFD26Eu);

    // The background tab, then a press on the palette's top-left corner: white.
    Child<QTabBar>(&dialog, "TabStrip1")->setCurrentIndex(1);
    QWidget* palette = Child<QWidget>(&dialog, "Picture1");
    // The lock is still on here, yet the palette's colour has to arrive whole, with no part
    // shifted by the change of another.
    Press(palette, QPoint(0, 0));
    EXPECT_EQ(dialog.Colours().background, 0xFFFFFFu);
    EXPECT_EQ(Child<QSlider>(&dialog, "Slider1")->value(), 255);
    // The text colour is untouched by the background's change.
    EXPECT_EQ(dialog.Colours().text, 0xFFD26Eu);
}

TEST(ColourPicker, NoDocumentNoDialogAndAnEmptyDocumentGetsTheSkeleton) {
    StartedEditor editor;
    // No document is open, so no dialog is expected. The lambda is there to close one that appears
    // after all, which would otherwise wait for input.
    EXPECT_FALSE(RunWithDialog(editor, "ColourPicker", [](QWidget* dialog) {
        Child<QPushButton>(dialog, "cmdCancel")->click();
    }));
    editor.main->options().TagCase = "lower";
    ScintillaRichText* document = DocumentWith(editor, "");
    EXPECT_TRUE(RunWithDialog(editor, "ColourPicker", [](QWidget* dialog) {
        Child<QPushButton>(dialog, "cmdOK")->click();
    }));
    // OK without any change still writes the default colours. The line breaks are mixed, "\r\n"
    // after the first tag and "\n" after that, and the comparison is exact.
    EXPECT_EQ(document->Text(), "<html>\r\n<head>\n\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" "
                                "link=\"#0000FF\" alink=\"#FF00FF\" vlink=\"#FF0000\">\n</body>\n</html>");
}
