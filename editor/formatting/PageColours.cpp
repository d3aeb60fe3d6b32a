/*
 * Finds the BODY tag of a page, reads its colour attributes, and works out the single text
 * replacement that writes five colours back. Tag parsing goes through ScanTag, and the table
 * kRewriteOrder links each attribute name to its field for reading, merging and rewriting.
 * PageColourChange computes an edit from plain text, and WritePageColours applies that edit to a
 * document. The functions at the end convert between colours, components and box texts, and
 * compute the palette picture from a position. Nothing is kept between calls.
 */
#include "editor/formatting/PageColours.h"

#include "common/AsciiText.h"
#include "editor/formatting/ColourHex.h"
#include "editor/formatting/TagText.h"
#include "editor/state/TagCase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t kBodyWordLength = 5;  // "<body": new attributes go in right after it

struct ScannedTag {
    std::vector<TagAttribute> attributes;
    size_t end;  // just after the closing ">", or the end of the text
};

// Walks a tag that starts at start ("<" and its name): its attributes up to
// the first ">" outside a quoted value. A quote left open makes the tag end at
// the first ">" after the quote (the text's end when there is none).
ScannedTag ScanTag(std::string_view text, size_t start) {
    ScannedTag scanned{{}, text.size()};
    const size_t n = text.size();
    size_t i = start + 1;
    // The tag's name is skipped up to a blank or ">", so it is never reported as an attribute.
    while (i < n && !IsBlankAscii(text[i]) && text[i] != '>')
        ++i;
    auto skipBlanks = [&](size_t at) {
        while (at < n && IsBlankAscii(text[at]))
            ++at;
        return at;
    };
    while (true) {
        i = skipBlanks(i);
        if (i >= n)
            return scanned;
        if (text[i] == '>') {
            scanned.end = i + 1;
            return scanned;
        }
        // Stepping over these guarantees that the name read below has at least one character, and
        // so that each round of the loop moves forward.
        if (text[i] == '=' || text[i] == '/') {  // stray characters between attributes
            ++i;
            continue;
        }
        TagAttribute attribute{i, i, i, false, i};
        while (i < n && !IsBlankAscii(text[i]) && text[i] != '=' && text[i] != '>')
            ++i;
        attribute.nameEnd = i;
        attribute.end = i;
        // Blanks before "=" are looked past without moving i, so a name without a value ends at
        // its last letter: in "nowrap text=red" the first attribute covers just "nowrap".
        size_t equals = skipBlanks(i);
        if (equals < n && text[equals] == '=') {
            attribute.hasValue = true;
            size_t value = skipBlanks(equals + 1);
            attribute.valueStart = value;
            if (value < n && (text[value] == '"' || text[value] == '\'')) {
                size_t close = text.find(text[value], value + 1);
                if (close == std::string_view::npos) {
                    size_t gt = text.find('>', value + 1);
                    // Ending before the ">" leaves that character for the next round, which then
                    // closes the tag there.
                    attribute.end = gt == std::string_view::npos ? n : gt;
                } else {
                    attribute.end = close + 1;
                }
            } else {
                size_t end = value;
                // An unquoted value ends at a blank or ">", so a "/" belongs to it: "text=red/>"
                // gives the value "red/". With "text=>" the value is empty, and valueStart equals
                // end.
                while (end < n && !IsBlankAscii(text[end]) && text[end] != '>')
                    ++end;
                attribute.end = end;
            }
            i = attribute.end;
        }
        scanned.attributes.push_back(attribute);
    }
}

// The tag case applies to the name alone; the quoted colour stays as ColourToHex wrote it.
std::string WrittenAttribute(std::string_view name, Colour colour, const std::string& tagCase) {
    return ApplyTagCase(std::string(name), tagCase) + "=\"" + ColourToHex(colour) + "\"";
}

// One row ties an attribute name to its field in both colour structs through member pointers, so
// the loops below need no code per colour. NewBodyTag lists its attributes itself and does not
// follow this table.
struct NamedColour {
    const char* name;
    Colour PageColours::*colour;
    std::optional<Colour> PageColourValues::*value;
};

// The order in which a BODY tag's attributes are rewritten.
constexpr NamedColour kRewriteOrder[] = {
    {"VLINK", &PageColours::visitedLink, &PageColourValues::visitedLink},
    {"ALINK", &PageColours::activeLink, &PageColourValues::activeLink},
    {"TEXT", &PageColours::text, &PageColourValues::text},
    {"BGCOLOR", &PageColours::background, &PageColourValues::background},
    {"LINK", &PageColours::link, &PageColourValues::link},
};

// The first BODY tag, "</head>" and "<html>" of a page (any case), found in
// one pass over its "<" characters; the search ends at the BODY tag.
struct PageLandmarks {
    size_t body = std::string_view::npos;
    size_t headEnd = std::string_view::npos;  // just after "</head>"
    size_t htmlEnd = std::string_view::npos;  // just after "<html>"
};

