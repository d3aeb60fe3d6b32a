#include "editor/builders/FormLines.h"

#include "common/AsciiText.h"
#include "editor/state/TagCase.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kQuote = '"';

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithWord(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameWord(text.substr(0, prefix.size()), prefix);
}

bool EndsWithWord(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && SameWord(text.substr(text.size() - suffix.size()), suffix);
}

// The position of `what` in text at or after `from`, compared without regard to case.
size_t FindWord(std::string_view text, std::string_view what, size_t from = 0) {
    if (what.empty() || text.size() < what.size())
        return std::string_view::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i)
        if (LowerAscii(text[i]) == LowerAscii(what[0]) && SameWord(text.substr(i, what.size()), what))
            return i;
    return std::string_view::npos;
}

// One attribute of a start tag: a name, and the value when "=" follows it
// (quotes taken off).
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// The attributes of the start tag at the beginning of `tag` (which starts
// with "<"), and the position just after its ">" (npos when the tag does not
// end on the line). Values run to their closing quote, so a ">" or a name
// inside a quoted value is part of the value. An attribute whose quote never
// closes is skipped, and with it the rest of the line.
struct StartTag {
    std::vector<Attribute> attributes;
    size_t end = std::string_view::npos;
};

StartTag ScanStartTag(std::string_view tag) {
    StartTag result;
    size_t i = 1;
    const size_t n = tag.size();
    while (i < n && !IsBlankAscii(tag[i]) && tag[i] != '>')
        ++i;  // the tag word
    while (true) {
        while (i < n && IsBlankAscii(tag[i]))
            ++i;
        if (i >= n)
            return result;
        if (tag[i] == '>') {
            result.end = i + 1;
            return result;
        }
        const size_t nameStart = i;
        while (i < n && !IsBlankAscii(tag[i]) && tag[i] != '=' && tag[i] != '>')
            ++i;
        Attribute attribute{tag.substr(nameStart, i - nameStart), {}};
        size_t j = i;
        while (j < n && IsBlankAscii(tag[j]))
            ++j;
        if (j < n && tag[j] == '=') {
            i = j + 1;
            while (i < n && IsBlankAscii(tag[i]))
                ++i;
            if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
                const size_t close = tag.find(tag[i], i + 1);
                if (close == std::string_view::npos)
                    return result;
                attribute.value = tag.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                while (i < n && !IsBlankAscii(tag[i]) && tag[i] != '>')
                    ++i;
                attribute.value = tag.substr(valueStart, i - valueStart);
            }
        }
        if (!attribute.name.empty())
            result.attributes.push_back(attribute);
        else if (i < n && tag[i] == '=')
            ++i;  // a stray "="
    }
}

// The first attribute of that name (any case).
const Attribute* FindAttribute(const StartTag& tag, std::string_view name) {
    for (const Attribute& attribute : tag.attributes)
        if (SameWord(attribute.name, name))
            return &attribute;
    return nullptr;
}

// The attribute pieces of an element line, in writing order.
enum class Piece { Name, Value, Checked, OnClick, Size, Rows, Cols, OnBlur, OnChange, OnFocus, OnSelect };

std::vector<Piece> PiecesOf(int type) {
    using enum Piece;
    switch (type) {
    case kButton:
    case kReset:
    case kSubmit:
        return {Name, Value, OnClick};
    case kCheckbox:
    case kRadio:
        return {Name, Value, Checked, OnClick};
    case kHidden:
        return {Name, Value};
    case kPassword:
        return {Name, Value, Size};
    case kTextInput:
        return {Name, Value, Size, OnBlur, OnChange, OnFocus, OnSelect};
    case kTextArea:
        return {Name, Rows, Cols, OnBlur, OnChange, OnFocus, OnSelect};
    default:
        return {};
    }
}

// How each piece is written and read: the attribute name as written, whether
// it passes through the tag case, whether its value is quoted, and its box.
struct PieceForm {
    std::string_view name;
    bool tagCased;
    bool quoted;
    std::string ElementBoxes::*box;  // null for CHECKED
};

