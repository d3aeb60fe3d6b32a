// The Forms Editor, the Form Elements entries and the format bar's option
// sample in the running editor.
#include "common/CommandRegistry.h"
#include "editor/builders/FormLines.h"
#include "editor/builders/frmForms.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Puts the text in a new document of its own and leaves the caret at a zero-based offset. Each
// call opens another document, so a loop over cases starts from fresh text while the editor and
// its dialog carry on from case to case. The pointer belongs to the editor and must not be deleted
// by the test.
ScintillaRichText* DocumentWith(StartedEditor& editor, const std::string& text, long caret) {
    ScintillaRichText* document = editor.documents().NewDocument("Text")->rtbEntry();
    document->SetText(text);
    document->SetSelStart(caret);
    return document;
}

// Opens the dialog through its command, as a user would, and then looks it up among the main
// window's children. A test that has inserted or closed calls this again to have the dialog read
// the document anew. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
frmForms* OpenForms(StartedEditor& editor) {
    EXPECT_TRUE(editor.main->commands().Run("FormsEditor"));
    auto* forms = Child<frmForms>(editor.main, "frmForms");
    EXPECT_TRUE(forms->isVisible());
    return forms;
}

// The text of a box as the user types it.
void Type(frmForms* forms, const char* box, const char* text) { Child<QLineEdit>(forms, box)->setText(text); }

// The offset of the first occurrence, in the type the caret calls take. A text that is not found
// comes out as -1, so the callers pass strings that do occur in their page.
long At(const std::string& text, const std::string& what) { return static_cast<long>(text.find(what)); }

// A form of an existing page: two-space indentation, a table, an image, a
// multi-line text area, a file input, ENCTYPE and class attributes, a
// comment after the start tag and text after the end tag.
const std::string kPageHead = "<P>Before</P>\r\n";
const std::vector<std::string> kFormLines = {
    "<FORM ACTION=\"up.cgi\" METHOD=POST ENCTYPE=\"multipart/form-data\"> <!-- upload -->",
    "  <INPUT TYPE=\"hidden\" NAME=\"id\" VALUE=\"7\">",
    "<TABLE CLASS=\"grid\">",
    "<TR><TH>File</TH><TD>",
    "  <INPUT TYPE=\"file\" NAME=\"up\" CLASS=\"wide\">",
    "</TD></TR>",
    "</TABLE>",
    "<IMG SRC=\"line.gif\">",
    "  Name: <input type=\"text\" name=\"n\" id=\"n\" class=\"c\" maxlength=8 disabled> (required)",
    "  <TEXTAREA NAME=\"note\" ROWS=3>first line",
    "second line</TEXTAREA>",
    "  <INPUT TYPE=\"submit\" VALUE=\"Send\"><BR>",
    "</form>"};
// Starts with a blank and a word on the same line as the end tag, so a page compares equal only if
// Insert stops right behind the end tag and leaves the rest of that line.
const std::string kPageTail = " after\r\n<P>End</P>";

// Builds both the page that goes in and the page expected back, so the two can differ in the
// form's lines and nowhere else.
std::string Page(const std::vector<std::string>& lines) { return kPageHead + JoinFormLines(lines) + kPageTail; }

TEST(FormsEditor, ANewFormIsWrittenFromTheBoxesInPlaceOfTheSelection) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    ScintillaRichText* text = DocumentWith(editor, "a[sel]b", 1);
    // With the caret at 1, a length of 5 selects "[sel]" and leaves "a" and "b" outside, which the
    // inserted form must then stand between.
    text->SetSelLength(5);
    frmForms* forms = OpenForms(editor);
    EXPECT_EQ(forms->Lines(), NewFormLines("UPPER"));
    // Lines are counted from the start tag as 0, so 1 is the first element of the form.
    EXPECT_EQ(forms->CurrentLine(), 1);

    // The element type is set before its boxes are filled, because the name box belongs to the
    // type: txtName7 for a text input here, txtName1 for a checkbox and txtName0 for a button in
    // the tests below.
    Child<QComboBox>(forms, "cmbElements")->setCurrentIndex(kTextInput);
    Type(forms, "txtName7", "q");
    Type(forms, "txtTextSize", "20");
    Child<QCheckBox>(forms, "chkAddBR")->setChecked(true);
    Type(forms, "txtFormAction", "go.cgi");
    Child<QComboBox>(forms, "cmbFormMethod")->setCurrentIndex(2);
    EXPECT_EQ(forms->Lines()[1], "\t<INPUT TYPE=\"text\" NAME=\"q\" SIZE=20><BR>");
    // The list shows the same text as Lines(), row for row, so the row must follow when a box
    // rewrites the line.
    EXPECT_EQ(Child<QListWidget>(forms, "lstForm")->item(1)->text().toStdString(), forms->Lines()[1]);

    Child<QPushButton>(forms, "cmdInsert")->click();
    EXPECT_EQ(text->Text(), "a<FORM ACTION=\"go.cgi\" METHOD=POST><BR>\r\n\t<INPUT TYPE=\"text\" NAME=\"q\" SIZE=20><BR>\r\n"
                            "</FORM>b");
    EXPECT_FALSE(forms->isVisible());
}

