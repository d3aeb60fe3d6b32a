/*
 * Puts tags around the selection or at the caret, and raises or lowers the size in a FONT tag.
 * Paired tags end in WrapWith, whether they come from a menu entry, a format bar button or a font
 * size choice; single tags go through InsertSingleTag. StepFontSize looks for a FONT tag around
 * the caret first, and wraps only if there is none. Positions are character offsets in the
 * document, and each change is held in one undo step.
 */
#include "editor/formatting/TagWrap.h"

#include "editor/state/TagCase.h"
#include "editor/formatting/TagText.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kCloseFont = "</FONT>";

// Opening and closing text already in the tag case.
void WrapWith(RichText& document, const std::string& open, const std::string& close) {
    UndoStep oneStep(document);
    // Start and length are read first because replacing the selection changes both.
    long start = document.SelStart();
    long length = document.SelLength();
    if (length > 0) {
        std::string selected = document.SelText();
        document.SetSelText(open + selected + close);
        // The original text is selected again without its tags, so a second command nests inside
        // the first. Three characters at 10 wrapped in "<U>" are selected again at 13.
        document.Select(start + static_cast<long>(open.size()), length);
    } else {
        document.SetSelText(open + close);
        // With nothing selected, the caret lands between the two tags, ready for typing.
        document.SetSelStart(start + static_cast<long>(open.size()));
    }
}

// Only positive numbers need a sign added: 2 gives "+2", -2 gives "-2" and 0 gives "0".
std::string SignedNumber(long value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// A relative size as written in a SIZE value: empty is 0, a "+" may lead.
// Nothing when the value is not a whole number; such a tag is left alone
// rather than guessed at.
std::optional<long> ReadSize(std::string_view value) {
    if (value.empty())
        return 0;
    // The plus sign is removed by hand because std::from_chars does not accept one.
    if (value[0] == '+')
        value.remove_prefix(1);
    if (value.empty() || value[0] == '+')
        return std::nullopt;
    long n = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Trailing characters, as in "3pt", make the value unreadable. The limit of a million either
    // way keeps the step added later far from overflow.
    if (error != std::errc() || end != value.data() + value.size() || n > 1000000 || n < -1000000)
        return std::nullopt;
    return n;
}

// The FONT tag text (from "<" up to, not including, ">") with its size moved by delta.
std::optional<std::string> StepSizeInTag(const std::string& tag, int delta, const std::string& tagCase) {
    size_t at = FindNoCase(tag, "size=");
    // The caller has checked that the tag starts with "<font", so the new attribute goes in after
    // those five characters, ahead of the others: "<font color=red" becomes "<font SIZE="+1"
    // color=red".
    if (at == std::string::npos)
        return tag.substr(0, 5) + QuotedAttribute("SIZE", delta > 0 ? "+1" : "-1", tagCase) + tag.substr(5);
    size_t afterEquals = at + 5;
    bool quoted = afterEquals < tag.size() && tag[afterEquals] == '"';
    size_t valueStart = quoted ? afterEquals + 1 : afterEquals;
    // A quoted value runs to the next quote, an unquoted one to the next space; if neither
    // follows, the value reaches the end of the tag text.
    size_t valueEnd = tag.find(quoted ? '"' : ' ', valueStart);
    if (valueEnd == std::string::npos)
        valueEnd = tag.size();
    std::optional<long> size = ReadSize(std::string_view(tag).substr(valueStart, valueEnd - valueStart));
    if (!size)
        return std::nullopt;
    long m = *size + delta;
    std::string result = tag;
    if (m != 0) {
        result.replace(valueStart, valueEnd - valueStart, SignedNumber(m));
        return result;
    }
    // Size 0 is the page's own size: the attribute goes, with the space that
    // separated it from its neighbour.
    size_t attributeEnd = quoted && valueEnd < tag.size() ? valueEnd + 1 : valueEnd;
    size_t from = at;
    size_t to = attributeEnd;
    // Just one neighbouring space goes, the one in front if there is one: stepping "<font
    // size="+1" color=red" down leaves "<font color=red". A tag with no attributes left stays as
    // "<font", so its closing tag still has a partner.
    if (from > 0 && tag[from - 1] == ' ')
        --from;
    else if (to < tag.size() && tag[to] == ' ')
        ++to;
    result.erase(from, to - from);
    return result;
}

}  // namespace

void WrapInTagPair(RichText& document, std::string_view openTag, std::string_view closeTag,
                   const std::string& tagCase) {
    WrapWith(document, ApplyTagCase(std::string(openTag), tagCase), ApplyTagCase(std::string(closeTag), tagCase));
}

void WrapInTag(RichText& document, std::string_view name, const std::string& tagCase) {
    std::string tag(name);
    WrapInTagPair(document, "<" + tag + ">", "</" + tag + ">", tagCase);
}

