#include "editor/tags/TagCheck.h"

#include "editor/state/Options.h"
#include "editor/tags/TagDictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr long kProgressStep = 1L << 20;

// What the walk finds in a span of text.
enum class Found : uint8_t { Tag = 1, Error = 2, Comment = 3 };

Colour ColourOf(Found found, const TagColours& colours) {
    switch (found) {
    case Found::Tag:
        return colours.tag;
    case Found::Error:
        return colours.error;
    case Found::Comment:
        break;
    }
    return colours.comment;
}

// The tag walk over a text, in one pass: the old editor cut long texts into
// pieces for its control, but a tag never depends on where a piece would end.
// onSpan(from, to, found) hears each tag and comment in text order. A tag
// whose "<" stands just before the previous tag's ">" ("<A<>x>") begins
// inside that tag: the two share the bytes "<>". onSpan may recase the tag
// it hears in place; the walk never looks back at a letter of it.
template <class OnSpan>
bool WalkTags(std::string_view text, const clsTagCheck& scanner, const TagProgress& progress, OnSpan&& onSpan) {
    const char* const data = text.data();
    const long n = static_cast<long>(text.size());
    long nextReport = kProgressStep;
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
            const std::size_t end = text.find("-->", a);
            if (end == std::string_view::npos) {
                // Unclosed: the rest of the text is the comment.
                onSpan(a, n, Found::Comment);
                break;
            }
            const long e = static_cast<long>(end);
            onSpan(a, e + 3, Found::Comment);
            pos = e + 2;
            continue;
        }

        const std::size_t length = static_cast<std::size_t>(p - a + 1);
        onSpan(a, p + 1, scanner.Match(std::string_view(data + a, length)) ? Found::Tag : Found::Error);
        pos = p - 1;
    }
    return true;
}

// Builds the run list of a walk. Spans come in text order, except that a tag
// may begin inside the one before; it then colours over the overlap, as a
// later colouring would.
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

// Spans in text order, a few bytes each: a large page holds millions of tags,
// and the whole-document check keeps every span until the walk is done.
// Each entry is the distance from the end of the previous span (negative
// where a tag begins inside the one before) and a length with two bits of
// kind, as variable-length numbers.
class SpanList {
public:
    void Add(long from, long to, Found found) {
        const long gap = from - last_;
        Put(gap >= 0 ? gap << 1 : ((-gap) << 1) - 1);
        Put(((to - from) << 2) | static_cast<long>(found));
        last_ = to;
        ++count_;
    }
    bool empty() const { return count_ == 0; }

    // f(from, to, found) for every span, in order.
    template <class F>
    void ForEach(F&& f) const {
        std::size_t at = 0;
        long last = 0;
        for (long i = 0; i < count_; ++i) {
            const long gap = Get(at);
            const long from = last + ((gap & 1) ? -((gap + 1) >> 1) : gap >> 1);
            const long packed = Get(at);
            const long to = from + (packed >> 2);
            f(from, to, static_cast<Found>(packed & 3));
            last = to;
        }
    }

private:
    void Put(long value) {
        auto v = static_cast<unsigned long>(value);
        while (v >= 0x80) {
            bytes_.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes_.push_back(static_cast<uint8_t>(v));
    }
    long Get(std::size_t& at) const {
        unsigned long v = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = bytes_[at++];
            v |= static_cast<unsigned long>(byte & 0x7F) << shift;
            if (byte < 0x80)
                return static_cast<long>(v);
        }
    }

    std::vector<uint8_t> bytes_;
    long last_ = 0;
    long count_ = 0;
};

}  // namespace

TagCheckSetup TagCheckSetupFor(const TagDictionary& dictionary, const Options& options) {
    return {clsTagCheck(dictionary, TagCaseModeOf(options.TagCase)),
            {static_cast<Colour>(options.TagColour), static_cast<Colour>(options.ErrColour),
             static_cast<Colour>(options.RemColour)}};
}

bool ColourTags(RichContent& content, const clsTagCheck& scanner, const TagColours& colours, TagCaseMode mode,
                const TagProgress& progress) {
    char* const data = content.text.data();
    RunBuilder runs(content.runs);
    const bool done = WalkTags(content.text, scanner, progress, [&](long from, long to, Found found) {
        if (found == Found::Tag)
            clsTagCheck::SetTagCaseInPlace(data + from, static_cast<std::size_t>(to - from), mode);
        runs.Paint(from, to, ColourOf(found, colours));
    });
    if (!done)
        return false;
    runs.Finish(static_cast<long>(content.text.size()));
    return true;
}