PieceForm FormOf(Piece piece) {
    switch (piece) {
    case Piece::Name:
        return {"NAME", true, true, &ElementBoxes::Name};
    case Piece::Value:
        return {"VALUE", true, true, &ElementBoxes::Value};
    case Piece::Checked:
        return {"CHECKED", false, false, nullptr};
    case Piece::OnClick:
        return {"onClick", false, true, &ElementBoxes::OnClick};
    case Piece::Size:
        return {"SIZE", true, false, &ElementBoxes::Size};
    case Piece::Rows:
        return {"ROWS", true, false, &ElementBoxes::Rows};
    case Piece::Cols:
        return {"COLS", true, false, &ElementBoxes::Cols};
    case Piece::OnBlur:
        return {"onBlur", false, true, &ElementBoxes::OnBlur};
    case Piece::OnChange:
        return {"onChange", false, true, &ElementBoxes::OnChange};
    case Piece::OnFocus:
        return {"onFocus", false, true, &ElementBoxes::OnFocus};
    case Piece::OnSelect:
        return {"onSelect", false, true, &ElementBoxes::OnSelect};
    }
    return {};
}

// " NAME=" and the value, quoted or not; nothing for an empty value.
void AppendAttribute(std::string& line, std::string_view name, bool tagCased, bool quoted, const std::string& value,
                     const std::string& tagCase) {
    if (value.empty())
        return;
    std::string head = " " + std::string(name) + "=";
    line += tagCased ? ApplyTagCase(head, tagCase) : head;
    if (quoted)
        line += kQuote;
    line += value;
    if (quoted)
        line += kQuote;
}

size_t LeadingBlanks(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return i;
}

}  // namespace

std::optional<int> ElementTypeOf(std::string_view word) {
    for (int type = 0; type < kElementTypes; ++type)
        if (SameWord(word, kElementTypeWords[type]))
            return type;
    return std::nullopt;
}

std::string WriteElementLine(int type, const ElementBoxes& boxes, const ElementLineStyle& style,
                             const std::string& tagCase) {
    if (type < 0 || type >= kElementTypes)
        return style.indent;
    std::string line = style.indent;
    if (type == kTextArea) {
        line += ApplyTagCase("<TEXTAREA", tagCase);
    } else {
        line += ApplyTagCase("<INPUT TYPE=", tagCase);
        line += kQuote;
        line += kElementTypeWords[type];
        line += kQuote;
    }
    for (Piece piece : PiecesOf(type)) {
        const PieceForm form = FormOf(piece);
        if (!form.box) {
            if (boxes.Checked)
                line += " CHECKED";
            continue;
        }
        AppendAttribute(line, form.name, form.tagCased, form.quoted, boxes.*form.box, tagCase);
    }
    line += '>';
    if (type == kCheckbox || type == kRadio)
        line += boxes.Label;
    if (type == kTextArea) {
        line += boxes.Label;
        if (!style.openTextArea)
            line += ApplyTagCase("</TEXTAREA>", tagCase);
    }
    if (style.addBR)
        line += ApplyTagCase("<BR>", tagCase);
    return line;
}

ElementReading ReadElementLine(std::string_view line) {
    ElementReading reading;
    const size_t first = line.find('<');
    if (first != std::string_view::npos)
        line.remove_prefix(first);
    if (EndsWithWord(line, "<BR>")) {
        reading.addBR = true;
        line.remove_suffix(4);
    }

    std::optional<int> type;
    const bool input = StartsWithWord(line, "<INPUT");
    const bool textArea = StartsWithWord(line, "<TEXTAREA");
    const size_t wordLength = input ? 6 : textArea ? 9 : 0;
    if (wordLength == 0 || line.size() <= wordLength || !(IsBlankAscii(line[wordLength]) || line[wordLength] == '>'))
        return reading;
    const StartTag tag = ScanStartTag(line);
    if (tag.end == std::string_view::npos)
        return reading;  // a start tag that runs on over the next lines is left as it is
    if (textArea) {
        type = kTextArea;
    } else if (const Attribute* typeAttribute = FindAttribute(tag, "TYPE")) {
        type = ElementTypeOf(typeAttribute->value);
        if (type == kTextArea)
            type.reset();  // no input of that type
    }
    if (!type)
        return reading;

    reading.type = type;
    for (Piece piece : PiecesOf(*type)) {
        const PieceForm form = FormOf(piece);
        const Attribute* attribute = FindAttribute(tag, form.name);
        if (!attribute)
            continue;
        if (form.box)
            reading.boxes.*form.box = std::string(attribute->value);
        else
            reading.boxes.Checked = true;
    }
    std::string_view after = line.substr(tag.end);
    if (*type == kCheckbox || *type == kRadio) {
        reading.boxes.Label = std::string(after);
    } else if (*type == kTextArea) {
        const size_t close = FindWord(after, "</TEXTAREA>");
        reading.openTextArea = close == std::string_view::npos;
        reading.boxes.Label = std::string(after.substr(0, close));
    }
    return reading;
}

