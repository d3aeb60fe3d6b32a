/*
 * Keeps a window cut into bands by full-width lines and each band into frames by lines of its own,
 * and writes the result as nested HTML framesets. The two position lists and the band list share
 * one numbering: band n ends at first-level line n, and a band's line list holds indexes, counted
 * from 1, into the second-level positions. Adding and deleting must therefore change these lists
 * together. Most queries turn x and y into along and across coordinates, so one body of code
 * serves both rows-first and columns-first layouts. Frames are found by id, because their band and
 * cell indexes shift as lines come and go.
 */
#include "editor/builders/FramesLayout.h"

#include "editor/state/TagCase.h"

#include <algorithm>
#include <cstdlib>

namespace {

// num / den to the nearest whole number, halves to even (den > 0).
long RoundedQuotient(long num, long den) {
    // Division in C++ truncates toward zero, so a negative numerator leaves a remainder of 0 or
    // less. The next step turns that into a floor with a remainder from 0 to den - 1: -7 / 2 goes
    // from -3 rest -1 to -4 rest 1.
    long q = num / den;
    long r = num % den;
    if (r < 0) {  // floor division for negative numerators
        q -= 1;
        r += den;
    }
    // A tie goes up only from an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return q;
}

// What a frame left unset (an empty text, a margin of 0) taken from another.
void FillUnset(FrameAttributes& into, const FrameAttributes& from) {
    // Only empty fields are filled, so when this is called for several frames in turn, the first
    // one with a value wins.
    for (std::string FrameAttributes::*text :
         {&FrameAttributes::Name, &FrameAttributes::Source, &FrameAttributes::Scrolling, &FrameAttributes::FrameBorder})
        if ((into.*text).empty())
            into.*text = from.*text;
    for (long FrameAttributes::*margin : {&FrameAttributes::MarginHeight, &FrameAttributes::MarginWidth})
        if (into.*margin == 0)
            into.*margin = from.*margin;
}

}  // namespace

long WholePercent(long value, long whole) { return whole > 0 ? RoundedQuotient(value * 100, whole) : 0; }

// Snaps in whole twips. For a length of 3492 at 5 percent there are 20 divisions and the step is
// 174.6 rounded to 175; a position of 3400 is held at 3317 and then rounds to 19 steps, 3325.
long SnapToGrid(long position, long length, int snapPercent) {
    if (snapPercent <= 0 || length <= 0)
        return position;
    // At 200 percent and above the quotient rounds to 0; the floor of 1 keeps the next division
    // valid.
    const long divisions = std::max(1L, RoundedQuotient(100, snapPercent));
    const long step = RoundedQuotient(length, divisions);
    // A short length with many divisions can round the step down to 0, which must not reach the
    // division at the end, so the position is merely kept within the length.
    if (step <= 0)
        return std::clamp(position, 0L, length);
    if (position > length - step)
        position = length - step;
    if (position < 0)
        position = 0;
    return RoundedQuotient(position, step) * step;
}

FramesLayout::FramesLayout() { Clear(); }

// With no mode fixed this answers Horizontal, so the axis helpers and the frame set treat an uncut
// window as rows first.
LineKind FramesLayout::FirstKind() const {
    return mode_ == FrameMode::ColumnsFirst ? LineKind::Vertical : LineKind::Horizontal;
}

bool FramesLayout::IsFirstLevel(LineKind kind) const { return mode_ == FrameMode::None || kind == FirstKind(); }

int FramesLayout::LineCount(LineKind kind) const {
    if (mode_ == FrameMode::None)
        return 0;
    return static_cast<int>(kind == FirstKind() ? first_.size() : second_.size());
}

bool FramesLayout::Exists(LineRef line) const { return line.number >= 1 && line.number <= LineCount(line.kind); }

long FramesLayout::FirstLength() const { return FirstKind() == LineKind::Horizontal ? kHeight : kWidth; }
long FramesLayout::SecondLength() const { return FirstKind() == LineKind::Horizontal ? kWidth : kHeight; }