// The menu names are also the keys that RunFormatBarButton passes to RunTextMenuPair, so a renamed
// entry must be changed there too. The "&" in a caption marks the access key and is not part of
// the inserted tags.
const std::array<TextMenuPair, 7>& TextMenuPairs() {
    static const std::array<TextMenuPair, 7> pairs = {{
        {"mnuTextStrong", "<&STRONG>..</STRONG>", "<STRONG>", "</STRONG>"},
        {"mnuTextCenter", "<&CENTER>..</CENTER>", "<CENTER>", "</CENTER>"},
        {"mnuTextEm", "<&EM>..</EM>", "<EM>", "</EM>"},
        {"mnuTextU", "<&U>..</U>", "<U>", "</U>"},
        {"mnuTextPre", "<&PRE>..</PRE>", "<PRE>", "</PRE>"},
        {"mnuTextCode", "<C&ODE>..</CODE>", "<CODE>", "</CODE>"},
        {"mnuTextTT", "<&TT>..</TT>", "<TT>", "</TT>"},
    }};
    return pairs;
}

// The name must match exactly, including case; an unknown one returns false and leaves the
// document untouched.
bool RunTextMenuPair(RichText& document, std::string_view menuName, const std::string& tagCase) {
    for (const TextMenuPair& pair : TextMenuPairs())
        if (pair.menuName == menuName) {
            WrapInTagPair(document, pair.openTag, pair.closeTag, tagCase);
            return true;
        }
    return false;
}

void InsertSingleTag(RichText& document, std::string_view tag, const std::string& tagCase) {
    UndoStep oneStep(document);
    long end = document.SelStart() + document.SelLength();
    // Collapsing the selection to its end makes the tag follow the selected text instead of
    // replacing it.
    document.SetSelStart(end);
    document.SetSelText(ApplyTagCase(std::string(tag), tagCase) + "\r\n");
}

bool RunFormatBarButton(RichText& document, std::string_view buttonTag, const std::string& tagCase) {
    if (buttonTag == "Bold")
        return RunTextMenuPair(document, "mnuTextStrong", tagCase);
    if (buttonTag == "Italics")
        return RunTextMenuPair(document, "mnuTextEm", tagCase);
    if (buttonTag == "Underline")
        return RunTextMenuPair(document, "mnuTextU", tagCase);
    if (buttonTag == "Center")
        return RunTextMenuPair(document, "mnuTextCenter", tagCase);
    if (buttonTag == "HR" || buttonTag == "BR" || buttonTag == "P") {
        InsertSingleTag(document, "<" + std::string(buttonTag) + ">", tagCase);
        return true;
    }
    return false;
}

const std::array<std::string_view, 6>& HeadingEntries() {
    static constexpr std::array<std::string_view, 6> entries = {"H1", "H2", "H3", "H4", "H5", "H6"};
    return entries;
}

const std::array<std::string_view, 8>& TextTagEntries() {
    static constexpr std::array<std::string_view, 8> entries = {"BIG", "CODE", "PRE", "S",
                                                                "SMALL", "SUB", "SUP", "TT"};
    return entries;
}

const std::array<FontSizeEntry, 8>& FontSizeEntries() {
    static constexpr std::array<FontSizeEntry, 8> entries = {{
        {"Font +4", 4}, {"Font +3", 3}, {"Font +2", 2}, {"Font +1", 1},
        {"Font -1", -1}, {"Font -2", -2}, {"Font -3", -3}, {"Font -4", -4},
    }};
    return entries;
}

std::string FontTagWithSize(int size, const std::string& tagCase) {
    return ApplyTagCase("<FONT", tagCase) + QuotedAttribute("SIZE", SignedNumber(size), tagCase) +
           ApplyTagCase(">", tagCase);
}

// No existing FONT tag is looked for, so choosing a size twice nests one pair inside the other.
void ChooseFontSize(RichText& document, int itemData, const std::string& tagCase) {
    WrapWith(document, FontTagWithSize(itemData, tagCase), ApplyTagCase(std::string(kCloseFont), tagCase));
}

void StepFontSize(RichText& document, int delta, const std::string& tagCase) {
    // Only the direction counts: 5 acts as 1, and 0 also steps up.
    delta = delta < 0 ? -1 : 1;
    std::string text = document.Text();
    long caret = document.SelStart();
    // The search starts just before the caret, so a "<" directly after it does not count. At caret
    // 0 there is nothing before it, and caret - 1 would turn into a huge offset that searches the
    // whole text.
    size_t open = caret > 0 ? text.rfind('<', static_cast<size_t>(caret - 1)) : std::string::npos;
    size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
    // +1 still counts the place just after the ">" as inside the tag; -1 only
    // up to just before it.
    bool inside = close != std::string::npos &&
                  static_cast<size_t>(caret) <= (delta > 0 ? close + 1 : close) &&
                  IsTagAt(text, open, "<font");
    // In "<font>x" the ">" is at 5, so a caret at 6 rewrites the tag for a step up but wraps a new
    // pair for a step down.
    if (!inside) {
        WrapWith(document, FontTagWithSize(delta, tagCase), ApplyTagCase(std::string(kCloseFont), tagCase));
        return;
    }
    std::optional<std::string> rewritten = StepSizeInTag(text.substr(open, close - open), delta, tagCase);
    // An unreadable size ends the command before an undo step is opened or the selection moves.
    if (!rewritten)
        return;
    UndoStep oneStep(document);
    // The range stops short of the ">", which stays in place and closes the rewritten tag.
    document.Select(static_cast<long>(open), static_cast<long>(close - open));
    document.SetSelText(*rewritten);
}