TEST(FormsEditor, AnExistingFormSurvivesOpeningAnIndentationChangeAndInsert) {
    StartedEditor editor;
    // The page writes most of its tags in upper case, so the opposite setting shows that the tag
    // case is not applied to lines that are merely read and inserted.
    editor.main->options().TagCase = "lower";
    const std::string page = Page(kFormLines);
    ScintillaRichText* text = DocumentWith(editor, page, At(page, "Name:"));

    frmForms* forms = OpenForms(editor);
    EXPECT_EQ(forms->Lines(), kFormLines);
    // The boxes show the form's own indentation.
    EXPECT_EQ(Child<QLineEdit>(forms, "txtSpaces")->text(), "2");
    EXPECT_TRUE(Child<QRadioButton>(forms, "optSpaces1")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(forms, "txtFormAction")->text(), "up.cgi");
    EXPECT_EQ(Child<QComboBox>(forms, "cmbFormMethod")->currentText(), "POST");
    Child<QPushButton>(forms, "cmdInsert")->click();
    // No box was touched, so reading the form and writing it back has to give the page byte for
    // byte, including the mixed tag case, the comment and the unquoted values.
    EXPECT_EQ(text->Text(), page);

    // The caret now stands in the second line of the text area, a line without a start tag, and
    // the whole form around it must still be found.
    text->SetSelStart(At(page, "second line"));
    forms = OpenForms(editor);
    EXPECT_EQ(forms->Lines(), kFormLines);
    // The two buttons choose what the count in txtSpaces counts: optSpaces1 stands for spaces, as
    // read from the page above, and optSpaces0 for tabs.
    Child<QRadioButton>(forms, "optSpaces0")->click();
    Type(forms, "txtSpaces", "1");
    std::vector<std::string> expected = kFormLines;
    for (size_t line : {1, 8, 9, 11})  // the element lines; the file input is none
        expected[line] = "\t" + expected[line].substr(2);
    EXPECT_EQ(forms->Lines(), expected);
    Child<QPushButton>(forms, "cmdInsert")->click();
    EXPECT_EQ(text->Text(), Page(expected));
}

TEST(FormsEditor, LinesReadBackIntoTheBoxesAndWriteTheSameLineAgain) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    const std::vector<std::string> lines = {
        "<FORM>",
        "\t<INPUT TYPE=\"checkbox\" NAME=\"c\" VALUE=\"1\" CHECKED onClick=\"f()\">x<BR>",
        "\t<TEXTAREA NAME=\"t\" ROWS=3>first",
        "more</TEXTAREA>",
        "</FORM>"};
    const std::string page = JoinFormLines(lines);
    // The caret is put in "more", the running-on part of the text area, so the form is found from
    // a line that holds no start tag.
    DocumentWith(editor, page, At(page, "more"));
    frmForms* forms = OpenForms(editor);

    forms->ChooseLine(0);  // the start tag: the first element is chosen
    EXPECT_EQ(forms->CurrentLine(), 1);
    EXPECT_EQ(Child<QComboBox>(forms, "cmbElements")->currentIndex(), kCheckbox);
    EXPECT_TRUE(Child<QCheckBox>(forms, "chkCheck")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(forms, "chkAddBR")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(forms, "txtCheckLabel")->text(), "x");  // a one-character label
    Type(forms, "txtName1", "other");
    // The dialog is given no box value for onClick in this test, yet the attribute must survive
    // the rewritten line in its old place and spelling.
    EXPECT_EQ(forms->Lines()[1], "\t<INPUT TYPE=\"checkbox\" NAME=\"other\" VALUE=\"1\" CHECKED onClick=\"f()\">x<BR>");
    // Typing the old name again must restore the line exactly, which shows that a rewrite adds or
    // loses nothing on the way.
    Type(forms, "txtName1", "c");
    EXPECT_EQ(forms->Lines(), lines);

    // The first line of a text area running on keeps no closing tag when rewritten.
    forms->ChooseLine(2);
    EXPECT_EQ(Child<QLineEdit>(forms, "txtTextAreaLabel")->text(), "first");
    Type(forms, "txtTextAreaRows", "4");
    EXPECT_EQ(forms->Lines()[2], "\t<TEXTAREA NAME=\"t\" ROWS=4>first");
    EXPECT_EQ(forms->Lines()[3], "more</TEXTAREA>");

    // Add <BR> ticked and unticked gives the line back as it was.
    forms->ChooseLine(4);  // the end tag: the line before it
    EXPECT_EQ(forms->CurrentLine(), 3);
    auto* addBR = Child<QCheckBox>(forms, "chkAddBR");
    EXPECT_FALSE(addBR->isChecked());
    addBR->setChecked(true);
    EXPECT_EQ(forms->Lines()[3], "more</TEXTAREA><BR>");
    addBR->setChecked(false);
    EXPECT_EQ(forms->Lines()[3], "more</TEXTAREA>");
}