std::pair<long, long> FramesLayout::Axes(long x, long y) const {
    return FirstKind() == LineKind::Horizontal ? std::pair{y, x} : std::pair{x, y};
}

// Takes 0 to first_.size(). Positions fall as numbers rise, which is what lets BandAt and BandSpan
// read neighbours straight from the numbering.
long FramesLayout::FirstPosition(int n) const { return n == 0 ? FirstLength() : first_[n - 1]; }

// Here 0 means the near edge, whereas FirstPosition reads 0 as the far edge, so the result must
// not be passed on to it without a check.
int FramesLayout::BandNear(int band) const { return band + 1 < BandCount() ? band + 1 : 0; }

std::pair<long, long> FramesLayout::BandSpan(int band) const {
    band = std::clamp(band, 0, BandCount() - 1);
    return {band + 1 < BandCount() ? FirstPosition(band + 1) : 0L, FirstPosition(band)};
}

// Each second-level line belongs to exactly one band, so the first match is the answer. Callers
// that have checked Exists use the result as an index without testing for -1.
int FramesLayout::BandOfSecond(int number) const {
    for (int b = 0; b < BandCount(); ++b)
        if (std::find(bands_[b].lines.begin(), bands_[b].lines.end(), number) != bands_[b].lines.end())
            return b;
    return -1;
}

int FramesLayout::IndexInBand(const Band& band, int number) const {
    auto at = std::find(band.lines.begin(), band.lines.end(), number);
    return at == band.lines.end() ? -1 : static_cast<int>(at - band.lines.begin());
}

// Cell c lies between lines[c - 1] and lines[c] of its band. The entries are line numbers from 1,
// hence the second subtraction when reading second_.
long FramesLayout::CellNear(const Band& band, int cell) const {
    return cell == 0 ? 0 : second_[band.lines[cell - 1] - 1];
}

long FramesLayout::CellFar(const Band& band, int cell) const {
    return cell >= static_cast<int>(band.lines.size()) ? SecondLength() : second_[band.lines[cell] - 1];
}

long FramesLayout::Position(LineRef line) const {
    if (!Exists(line))
        return 0;
    return line.kind == FirstKind() ? first_[line.number - 1] : second_[line.number - 1];
}

// A first-level line runs the full other axis; a second-level line runs only as far as its band,
// so its extent changes when a bounding first-level line moves.
std::pair<long, long> FramesLayout::Extent(LineRef line) const {
    if (!Exists(line))
        return {0, 0};
    if (line.kind == FirstKind())
        return {0, SecondLength()};
    return BandSpan(BandOfSecond(line.number));
}

BoundaryRecord FramesLayout::Boundary(LineRef line) const {
    if (!Exists(line))
        return {};
    // The cross bounds stay 0 for a first-level line, since it runs from edge to edge.
    int ownNear = 0, ownFar = 0, crossNear = 0, crossFar = 0;
    if (line.kind == FirstKind()) {
        const int n = line.number;
        ownNear = n < static_cast<int>(first_.size()) ? n + 1 : 0;
        ownFar = n - 1;
    } else {
        const int band = BandOfSecond(line.number);
        const Band& b = bands_[band];
        const int i = IndexInBand(b, line.number);
        ownNear = i > 0 ? b.lines[i - 1] : 0;
        ownFar = i + 1 < static_cast<int>(b.lines.size()) ? b.lines[i + 1] : 0;
        crossNear = BandNear(band);
        crossFar = band;
    }
    // Both kinds fill the record as top, bottom, left, right; for a vertical line, its own
    // neighbours are therefore the last two.
    if (line.kind == LineKind::Horizontal)
        return {ownNear, ownFar, crossNear, crossFar};
    return {crossNear, crossFar, ownNear, ownFar};
}

