#pragma once
// The user's dictionary of correct tags and of the attributes each tag may
// carry. It lives in the settings store under "Orv\Pellux\Tags" and is held in
// memory as two sets of bracketed forms, read by the tag scanner.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore;

inline constexpr const char* kAppTags = "Orv\\Pellux\\Tags";
inline constexpr const char* kSectionTags = "Tags";
inline constexpr const char* kSectionExtendedTags = "Extended Tags";
inline constexpr const char* kSectionSubTags = "Sub Tags";
inline constexpr const char* kSectionAttributes = "Attributes";

// Exact, case-sensitive membership of bracketed forms ("<TABLE>",
// "<table border=>"). The scanner asks several times per tag, so lookups take
// a string_view and probe a small open-addressed table with a cheap hash,
// without building a std::string.
class TagNameSet {
public:
    bool Contains(std::string_view form) const {
        if (slots_.empty())
            return false;
        const std::uint64_t hash = HashOf(form);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0)
                return false;
            if (hashes_[slot - 1] == hash && entries_[slot - 1] == form)
                return true;
        }
    }
    void Add(std::string_view form);
    void Clear();
    std::size_t Size() const { return entries_.size(); }
    // The length of the longest form held: no longer text is one of them.
    std::size_t LongestLength() const { return longest_; }

private:
    static std::uint64_t HashOf(std::string_view text) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
        return hash ^ (hash >> 29);
    }
    void Place(std::uint32_t entry);

    std::vector<std::string> entries_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint32_t> slots_;  // entry number + 1; 0 is a free slot
    std::size_t mask_ = 0;
    std::size_t longest_ = 0;
};

// The dictionary of a run. The main window owns it; it is read from the
// store at start-up ("/d") or on first need.
struct TagDictionary {
    TagNameSet KnownTags;        // values of section "Tags": "<A>", "<TABLE>", upper case
    TagNameSet KnownAttributes;  // keys of section "Attributes": "<a href=>", "<td nowrap>"
    bool Loaded = false;         // read from the store in this run
};

// Replaces the dictionary's content by the "Tags" values and the "Attributes"
// keys of the store, and marks it loaded. A missing section reads as empty.
void LoadTagDictionary(const SettingsStore& store, TagDictionary& dictionary);
// Loads the dictionary unless it has been loaded in this run; Check Tags and
// Remove Tags call this first.
void EnsureTagDictionary(const SettingsStore& store, TagDictionary& dictionary);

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
// the "Attributes" keys rebuilt from them) and reloads the dictionary, so
// checking sees the saved lists at once. A tag without attributes writes
// nothing. The four sections are rewritten in one transaction: when any write
// fails, the whole save is undone, the stored dictionary and the one in
// memory stay as they were, and false is returned.
bool SaveTagDictionary(SettingsStore& store, const TagLists& lists, TagDictionary& dictionary);

// Reads the three panes for the tag list editor: repeated list values are
// skipped; the links are grouped by tag in store order.
TagLists ReadTagLists(const SettingsStore& store);
