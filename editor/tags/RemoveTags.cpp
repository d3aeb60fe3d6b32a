#include "editor/tags/RemoveTags.h"

#include "common/AsciiText.h"
#include "editor/tags/TagScanner.h"

#include <cstring>

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsWhite(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The first position at or after `from` that holds `c`, remembered: the
// positions asked for only grow, so each part of the text is searched once.
class NextOf {
public:
    NextOf(std::string_view text, char c) : text_(text), c_(c) {}
    std::size_t From(std::size_t from) {
        if (!known_ || (at_ != kNone && at_ < from)) {
            const void* found = from < text_.size() ? std::memchr(text_.data() + from, c_, text_.size() - from) : nullptr;
            at_ = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : kNone;
            known_ = true;
        }
        return at_;
    }

private:
    std::string_view text_;
    char c_;
    std::size_t at_ = kNone;
    bool known_ = false;
};

// The scanner first looks a tag's name up among the known tags: the whole
// tag when it holds no blank, else the part before its first white space.
// Answering that question here, with no more work than the longest known tag,
// keeps a long stretch of "<" signs without ">" from costing the scanner a
// pass over the rest of the stretch for every one of them. True only when
// the scanner would surely reject the tag.
bool NameUnknown(std::string_view tag, bool hasBlank, const TagNameSet& tags) {
    const std::size_t longest = tags.LongestLength();
    if (!hasBlank) {
        const std::size_t keyLength = tag.size() >= 2 && tag[1] == '/' ? tag.size() - 1 : tag.size();
        return keyLength > longest;
    }
    const std::size_t limit = std::min(tag.size(), longest);
    std::size_t ws = 0;
    while (ws < limit && !IsWhite(tag[ws]))
        ++ws;
    if (ws + 1 > longest)  // the name with its ">" is longer than any known tag
        return true;
    std::string key(ws + 1, '>');
    for (std::size_t i = 0; i < ws; ++i)
        key[i] = UpperAscii(tag[i]);
    return !tags.Contains(key);
}

// Tags up to this length go straight to the scanner, whose own work on them
// is small.
constexpr std::size_t kShortTag = 256;

}  // namespace

std::string RemoveKnownTagsText(std::string_view text, const TagDictionary& dictionary) {
    const clsTagCheck scanner(dictionary);
    std::string out;
    out.reserve(text.size());
    NextOf nextClose(text, '>');
    NextOf nextBlank(text, ' ');
    std::size_t kept = 0;  // text before this position is settled in out
    std::size_t pos = 0;
    while (pos < text.size()) {
        const void* found = std::memchr(text.data() + pos, '<', text.size() - pos);
        if (!found)
            break;
        const std::size_t open = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t close = nextClose.From(open + 1);
        if (close == kNone)
            break;

        if (text.compare(open, 4, "<!--") == 0) {
            // Searched from the "!" on, as the tag colouring finds comments.
            const std::size_t end = text.find("-->", open + 2);
            if (end == kNone)
                break;  // an unclosed comment: the rest stays as it is
            out.append(text, kept, open - kept);
            kept = pos = end + 3;
            continue;
        }

        const std::string_view tag = text.substr(open, close - open + 1);
        bool known;
        if (tag.size() <= kShortTag) {
            known = scanner.Match(tag);
        } else {
            const std::size_t blank = nextBlank.From(open);
            known = !NameUnknown(tag, blank != kNone && blank < close, dictionary.KnownTags) && scanner.Match(tag);
        }
        if (known) {
            out.append(text, kept, open - kept);
            kept = pos = close + 1;
        } else {
            pos = open + 1;
        }
    }
    out.append(text, kept);
    return out;
}

void RemoveKnownTags(RichText& document, const TagDictionary& dictionary) {
    document.SetText(RemoveKnownTagsText(document.Text(), dictionary));
}
