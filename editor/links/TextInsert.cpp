#include "editor/links/TextInsert.h"

#include "editor/formatting/PageColours.h"

#include <algorithm>

namespace {

// The value of an attribute as written: inside its quotes (to the end of the
// attribute when the quote is never closed), or the bare word.
std::string AttributeValue(std::string_view tag, const TagAttribute& attribute) {
    if (!attribute.hasValue || attribute.valueStart >= attribute.end)
        return {};
    std::string_view value = tag.substr(attribute.valueStart, attribute.end - attribute.valueStart);
    if (value.front() == '"' || value.front() == '\'') {
        value.remove_prefix(1);
        if (!value.empty() && value.back() == tag[attribute.valueStart])
            value.remove_suffix(1);
    }
    return std::string(value);
}

}  // namespace

std::optional<BackgroundEdit> BackgroundChange(std::string_view page, const std::string& file, long selStart,
                                               long selLength) {
    std::optional<TagSpan> body = FindBodyTag(page);
    if (!body)
        return BackgroundEdit{BackgroundEdit::Kind::NewBodyTag, static_cast<size_t>(selStart),
                              static_cast<size_t>(selLength), "<body background=\"" + file + "\">"};
    std::string_view tag = page.substr(body->start, body->length);
    std::optional<TagAttribute> attribute = FindTagAttribute(tag, "background");
    // A name without "=" is not the attribute this command sets.
    if (!attribute || !attribute->hasValue)
        return BackgroundEdit{BackgroundEdit::Kind::NewAttribute, body->start + 5, 0,
                              " background=\"" + file + "\""};
    size_t value = attribute->valueStart;
    if (value < tag.size() && (tag[value] == '"' || tag[value] == '\'')) {
        // The closing quote must come inside the tag, before the next ">": a
        // quote left open is never closed by a quote of later text, and then
        // nothing changes.
        size_t close = tag.find(tag[value], value + 1);
        size_t gt = tag.find('>', value + 1);
        if (close == std::string_view::npos || close >= attribute->end || (gt != std::string_view::npos && gt < close))
            return std::nullopt;
        return BackgroundEdit{BackgroundEdit::Kind::NewValue, body->start + value + 1, close - value - 1, file};
    }
    // A bare value (or none after "=") becomes a quoted one.
    return BackgroundEdit{BackgroundEdit::Kind::NewValue, body->start + value, attribute->end - value,
                          "\"" + file + "\""};
}

void ApplyBackground(RichText& document, const std::string& file) {
    std::optional<BackgroundEdit> edit;
    {
        std::string holder;
        edit = BackgroundChange(TextInPlace(document, holder), file, document.SelStart(), document.SelLength());
    }
    if (!edit)
        return;
    UndoStep oneStep(document);
    if (edit->kind == BackgroundEdit::Kind::NewBodyTag) {
        document.SetSelText(edit->text);
        return;
    }
    const long caret = document.SelStart();
    document.Select(static_cast<long>(edit->start), static_cast<long>(edit->length));
    document.SetSelText(edit->text);
    // The caret goes back to its number, which may now lie past a shorter text.
    document.SetSelStart(std::clamp(caret, 0L, document.Length()));
}

BodyColours ReadBodyColours(std::string_view page) {
    BodyColours colours;
    std::optional<TagSpan> body = FindBodyTag(page);
    if (!body)
        return colours;
    std::string_view tag = page.substr(body->start, body->length);
    const std::pair<const char*, std::string BodyColours::*> names[] = {
        {"TEXT", &BodyColours::text},
        {"LINK", &BodyColours::link},
        {"ALINK", &BodyColours::activeLink},
        {"VLINK", &BodyColours::visitedLink}};
    for (const auto& [name, field] : names)
        if (std::optional<TagAttribute> attribute = FindTagAttribute(tag, name))
            colours.*field = AttributeValue(tag, *attribute);
    return colours;
}

std::string BodyColoursAnswer(const BodyColours& colours) {
    auto line = [](const char* name, std::string value) {
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }),
                    value.end());
        return std::string(name) + "=" + value;
    };
    return line("TEXT", colours.text) + "\n" + line("LINK", colours.link) + "\n" + line("ALINK", colours.activeLink) +
           "\n" + line("VLINK", colours.visitedLink);
}

bool IsBodyColoursItem(std::string_view item) { return item == "q_Body" || item == "[q_Body]"; }

std::optional<ViewerOpen> ViewerLinks::Update(std::string_view item, const std::string& value) {
    if (item == "txtFullPath") {
        fullPath_ = value;
    } else if (item == "txtFilename") {
        filename_ = value;
    } else if (item == "txtAction") {
        if (value == action_)
            return std::nullopt;
        action_ = value;
        if (value == "Open")
            return ViewerOpen{fullPath_, filename_};
    }
    return std::nullopt;
}
