// Leaving an edited line with tag checking active: the selection-change
// handler finds the line just left, selects it, has its tags coloured and
// puts the caret back. Its cost must follow the length of that line, not the
// size of the document; the same work on a 10 KB and on a 5 MB page shows that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_page.h"
#include "editor/documents/DocumentTable.h"
#include "editor/documents/Editing.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "editor/tags/TagCheck.h"

namespace {

// The document's edit field keeps its text in a gap buffer with a table of
// line starts (Scintilla does): an edit moves the gap from the last edit, and
// line questions take logarithmic time. The plain in-memory text moves the
// whole tail of the document on every keystroke and counts line ends from
// the start, which would measure itself instead of the handler.
class GapText : public RichText {
public:
    std::string Text() const override { return TextRange(0, Length()); }
    void SetText(std::string_view text) override {
        buf_.assign(text.begin(), text.end());
        colours_.assign(text.size(), kBlack);
        gapStart_ = gapEnd_ = buf_.size();
        selStart_ = selLength_ = 0;
        typing_ = kBlack;
        RebuildLines();
    }
    long Length() const override { return static_cast<long>(buf_.size() - (gapEnd_ - gapStart_)); }

    long SelStart() const override { return selStart_; }
    void SetSelStart(long pos) override {
        selStart_ = std::clamp(pos, 0L, Length());
        selLength_ = 0;
    }
    long SelLength() const override { return selLength_; }
    void SetSelLength(long length) override { selLength_ = std::clamp(length, 0L, Length() - selStart_); }
    std::string SelText() const override { return TextRange(selStart_, selLength_); }
    void SetSelText(std::string_view text) override {
        Replace(selStart_, selLength_, {std::string(text), UniformRuns(static_cast<long>(text.size()), typing_)});
    }

    std::optional<Colour> SelColor() const override {
        if (selLength_ == 0)
            return selStart_ > 0 ? ColourAt(selStart_ - 1) : typing_;
        Colour first = ColourAt(selStart_);
        for (long i = selStart_ + 1; i < selStart_ + selLength_; ++i)
            if (ColourAt(i) != first)
                return std::nullopt;
        return first;
    }
    void SetSelColor(Colour colour) override {
        SetColour(selStart_, selLength_, colour);
        typing_ = colour;
    }

    RichContent GetRichText() const override { return Slice(0, Length()); }
    void SetRichText(const RichContent& content) override {
        SetText("");
        Replace(0, 0, content);
        selStart_ = 0;
    }
    RichContent GetSelRichText() const override { return Slice(selStart_, selLength_); }
    void SetSelRichText(const RichContent& content) override { Replace(selStart_, selLength_, content); }

    std::string TextRange(long start, long length) const override {
        start = std::clamp(start, 0L, Length());
        length = std::clamp(length, 0L, Length() - start);
        std::string out;
        out.reserve(length);
        for (long i = start; i < start + length; ++i)
            out.push_back(buf_[Physical(i)]);
        return out;
    }
    void SetColour(long start, long length, Colour colour) override {
        start = std::clamp(start, 0L, Length());
        length = std::clamp(length, 0L, Length() - start);
        for (long i = start; i < start + length; ++i)
            colours_[Physical(i)] = colour;
    }