// The counter is not reset by Clear, so an id held from before cannot match a frame made later.
FramesLayout::Cell FramesLayout::NewCell() { return Cell{nextId_++, {}}; }

std::optional<LineRef> FramesLayout::AddFirstLevelLine(LineKind kind) {
    if (mode_ == FrameMode::None) {
        if (!Empty())
            return std::nullopt;
        // The mode is fixed before the checks below, which pass for the first line because the
        // kind now matches and the list is empty.
        mode_ = kind == LineKind::Horizontal ? FrameMode::RowsFirst : FrameMode::ColumnsFirst;
    }
    if (kind != FirstKind() || static_cast<int>(first_.size()) >= kMaxLines)
        return std::nullopt;
    // The band at the near edge now ends on the new line; a new band, one
    // frame wide, lies between the edge and the line.
    first_.push_back(NewFirstLevelPosition());
    // Appending keeps bands_ one longer than first_ and gives the new band the new line's number.
    // The band that was nearest keeps its index, frames and second-level lines.
    Band band;
    band.cells.push_back(NewCell());
    bands_.push_back(std::move(band));
    return LineRef{kind, static_cast<int>(first_.size())};
}

// Halves the distance from the near edge to the nearest line, or to the far edge when there is
// none: with rows the first three lines start at 1746, 873 and 436.
long FramesLayout::NewFirstLevelPosition() const {
    return FirstPosition(static_cast<int>(first_.size())) / 2;
}

long FramesLayout::NewSecondLevelPosition(int band) const {
    if (band < 0 || band >= BandCount())
        return 0;
    return CellFar(bands_[band], 0) / 2;
}

int FramesLayout::BandAt(long x, long y) const {
    const long along = Axes(x, y).first;
    // Searching from the near edge, the first band whose far line lies beyond the point is the
    // right one. A point exactly on a line counts to the far side, and points outside the window
    // fall into the first or last band, so the result is a valid index.
    for (int band = BandCount() - 1; band > 0; --band)
        if (along < FirstPosition(band))
            return band;
    return 0;
}

// The position has to be worked out before the number enters the band, because it is half the far
// bound of the frame still nearest the edge. The number goes at the end of second_, so numbers
// held by other bands stay true, and the old frame keeps its id and attributes on the far side of
// the line.
std::optional<LineRef> FramesLayout::AddSecondLevelLine(int band) {
    if (mode_ == FrameMode::None || band < 0 || band >= BandCount() ||
        static_cast<int>(second_.size()) >= kMaxLines)
        return std::nullopt;
    // The new line cuts the band's nearest frame: it becomes the near
    // neighbour of the band's nearest line, and a new frame lies between the
    // edge and the line.
    second_.push_back(NewSecondLevelPosition(band));
    const int number = static_cast<int>(second_.size());
    Band& b = bands_[band];
    b.lines.insert(b.lines.begin(), number);
    b.cells.insert(b.cells.begin(), NewCell());
    return LineRef{FirstKind() == LineKind::Horizontal ? LineKind::Vertical : LineKind::Horizontal, number};
}

std::optional<LineRef> FramesLayout::LineAt(long x, long y) const {
    if (mode_ == FrameMode::None)
        return std::nullopt;
    const auto [along, across] = Axes(x, y);
    for (int n = 1; n <= static_cast<int>(first_.size()); ++n)
        if (std::labs(along - first_[n - 1]) <= kPickDistance)
            return LineRef{FirstKind(), n};
    const int band = BandAt(x, y);
    const auto [nearEdge, farEdge] = BandSpan(band);
    // BandAt also gives a band for points outside the window, so those are turned away here.
    if (along < nearEdge || along > farEdge)
        return std::nullopt;
    const LineKind secondKind = FirstKind() == LineKind::Horizontal ? LineKind::Vertical : LineKind::Horizontal;
    for (int m = 1; m <= static_cast<int>(second_.size()); ++m)
        if (BandOfSecond(m) == band && std::labs(across - second_[m - 1]) <= kPickDistance)
            return LineRef{secondKind, m};
    return std::nullopt;
}