TEST(FormsEditor, TheStartTagChangesOnlyWhereAFormBoxChanges) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    const std::string page = "<FORM ACTION=\"up.cgi\" METHOD=POST ENCTYPE=\"multipart/form-data\"> <!-- x -->\r\n"
                             "<INPUT TYPE=\"file\" NAME=\"f\">\r\n</FORM>";
    // Offset 70 lies in the comment behind the start tag: the tag takes the offsets 0 to 63 and
    // the comment 65 to 74. A caret there counts as being in the form.
    ScintillaRichText* text = DocumentWith(editor, page, 70);
    frmForms* forms = OpenForms(editor);
    Child<QPushButton>(forms, "cmdInsert")->click();
    EXPECT_EQ(text->Text(), page);

    // Insert replaced the text of the form, so the caret is set again before the dialog reads the
    // page a second time.
    text->SetSelStart(70);
    forms = OpenForms(editor);
    Type(forms, "txtFormName", "up");
    // A new NAME goes in front of ACTION, while ENCTYPE and the comment behind the tag stay as
    // they were.
    EXPECT_EQ(forms->Lines()[0],
              "<FORM NAME=\"up\" ACTION=\"up.cgi\" METHOD=POST ENCTYPE=\"multipart/form-data\"> <!-- x -->");
    Child<QComboBox>(forms, "cmbFormMethod")->setCurrentIndex(0);  // "None"
    // Choosing "None" takes the whole METHOD attribute out, together with the blank that set it
    // off, and not just its value.
    EXPECT_EQ(forms->Lines()[0], "<FORM NAME=\"up\" ACTION=\"up.cgi\" ENCTYPE=\"multipart/form-data\"> <!-- x -->");
}

// A form of the page keeps every byte the user did not change through a box:
// attributes the dialog does not show, their quotes (single, double, none),
// their order, the tag case and the text around the tags.
TEST(FormsEditor, AFormOfThePageKeepsEveryByteNoBoxChanged) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    const std::string page =
        "<P>Before</P>\n"
        "<form id=\"signup\" class='wide' action=\"/cgi-bin/join.cgi\" method=post "
        "enctype=\"multipart/form-data\" novalidate>\n"
        "  Name: <input type='text' id=\"n\" name=who maxlength=40 placeholder=\"Your name\" required "
        "data-check=\"name\" aria-label='Name'>\n"
        "  <Input Type=\"checkbox\" NAME=\"news\" VALUE='yes' CHECKED class=opt>Send me news<BR>\n"
        "  <textarea name=\"note\" rows=3 class=\"big\" placeholder='Anything else?'></textarea>\n"
        "</form>\n"
        "<P>After</P>";
    ScintillaRichText* text = DocumentWith(editor, page, At(page, "Name:"));
    frmForms* forms = OpenForms(editor);
    // ASSERT, because the boxes filled next write to the current line. With another line current,
    // the comparisons below would say nothing useful.
    ASSERT_EQ(forms->CurrentLine(), 1);
    Type(forms, "txtName7", "member");
    // The input has no SIZE yet, so this adds an attribute, whereas the name above replaces a
    // value that is already there.
    Type(forms, "txtTextSize", "30");
    // The form's boxes write to the start tag whichever element is current, so no line has to be
    // chosen first.
    Type(forms, "txtFormAction", "/cgi-bin/signup.cgi");
    forms->ChooseLine(2);
    Child<QCheckBox>(forms, "chkCheck")->setChecked(false);
    forms->ChooseLine(3);
    Type(forms, "txtTextAreaCols", "40");
    Child<QPushButton>(forms, "cmdInsert")->click();

    std::string expected = page;
    // Replaces the first occurrence in the expected page. A text that does not occur makes replace
    // throw std::out_of_range, so a mistyped change cannot pass unnoticed.
    auto change = [&expected](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    // A value that had no quotes gets none when it changes. The added attribute comes right behind
    // NAME and follows the tag case setting, although the tag around it is in lower case.
    change("name=who", "name=member SIZE=30");
    change("/cgi-bin/join.cgi", "/cgi-bin/signup.cgi");
    change("VALUE='yes' CHECKED", "VALUE='yes'");
    change("rows=3", "rows=3 COLS=40");
    EXPECT_EQ(text->Text(), expected);
}