    long GetLineFromChar(long pos) const override {
        pos = std::clamp(pos, 0L, Length());
        long low = 0, high = LineCount() - 1;  // the line starting last at or before pos
        while (low < high) {
            long mid = (low + high + 1) / 2;
            if (StartOf(mid) <= pos)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }
    long LineStart(long line) const override {
        return line >= 0 && line < LineCount() ? StartOf(line) : Length();
    }
    long LineCount() const override { return static_cast<long>(starts_.size()); }

private:
    size_t Physical(long pos) const { return pos < static_cast<long>(gapStart_) ? pos : pos + (gapEnd_ - gapStart_); }
    char At(long pos) const { return buf_[Physical(pos)]; }
    Colour ColourAt(long pos) const { return colours_[Physical(pos)]; }

    RichContent Slice(long start, long length) const {
        RichContent content{TextRange(start, length), {}};
        for (long i = start; i < start + length; ++i)
            AppendRun(content.runs, 1, ColourAt(i));
        return content;
    }

    void MoveGap(size_t pos) {
        if (pos < gapStart_) {
            size_t n = gapStart_ - pos;
            std::move_backward(buf_.begin() + pos, buf_.begin() + gapStart_, buf_.begin() + gapEnd_);
            std::move_backward(colours_.begin() + pos, colours_.begin() + gapStart_, colours_.begin() + gapEnd_);
            gapStart_ -= n;
            gapEnd_ -= n;
        } else if (pos > gapStart_) {
            size_t n = pos - gapStart_;
            std::move(buf_.begin() + gapEnd_, buf_.begin() + gapEnd_ + n, buf_.begin() + gapStart_);
            std::move(colours_.begin() + gapEnd_, colours_.begin() + gapEnd_ + n, colours_.begin() + gapStart_);
            gapStart_ += n;
            gapEnd_ += n;
        }
    }

    void Replace(long start, long length, const RichContent& content) {
        std::string removed = TextRange(start, length);
        MoveGap(start);
        gapEnd_ += length;  // the removed characters join the gap
        size_t need = content.text.size();
        if (gapEnd_ - gapStart_ < need) {
            size_t grow = need + buf_.size() / 8 + 64;
            buf_.insert(buf_.begin() + gapEnd_, grow, '\0');
            colours_.insert(colours_.begin() + gapEnd_, grow, kBlack);
            gapEnd_ += grow;
        }
        size_t at = gapStart_;
        for (const ColourRun& run : content.runs)
            for (long i = 0; i < run.length && at < gapStart_ + need; ++i)
                colours_[at++] = run.colour;
        std::copy(content.text.begin(), content.text.end(), buf_.begin() + gapStart_);
        gapStart_ += need;
        selStart_ = start + static_cast<long>(need);
        selLength_ = 0;
        if (removed.find_first_of("\r\n") != std::string::npos ||
            content.text.find_first_of("\r\n") != std::string::npos) {
            RebuildLines();
            return;
        }
        ShiftLinesAfter(GetLineFromChar(start), static_cast<long>(need) - length);
    }

    // The starts of the lines after stepLine_ are stored without stepDelta_:
    // moving the text after one line moves the step there, touching only
    // the lines between the old step and the new one.
    long StartOf(long line) const { return starts_[line] + (line > stepLine_ ? stepDelta_ : 0); }
    void ShiftLinesAfter(long line, long delta) {
        if (line >= stepLine_) {
            for (long i = stepLine_ + 1; i <= line; ++i)
                starts_[i] += stepDelta_;
        } else {
            for (long i = line + 1; i <= stepLine_; ++i)
                starts_[i] -= stepDelta_;
        }
        stepLine_ = line;
        stepDelta_ += delta;
    }

    void RebuildLines() {
        long size = Length();
        stepLine_ = 0;
        stepDelta_ = 0;
        starts_.assign(1, 0);
        for (long i = 0; i < size; ++i) {
            char c = At(i);
            if (c == '\n' || (c == '\r' && (i + 1 >= size || At(i + 1) != '\n')))
                starts_.push_back(i + 1);
        }
    }

    std::vector<char> buf_;
    std::vector<Colour> colours_;
    size_t gapStart_ = 0, gapEnd_ = 0;
    long selStart_ = 0, selLength_ = 0;
    Colour typing_ = kBlack;
    std::vector<long> starts_;
    long stepLine_ = 0;
    long stepDelta_ = 0;
};

// A host that answers as the main window does, with checking while typing
// on: the line left is coloured in place with the check of the options and
// the dictionary, and counted.
// The window's part while lines are left: every check colours the line's tags.
EditingHost BenchHost(const Options& options, const TagDictionary& dictionary, DocumentSlot& slot, long& checks) {
    EditingHost host;
    host.document = [&slot] { return &slot; };
    host.tagCheckActive = [] { return true; };
    host.checkSelectionTags = [&options, &dictionary, &checks](RichText& text) {
        ++checks;
        CheckRangeTags(text, text.SelStart(), text.SelLength(), TagCheckSetupFor(dictionary, options));
    };
    return host;
}

// The first `bytes` of the benchmark page, cut after a line break.
std::string PagePrefix(size_t bytes) {
    const std::string& page = BenchPage();
    size_t end = page.find('\n', std::min(bytes, page.size()));
    return page.substr(0, end == std::string::npos ? page.size() : end + 1);
}

void LeaveEditedLine(benchmark::State& state, size_t bytes) {
    Options options = BenchOptions();
    options.LineUpdate = true;
    AppState flags;
    EditingState caretLine;
    GapText field;
    field.SetText(PagePrefix(bytes));
    DocumentSlot slot;
    slot.InUse = true;
    long checks = 0;
    DocumentEditing editing(field, BenchHost(options, BenchDictionary(), slot, checks),
                            EditingContext{options, flags, caretLine});
    const long firstLine = 5;
    const long lastLine = field.LineCount() - 2;
    long line = firstLine;
    long leftLineBytes = 0;
    long typedAt = -1;
    for (auto _ : state) {
        state.PauseTiming();
        // The character typed last time goes again, so the page keeps its size.
        if (typedAt >= 0) {
            field.Select(typedAt, 1);
            field.SetSelText("");
        }
        // The user goes to a line and types a character at its start.
        typedAt = field.LineStart(line);
        field.SetSelStart(typedAt);
        editing.SelectionChanged();
        editing.KeyDown('X', 0);
        if (editing.KeyPress('x') == KeyPressResult::Type)
            field.SetSelText("x");
        editing.TextChanged();
        editing.KeyUp('X', 0);
        leftLineBytes += field.LineStart(line + 1) - typedAt;
        field.SetSelStart(field.LineStart(line + 1));
        state.ResumeTiming();
        // ... and goes down to the next line: the edited one is coloured.
        editing.SelectionChanged();
        line = line + 1 < lastLine ? line + 1 : firstLine;
    }
    // Every line left was checked, and the line table still agrees with the text.
    if (checks != static_cast<long>(state.iterations()))
        state.SkipWithError("a line left was not checked");
    std::string text = field.Text();
    for (long i = 1, counted = 0; i <= static_cast<long>(text.size()); ++i)
        if (text[i - 1] == '\n' && field.LineStart(++counted) != i) {
            state.SkipWithError("line table out of step");
            break;
        }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(leftLineBytes);
    state.counters["document_bytes"] = static_cast<double>(field.Length());
}

}  // namespace

BENCHMARK_CAPTURE(LeaveEditedLine, page_10KB, 10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LeaveEditedLine, page_5MB, 5'000'000)->Unit(benchmark::kMicrosecond);