bool FramesLayout::MoveLine(LineRef line, long position) {
    if (!Exists(line) || position < 0)
        return false;
    if (line.kind == FirstKind()) {
        const int n = line.number;
        const long farLimit = FirstPosition(n - 1) - kMinGap;
        const bool hasNear = n < static_cast<int>(first_.size());
        if (position > farLimit || (hasNear && position < first_[n] + kMinGap))
            return false;
        first_[n - 1] = position;
        return true;
    }
    const Band& b = bands_[BandOfSecond(line.number)];
    const int i = IndexInBand(b, line.number);
    // Cell i + 1 lies just beyond this line, so its far bound is the next line or the window edge.
    const long farLimit = CellFar(b, i + 1) - kMinGap;
    if (position > farLimit || (i > 0 && position < CellNear(b, i) + kMinGap))
        return false;
    second_[line.number - 1] = position;
    return true;
}

void FramesLayout::RemoveSecond(int number) {
    second_.erase(second_.begin() + (number - 1));
    for (Band& band : bands_)
        for (int& m : band.lines)
            if (m > number)
                --m;
}

// The mode stays fixed even when the last line goes; only Clear lifts it. Line numbers held by a
// caller may be out of date afterwards, whereas the ids of surviving frames still hold.
std::vector<std::pair<FrameId, FrameId>> FramesLayout::DeleteLine(LineRef line) {
    std::vector<std::pair<FrameId, FrameId>> merged;
    if (!Exists(line))
        return merged;
    if (line.kind == FirstKind()) {
        // The bands on both sides of the line become one frame, the near
        // band's first; the second-level lines of both ended on this line.
        const int n = line.number;
        Band& nearBand = bands_[n];
        Band& farBand = bands_[n - 1];
        Cell survivor = nearBand.cells.front();
        std::vector<int> dropped;
        // The near band comes first, so its values take precedence when unset attributes are
        // filled. Line numbers are gathered here because the bands holding them are replaced
        // below.
        for (Band* band : {&nearBand, &farBand}) {
            for (const Cell& cell : band->cells)
                if (cell.id != survivor.id) {
                    merged.emplace_back(cell.id, survivor.id);
                    FillUnset(survivor.attributes, cell.attributes);
                }
            dropped.insert(dropped.end(), band->lines.begin(), band->lines.end());
        }
        // The merged band takes index n - 1 and band n is erased along with line n, so each later
        // band and its far line move down together.
        farBand = Band{{}, {survivor}};
        bands_.erase(bands_.begin() + n);
        first_.erase(first_.begin() + (n - 1));
        // Highest first, because RemoveSecond renumbers what lies above: with 2 and 4 to remove,
        // taking 2 first would turn 4 into 3 and the second call would hit the wrong line.
        std::sort(dropped.rbegin(), dropped.rend());
        for (int m : dropped)
            RemoveSecond(m);
    } else {
        Band& band = bands_[BandOfSecond(line.number)];
        const int i = IndexInBand(band, line.number);
        // Line i separates cells i and i + 1, and the nearer one survives. Ids and attributes are
        // read before the erasures, which keep the band at one more cell than lines.
        merged.emplace_back(band.cells[i + 1].id, band.cells[i].id);
        FillUnset(band.cells[i].attributes, band.cells[i + 1].attributes);
        band.lines.erase(band.lines.begin() + i);
        band.cells.erase(band.cells.begin() + (i + 1));
        RemoveSecond(line.number);
    }
    return merged;
}

// Leaves one band with one cell, so bands_ is not empty and code elsewhere may use band 0 and its
// first cell without checking.
void FramesLayout::Clear() {
    mode_ = FrameMode::None;
    first_.clear();
    second_.clear();
    bands_.clear();
    Band whole;
    whole.cells.push_back(NewCell());
    bands_.push_back(std::move(whole));
}

