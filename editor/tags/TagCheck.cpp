#include "editor/tags/TagCheck.h"

#include "editor/state/Options.h"
#include "editor/tags/TagDictionary.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr long kProgressStep = 1L << 20;

// Builds the run list of a walk. Spans come in text order, except that a tag
// whose "<" stands just before the previous tag's ">" ("<A<>x>") begins inside
// that tag; it then colours over the overlap, as a later colouring would.
class RunBuilder {
public:
    explicit RunBuilder(std::vector<ColourRun>& runs) : runs_(runs) { runs_.clear(); }

    void Paint(long from, long to, Colour colour) {
        if (from < covered_)
            CutBackTo(from);
        AppendRun(runs_, from - covered_, kBlack);
        AppendRun(runs_, to - from, colour);
        covered_ = to;
    }
    void Finish(long length) {
        AppendRun(runs_, length - covered_, kBlack);
        covered_ = length;
    }

private:
    void CutBackTo(long position) {
        long excess = covered_ - position;
        while (excess > 0 && !runs_.empty()) {
            ColourRun& last = runs_.back();
            if (last.length <= excess) {
                excess -= last.length;
                runs_.pop_back();
            } else {
                last.length -= excess;
                excess = 0;
            }
        }
        covered_ = position;
    }

    std::vector<ColourRun>& runs_;
    long covered_ = 0;
};

}  // namespace

TagCheckSetup TagCheckSetupFor(const TagDictionary& dictionary, const Options& options) {
    return {clsTagCheck(dictionary, TagCaseModeOf(options.TagCase)),
            {static_cast<Colour>(options.TagColour), static_cast<Colour>(options.ErrColour),
             static_cast<Colour>(options.RemColour)}};
}

bool ColourTags(RichContent& content, const clsTagCheck& scanner, const TagColours& colours, TagCaseMode mode,
                const TagProgress& progress) {
    std::string& text = content.text;
    char* const data = text.data();
    const long n = static_cast<long>(text.size());
    const std::string_view view(data, text.size());
    RunBuilder runs(content.runs);
    long nextReport = kProgressStep;

    // One pass over the whole text: the old editor cut long texts into pieces
    // for its control, but a tag never depends on where a piece would end.
    long pos = 0;
    while (pos < n) {
        if (progress && pos >= nextReport) {
            if (!progress(pos, n))
                return false;
            nextReport = pos + kProgressStep;
        }
        const void* open = std::memchr(data + pos, '<', n - pos);
        if (!open)
            break;
        const long a = static_cast<const char*>(open) - data;
        // The ">" is looked for from two past the "<", so "<>x>" is one tag.
        if (a + 2 >= n)
            break;
        const void* close = std::memchr(data + a + 2, '>', n - a - 2);
        if (!close)
            break;
        const long p = static_cast<const char*>(close) - data;

        if (p - a >= 3 && std::memcmp(data + a, "<!--", 4) == 0) {
            const std::size_t end = view.find("-->", a);
            if (end == std::string_view::npos) {
                // Unclosed: the rest of the text is the comment.
                runs.Paint(a, n, colours.comment);
                pos = n;
                break;
            }
            const long e = static_cast<long>(end);
            runs.Paint(a, e + 3, colours.comment);
            pos = e + 2;
            continue;
        }

        const std::size_t length = static_cast<std::size_t>(p - a + 1);
        if (scanner.Match(std::string_view(data + a, length))) {
            clsTagCheck::SetTagCaseInPlace(data + a, length, mode);
            runs.Paint(a, p + 1, colours.tag);
        } else {
            runs.Paint(a, p + 1, colours.error);
        }
        pos = p - 1;
    }
    runs.Finish(n);
    return true;
}

void CheckSelectionTags(RichText& document, const TagCheckSetup& setup) {
    RichContent content{document.SelText(), {}};
    ColourTags(content, setup.scanner, setup.colours, setup.scanner.Mode());
    document.SetSelRichText(content);
}

bool CheckDocumentTags(RichText& document, const TagCheckSetup& setup, const TagProgress& progress) {
    RichContent content{document.Text(), {}};
    if (!ColourTags(content, setup.scanner, setup.colours, setup.scanner.Mode(), progress))
        return false;
    document.SetRichText(content);
    return true;
}

void CheckRangeTags(RichText& document, long start, long length, const TagCheckSetup& setup) {
    const long total = document.Length();
    start = std::clamp(start, 0L, total);
    length = std::clamp(length, 0L, total - start);
    if (length == 0)
        return;
    const std::string original = document.TextRange(start, length);
    RichContent content{original, {}};
    ColourTags(content, setup.scanner, setup.colours, setup.scanner.Mode());

    const long selStart = document.SelStart();
    const long selLength = document.SelLength();
    // Only the bytes the tag case changed are replaced, in one piece; text
    // already in the tag case is left alone, so nothing else is rewritten.
    auto mismatch = std::mismatch(original.begin(), original.end(), content.text.begin());
    if (mismatch.first != original.end()) {
        const long first = static_cast<long>(mismatch.first - original.begin());
        long last = length - 1;
        while (original[last] == content.text[last])
            --last;
        document.Select(start + first, last - first + 1);
        document.SetSelText(std::string_view(content.text).substr(first, last - first + 1));
    }
    long at = start;
    for (const ColourRun& run : content.runs) {
        document.SetColour(at, run.length, run.colour);
        at += run.length;
    }
    document.Select(selStart, selLength);
}

CheckTagsScope CheckTags(RichText& document, TagChecking& checking, const SettingsStore& store,
                         const Options& options, const TagProgress& progress) {
    EnsureTagDictionary(store, checking.dictionary);
    const TagCheckSetup setup = TagCheckSetupFor(checking.dictionary, options);
    if (document.SelLength() != 0) {
        CheckSelectionTags(document, setup);
        return CheckTagsScope::Selection;
    }
    if (!CheckDocumentTags(document, setup, progress))
        return CheckTagsScope::Stopped;
    checking.active = true;
    return CheckTagsScope::Document;
}

bool ToggleTagChecking(TagChecking& checking) {
    checking.active = !checking.active;
    return checking.active;
}

const char* TagCheckToolTip(bool active) { return active ? "Disable Tag Checking..." : "Enable Tag Checking..."; }