void CheckSelectionTags(RichText& document, const TagCheckSetup& setup) {
    RichContent content{document.SelText(), {}};
    ColourTags(content, setup.scanner, setup.colours, setup.scanner.Mode());
    document.SetSelRichText(content);
}

// The walk reads the document's text where it lies and keeps only its spans
// and the tags to recase, compactly; the colours go back piece by piece. So
// the check holds no copy of the text, no run per tag and no colour per byte
// of a large page at once. A stopped walk has changed nothing.
bool CheckDocumentTags(RichText& document, const TagCheckSetup& setup, const TagProgress& progress) {
    const long n = document.Length();
    std::string copy;
    const char* data = document.TextData();
    if (!data) {
        copy = document.Text();
        data = copy.data();
    }
    const std::string_view text(data, static_cast<std::size_t>(n));
    const TagColours& colours = setup.colours;
    const TagCaseMode mode = setup.scanner.Mode();

    // Pending events may run in progress: should the text have changed
    // meanwhile, the walk stops as if asked to.
    TagProgress guarded;
    if (progress)
        guarded = [&](long done, long total) {
            return progress(done, total) && (!copy.empty() || document.TextData() == data) && document.Length() == n;
        };

    SpanList spans;
    SpanList recased;  // correct tags whose case changes; the kind is unused
    std::string tag;
    const bool done = WalkTags(text, setup.scanner, guarded, [&](long from, long to, Found found) {
        spans.Add(from, to, found);
        if (found != Found::Tag || mode == TagCaseMode::Keep)
            return;
        tag.assign(data + from, static_cast<std::size_t>(to - from));
        clsTagCheck::SetTagCaseInPlace(tag.data(), tag.size(), mode);
        if (tag.compare(0, tag.size(), data + from, tag.size()) != 0)
            recased.Add(from, to, found);
    });
    if (!done)
        return false;

    UndoStep oneStep(document);
    const long caret = document.SelStart();
    if (!recased.empty()) {
        // One replacement from the first to the last recased byte: text in
        // the tag case already stays as it is, and undo takes it back in one step.
        long first = -1;
        long last = 0;
        recased.ForEach([&](long from, long to, Found) {
            if (first < 0)
                first = from;
            last = std::max(last, to);
        });
        std::string changed(data + first, static_cast<std::size_t>(last - first));
        recased.ForEach([&](long from, long to, Found) {
            clsTagCheck::SetTagCaseInPlace(changed.data() + (from - first), static_cast<std::size_t>(to - from), mode);
        });
        document.ReplaceRange(first, last - first, changed);
    }

    // Colours in pieces of about a megabyte; a tag that begins inside the one
    // before colours the bytes they share.
    constexpr long kPiece = 1L << 20;
    std::vector<ColourRun> runs;
    long pieceStart = 0;
    long covered = 0;
    auto paint = [&](long from, long to, Colour colour) {
        while (from < to) {
            if (from == pieceStart + kPiece) {
                document.SetColours(pieceStart, runs);
                runs.clear();
                pieceStart = from;
            }
            const long step = std::min(to, pieceStart + kPiece) - from;
            AppendRun(runs, step, colour);
            from += step;
        }
    };
    std::optional<std::pair<long, Found>> held;  // a span not yet painted, and its end
    long heldFrom = 0;
    spans.ForEach([&](long from, long to, Found found) {
        if (held) {
            paint(covered, heldFrom, kBlack);
            paint(heldFrom, std::min(held->first, from), ColourOf(held->second, colours));
            covered = std::min(held->first, from);
        }
        held = std::make_pair(to, found);
        heldFrom = from;
    });
    if (held) {
        paint(covered, heldFrom, kBlack);
        paint(heldFrom, held->first, ColourOf(held->second, colours));
        covered = held->first;
    }
    paint(covered, n, kBlack);
    if (!runs.empty())
        document.SetColours(pieceStart, runs);

    document.SetSelStart(std::min(caret, document.Length()));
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

    UndoStep oneStep(document);
    const SelectionEnds selection = document.Selection();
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
    document.SetColours(start, content.runs);
    document.SetSelection(selection);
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