TEST(FormsEditor, OutsideAFormANewFormGoesAtTheCaret) {
    // The bar in the pages is ordinary text and not a caret mark. It stays in the document and in
    // the expected result, where it shows on which side the new form went.
    struct Case {
        const char* name;
        const char* page;
        const char* caretAfter;  // the caret goes just after the first occurrence
    };
    const Case cases[] = {
        {"after the end tag", "<form>\r\n<input type=\"text\">\r\n</form>|tail", "</form>"},
        {"in a form whose end tag is indented", "<form>\r\n<input type=\"text\">|\r\n  </form>", "\">"},
        {"in a form without an end tag", "<form>\r\n<input type=\"text\">|", "\">"},
    };
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string page = c.page;
        // The length is added to get behind the text found. In the first case "</form>" starts at
        // 29 and is 7 long, so the caret is at 36, just before the bar.
        const long caret = At(page, c.caretAfter) + static_cast<long>(std::string(c.caretAfter).size());
        ScintillaRichText* text = DocumentWith(editor, page, caret);
        frmForms* forms = OpenForms(editor);
        // The input standing in the page must not be taken over: without a complete form around
        // the caret, the dialog offers the same lines as in an empty document.
        EXPECT_EQ(forms->Lines(), NewFormLines("UPPER"));
        Child<QPushButton>(forms, "cmdInsert")->click();
        // The expected page is the old one with the new form put in at the caret, so the
        // incomplete or finished form nearby has to remain untouched.
        page.insert(static_cast<size_t>(caret), JoinFormLines(NewFormLines("UPPER")));
        EXPECT_EQ(text->Text(), page);
    }
}

// Insert writes the page's own line ends: an LF page stays LF, a CR LF page
// CR LF, and a page that mixes them takes those of the form's first line (of
// the caret's line for a new form).
TEST(FormsEditor, InsertWritesThePagesOwnLineEnds) {
    // The caret goes in front of the first occurrence of caretAt, unlike in the test above, where
    // it goes behind.
    struct Case {
        const char* name;
        const char* page;
        const char* caretAt;
        const char* result;
    };
    // Besides the line ends, an empty line inside the form is dropped on Insert, as in the LF page
    // and the mixed page. In the mixed page the form takes LF from its first line, while the CR LF
    // before the form and after " tail" remain.
    const Case cases[] = {
        {"an LF page", "x\n<form>\n\n<input type=\"text\">\n</form> tail\nmore", "<input",
         "x\n<form>\n<input type=\"text\">\n</form> tail\nmore"},
        {"a CR LF page", "x\r\n<form>\r\n<input type=\"text\">\r\n</form>\r\n", "<input",
         "x\r\n<form>\r\n<input type=\"text\">\r\n</form>\r\n"},
        {"a CR page", "<form>\r<input type=\"text\">\r</form>", "<input", "<form>\r<input type=\"text\">\r</form>"},
        {"a mixed page", "x\r\n<form>\n\n<input type=\"text\">\r</form> tail\r\nmore", "<input",
         "x\r\n<form>\n<input type=\"text\">\n</form> tail\r\nmore"},
        {"a new form on an LF page", "a|\nb", "|", "a<form>\n<input type=\"button\">\n</form>|\nb"},
    };
    StartedEditor editor;
    editor.main->options().TagCase = "lower";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = c.page;
        ScintillaRichText* text = DocumentWith(editor, page, At(page, c.caretAt));
        // No box is touched, so any difference between page and result comes from reading and
        // writing the form alone.
        Child<QPushButton>(OpenForms(editor), "cmdInsert")->click();
        EXPECT_EQ(text->Text(), c.result);
    }
}