int FramesLayout::FrameCount() const {
    int count = 0;
    for (const Band& band : bands_)
        count += static_cast<int>(band.cells.size());
    return count;
}

std::vector<FrameId> FramesLayout::FrameIds() const {
    std::vector<FrameId> ids;
    // Higher bands lie nearer the edge, so counting down gives the order in which MakeFrameset
    // writes the frames.
    for (int b = BandCount() - 1; b >= 0; --b)
        for (const Cell& cell : bands_[b].cells)
            ids.push_back(cell.id);
    return ids;
}

FramesLayout::Place FramesLayout::Find(FrameId id) const {
    for (int b = 0; b < BandCount(); ++b)
        for (int c = 0; c < static_cast<int>(bands_[b].cells.size()); ++c)
            if (bands_[b].cells[c].id == id)
                return {b, c};
    return {};
}

bool FramesLayout::HasFrame(FrameId id) const { return Find(id).band >= 0; }

std::optional<FrameId> FramesLayout::FrameAt(long x, long y) const {
    const int band = BandAt(x, y);
    const Band& b = bands_[band];
    const long across = Axes(x, y).second;
    const int last = static_cast<int>(b.cells.size()) - 1;
    // The last cell takes whatever the others did not, so a point beyond the far edge still yields
    // a frame.
    for (int c = 0; c < last; ++c)
        if (across < CellFar(b, c))
            return b.cells[c].id;
    return b.cells[last].id;
}

TwipRect FramesLayout::FrameRect(FrameId id) const {
    const Place place = Find(id);
    if (place.band < 0)
        return {};
    const auto [nearAlong, farAlong] = BandSpan(place.band);
    const Band& b = bands_[place.band];
    const long nearAcross = CellNear(b, place.cell);
    const long farAcross = CellFar(b, place.cell);
    if (FirstKind() == LineKind::Horizontal)
        return {nearAcross, nearAlong, farAcross, farAlong};
    return {nearAlong, nearAcross, farAlong, farAcross};
}

FrameRecord FramesLayout::Frame(FrameId id) const {
    const Place place = Find(id);
    if (place.band < 0)
        return {};
    const Band& b = bands_[place.band];
    const int firstNear = BandNear(place.band);
    const int firstFar = place.band;
    const int secondNear = place.cell > 0 ? b.lines[place.cell - 1] : 0;
    const int secondFar = place.cell < static_cast<int>(b.lines.size()) ? b.lines[place.cell] : 0;
    FrameRecord record;
    record.attributes = b.cells[place.cell].attributes;
    if (FirstKind() == LineKind::Horizontal) {
        record.Top = firstNear;
        record.Bottom = firstFar;
        record.Left = secondNear;
        record.Right = secondFar;
    } else {
        record.Left = firstNear;
        record.Right = firstFar;
        record.Top = secondNear;
        record.Bottom = secondFar;
    }
    return record;
}

std::vector<FrameRecord> FramesLayout::Frames() const {
    std::vector<FrameRecord> frames;
    for (FrameId id : FrameIds())
        frames.push_back(Frame(id));
    return frames;
}

// The pointer leads into the vectors of bands and cells, so adding or deleting a line, or Clear,
// can invalidate it; fetch it again by id afterwards.
FrameAttributes* FramesLayout::Attributes(FrameId id) {
    const Place place = Find(id);
    return place.band < 0 ? nullptr : &bands_[place.band].cells[place.cell].attributes;
}

