#include "editor/tags/TagDictionary.h"

#include "common/SettingsStore.h"

#include <algorithm>

namespace {

// ASCII only, exactly as the scanner lowers its lookup forms, so a saved key
// and the form looked up for it always agree.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void AddUnique(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// Each section is deleted and written again by one prepared statement: a
// large dictionary is thousands of keys.
bool WriteList(SettingsStore& store, const char* section, const std::vector<std::string>& items) {
    SettingsStore::Pairs pairs;
    pairs.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        pairs.emplace_back(std::to_string(i + 1), items[i]);
    return store.ReplaceSection(kAppTags, section, pairs);
}

bool WriteLinks(SettingsStore& store, const std::vector<LinkedTag>& linked) {
    SettingsStore::Pairs subTags;
    SettingsStore::Pairs attributes;
    for (const LinkedTag& node : linked)
        for (const std::string& attribute : node.Attributes) {
            subTags.emplace_back(node.Tag + "\\" + attribute, attribute);
            attributes.emplace_back(AttributeKey(node.Tag, attribute), "1");
        }
    return store.ReplaceSection(kAppTags, kSectionSubTags, subTags) &&
           store.ReplaceSection(kAppTags, kSectionAttributes, attributes);
}

}  // namespace

void TagNameSet::Add(std::string_view form) {
    if (Contains(form))
        return;
    entries_.emplace_back(form);
    longest_ = std::max(longest_, form.size());
    hashes_.push_back(HashOf(form));
    // Kept at most half full, so a miss ends after a probe or two.
    if (entries_.size() * 2 > slots_.size()) {
        std::size_t size = 16;
        while (size < entries_.size() * 4)
            size *= 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
        for (std::uint32_t entry = 0; entry < entries_.size(); ++entry)
            Place(entry);
    } else {
        Place(static_cast<std::uint32_t>(entries_.size() - 1));
    }
}

void TagNameSet::Place(std::uint32_t entry) {
    std::size_t i = hashes_[entry] & mask_;
    while (slots_[i] != 0)
        i = (i + 1) & mask_;
    slots_[i] = entry + 1;
}

void TagNameSet::Clear() {
    entries_.clear();
    hashes_.clear();
    slots_.clear();
    mask_ = 0;
    longest_ = 0;
}

void LoadTagDictionary(const SettingsStore& store, TagDictionary& dictionary) {
    dictionary.KnownTags.Clear();
    dictionary.KnownAttributes.Clear();
    for (const auto& [key, value] : store.GetAll(kAppTags, kSectionTags))
        dictionary.KnownTags.Add(value);
    for (const auto& [key, value] : store.GetAll(kAppTags, kSectionAttributes))
        dictionary.KnownAttributes.Add(key);
    dictionary.Loaded = true;
}

void EnsureTagDictionary(const SettingsStore& store, TagDictionary& dictionary) {
    if (!dictionary.Loaded)
        LoadTagDictionary(store, dictionary);
}

std::string AttributeKey(const std::string& tag, const std::string& attribute) {
    std::string head = tag.empty() ? std::string() : tag.substr(0, tag.size() - 1);
    return AsciiLower(head + " " + attribute + ">");
}

bool SaveTagDictionary(SettingsStore& store, const TagLists& lists, TagDictionary& dictionary) {
    // One transaction: the tiler or a second window never reads a half
    // rewritten dictionary, and a write that fails (a full disk, a store
    // another program has locked) undoes the whole save instead of leaving a
    // dictionary with sections deleted and half written.
    store.Begin();
    const bool written = WriteList(store, kSectionTags, lists.StandardTags) &&
                         WriteList(store, kSectionExtendedTags, lists.Attributes) && WriteLinks(store, lists.Linked);
    if (!store.Commit() || !written)
        return false;
    LoadTagDictionary(store, dictionary);
    return true;
}

TagLists ReadTagLists(const SettingsStore& store) {
    TagLists lists;
    for (const auto& [key, value] : store.GetAll(kAppTags, kSectionTags))
        AddUnique(lists.StandardTags, value);
    for (const auto& [key, value] : store.GetAll(kAppTags, kSectionExtendedTags))
        AddUnique(lists.Attributes, value);
    for (const auto& [key, value] : store.GetAll(kAppTags, kSectionSubTags)) {
        // The key is the tag, a backslash and the value; anything else in the
        // store was not written by the editor and is passed over.
        if (key.size() < value.size() + 1)
            continue;
        std::size_t tagLength = key.size() - value.size() - 1;
        if (tagLength == 0 || value.empty() || key[tagLength] != '\\' ||
            key.compare(tagLength + 1, std::string::npos, value) != 0)
            continue;
        std::string tag = key.substr(0, tagLength);
        // Entries come grouped by tag; a tag met again joins its node, since
        // the tree holds each tag once.
        auto node = std::find_if(lists.Linked.rbegin(), lists.Linked.rend(),
                                 [&](const LinkedTag& linked) { return linked.Tag == tag; });
        if (node == lists.Linked.rend()) {
            lists.Linked.push_back({tag, {}});
            AddUnique(lists.Linked.back().Attributes, value);
        } else {
            AddUnique(node->Attributes, value);
        }
    }
    return lists;
}
