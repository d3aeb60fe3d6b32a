/*
 * Checks the code that turns lines of an HTML form into dialog boxes and back. A reader gives an
 * element's type, its box values and whether a line break tag or an unfinished text area follows;
 * a writer builds a whole line from boxes; an editor compares the boxes with the existing line and
 * rewrites only the attributes that differ. Around these stand helpers that find the form at the
 * caret, split and join its lines, choose line ends and set the indentation. Round trips tie
 * reader, writer and editor together, so a change in one usually has to be matched in the others.
 */
#include "editor/builders/FormLines.h"

#include <gtest/gtest.h>

namespace {

using Field = std::string ElementBoxes::*;

// Boxes with the named fields filled and the rest empty.
ElementBoxes Boxes(std::initializer_list<std::pair<Field, const char*>> fields) {
    ElementBoxes b;
    // The keys are pointers to members of ElementBoxes, so a case can name just the boxes it
    // fills; the others stay empty and are compared as empty.
    for (const auto& [field, value] : fields)
        b.*field = value;
    return b;
}

// Every box of every type filled with a value of its own.
ElementBoxes FullBoxes(int type) {
    ElementBoxes b;
    b.Name = "n" + std::to_string(type);
    if (type != kTextArea)
        b.Value = "v a>l";  // a blank and a ">" inside the quotes
    // Each block below fills only boxes that the type can write. A value in any other box would be
    // lost on writing, and the round trip would fail.
    if (type == kButton || type == kCheckbox || type == kRadio || type == kReset || type == kSubmit)
        b.OnClick = "go('x')";
    if (type == kCheckbox || type == kRadio) {
        b.Checked = true;
        b.Label = "Label text";
    }
    if (type == kPassword || type == kTextInput)
        b.Size = "20";
    if (type == kTextInput || type == kTextArea) {
        b.OnBlur = "b()";
        b.OnChange = "c()";
        b.OnFocus = "f()";
        b.OnSelect = "s()";
    }
    if (type == kTextArea) {
        b.Rows = "4";
        b.Cols = "40";
        b.Label = "Some text";
    }
    return b;
}

TEST(FormElementLine, TheExampleLine) {
    ElementBoxes boxes;
    boxes.Name = "q";
    boxes.Size = "20";
    // The style holds the indent, whether a line break tag follows and, as a third member, whether
    // the text area stays open. SIZE is written without quotes, unlike TYPE and NAME.
    EXPECT_EQ(WriteElementLine(kTextInput, boxes, {"\t", true}, "UPPER"),
              "\t<INPUT TYPE=\"text\" NAME=\"q\" SIZE=20><BR>");
}

TEST(FormElementLine, EveryTypeFullyFilledReadsBackAndWritesTheSameLine) {
    for (const char* tagCase : {"UPPER", "lower"})
        for (bool addBR : {false, true})
            for (int type = 0; type < kElementTypes; ++type) {
                SCOPED_TRACE(std::string(kElementTypeWords[type]) + " " + tagCase + (addBR ? " <BR>" : ""));
                const ElementBoxes boxes = FullBoxes(type);
                const std::string line = WriteElementLine(type, boxes, {"\t\t", addBR}, tagCase);
                // Reading what was just written must give the same boxes, and writing those again
                // must give the same line. Together the two checks catch a piece that is written
                // but not read as well as one that is read but written differently.
                const ElementReading reading = ReadElementLine(line);
                ASSERT_EQ(reading.type, type);
                EXPECT_EQ(reading.boxes, boxes);
                EXPECT_EQ(reading.addBR, addBR);
                EXPECT_FALSE(reading.openTextArea);
                EXPECT_EQ(WriteElementLine(type, reading.boxes, {"\t\t", reading.addBR}, tagCase), line);
            }
}

TEST(FormElementLine, WordsThatKeepTheirCaseAndPiecesLeftOut) {
    struct Case {
        int type;
        ElementBoxes boxes;
        const char* tagCase;
        const char* line;
    };
    ElementBoxes checked;
    checked.Checked = true;
    checked.OnClick = "f()";
    ElementBoxes area;
    area.Rows = "3";
    // CHECKED and the mixed case of onClick stay as they are even in lower case. A tag case other
    // than lower, such as "As written", gives upper case for a new line. Empty boxes leave out
    // their attributes altogether.
    const Case cases[] = {
        {kCheckbox, checked, "lower", "<input type=\"checkbox\" CHECKED onClick=\"f()\">"},
        {kRadio, {}, "UPPER", "<INPUT TYPE=\"radio\">"},
        {kTextArea, area, "lower", "<textarea rows=3></textarea>"},
        {kTextArea, {}, "As written", "<TEXTAREA></TEXTAREA>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteElementLine(c.type, c.boxes, {}, c.tagCase), c.line);
}

TEST(FormElementLine, OnlyInputsOfTheListAndTextAreasAreElementLines) {
    struct Case {
        const char* line;
        bool element;
    };
    // Plain text may stand before the element, as in "Name:", but another tag may not, so an input
    // inside a table cell does not count. The tag also has to end on the same line, and an input
    // needs a TYPE from the list, which file is not.
    const Case cases[] = {
        {"<TABLE BORDER=1>", false},
        {"\t<TR>", false},
        {"<TD>Name:</TD>", false},
        {"<TH>", false},
        {"<TT>x</TT>", false},
        {"  <IMG SRC=\"a.gif\">", false},
        {"<I>note</I>", false},
        {"second line</TEXTAREA>", false},
        {"<INPUT TYPE=\"file\" NAME=\"f\">", false},
        {"<INPUT NAME=\"x\">", false},
        {"<INPUT TYPE=\"textarea\">", false},
        {"<INPUTS TYPE=\"text\">", false},
        {"<TEXTAREAS>", false},
        {"<INPUT TYPE=\"text\"", false},             // the tag runs on to the next line
        {"<INPUT TYPE=\"text\" VALUE=\"b>", false},  // so does one whose quote never closes
        {"<TD><INPUT TYPE=\"text\"></TD>", false},
        {"<P>Caption", false},
        {"", false},
        {"<INPUT TYPE=\"text\">", true},
        {"\t<input type='TEXT' name=q>", true},
        {"Name: <INPUT TYPE=\"password\">", true},
        {"<TEXTAREA>", true},
        {"  <textarea\tname=\"a\">first line", true},
        {"<INPUT TYPE=\"checkbox\"><BR>", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsElementLine(c.line), c.element) << c.line;
}

TEST(FormElementLine, ReadingKeepsTextsOfAnyLengthAndSkipsBrokenAttributes) {
    struct Case {
        const char* name;
        const char* line;
        int type;
        ElementBoxes boxes;
        bool openTextArea;
    };
    // When an attribute appears twice, the first counts. An empty value reads the same as a
    // missing attribute, and attributes that the type has no box for are skipped. The last field
    // is true only when the line holds no closing tag for the text area.
    const Case cases[] = {
        {"one-character label", "<INPUT TYPE=\"radio\" NAME=\"r\">x", kRadio,
         Boxes({{&ElementBoxes::Name, "r"}, {&ElementBoxes::Label, "x"}}), false},
        {"two-character text", "<TEXTAREA>ab</TEXTAREA>", kTextArea, Boxes({{&ElementBoxes::Label, "ab"}}), false},
        {"empty text", "<TEXTAREA></textarea>", kTextArea, {}, false},
        {"text running on", "<TEXTAREA ROWS=2>first line", kTextArea,
         Boxes({{&ElementBoxes::Label, "first line"}, {&ElementBoxes::Rows, "2"}}), true},
        {"text after the closing tag", "<textarea>ab</textarea> more", kTextArea, Boxes({{&ElementBoxes::Label, "ab"}}),
         false},
        {"lower-case event name", "<input type=\"button\" onclick=\"go()\">", kButton,
         Boxes({{&ElementBoxes::OnClick, "go()"}}), false},
        {"unquoted and single-quoted values", "<INPUT TYPE=text NAME='a b' VALUE=c SIZE=\"5\">", kTextInput,
         Boxes({{&ElementBoxes::Name, "a b"}, {&ElementBoxes::Value, "c"}, {&ElementBoxes::Size, "5"}}), false},
        {"the first of two", "<INPUT TYPE=\"hidden\" NAME=\"a\" NAME=\"b\">", kHidden,
         Boxes({{&ElementBoxes::Name, "a"}}), false},
        {"a name inside a value", "<INPUT TYPE=\"submit\" VALUE=\"NAME=x\">", kSubmit,
         Boxes({{&ElementBoxes::Value, "NAME=x"}}), false},
        {"an empty value", "<INPUT TYPE=\"reset\" NAME=\"\" VALUE=\"v\">", kReset, Boxes({{&ElementBoxes::Value, "v"}}),
         false},
        {"attributes the type has not", "<INPUT TYPE=\"hidden\" SIZE=3 onClick=\"x\">", kHidden, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementReading reading = ReadElementLine(c.line);
        // The type is empty when the line holds no element, so the test stops here before
        // comparing boxes that would mean nothing.
        ASSERT_EQ(reading.type, c.type);
        EXPECT_EQ(reading.boxes, c.boxes);
        EXPECT_EQ(reading.openTextArea, c.openTextArea);
    }
}

TEST(FormElementLine, ATextAreaRunningOnIsWrittenWithoutItsClosingTag) {
    const std::string line = "\t<TEXTAREA NAME=\"c\" ROWS=3>first";
    const ElementReading reading = ReadElementLine(line);
    ASSERT_EQ(reading.type, kTextArea);
    // The rest of the text stands on the following lines together with the closing tag. Without
    // the open flag the writer would close the area on this line and cut that text off from it.
    EXPECT_EQ(WriteElementLine(kTextArea, reading.boxes, {"\t", reading.addBR, reading.openTextArea}, "UPPER"), line);
}

TEST(FormElementLine, AddBRTakesOffOnlyATrailingBR) {
    struct Case {
        const char* line;
        const char* without;
    };
    // The tag is recognised in either case and only at the very end; a line without it, even an
    // empty one, comes back unchanged.
    const Case cases[] = {{"<INPUT TYPE=\"text\"><BR>", "<INPUT TYPE=\"text\">"},
                          {"<input type=\"text\"><br>", "<input type=\"text\">"},
                          {"<INPUT TYPE=\"text\">", "<INPUT TYPE=\"text\">"},
                          {"abc", "abc"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(RemoveTrailingBR(c.line), c.without) << c.line;
    EXPECT_EQ(AppendBR("<x>", "lower"), "<x><br>");
}

// A line of the page changes only where a box changed: the attributes the
// dialog does not show, quotes of every kind, the order and the tag's case
// keep their bytes.
TEST(FormElementEditing, AChangedBoxRewritesOnlyItsOwnAttribute) {
    // The three lines mix quoting styles, attributes without a value and text around the element,
    // so a rewrite that went through the boxes alone would lose something visible.
    const std::string text = "  Name: <input type='text' id=\"n\" class=wide name=q maxlength=8 "
                             "placeholder=\"Your name\" required data-x=\"1\" aria-label='Name'> (required)";
    const std::string checkbox = "\t<INPUT class=\"c\" TYPE=\"checkbox\" NAME=\"c\" CHECKED data-k='v'>Yes<br>";
    const std::string area = "<textarea Name=\"t\" rows=3 class=\"big\" required>old text</TEXTAREA> after";
    using Change = void (*)(ElementBoxes&);
    struct Case {
        const char* name;
        // A reference to one of the three strings above, which outlive the cases.
        const std::string& line;
        int type;
        Change change;
        std::string expected;
    };
    // Builds the expected line from a copy of the original, so whatever is not named in a case is
    // required to stay the same. The searched piece has to occur in the line, because replacing at
    // a position that was not found throws.
    auto replaced = [](std::string line, const std::string& from, const std::string& to) {
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    // A changed value keeps its quoting style as long as the style can hold it: who stays bare, "a
    // b" gets double quotes, and a double quote inside switches to single ones. A cleared box
    // takes the blank before its attribute along. A new attribute goes behind the one that
    // precedes it in the writer's order, so cols lands where rows was taken out.
    const Case cases[] = {
        {"an unquoted value stays unquoted", text, kTextInput, [](ElementBoxes& b) { b.Name = "who"; },
         replaced(text, "name=q", "name=who")},
        {"an unquoted value that needs quotes gets them", text, kTextInput, [](ElementBoxes& b) { b.Name = "a b"; },
         replaced(text, "name=q", "name=\"a b\"")},
        {"a value newly given goes after the one before it", text, kTextInput,
         [](ElementBoxes& b) { b.Value = "v"; }, replaced(text, "name=q", "name=q value=\"v\"")},
        {"so does a size", text, kTextInput, [](ElementBoxes& b) { b.Size = "20"; },
         replaced(text, "name=q", "name=q size=20")},
        {"and an event", text, kTextInput, [](ElementBoxes& b) { b.OnFocus = "f()"; },
         replaced(text, "name=q", "name=q onFocus=\"f()\"")},
        {"a value cleared goes with its blank", text, kTextInput, [](ElementBoxes& b) { b.Name.clear(); },
         replaced(text, " name=q", "")},
        {"another type keeps the quotes of TYPE", text, kPassword, [](ElementBoxes&) {},
         replaced(text, "type='text'", "type='password'")},
        {"a double-quoted value taking a single quote keeps its quotes", checkbox, kCheckbox,
         [](ElementBoxes& b) { b.Name = "it's"; }, replaced(checkbox, "NAME=\"c\"", "NAME=\"it's\"")},
        {"a double-quoted value taking a double quote changes them", checkbox, kCheckbox,
         [](ElementBoxes& b) { b.Name = "say \"hi\""; }, replaced(checkbox, "NAME=\"c\"", "NAME='say \"hi\"'")},
        {"CHECKED unticked", checkbox, kCheckbox, [](ElementBoxes& b) { b.Checked = false; },
         replaced(checkbox, " CHECKED", "")},
        {"the label", checkbox, kCheckbox, [](ElementBoxes& b) { b.Label = "No"; },
         replaced(checkbox, ">Yes<br>", ">No<br>")},
        {"the text area's text", area, kTextArea, [](ElementBoxes& b) { b.Label = "new"; },
         replaced(area, "old text", "new")},
        {"rows cleared and cols given", area, kTextArea,
         [](ElementBoxes& b) {
             b.Rows.clear();
             b.Cols = "40";
         },
         replaced(area, "rows=3", "cols=40")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementReading reading = ReadElementLine(c.line);
        ASSERT_TRUE(reading.type.has_value());
        // Starting from what was read makes the case's change the only difference between the
        // boxes and the line.
        ElementBoxes boxes = reading.boxes;  // as the dialog shows the line
        c.change(boxes);
        // Neither this indent nor the lower tag case touches what is already on the line: the
        // expected texts keep their own leading blanks and upper-case tags. The tag case shows
        // only in attributes that are added.
        const ElementLineStyle style{"\t\t", reading.addBR, reading.openTextArea};
        EXPECT_EQ(EditElementLine(c.line, c.type, boxes, style, "lower"), c.expected);
    }
}

TEST(FormElementEditing, ALineWhoseBoxesDidNotChangeKeepsEveryByte) {
    // These lines contain things the writer would never produce, such as an empty VALUE, blanks
    // around an equals sign and mixed-case names. They survive because unchanged boxes cause no
    // rewriting at all, whatever indent and tag case are passed.
    for (const char* line : {"  Name: <input type='TEXT' ID=n name=\"q\" VALUE=\"\" Size = 4 required>x",
                             "<Input Type=\"Radio\" checked name=r>A label<BR>",
                             "\t<TEXTAREA NAME=\"t\" ROWS=3>first line",
                             "<textarea>text</textarea><!-- note -->"}) {
        const ElementReading reading = ReadElementLine(line);
        ASSERT_TRUE(reading.type.has_value()) << line;
        EXPECT_EQ(EditElementLine(line, *reading.type, reading.boxes, {"", reading.addBR, reading.openTextArea},
                                  "UPPER"),
                  line);
    }
}

TEST(FormElementEditing, ABRTickAndALineThatIsNoElement) {
    // The line break tag goes to the end of the whole line, behind the trailing x, not directly
    // behind the input.
    EXPECT_EQ(EditElementLine("<input type=text name=a> x", kTextInput, Boxes({{&ElementBoxes::Name, "a"}}),
                              {"", true}, "lower"),
              "<input type=text name=a> x<br>");
    // An empty line (just added) is written whole, as the dialog writes a line.
    ElementBoxes boxes;
    boxes.Name = "b";
    EXPECT_EQ(EditElementLine("", kButton, boxes, {"\t"}, "UPPER"), "\t<INPUT TYPE=\"button\" NAME=\"b\">");
    // A line without an element has nothing to edit in place, so it is replaced as a whole and its
    // caption goes with it.
    EXPECT_EQ(EditElementLine("<P>Caption", kButton, boxes, {"\t"}, "UPPER"), "\t<INPUT TYPE=\"button\" NAME=\"b\">");
}

// An input turned into a text area and back keeps the attributes the dialog
// does not show and any text after the element.
TEST(FormElementEditing, InputAndTextAreaTurnIntoEachOtherInPlace) {
    ElementBoxes area;
    area.Name = "a";
    area.Label = "T";
    // TYPE disappears because a text area has none, the label becomes the text, and a closing tag
    // is put in before the tail.
    EXPECT_EQ(EditElementLine("<input type=\"text\" name=\"a\" id=\"x\"> tail", kTextArea, area, {}, "lower"),
              "<textarea name=\"a\" id=\"x\">T</textarea> tail");
    ElementBoxes text;
    text.Name = "t";
    // The other way round, the old text and the closing tag are dropped and TYPE is added as the
    // first attribute.
    EXPECT_EQ(EditElementLine("<TEXTAREA NAME=\"t\" class=\"c\">old</TEXTAREA> tail", kTextInput, text, {}, "UPPER"),
              "<INPUT TYPE=\"text\" NAME=\"t\" class=\"c\"> tail");
}

TEST(FormLineEditing, TheStartTagKeepsWhatNoBoxChanged) {
    const std::string line = "<form id=\"f\" class='c' action=\"up.cgi\" method=post "
                             "enctype=\"multipart/form-data\" novalidate> <!-- upload -->";
    const FormBoxes read = ReadFormLine(line, {});
    // The method is read as POST although the line spells it in lower case, and enctype and
    // novalidate have no box.
    ASSERT_EQ(read, (FormBoxes{"", "", "up.cgi", "POST", ""}));
    auto replaced = [&line](const std::string& from, const std::string& to) {
        std::string edited = line;
        edited.replace(edited.find(from), from.size(), to);
        return edited;
    };
    struct Case {
        const char* name;
        FormBoxes after;
        std::string expected;
    };
    // The editor compares the boxes before and after, not the boxes with the line, so an unchanged
    // POST leaves method=post in its own spelling. Choosing None removes the attribute. A new name
    // goes in front of the action because the writer puts it first.
    const Case cases[] = {
        {"nothing changed", read, line},
        {"a name goes before the action", {"up", "", "up.cgi", "POST", ""}, replaced(" action=", " name=\"up\" action=")},
        {"the action in place", {"", "", "go.cgi", "POST", ""}, replaced("up.cgi", "go.cgi")},
        {"a method of the list", {"", "", "up.cgi", "GET", ""}, replaced("method=post", "method=GET")},
        {"method None takes it out", {"", "", "up.cgi", "None", ""}, replaced(" method=post", "")},
        {"onSubmit after the method", {"", "", "up.cgi", "POST", "return ok()"},
         replaced("method=post", "method=post onSubmit=\"return ok()\"")},
        {"the action cleared", {"", "", "", "POST", ""}, replaced(" action=\"up.cgi\"", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditFormLine(line, read, c.after, "lower"), c.expected);
    }
    // A method the list does not hold stays while another box changes.
    const std::string put = "<FORM METHOD=PUT ACTION=\"a\">";
    // PUT is not in the list, so the reader leaves the POST it was handed in the box. Both sets of
    // boxes then hold POST, the method counts as unchanged, and PUT stays on the line.
    const FormBoxes shown = ReadFormLine(put, FormBoxes{"", "", "", "POST", ""});
    FormBoxes named = shown;
    named.Name = "n";
    EXPECT_EQ(EditFormLine(put, shown, named, "UPPER"), "<FORM METHOD=PUT NAME=\"n\" ACTION=\"a\">");
}

TEST(FormLines, TheLineEndOfThePageAtAPlace) {
    struct Case {
        const char* text;
        size_t at;
        const char* lineEnd;
    };
    // The first line end at or after the place decides, so position 2 in the first text gives CR
    // LF although a line feed comes earlier. With none after it the last one before is taken, and
    // a text without line ends gives CR LF. A place past the end is allowed.
    const Case cases[] = {
        {"a\nb\r\nc", 0, "\n"},     {"a\nb\r\nc", 2, "\r\n"}, {"a\nb\r\nc", 5, "\r\n"},  // none after: the last before
        {"a\rb", 0, "\r"},          {"a\r", 2, "\r"},         {"abc", 1, "\r\n"},
        {"", 0, "\r\n"},            {"a\r\n", 1, "\r\n"},     {"a\r\nb", 9, "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineEndAt(c.text, c.at), c.lineEnd) << testing::PrintToString(c.text) << " at " << c.at;
    // The line end goes between lines only, with none behind the last.
    EXPECT_EQ(JoinFormLines({"<form>", "<input type=\"text\">", "</form>"}, "\n"),
              "<form>\n<input type=\"text\">\n</form>");
}

TEST(FormLine, WriterAndReader) {
    FormBoxes boxes{"f", "_top", "/cgi-bin/go.cgi", "POST", "return check()"};
    const std::string upper = WriteFormLine(boxes, false, "UPPER");
    EXPECT_EQ(upper,
              "<FORM NAME=\"f\" TARGET=\"_top\" ACTION=\"/cgi-bin/go.cgi\" METHOD=POST onSubmit=\"return check()\">");
    EXPECT_EQ(ReadFormLine(upper, {}), boxes);
    // A method of None writes no METHOD attribute, and the second argument adds the line break
    // tag.
    EXPECT_EQ(WriteFormLine(FormBoxes{}, true, "lower"), "<form><br>");  // method "None"
    FormBoxes get;
    get.Method = "GET";
    EXPECT_EQ(WriteFormLine(get, false, "lower"), "<form method=GET>");

    // The boxes passed in show which values survive a reading: the four old texts are gone
    // afterwards, while GET stays because PUT is not in the list.
    FormBoxes current{"old", "old", "old", "GET", "old"};
    // Every quoted box is emptied; a method that is not in the list keeps the choice.
    EXPECT_EQ(ReadFormLine("<form action=\"up.cgi\" method=PUT enctype=\"multipart/form-data\">", current),
              (FormBoxes{"", "", "up.cgi", "GET", ""}));
    // The word is matched without regard to case and comes back as the list spells it.
    EXPECT_EQ(ReadFormLine("<form method=post>", current).Method, "POST");
}

TEST(EnclosingForm, FindsTheFormAroundTheCaretOnly) {
    // The action contains "/form", which must not be taken for an end tag, and the line breaks are
    // of mixed kinds with blank lines between them.
    const std::string form = "<FORM ACTION=\"/form/go\">\r\n\t<INPUT TYPE=\"text\">\n\n\r<P>Note\r\n</form> after";
    const long start = 4;                                         // after "pre\n"
    // The six characters taken off are the blank and the word after, which follow the end tag but
    // do not belong to the form.
    const long end = start + static_cast<long>(form.size()) - 6;  // just after "</form>"
    // The tail adds a word that only begins like form and a start tag that is never closed;
    // neither may produce a match.
    const std::string text = "pre\n" + form + "\r\nrest <formula> <FORM>";
    struct Case {
        const char* name;
        long caret;
        bool inside;
    };
    // The caret counts as inside from one character after the word FORM, position 6 of the tag, up
    // to the place just before the end tag, which is 7 characters long. Position 21 lies in the
    // action, past its "/form".
    const Case cases[] = {
        {"before the form", 3, false},
        {"just after the word", start + 5, false},
        {"one character after the word", start + 6, true},
        {"after the action's path", start + 21, true},
        {"after the start tag", start + 24, true},
        {"just before the end tag", end - 7, true},
        {"just after the end tag", end, false},
        {"after a start tag without an end", static_cast<long>(text.size()), false},
        {"past the end of the text", 1L << 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindEnclosingForm(text, c.caret);
        ASSERT_EQ(found.has_value(), c.inside);
        // Cases outside a form end here, since the result below is empty for them.
        if (!found)
            continue;
        EXPECT_EQ(found->start, start);
        EXPECT_EQ(found->end, end);
        // Blank lines are left out, the leading tab stays, and the last line stops right after the
        // end tag.
        EXPECT_EQ(found->lines, (std::vector<std::string>{"<FORM ACTION=\"/form/go\">", "\t<INPUT TYPE=\"text\">",
                                                          "<P>Note", "</form>"}));
    }
}

TEST(EnclosingForm, AnIndentedEndTagOrAWordThatOnlyStartsLikeFormIsNoForm) {
    // The caret stands just after the start tag's line. The two blanks before the end tag are
    // enough for it not to close the form.
    EXPECT_FALSE(FindEnclosingForm("<form>\r\n<input type=\"text\">\r\n  </form>\r\n", 8).has_value());
    // The nearest tag before the caret is an end tag; "<formula>" is not a form.
    EXPECT_FALSE(FindEnclosingForm("<form></form>\r\n<formula>x\r\n</form>", 25).has_value());
}

TEST(FormIndentation, CountBox) {
    struct Case {
        const char* box;
        int count;
    };
    // The count is limited to 0 to 32. Blanks around the number are ignored, anything else that is
    // no plain number gives 0, and a number too long for an integer still gives 32.
    const Case cases[] = {
        {"", 0},    {"0", 0},  {"1", 1},   {"32", 32}, {"33", 32}, {"99999999", 32}, {"99999999999999999999999", 32},
        {"abc", 0}, {"-1", 0}, {" 4 ", 4}, {"4x", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IndentCount(c.box), c.count) << '"' << c.box << '"';
    EXPECT_EQ(IndentString(3, true), "   ");
    EXPECT_EQ(IndentString(2, false), "\t\t");
    // The string builder applies the limit itself, so a huge count can't lead to a huge
    // allocation.
    EXPECT_EQ(IndentString(100000000, false).size(), 32u);
}

TEST(FormIndentation, ReindentingChangesOnlyTheLeadingBlanksOfElementLines) {
    // Only the lines at index 4 and 6 hold elements the dialog knows; the file input, the image
    // and the table tags look similar but are not its own.
    const std::vector<std::string> lines = {
        "<FORM ACTION=\"up.cgi\" METHOD=POST ENCTYPE=\"multipart/form-data\"> <!-- upload -->",
        "<TABLE>",
        "  <TR><TD>File:</TD>",
        "    <IMG SRC=\"f.gif\">",
        "  Name: <INPUT TYPE=\"text\" ID=\"n\" CLASS=\"wide\" MAXLENGTH=8 DISABLED> (required)",
        "  <INPUT TYPE=\"file\" NAME=\"up\">",
        " \t<TEXTAREA NAME=\"t\" class=\"big\">first",
        "  second</TEXTAREA>",
        "</TABLE>",
        "</form>"};
    const FormIndent indent = IndentOfForm(lines);
    // Two blanks match the first element line. The blank and tab before the later text area do not
    // change the result.
    EXPECT_EQ(indent.count, 2);
    EXPECT_EQ(indent.spaces, true);

    // The expected lines start as a copy, so the loop also checks that the other eight stay
    // untouched. The second line of the text area must not move, because its leading blanks are
    // part of the text.
    std::vector<std::string> expected = lines;
    expected[4] = "\tName: <INPUT TYPE=\"text\" ID=\"n\" CLASS=\"wide\" MAXLENGTH=8 DISABLED> (required)";
    expected[6] = "\t<TEXTAREA NAME=\"t\" class=\"big\">first";
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ReindentLine(lines[i], "\t"), expected[i]) << i;
}

TEST(FormLines, ANewFormAndTheJoinedText) {
    EXPECT_EQ(NewFormLines("lower"), (std::vector<std::string>{"<form>", "<input type=\"button\">", "</form>"}));
    // Without a second argument the lines are joined with CR LF.
    EXPECT_EQ(JoinFormLines(NewFormLines("UPPER")), "<FORM>\r\n<INPUT TYPE=\"button\">\r\n</FORM>");
    // The middle line must itself read as an element, so that a new form can be edited straight
    // away.
    EXPECT_EQ(ReadElementLine(NewFormLines("UPPER")[1]).type, kButton);
}

TEST(FormLines, AClickOnTheStartOrEndTagChoosesTheNearestElement) {
    struct Case {
        int clicked;
        int count;
        int chosen;
    };
    // The first and last lines are the form's own tags, so the choice is limited to 1 up to count
    // - 2: a click on 4 of 5 gives 3. Places outside the list, such as -1 or 9, end at the same
    // limits.
    const Case cases[] = {{0, 3, 1}, {2, 3, 1}, {1, 3, 1}, {0, 5, 1}, {4, 5, 3}, {2, 5, 2}, {-1, 5, 1}, {9, 5, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LineToChoose(c.clicked, c.count), c.chosen) << c.clicked << " of " << c.count;
}

TEST(FormElementsMenu, TheReadyMadeElements) {
    struct Case {
        FormElement element;
        const char* upper;
        const char* lower;
    };
    // Raw strings keep the quotes of the attributes readable. The TYPE values and the words to be
    // typed over are the same in both tag cases.
    const Case cases[] = {
        {FormElement::Button, R"(<INPUT TYPE="button" NAME="" VALUE="<-Button Text Here->">)",
         R"(<input type="button" name="" value="<-Button Text Here->">)"},
        {FormElement::Reset, R"(<INPUT TYPE="reset" NAME="" VALUE="<-Button Text Here->">)",
         R"(<input type="reset" name="" value="<-Button Text Here->">)"},
        {FormElement::Submit, R"(<INPUT TYPE="submit" NAME="" VALUE="<-Button Text Here->">)",
         R"(<input type="submit" name="" value="<-Button Text Here->">)"},
        {FormElement::Text, R"(<INPUT TYPE="text" NAME="" VALUE="<-Initial Value Here->">)",
         R"(<input type="text" name="" value="<-Initial Value Here->">)"},
        {FormElement::Hidden, R"(<INPUT TYPE="hidden" NAME="" VALUE="<-Initial Value Here->">)",
         R"(<input type="hidden" name="" value="<-Initial Value Here->">)"},
        {FormElement::Password, R"(<INPUT TYPE="password" NAME="" VALUE="">)",
         R"(<input type="password" name="" value="">)"},
        {FormElement::Radio, R"(<INPUT TYPE="radio" NAME="" VALUE=""><-Text to Display Here->)",
         R"(<input type="radio" name="" value=""><-Text to Display Here->)"},
        {FormElement::Checkbox, R"(<INPUT TYPE="checkbox" NAME="" ><-Button Text Here->)",
         R"(<input type="checkbox" name="" ><-Button Text Here->)"},
        {FormElement::TextArea, R"(<TEXTAREA NAME=""><-Button Text Here-></TEXTAREA>)",
         R"(<textarea name=""><-Button Text Here-></TEXTAREA>)"},
        {FormElement::Option, R"(<OPTION VALUE="<-Text to Display Here->">)",
         R"(<option value="<-Text to Display Here->">)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormElementText(c.element, "UPPER"), c.upper);
        EXPECT_EQ(FormElementText(c.element, "lower"), c.lower);
    }
}

}  // namespace
