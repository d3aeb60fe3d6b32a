#pragma once
// The user's dictionary of correct tags and of the attributes each tag may
// carry. It lives in the settings store under "Orv\Pellux\Tags" and is held in
// memory as two sets of bracketed forms, read by the tag scanner.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class SettingsStore;

inline constexpr const char* kAppTags = "Orv\\Pellux\\Tags";
inline constexpr const char* kSectionTags = "Tags";
inline constexpr const char* kSectionExtendedTags = "Extended Tags";
inline constexpr const char* kSectionSubTags = "Sub Tags";
inline constexpr const char* kSectionAttributes = "Attributes";

// Exact, case-sensitive membership of bracketed forms ("<TABLE>",
// "<table border=>"). Lookups take a string_view, so the scanner can ask
// without building a std::string per tag.
class TagNameSet {
public:
    bool Contains(std::string_view form) const { return set_.find(form) != set_.end(); }
    void Add(std::string_view form) { set_.emplace(form); }
    void Clear() { set_.clear(); }
    std::size_t Size() const { return set_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> set_;
};

struct TagDictionary {
    TagNameSet KnownTags;        // values of section "Tags": "<A>", "<TABLE>", upper case
    TagNameSet KnownAttributes;  // keys of section "Attributes": "<a href=>", "<td nowrap>"
};

// The one dictionary of the running program.
TagDictionary& GlobalTagDictionary();
inline const TagNameSet& KnownTags() { return GlobalTagDictionary().KnownTags; }
inline const TagNameSet& KnownAttributes() { return GlobalTagDictionary().KnownAttributes; }

// Replaces the dictionary's content by the "Tags" values and the "Attributes"
// keys of the store. A missing section reads as empty.
void LoadTagDictionary(const SettingsStore& store, TagDictionary& dictionary);
// Loads the program's dictionary and sets State().TagsLoaded.
void LoadTagDictionary(const SettingsStore& store);
void LoadTagDictionary();  // from Settings()
// Loads the program's dictionary unless it has been loaded in this run; Check
// Tags and Remove Tags call this first.
void EnsureTagDictionary(const SettingsStore& store);
void EnsureTagDictionary();

// The three panes of the tag list editor.
struct LinkedTag {
    std::string Tag;                      // "<TABLE>"
    std::vector<std::string> Attributes;  // "border=", "nowrap"
};
struct TagLists {
    std::vector<std::string> StandardTags;  // section "Tags"
    std::vector<std::string> Attributes;    // section "Extended Tags"
    std::vector<LinkedTag> Linked;          // section "Sub Tags", in tree order
};

// The "Attributes" key of one link: "<TABLE>" and "border=" give "<table border=>".
std::string AttributeKey(const std::string& tag, const std::string& attribute);

// Writes the three panes back ("Tags", "Extended Tags", then "Sub Tags" with
// the "Attributes" keys rebuilt from them) and reloads the program's
// dictionary, so checking sees the saved lists at once. A write that fails is
// skipped and the rest of the save goes on. A tag without attributes writes
// nothing.
void SaveTagDictionary(SettingsStore& store, const TagLists& lists);
void SaveTagDictionary(const TagLists& lists);  // to Settings()

// Reads the three panes for the tag list editor: repeated list values are
// skipped; the links are grouped by tag in store order.
TagLists ReadTagLists(const SettingsStore& store);