// A form that is no longer where it was when the dialog opened is left
// alone: the form goes in place of the selection.
TEST(FormsEditor, AFormThatMovedIsLeftAlone) {
    StartedEditor editor;
    const std::string page = "x\n<form>\n<input type=\"text\">\n</form> tail\nmore";
    ScintillaRichText* text = DocumentWith(editor, page, At(page, "<input"));
    frmForms* forms = OpenForms(editor);
    // The text is replaced while the dialog is open, so the place it read the form from no longer
    // holds that form, or even exists in a text of three characters.
    text->SetText("abc");
    text->SetSelStart(1);
    Child<QPushButton>(forms, "cmdInsert")->click();
    // The lines go in at the caret between "a" and "bc", with the LF line ends of the page they
    // were read from. The text " tail" was never part of the form and does not come along.
    EXPECT_EQ(text->Text(), "a<form>\n<input type=\"text\">\n</form>bc");
}

TEST(FormsEditor, WithoutADocumentANewFormOpensAndInsertDoesNothing) {
    StartedEditor editor;
    editor.main->options().TagCase = "lower";
    // The command needs a document; the dialog, once made, still copes without one.
    DocumentWith(editor, "<form>\r\n<input type=\"text\">\r\n</form>", 8);
    frmForms* forms = OpenForms(editor);
    Child<QPushButton>(forms, "cmdClose")->click();
    editor.documents().SetSaved(0, true);
    editor.documents().CloseActiveDocument();
    // The rest of the test is meaningless while some document is still active, so it ends here in
    // that case.
    ASSERT_EQ(editor.documents().ActiveDocument(), nullptr);
    EXPECT_FALSE(editor.main->commands().Run("FormsEditor"));
    // Called directly, because the command has just refused to run. The lines must be those of a
    // new form and not the ones read from the closed document.
    forms->ShowForms();
    EXPECT_EQ(forms->Lines(), NewFormLines("lower"));
    Child<QPushButton>(forms, "cmdInsert")->click();
    // With a document, Insert hides the dialog. Here nothing was inserted, so it stays open and
    // the user's lines are not lost.
    EXPECT_TRUE(forms->isVisible());
}

TEST(FormsEditor, TheIndentationCountIsAWholeNumberFromZeroTo32) {
    struct Case {
        const char* typed;
        const char* shown;
        size_t tabs;
    };
    // The box itself is corrected as well as the line: 99999999 is shown as 32 and gives 32 tabs,
    // while letters, an empty box and a negative number are shown as 0 and give no indentation.
    const Case cases[] = {{"3", "3", 3}, {"99999999", "32", 32}, {"abc", "0", 0}, {"", "0", 0}, {"-2", "0", 0}};
    StartedEditor editor;
    DocumentWith(editor, "", 0);
    frmForms* forms = OpenForms(editor);
    Type(forms, "txtName0", "b");  // the element line is now written by the dialog
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(forms, "txtSpaces", c.typed);
        EXPECT_EQ(Child<QLineEdit>(forms, "txtSpaces")->text(), c.shown);
        EXPECT_EQ(forms->Lines()[1], std::string(c.tabs, '\t') + "<INPUT TYPE=\"button\" NAME=\"b\">");
    }
}

