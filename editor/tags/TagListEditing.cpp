/*
 * Keeps the tag and attribute lists of the tag list editor in order and free of repeats, and
 * builds the text that a chosen entry puts into a document. The list functions change the vectors
 * they are given and nothing else; those returning a bool answer false when they changed nothing.
 * Lookups compare exactly, while sorting goes through TextBefore. On the document side, a pure
 * function first composes text and caret offset, and a shared helper then applies them to the
 * RichText.
 */
#include "editor/tags/TagListEditing.h"

#include "common/AsciiText.h"
#include "editor/documents/RichText.h"

#include <algorithm>

namespace {

// The closing tag of an opening one: "</" and the tag without its "<".
std::string ClosingTag(const std::string& tag) { return "</" + (tag.empty() ? std::string() : tag.substr(1)); }

std::vector<LinkedTag>::iterator FindTag(std::vector<LinkedTag>& linked, const std::string& tag) {
    return std::find_if(linked.begin(), linked.end(), [&](const LinkedTag& node) { return node.Tag == tag; });
}

}  // namespace

std::string StandardTagEntry(const std::string& typed) { return UpperAscii(typed); }
std::string AttributeEntry(const std::string& typed) { return LowerAscii(typed); }

// Letters are compared without regard to case first, and the bytes decide only between forms that
// differ in case alone, so "A" comes before "a". Two different strings therefore never rank as
// equal, which gives every sort here one definite result.
bool TextBefore(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) { return LowerAscii(x) < LowerAscii(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less))
        return false;
    return a < b;
}

void SortEntries(std::vector<std::string>& entries, bool descending) {
    std::stable_sort(entries.begin(), entries.end(), TextBefore);
    if (descending)
        std::reverse(entries.begin(), entries.end());
}

bool LinkTag(std::vector<LinkedTag>& linked, const std::string& tag) {
    if (FindTag(linked, tag) != linked.end())
        return false;
    // The binary search needs the list already in TextBefore order, which SortLinkedTags
    // establishes; links as read from the store come in store order. With A and TD present, TABLE
    // goes in at index 1.
    auto place = std::lower_bound(linked.begin(), linked.end(), tag,
                                  [](const LinkedTag& node, const std::string& t) { return TextBefore(node.Tag, t); });
    linked.insert(place, LinkedTag{tag, {}});
    return true;
}

bool LinkAttribute(std::vector<LinkedTag>& linked, const std::string& tag, const std::string& attribute) {
    auto node = FindTag(linked, tag);
    if (node == linked.end())
        return false;
    std::vector<std::string>& attributes = node->Attributes;
    if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end())
        return false;
    // The tag node's children are sorted again, with the new one among them.
    attributes.push_back(attribute);
    std::stable_sort(attributes.begin(), attributes.end(), TextBefore);
    return true;
}

bool UnlinkTag(std::vector<LinkedTag>& linked, const std::string& tag) {
    auto node = FindTag(linked, tag);
    if (node == linked.end())
        return false;
    linked.erase(node);
    return true;
}

bool UnlinkAttribute(std::vector<LinkedTag>& linked, const std::string& tag, const std::string& attribute) {
    auto node = FindTag(linked, tag);
    if (node == linked.end())
        return false;
    auto found = std::find(node->Attributes.begin(), node->Attributes.end(), attribute);
    if (found == node->Attributes.end())
        return false;
    // Removing the last attribute leaves the tag's node in place with an empty list, and saving
    // writes nothing for such a node.
    node->Attributes.erase(found);
    return true;
}

void SortLinkedTags(std::vector<LinkedTag>& linked) {
    std::stable_sort(linked.begin(), linked.end(),
                     [](const LinkedTag& a, const LinkedTag& b) { return TextBefore(a.Tag, b.Tag); });
}

std::string TagNodeKey(const std::string& tag) { return std::string(kLinkedTagsRoot) + "\\" + tag; }

std::string AttributeNodeKey(const std::string& tag, const std::string& attribute) {
    return TagNodeKey(tag) + "\\" + attribute;
}

// The caret lands where the content belongs. For B, three bytes with its brackets, it is 3 without
// a selection, just before the line break; around five selected bytes it is 8, just before the
// closing tag.
TagListInsertion StandardTagInsertion(const std::string& tag, bool upperCase, bool hasSelection,
                                  const std::string& selected) {
    const std::string t = upperCase ? tag : LowerAscii(tag);
    if (!hasSelection)
        return {t + "\r\n" + ClosingTag(t), t.size()};
    return {t + selected + ClosingTag(t), t.size() + selected.size()};
}

TagListInsertion AttributeInsertion(const std::string& attribute, bool upperCase) {
    std::string a = upperCase ? UpperAscii(attribute) : attribute;
    // The length is taken before the move, because the braces evaluate left to right and a
    // moved-from string has no dependable size.
    const std::size_t caret = a.size();
    return {std::move(a), caret};
}

TagListInsertion LinkedAttributeInsertion(const std::string& tag, const std::string& attribute, bool upperCase) {
    const std::string t = upperCase ? tag : LowerAscii(tag);
    const std::string a = upperCase ? UpperAscii(attribute) : attribute;
    // The tag's last character, its closing bracket, is cut off to make room for the attribute.
    // TABLE with border= gives 6 + 1 + 7 + 1 bytes and a closing tag of 8, so the caret is 23,
    // after the whole text.
    std::string text = (t.empty() ? std::string() : t.substr(0, t.size() - 1)) + " " + a + ">" + ClosingTag(t);
    const std::size_t caret = text.size();
    return {std::move(text), caret};
}

namespace {

void Insert(RichText& document, const TagListInsertion& insertion) {
    UndoStep oneStep(document);
    // Read before the replacement, which may move the selection; the caret offset counts from
    // here, so start 100 and offset 3 give 103.
    const long start = document.SelStart();
    document.SetSelText(insertion.text);
    document.SetSelStart(start + static_cast<long>(insertion.caret));
}

}  // namespace

void InsertStandardTag(RichText& document, const std::string& tag, bool upperCase) {
    const bool hasSelection = document.SelLength() > 0;
    Insert(document, StandardTagInsertion(tag, upperCase, hasSelection, hasSelection ? document.SelText() : ""));
}

// A selection is replaced and its text is not kept, unlike in InsertStandardTag, which wraps it.
void InsertAttribute(RichText& document, const std::string& attribute, bool upperCase) {
    Insert(document, AttributeInsertion(attribute, upperCase));
}

void InsertLinkedAttribute(RichText& document, const std::string& tag, const std::string& attribute,
                           bool upperCase) {
    Insert(document, LinkedAttributeInsertion(tag, attribute, upperCase));
}
