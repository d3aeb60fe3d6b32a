#pragma once
// clsTagCheck: judges one tag, "<" to ">", against the tag dictionary, and puts
// the names inside a correct tag into the user's tag case. It never sees the
// document; its callers cut the tag out.
#include "editor/tags/TagDictionary.h"

#include <cstddef>
#include <string>
#include <string_view>

// How SetTagCase changes letters; taken from the tag case once per check, so
// a long walk does not look at the option for every tag.
enum class TagCaseMode { Upper, Lower, Keep };
TagCaseMode TagCaseModeOf(const std::string& tagCase);

class clsTagCheck {
public:
    // Judges by a dictionary and puts correct tags into a tag case.
    explicit clsTagCheck(const TagDictionary& dictionary, TagCaseMode mode = TagCaseMode::Upper)
        : dictionary_(&dictionary), mode_(mode) {}
    TagCaseMode Mode() const { return mode_; }

    // Kept for callers that hand a formatted tag around; nothing reads it.
    std::string FormattedTag;
    const std::string& fTag() const { return FormattedTag; }

    // True when the whole tag (its "<" first and ">" last) is correct by the
    // dictionary. The text is never changed. A text that does not end in ">"
    // is judged wrong.
    bool Match(std::string_view SearchText) const;

    // The tag with its name and attribute names in the tag case; Tag holds the
    // same text afterwards. Never changes the length, the brackets or a quoted
    // value.
    std::string SetTagCase(std::string& Tag) const;

    // The same on a span of a larger text, in place, with the case given.
    static void SetTagCaseInPlace(char* tag, std::size_t length, TagCaseMode mode);

private:
    const TagDictionary* dictionary_;
    TagCaseMode mode_;
};