TEST(FormsEditor, AddingAndRemovingLines) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    ScintillaRichText* text = DocumentWith(editor, "", 0);
    frmForms* forms = OpenForms(editor);
    auto* remove = Child<QPushButton>(forms, "cmdRemove");
    // A new form has a single element, which may not be removed, so the button starts out
    // disabled.
    EXPECT_FALSE(remove->isEnabled());
    Child<QPushButton>(forms, "cmdAddBelow")->click();
    EXPECT_EQ(forms->CurrentLine(), 2);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(forms->Lines()[2], "");  // empty until a box or the type changes
    Child<QComboBox>(forms, "cmbElements")->setCurrentIndex(kReset);
    // The new line takes place 2 and pushes the reset button to 3, so the current line keeps its
    // number but is a different line.
    Child<QPushButton>(forms, "cmdAddAbove")->click();
    EXPECT_EQ(forms->CurrentLine(), 2);
    Child<QComboBox>(forms, "cmbElements")->setCurrentIndex(kHidden);
    // The first button has no tab because no box or type change has rewritten it since the form
    // was new. The two added lines were written by the dialog and carry its indentation of one
    // tab.
    EXPECT_EQ(forms->Lines(), (std::vector<std::string>{"<FORM>", "<INPUT TYPE=\"button\">", "\t<INPUT TYPE=\"hidden\">",
                                                        "\t<INPUT TYPE=\"reset\">", "</FORM>"}));
    forms->ChooseLine(3);
    remove->click();  // the end tag comes to its place: the last element is current
    EXPECT_EQ(forms->CurrentLine(), 2);
    remove->click();
    EXPECT_FALSE(remove->isEnabled());
    // The button is disabled by now, and click() on a disabled button does nothing in Qt.
    remove->click();  // one element is always left
    EXPECT_EQ(forms->Lines(), (std::vector<std::string>{"<FORM>", "<INPUT TYPE=\"button\">", "</FORM>"}));

    Child<QPushButton>(forms, "cmdClose")->click();
    EXPECT_FALSE(forms->isVisible());
    // Closing drops the lines worked on; the document changes through Insert alone.
    EXPECT_EQ(text->Text(), "");
}

TEST(FormElementsEntries, EachReplacesTheSelectionInTheTagCase) {
    // The command's key beside the element whose text it must insert.
    const std::pair<const char*, FormElement> entries[] = {
        {"FormButton", FormElement::Button},     {"FormReset", FormElement::Reset},
        {"FormSubmit", FormElement::Submit},     {"FormText", FormElement::Text},
        {"FormHidden", FormElement::Hidden},     {"FormPassword", FormElement::Password},
        {"FormRadio", FormElement::Radio},       {"FormCheckbox", FormElement::Checkbox},
        {"FormTextArea", FormElement::TextArea}, {"FormOption", FormElement::Option}};
    StartedEditor editor;
    for (const char* tagCase : {"UPPER", "lower"})
        for (const auto& [key, element] : entries) {
            SCOPED_TRACE(std::string(key) + " " + tagCase);
            editor.main->options().TagCase = tagCase;
            ScintillaRichText* text = DocumentWith(editor, "a[sel]b", 1);
            text->SetSelLength(5);
            EXPECT_TRUE(editor.main->commands().Run(key));
            // The expected text comes from the same function that makes the elements, so this
            // checks which element a command inserts, where, and in which case, but not the
            // wording of the markup.
            const std::string inserted = FormElementText(element, tagCase);
            EXPECT_EQ(text->Text(), "a" + inserted + "b");
            // The caret ends behind the inserted text, so further typing continues there: the 1 is
            // the "a" before it.
            EXPECT_EQ(text->SelStart(), 1 + static_cast<long>(inserted.size()));
        }
}

TEST(FormSamples, OneUserActionOnTheOptionSampleInsertsOneOption) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    ScintillaRichText* text = DocumentWith(editor, "", 0);
    EXPECT_TRUE(editor.main->commands().Run("ToolTabFormat"));  // the page with the samples in front
    Pump();
    auto* option = Child<QRadioButton>(editor.main, "Option1");
    ASSERT_TRUE(option->isVisible());
    // sendEvent delivers the event at once and does not move the real focus, so the test decides
    // the order and the reason of each focus change, whatever the window system does.
    auto focusIn = [option](Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusIn, reason);
        QApplication::sendEvent(option, &event);
    };
    const std::string one = "<OPTION VALUE=\"<-Text to Display Here->\">";

    // A mouse click: the button gets the focus, then the press and the release.
    const QPointF at(option->width() / 2.0, option->height() / 2.0);
    focusIn(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, at, option->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(option, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, option->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(option, &release);
    // The focus and the click both reach the sample, yet they are one action of the user and must
    // leave one option, not two.
    EXPECT_EQ(text->Text(), one);

    focusIn(Qt::TabFocusReason);  // reached with the keyboard
    // From the keyboard there is no click to follow, so gaining the focus must insert by itself.
    EXPECT_EQ(text->Text(), one + one);
    focusIn(Qt::ActiveWindowFocusReason);  // the window comes back: no action on the sample
    focusIn(Qt::PopupFocusReason);
    EXPECT_EQ(text->Text(), one + one);
}

}  // namespace