// Landmarks after the BODY tag are not recorded, which is enough for PageColourChange since it
// uses them just when there is no BODY tag. The first "</head>" and the first "<html>" win;
// "<html>" must be written without attributes to match.
PageLandmarks FindLandmarks(std::string_view text) {
    PageLandmarks found;
    const char* data = text.data();
    const size_t n = text.size();
    for (size_t at = 0; at < n;) {
        const void* lt = std::memchr(data + at, '<', n - at);
        if (!lt)
            break;
        at = static_cast<size_t>(static_cast<const char*>(lt) - data);
        // Seven characters are the length of "</head>", the longer of the two texts compared with
        // rest.
        std::string_view rest = text.substr(at, 7);
        if (IsTagAt(text, at, "<body")) {
            found.body = at;
            break;
        }
        if (found.headEnd == std::string_view::npos && StartsWithNoCase(rest, "</head>"))
            found.headEnd = at + 7;
        else if (found.htmlEnd == std::string_view::npos && StartsWithNoCase(rest, "<html>"))
            found.htmlEnd = at + 6;
        ++at;
    }
    return found;
}

}  // namespace

std::optional<TagSpan> FindBodyTag(std::string_view text) {
    size_t start = FindLandmarks(text).body;
    if (start == std::string_view::npos)
        return std::nullopt;
    return TagSpan{start, ScanTag(text, start).end - start};
}

std::vector<TagAttribute> TagAttributes(std::string_view tag) {
    if (tag.empty())
        return {};
    return ScanTag(tag, 0).attributes;
}

// When a name occurs twice, the first one is returned. The offsets count from the start of tag,
// not of the page, and hold only until that text is changed.
std::optional<TagAttribute> FindTagAttribute(std::string_view tag, std::string_view name) {
    for (const TagAttribute& attribute : TagAttributes(tag))
        if (EqualsNoCase(tag.substr(attribute.nameStart, attribute.nameEnd - attribute.nameStart), name))
            return attribute;
    return std::nullopt;
}

PageColourValues ReadPageColours(std::string_view pageText) {
    PageColourValues values;
    std::optional<TagSpan> span = FindBodyTag(pageText);
    if (!span)
        return values;
    std::string_view tag = pageText.substr(span->start, span->length);
    for (const NamedColour& named : kRewriteOrder) {
        std::optional<TagAttribute> attribute = FindTagAttribute(tag, named.name);
        // A name without "=" leaves its colour empty, so a merge keeps the colour already shown.
        if (!attribute || !attribute->hasValue)
            continue;
        std::string_view value = tag.substr(attribute->valueStart, attribute->end - attribute->valueStart);
        if (!value.empty() && value.front() == '\'')
            value.remove_prefix(1);  // a single-quoted value reads like a double-quoted one
        values.*named.value = ColourAfterEquals(value, 0);
    }
    return values;
}

PageColours MergePageColours(const PageColours& shown, const PageColourValues& read) {
    PageColours merged = shown;
    for (const NamedColour& named : kRewriteOrder)
        if (read.*named.value)
            merged.*named.colour = *(read.*named.value);
    return merged;
}

// The tag is scanned again for each colour because every replacement shifts the offsets behind it.
// Insertions all go to the same place, so later ones stand in front of earlier ones: a bare
// "<body>" ends up with LINK, BGCOLOR, TEXT, ALINK, VLINK, the reverse of the table. If a name
// occurs twice, only the first is replaced.
std::string RewriteBodyTag(std::string_view tag, const PageColours& colours, const std::string& tagCase) {
    std::string out(tag);
    for (const NamedColour& named : kRewriteOrder) {
        std::string written = WrittenAttribute(named.name, colours.*named.colour, tagCase);
        if (std::optional<TagAttribute> attribute = FindTagAttribute(out, named.name))
            out.replace(attribute->nameStart, attribute->end - attribute->nameStart, written);
        else
            out.insert(std::min(kBodyWordLength, out.size()), " " + written);
    }
    return out;
}

std::string NewBodyTag(const PageColours& colours, const std::string& tagCase) {
    auto attribute = [&](const char* name, Colour colour) {
        return ApplyTagCase(std::string(" ") + name + "=", tagCase) + "\"" + ColourToHex(colour) + "\"";
    };
    return ApplyTagCase("<BODY", tagCase) + attribute("BGCOLOR", colours.background) +
           attribute("TEXT", colours.text) + attribute("LINK", colours.link) +
           attribute("ALINK", colours.activeLink) + attribute("VLINK", colours.visitedLink) + ">";
}

PageColourEdit PageColourChange(std::string_view pageText, const PageColours& colours, const std::string& tagCase) {
    PageLandmarks landmarks = FindLandmarks(pageText);
    if (landmarks.body != std::string_view::npos) {
        size_t length = ScanTag(pageText, landmarks.body).end - landmarks.body;
        return {landmarks.body, length, RewriteBodyTag(pageText.substr(landmarks.body, length), colours, tagCase)};
    }
    // The order in this list is the priority: the end of the head is preferred to the start of the
    // page. Length 0 makes the edit an insertion.
    for (size_t at : {landmarks.headEnd, landmarks.htmlEnd})
        if (at != std::string_view::npos)
            return {at, 0, "\n" + NewBodyTag(colours, tagCase)};
    std::string skeleton = ApplyTagCase("<HTML>", tagCase) + "\r\n" + ApplyTagCase("<head>", tagCase) + "\n\n" +
                           ApplyTagCase("</head>", tagCase) + "\n" + NewBodyTag(colours, tagCase) + "\n" +
                           ApplyTagCase("</BODY>", tagCase) + "\n" + ApplyTagCase("</HTML>", tagCase);
    // The page's former text starts on a line of its own.
    if (!pageText.empty() && pageText.front() != '\r' && pageText.front() != '\n')
        skeleton += '\n';
    return {0, 0, skeleton};
}