bool IsElementLine(std::string_view line) { return ReadElementLine(line).type.has_value(); }

std::string WriteFormLine(const FormBoxes& boxes, bool addBR, const std::string& tagCase) {
    std::string line = ApplyTagCase("<FORM", tagCase);
    AppendAttribute(line, "NAME", true, true, boxes.Name, tagCase);
    AppendAttribute(line, "TARGET", true, true, boxes.Target, tagCase);
    AppendAttribute(line, "ACTION", true, true, boxes.Action, tagCase);
    if (!boxes.Method.empty() && boxes.Method != kFormMethods[0])
        line += ApplyTagCase(" METHOD=", tagCase) + boxes.Method;
    AppendAttribute(line, "onSubmit", false, true, boxes.OnSubmit, tagCase);
    line += '>';
    if (addBR)
        line += ApplyTagCase("<BR>", tagCase);
    return line;
}

FormBoxes ReadFormLine(std::string_view line, const FormBoxes& current) {
    FormBoxes boxes;
    boxes.Method = current.Method;
    const size_t first = line.find('<');
    if (first == std::string_view::npos)
        return boxes;
    const StartTag tag = ScanStartTag(line.substr(first));
    const std::pair<std::string_view, std::string FormBoxes::*> quoted[] = {{"NAME", &FormBoxes::Name},
                                                                            {"TARGET", &FormBoxes::Target},
                                                                            {"ACTION", &FormBoxes::Action},
                                                                            {"onSubmit", &FormBoxes::OnSubmit}};
    for (const auto& [name, box] : quoted)
        if (const Attribute* attribute = FindAttribute(tag, name))
            boxes.*box = std::string(attribute->value);
    if (const Attribute* method = FindAttribute(tag, "METHOD"))
        for (std::string_view word : kFormMethods)
            if (SameWord(method->value, word))
                boxes.Method = std::string(word);
    return boxes;
}

std::vector<std::string> NewFormLines(const std::string& tagCase) {
    return {ApplyTagCase("<FORM>", tagCase),
            ApplyTagCase("<INPUT TYPE=", tagCase) + kQuote + std::string(kElementTypeWords[kButton]) + kQuote + ">",
            ApplyTagCase("</FORM>", tagCase)};
}

std::optional<EnclosingForm> FindEnclosingForm(std::string_view text, long caret) {
    const long length = static_cast<long>(text.size());
    caret = std::clamp(caret, 0L, length);
    // Back from the caret, tag by tag: memrchr finds each "<" in one fast
    // pass. The word "form" must end before the caret, and a blank, ">" or
    // "/" must follow it.
    long start = -1;
    size_t limit = static_cast<size_t>(caret);
    while (limit > 0) {
        const void* hit = memrchr(text.data(), '<', limit);
        if (!hit)
            break;
        const size_t open = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        limit = open;
        size_t word = open + 1;
        const bool endTag = word < text.size() && text[word] == '/';
        if (endTag)
            ++word;
        const size_t end = word + 4;
        if (end >= static_cast<size_t>(caret))
            continue;
        const char next = text[end];
        if (!(IsBlankAscii(next) || next == '>' || next == '/') || !SameWord(text.substr(word, 4), "form"))
            continue;
        if (endTag)
            return std::nullopt;  // the caret is after a form's end
        start = static_cast<long>(open);
        break;
    }
    if (start < 0)
        return std::nullopt;

    EnclosingForm form;
    form.start = start;
    size_t pos = static_cast<size_t>(start);
    while (pos < text.size()) {
        size_t lineEnd = text.find_first_of("\r\n", pos);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(pos, lineEnd - pos);
        if (!line.empty()) {
            if (StartsWithWord(line, "</form>")) {
                form.lines.emplace_back(line.substr(0, 7));
                form.end = static_cast<long>(pos + 7);
                return form;
            }
            form.lines.emplace_back(line);
        }
        pos = lineEnd + 1;
    }
    return std::nullopt;
}

