#include "editor/builders/FormLines.h"

#include "common/AsciiText.h"
#include "editor/state/TagCase.h"

#include <algorithm>
#include <cstring>
#include <optional>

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
// (quotes taken off), with the places it takes in the tag, so that it can be
// rewritten or taken out without touching anything around it.
struct Attribute {
    std::string_view name;
    std::string_view value;
    size_t start = 0;      // where the blanks before it begin
    size_t nameStart = 0;  // its name
    size_t valueAt = std::string_view::npos;  // the value's opening quote, or its first character; npos without "="
    size_t end = 0;        // just after it (after the closing quote)
    char quote = 0;        // '"', '\'' or none
};

// The attributes of the start tag at the beginning of `tag` (which starts
// with "<"), the end of its tag word, and the position just after its ">"
// (npos when the tag does not end on the line). Values run to their closing
// quote, so a ">" or a name inside a quoted value is part of the value. An
// attribute whose quote never closes is skipped, and with it the rest of the
// line.
struct StartTag {
    std::vector<Attribute> attributes;
    size_t wordEnd = 1;
    size_t end = std::string_view::npos;
};

StartTag ScanStartTag(std::string_view tag) {
    StartTag result;
    size_t i = 1;
    const size_t n = tag.size();
    while (i < n && !IsBlankAscii(tag[i]) && tag[i] != '>')
        ++i;  // the tag word
    result.wordEnd = i;
    while (true) {
        const size_t blanks = i;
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
        Attribute attribute;
        attribute.name = tag.substr(nameStart, i - nameStart);
        attribute.start = blanks;
        attribute.nameStart = nameStart;
        size_t j = i;
        while (j < n && IsBlankAscii(tag[j]))
            ++j;
        if (j < n && tag[j] == '=') {
            i = j + 1;
            while (i < n && IsBlankAscii(tag[i]))
                ++i;
            attribute.valueAt = i;
            if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
                const size_t close = tag.find(tag[i], i + 1);
                if (close == std::string_view::npos)
                    return result;
                attribute.quote = tag[i];
                attribute.value = tag.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                while (i < n && !IsBlankAscii(tag[i]) && tag[i] != '>')
                    ++i;
                attribute.value = tag.substr(valueStart, i - valueStart);
            }
        }
        attribute.end = i;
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

// ---- Changing a line of the page in place ----
//
// A line that came from the page is the user's: a changed box rewrites only
// its own attribute, and every other byte (attributes the dialog does not
// show, their quotes and order, the case of the tag, text around the tag)
// stays as it was.

// An attribute as the dialog writes it.
struct AttributeForm {
    std::string_view name;
    bool tagCased = false;
    bool quoted = false;  // its value between double quotes
    bool flag = false;    // a name without a value (CHECKED)
};

AttributeForm AttributeFormOf(Piece piece) {
    const PieceForm form = FormOf(piece);
    return {form.name, form.tagCased, form.quoted, form.box == nullptr};
}

// A value may stand without quotes while nothing in it ends the attribute.
bool PlainValue(std::string_view value) {
    if (value.empty())
        return false;
    for (char c : value)
        if (IsBlankAscii(c) || c == '"' || c == '\'' || c == '>' || c == '<' || c == '=' || c == '`')
            return false;
    return true;
}

// The quote a rewritten value takes: the one it had, unless the new value
// holds that quote and not the other; a value without quotes gets double
// quotes only once it needs some.
char QuoteFor(char had, std::string_view value) {
    const bool doubles = value.find('"') != std::string_view::npos;
    const bool singles = value.find('\'') != std::string_view::npos;
    if (had == 0 && PlainValue(value))
        return 0;
    if (had == '\'')
        return singles && !doubles ? '"' : '\'';
    return doubles && !singles ? '\'' : '"';
}

std::string Quoted(char quote, std::string_view value) {
    std::string written;
    if (quote)
        written += quote;
    written += value;
    if (quote)
        written += quote;
    return written;
}

StartTag ScanAt(std::string_view line, size_t open) { return ScanStartTag(line.substr(open)); }

// Gives the attribute order[index] of the start tag at `open` the value, or
// takes it out (no value; for a flag, not to be there) with the blanks
// before it. A value changes between its own quotes; a new attribute is
// written as the dialog writes it and goes after the attribute before it in
// the order, else before the one after it, else after the last attribute.
void SetAttribute(std::string& line, size_t open, const std::vector<AttributeForm>& order, size_t index,
                  const std::optional<std::string>& value, const std::string& tagCase) {
    const AttributeForm& form = order[index];
    const StartTag tag = ScanAt(line, open);
    const Attribute* found = FindAttribute(tag, form.name);
    if (!value) {
        if (found)
            line.erase(open + found->start, found->end - found->start);
        return;
    }
    if (found) {
        if (form.flag || (found->valueAt != std::string_view::npos && found->value == *value))
            return;
        if (found->valueAt == std::string_view::npos)  // a name alone: its value joins it
            line.insert(open + found->end, "=" + Quoted(form.quoted ? '"' : QuoteFor(0, *value), *value));
        else
            line.replace(open + found->valueAt, found->end - found->valueAt, Quoted(QuoteFor(found->quote, *value), *value));
        return;
    }
    std::string written;
    if (form.flag)
        written = " " + std::string(form.name);
    else
        AppendAttribute(written, form.name, form.tagCased, form.quoted, *value, tagCase);
    size_t at = std::string_view::npos;
    for (size_t j = index; j-- > 0 && at == std::string_view::npos;)
        if (const Attribute* before = FindAttribute(tag, order[j].name))
            at = before->end;
    for (size_t j = index + 1; j < order.size() && at == std::string_view::npos; ++j)
        if (const Attribute* after = FindAttribute(tag, order[j].name))
            at = after->start;
    if (at == std::string_view::npos)
        at = tag.attributes.empty() ? tag.wordEnd : tag.attributes.back().end;
    line.insert(open + at, written);
}

constexpr std::string_view kTextAreaEnd = "</TEXTAREA>";

// An input line becomes a text area, or a text area an input, in place: the
// tag word and TYPE change; an input's text after the tag stays after the
// new closing tag, while a text area's text and its closing tag go with it.
void SwitchElementKind(std::string& line, size_t open, int type, const ElementLineStyle& style,
                       const std::string& tagCase) {
    const StartTag tag = ScanAt(line, open);
    std::string body = line.substr(open + tag.end);
    line.resize(open + tag.end);
    if (type == kTextArea) {
        if (const Attribute* typeAttribute = FindAttribute(tag, "TYPE"))
            line.erase(open + typeAttribute->start, typeAttribute->end - typeAttribute->start);
        line.replace(open, tag.wordEnd, ApplyTagCase("<TEXTAREA", tagCase));
        if (!style.openTextArea)
            line += ApplyTagCase(std::string(kTextAreaEnd), tagCase);
        line += body;
    } else {
        const size_t close = FindWord(body, kTextAreaEnd);
        line.replace(open, tag.wordEnd,
                     ApplyTagCase("<INPUT TYPE=", tagCase) + Quoted('"', kElementTypeWords[type]));
        if (close != std::string_view::npos)
            line += body.substr(close + kTextAreaEnd.size());
    }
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

std::string EditElementLine(std::string_view line, int type, const ElementBoxes& boxes, const ElementLineStyle& style,
                            const std::string& tagCase) {
    if (type < 0 || type >= kElementTypes || !IsElementLine(line))
        return WriteElementLine(type, boxes, style, tagCase);
    std::string edited(line);
    std::string br;
    if (EndsWithWord(edited, "<BR>")) {
        br = edited.substr(edited.size() - 4);
        edited.resize(edited.size() - 4);
    }
    const size_t open = edited.find('<');
    const bool wasTextArea = StartsWithWord(std::string_view(edited).substr(open), "<TEXTAREA");
    if (wasTextArea != (type == kTextArea)) {
        SwitchElementKind(edited, open, type, style, tagCase);
    } else if (type != kTextArea) {
        const StartTag tag = ScanAt(edited, open);
        const Attribute* typeAttribute = FindAttribute(tag, "TYPE");
        if (typeAttribute && ElementTypeOf(typeAttribute->value) != type)
            edited.replace(open + typeAttribute->valueAt, typeAttribute->end - typeAttribute->valueAt,
                           Quoted(QuoteFor(typeAttribute->quote, kElementTypeWords[type]), kElementTypeWords[type]));
    }

    // Only the attributes whose boxes differ from the line are touched.
    const std::vector<Piece> pieces = PiecesOf(type);
    std::vector<AttributeForm> order;
    for (Piece piece : pieces)
        order.push_back(AttributeFormOf(piece));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceForm form = FormOf(pieces[i]);
        const StartTag tag = ScanAt(edited, open);
        const Attribute* now = FindAttribute(tag, form.name);
        if (!form.box) {
            if ((now != nullptr) != boxes.Checked)
                SetAttribute(edited, open, order, i, boxes.Checked ? std::optional<std::string>("") : std::nullopt,
                             tagCase);
            continue;
        }
        const std::string& wanted = boxes.*form.box;
        if ((now ? now->value : std::string_view()) != wanted)
            SetAttribute(edited, open, order, i, wanted.empty() ? std::nullopt : std::optional(wanted), tagCase);
    }

    // The label, or the text area's text, when it changed.
    const size_t body = open + ScanAt(edited, open).end;
    if (type == kCheckbox || type == kRadio) {
        if (std::string_view(edited).substr(body) != boxes.Label)
            edited.replace(body, std::string::npos, boxes.Label);
    } else if (type == kTextArea) {
        const size_t close = FindWord(std::string_view(edited).substr(body), kTextAreaEnd);
        const size_t textLength = close == std::string_view::npos ? edited.size() - body : close;
        if (std::string_view(edited).substr(body, textLength) != boxes.Label)
            edited.replace(body, textLength, boxes.Label);
    }
    if (style.addBR)
        edited += br.empty() ? ApplyTagCase("<BR>", tagCase) : br;
    return edited;
}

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

std::string EditFormLine(std::string_view line, const FormBoxes& before, const FormBoxes& after,
                         const std::string& tagCase) {
    const size_t open = line.find('<');
    if (open == std::string_view::npos)
        return WriteFormLine(after, false, tagCase);
    auto method = [](const FormBoxes& boxes) {
        return boxes.Method == kFormMethods[0] ? std::string() : boxes.Method;
    };
    const std::vector<AttributeForm> order = {
        {"NAME", true, true}, {"TARGET", true, true}, {"ACTION", true, true}, {"METHOD", true, false},
        {"onSubmit", false, true}};
    const std::string was[] = {before.Name, before.Target, before.Action, method(before), before.OnSubmit};
    const std::string wanted[] = {after.Name, after.Target, after.Action, method(after), after.OnSubmit};
    std::string edited(line);
    for (size_t i = 0; i < order.size(); ++i)
        if (was[i] != wanted[i])
            SetAttribute(edited, open, order, i, wanted[i].empty() ? std::nullopt : std::optional(wanted[i]),
                         tagCase);
    return edited;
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

std::string JoinFormLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += lineEnd;
        joined += lines[i];
    }
    return joined;
}

std::string LineEndAt(std::string_view text, size_t at) {
    at = std::min(at, text.size());
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        end = at == 0 ? std::string_view::npos : text.find_last_of("\r\n", at - 1);
        if (end == std::string_view::npos)
            return "\r\n";
        if (text[end] == '\n' && end > 0 && text[end - 1] == '\r')
            --end;
    }
    if (text[end] == '\n')
        return "\n";
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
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