void WritePageColours(RichText& document, const PageColours& colours, const std::string& tagCase) {
    std::string holder;
    // The view may point into the document's own text, so the edit, which owns its string, is
    // complete before the document is touched.
    PageColourEdit edit = PageColourChange(TextInPlace(document, holder), colours, tagCase);
    holder.clear();
    // Opened before the replacement so that the whole rewrite is undone in one go.
    UndoStep oneStep(document);
    document.Select(static_cast<long>(edit.start), static_cast<long>(edit.length));
    document.SetSelText(edit.text);
}

PageColourValues ReadDocumentColours(const RichText& document) {
    std::string holder;
    return ReadPageColours(TextInPlace(document, holder));
}

// Red sits in the lowest byte and blue in the third, so 0xFF0000 splits into red 0, green 0, blue
// 255. Bits above the third byte are ignored.
ColourParts SplitColour(Colour colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

// Clamping before the shift keeps a component out of its neighbour's byte: a red of 300 becomes
// 255 instead of spilling into green.
Colour MixColour(const ColourParts& parts) {
    return static_cast<Colour>(ClampComponent(parts.red)) | (static_cast<Colour>(ClampComponent(parts.green)) << 8) |
           (static_cast<Colour>(ClampComponent(parts.blue)) << 16);
}

int ClampComponent(long value) { return static_cast<int>(std::clamp(value, 0L, 255L)); }

int DecimalBoxValue(std::string_view text) { return ClampComponent(LeadingNumber(text)); }

int HexBoxValue(std::string_view text) { return ClampComponent(HexToLong(text)); }

std::string HexBoxText(int component) {
    static const char kDigits[] = "0123456789ABCDEF";
    int value = ClampComponent(component);
    // A value below 16 has a single digit, so 10 gives "A" and 0 gives "0". Otherwise the two
    // halves are looked up: 171 is 10 * 16 + 11, which gives "AB".
    if (value < 16)
        return {kDigits[value]};
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

ColourParts ChangeComponent(const ColourParts& parts, int index, long value, bool lock) {
    int* components[3];
    ColourParts out = parts;
    components[0] = &out.red;
    components[1] = &out.green;
    components[2] = &out.blue;
    // An index outside 0 to 2 changes nothing; this test has to come before the index is used on
    // the array.
    if (index < 0 || index > 2)
        return parts;
    int next = ClampComponent(value);
    // The difference is taken from the clamped value and before the old one is overwritten.
    // Setting red to 100 in (10, 20, 200) with lock moves the others by 90, to 110 and 255; blue
    // stops at the limit, so moving red back does not restore it.
    long delta = static_cast<long>(next) - *components[index];
    *components[index] = next;
    if (lock)
        for (int other = 0; other < 3; ++other)
            if (other != index)
                *components[other] = ClampComponent(*components[other] + delta);
    return out;
}

std::optional<Colour> PaletteColour(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    // Since x is less than width, hue stays below 6 and sector is 0 to 5, the default case being
    // 5. In a picture 600 wide, x = 150 gives hue 1.5, sector 1 and f 0.5, hence red 0.5, green 1,
    // blue 0; on the middle row that is (128, 255, 0).
    double hue = 6.0 * x / width;  // 0 to 6: red, yellow, green, cyan, blue, magenta
    int sector = static_cast<int>(hue);
    double f = hue - sector;
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = 1, g = f, b = 0; break;
        case 1: r = 1 - f, g = 1, b = 0; break;
        case 2: r = 0, g = 1, b = f; break;
        case 3: r = 0, g = 1 - f, b = 1; break;
        case 4: r = f, g = 0, b = 1; break;
        default: r = 1, g = 0, b = 1 - f; break;
    }
    // With height 3 the middle is 1, and the rows are white, full hue and black. An even height
    // has its middle between two rows, so no row shows the full hue exactly. Height 1 gives middle
    // 0, which the test below turns into full hue instead of dividing by zero.
    double middle = (height - 1) / 2.0;
    auto channel = [&](double full) {
        double value;
        if (y <= middle) {
            double t = middle > 0 ? y / middle : 1.0;  // 0 white, 1 full hue
            value = 1.0 + (full - 1.0) * t;
        } else {
            double t = (y - middle) / (height - 1 - middle);  // 0 full hue, 1 black
            value = full * (1.0 - t);
        }
        return static_cast<long>(std::lround(value * 255.0));
    };
    return MixColour({ClampComponent(channel(r)), ClampComponent(channel(g)), ClampComponent(channel(b))});
}