std::string JoinFormLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += "\r\n";
        joined += lines[i];
    }
    return joined;
}

int IndentCount(std::string_view box) {
    while (!box.empty() && IsBlankAscii(box.front()))
        box.remove_prefix(1);
    while (!box.empty() && IsBlankAscii(box.back()))
        box.remove_suffix(1);
    if (box.empty())
        return 0;
    long value = 0;
    for (char c : box) {
        if (c < '0' || c > '9')
            return 0;
        value = std::min<long>(value * 10 + (c - '0'), kMaxIndent + 1);
    }
    return static_cast<int>(std::min<long>(value, kMaxIndent));
}

std::string IndentString(int count, bool spaces) {
    return std::string(static_cast<size_t>(std::clamp(count, 0, kMaxIndent)), spaces ? ' ' : '\t');
}

FormIndent IndentOfForm(const std::vector<std::string>& lines) {
    if (lines.size() < 3)
        return {};
    std::string_view line = lines[1];
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (IsElementLine(lines[i])) {
            line = lines[i];
            break;
        }
    FormIndent indent;
    const size_t blanks = LeadingBlanks(line);
    indent.count = static_cast<int>(std::min<size_t>(blanks, kMaxIndent));
    if (blanks > 0)
        indent.spaces = line[0] == ' ';
    return indent;
}

std::string ReindentLine(std::string_view line, std::string_view indent) {
    if (!IsElementLine(line))
        return std::string(line);
    return std::string(indent) + std::string(line.substr(LeadingBlanks(line)));
}

std::string AppendBR(std::string_view line, const std::string& tagCase) {
    return std::string(line) + ApplyTagCase("<BR>", tagCase);
}

std::string RemoveTrailingBR(std::string_view line) {
    if (EndsWithWord(line, "<BR>"))
        line.remove_suffix(4);
    return std::string(line);
}

int LineToChoose(int clicked, int count) {
    if (count < 3)
        return std::max(0, std::min(clicked, count - 1));
    return std::clamp(clicked, 1, count - 2);
}

std::string FormElementText(FormElement element, const std::string& tagCase) {
    const std::string quotes(2, kQuote);
    auto input = [&](std::string_view type) {
        return ApplyTagCase("<INPUT TYPE=", tagCase) + kQuote + std::string(type) + kQuote + " " +
               ApplyTagCase("NAME=", tagCase) + quotes + " ";
    };
    auto withValue = [&](std::string_view type, std::string_view ending) {
        return input(type) + ApplyTagCase("VALUE=", tagCase) + std::string(ending);
    };
    const std::string buttonEnding = kQuote + std::string("<-Button Text Here->") + kQuote + ">";
    const std::string textEnding = kQuote + std::string("<-Initial Value Here->") + kQuote + ">";
    switch (element) {
    case FormElement::Button:
        return withValue("button", buttonEnding);
    case FormElement::Reset:
        return withValue("reset", buttonEnding);
    case FormElement::Submit:
        return withValue("submit", buttonEnding);
    case FormElement::Text:
        return withValue("text", textEnding);
    case FormElement::Hidden:
        return withValue("hidden", textEnding);
    case FormElement::Password:
        return withValue("password", quotes + ">");
    case FormElement::Radio:
        return withValue("radio", quotes + "><-Text to Display Here->");
    case FormElement::Checkbox:
        return input("checkbox") + "><-Button Text Here->";
    case FormElement::TextArea:
        return ApplyTagCase("<TEXTAREA NAME=", tagCase) + quotes + "><-Button Text Here-></TEXTAREA>";
    case FormElement::Option:
        return ApplyTagCase("<OPTION VALUE=", tagCase) + kQuote + "<-Text to Display Here->" + kQuote + ">";
    }
    return {};
}