namespace {

// The name and source are joined on outside ApplyTagCase, so their spelling stays as entered; the
// scrolling and border values go through it with their tag words.
std::string FrameElement(const FrameAttributes& frame, const std::string& tagCase) {
    std::string text = ApplyTagCase("<frame name=", tagCase) + "\"" + frame.Name;
    text += ApplyTagCase("\" src=\"", tagCase) + frame.Source + "\" ";
    text += ApplyTagCase("scrolling=\"" + frame.Scrolling + "\" ", tagCase);
    text += ApplyTagCase("frameborder=\"" + frame.FrameBorder + "\" ", tagCase);
    text += ApplyTagCase("marginheight=" + std::to_string(frame.MarginHeight) + " ", tagCase);
    text += ApplyTagCase("marginwidth=" + std::to_string(frame.MarginWidth), tagCase);
    return text + ">";
}

}  // namespace

std::string FramesLayout::MakeFrameset(const std::string& tagCase) const {
    const bool rowsFirst = FirstKind() == LineKind::Horizontal;
    const std::string outer = rowsFirst ? "rows" : "cols";
    const std::string inner = rowsFirst ? "cols" : "rows";
    const long firstLength = FirstLength();
    const long secondLength = SecondLength();

    // The bands' sizes from the near edge.
    std::string text = ApplyTagCase("<frameset " + outer + "=", tagCase);
    const int bandCount = BandCount();
    for (int band = bandCount - 1; band >= 0; --band) {
        const auto [nearEdge, farEdge] = BandSpan(band);
        if (band != bandCount - 1)
            text += ",";
        text += std::to_string(WholePercent(farEdge - nearEdge, firstLength)) + "%";
    }
    text += ">\n";

    for (int band = bandCount - 1; band >= 0; --band) {
        const Band& b = bands_[band];
        // An uncut band is written as a plain frame, with no inner frameset around it.
        if (b.cells.size() == 1) {
            text += "\t" + FrameElement(b.cells.front().attributes, tagCase) + "\n";
            continue;
        }
        text += "\t" + ApplyTagCase("<frameset " + inner + "=", tagCase);
        const int last = static_cast<int>(b.cells.size()) - 1;
        for (int c = 0; c < last; ++c)
            text += std::to_string(WholePercent(CellFar(b, c) - CellNear(b, c), secondLength)) + "%,";
        // The last frame gets * and so takes what the rounded percentages leave: one line at 2346
        // of 4692 gives 50%,*.
        text += "*>\n";
        for (const Cell& cell : b.cells)
            text += "\t\t" + FrameElement(cell.attributes, tagCase) + "\n";
        text += "\t" + ApplyTagCase("</frameset>", tagCase) + "\n";
    }
    return text + ApplyTagCase("</frameset>", tagCase) + "\n";
}

namespace {
// The marks' fractions, in twentieths.
constexpr int kRulerTwentieths[kRulerMarks] = {0, 2, 4, 5, 6, 8, 10, 12, 14, 15, 16, 18, 20};
}  // namespace

// Multiplies before dividing, so each mark is rounded once: for 1366 the quarter mark, 341.5,
// becomes 342 and the three-quarter mark, 1024.5, becomes 1024.
std::vector<long> RulerMarks(long size) {
    std::vector<long> marks;
    for (int twentieths : kRulerTwentieths)
        marks.push_back(RoundedQuotient(size * twentieths, 20));
    return marks;
}

// The range check comes first, so an index outside the table gives false and is not looked up.
bool RulerMarkBold(int index) { return index >= 0 && index < kRulerMarks && kRulerTwentieths[index] % 5 == 0; }

std::pair<long, long> ScreenSize(const std::string& text) {
    const size_t x = text.find('x');
    // Both sides of the first x must hold something, so "x768" and "1024x" are turned down.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return {0, 0};
    const std::string width = text.substr(0, x);
    const std::string height = text.substr(x + 1);
    // Digits alone are accepted because stol would also take signs and leading spaces, and six at
    // most keeps its result in range. A second x fails here too, as it ends up in the height.
    auto digits = [](const std::string& s) {
        return s.size() <= 6 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(width) || !digits(height))
        return {0, 0};
    return {std::stol(width), std::stol(height)};
}
