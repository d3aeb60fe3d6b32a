#pragma once
// The frames editor's layout: a picture of the browser window, 4692 x 3492
// twips, cut first into bands by lines that run across the whole window
// (rows or columns) and then each band the other way by lines that run
// across that band only. Every cell is a frame with a name, a source,
// scrolling, border and margins. Positions are twips; the frame set is
// written in whole percentages of the window.
//
// Lines are numbered from 1 in each list (horizontal and vertical) in the
// order they were made; number 0 stands for the window's far edge (bottom
// or right). A first-level line with a higher number lies nearer the top
// (or left) edge, and within a band so does a second-level line, because a
// new line starts between the near edge and the nearest line and never
// passes its neighbours.
#include <optional>
#include <string>
#include <vector>

// The snap grid: s % gives round(100 / s) divisions of a step of
// round(length / divisions) twips. A position past length - step is held
// there, one below 0 at 0; the result is the nearest multiple of the step
// (halves to even).
long SnapToGrid(long position, long length, int snapPercent);

// value / whole * 100 to the nearest whole number, halves to even.
long WholePercent(long value, long whole);

enum class LineKind { Horizontal, Vertical };

enum class FrameMode {
    None,          // no line yet: the next line fixes the mode
    RowsFirst,     // horizontal lines across the window, vertical ones inside a row
    ColumnsFirst,  // the mirror
};

struct LineRef {
    LineKind kind = LineKind::Horizontal;
    int number = 0;  // from 1
    bool operator==(const LineRef&) const = default;
};

// The four neighbours of a line, as numbers of the lists (see FramesLayout::Boundary).
struct BoundaryRecord {
    int first = 0;
    int second = 0;
    int third = 0;
    int fourth = 0;
    bool operator==(const BoundaryRecord&) const = default;
};

struct FrameAttributes {
    std::string Name;
    std::string Source;
    std::string Scrolling;    // "YES", "NO" or empty when never set
    std::string FrameBorder;  // likewise
    long MarginHeight = 0;
    long MarginWidth = 0;
    bool operator==(const FrameAttributes&) const = default;
};

// A frame: its four bounds as line numbers (0 is the window edge on that
// side) and its attributes.
struct FrameRecord {
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
    FrameAttributes attributes;
};

struct TwipRect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    bool operator==(const TwipRect&) const = default;
};

// A frame known for as long as it lives: lines added or moved elsewhere
// keep it; a Delete that merges it into its neighbour hands over the
// survivor's id.
using FrameId = int;

class FramesLayout {
public:
    static constexpr long kWidth = 4692;
    static constexpr long kHeight = 3492;
    static constexpr int kMaxLines = 10;
    static constexpr int kMaxFrames = 2 * kMaxLines + 1;
    static constexpr long kPickDistance = 75;  // a press this near a line takes it
    static constexpr long kMinGap = 100;       // a line keeps this far from its neighbours

    FramesLayout();

    FrameMode Mode() const { return mode_; }
    // The orientation of the lines across the whole window; with no mode
    // yet, the one a line of that kind would fix.
    bool IsFirstLevel(LineKind kind) const;
    int LineCount(LineKind kind) const;
    bool Empty() const { return first_.empty() && second_.empty(); }

    // Where a line lies: its position (y of a horizontal line, x of a
    // vertical one) and the stretch it runs along the other axis.
    long Position(LineRef line) const;
    std::pair<long, long> Extent(LineRef line) const;
    // Horizontal line: the line above in its column (0 none), the line below
    // (0 the bottom edge), the vertical lines bounding its column left and
    // right (0 the edges). Vertical line: the horizontal lines bounding its
    // band above and below (0 the edges), the vertical line left of it in
    // its band (0 none) and right of it (0 the right edge).
    BoundaryRecord Boundary(LineRef line) const;
    bool Exists(LineRef line) const;

    // A new line across the whole window, when the kind is (or with no mode
    // yet, becomes) the first level and the list has room. It starts in the
    // middle of the band at the near edge, where it can be seen and taken.
    std::optional<LineRef> AddFirstLevelLine(LineKind kind);
    long NewFirstLevelPosition() const;
    // Bands are known by the number of the first-level line at their far
    // side (0: the far edge); the band nearest the top (or left) edge has
    // the highest number.
    int BandCount() const { return static_cast<int>(bands_.size()); }
    int BandAt(long x, long y) const;
    std::pair<long, long> BandSpan(int band) const;  // near and far position on the first-level axis
    // A new second-level line in the band, when the list has room and a mode
    // is fixed. It starts in the middle of the band's nearest frame.
    std::optional<LineRef> AddSecondLevelLine(int band);
    long NewSecondLevelPosition(int band) const;

    // The line a press at (x, y) takes: first-level lines first, then the
    // second-level lines of the band under the press.
    std::optional<LineRef> LineAt(long x, long y) const;
    // Moves a line to a (snapped) position when it stays kMinGap from its
    // neighbours; false when it stays put.
    bool MoveLine(LineRef line, long position);
    // Removes a line: the frames beside it merge into the nearest one, which
    // keeps its own attributes and takes each one it left unset (an empty
    // name, a margin of 0) from the frames merged into it, nearest first, so
    // a name or margin given on either side survives. A first-level line
    // takes the second-level lines that end on it along. Later lines move
    // down one number. Returns the frame each removed frame merged into, as
    // (removed, survivor) pairs.
    std::vector<std::pair<FrameId, FrameId>> DeleteLine(LineRef line);
    // No lines, one empty frame over the window, no mode.
    void Clear();

    // Frames.
    int FrameCount() const;
    std::vector<FrameId> FrameIds() const;  // band by band from the near edge, each from its near edge
    std::optional<FrameId> FrameAt(long x, long y) const;
    bool HasFrame(FrameId id) const;
    TwipRect FrameRect(FrameId id) const;
    FrameRecord Frame(FrameId id) const;  // bounds as the record keeps them
    std::vector<FrameRecord> Frames() const;
    // The attributes of a frame; nullptr when no such frame lives.
    FrameAttributes* Attributes(FrameId id);

    // The frame set for the layout, tag words in the tag case; rows first
    // when no mode is fixed yet.
    std::string MakeFrameset(const std::string& tagCase) const;

private:
    struct Cell {
        FrameId id = 0;
        FrameAttributes attributes;
    };
    struct Band {
        std::vector<int> lines;  // second-level line numbers, near to far
        std::vector<Cell> cells;  // lines.size() + 1, near to far
    };
    struct Place {
        int band = -1;
        int cell = -1;
    };

    long FirstLength() const;   // the window along the first-level axis
    long SecondLength() const;  // and along the other
    // Position of first-level line n on its axis; 0 is the far edge.
    long FirstPosition(int n) const;
    int BandNear(int band) const;  // first-level number of the near bound, 0 for the edge
    int BandOfSecond(int number) const;
    int IndexInBand(const Band& band, int number) const;
    Place Find(FrameId id) const;
    long CellNear(const Band& band, int cell) const;
    long CellFar(const Band& band, int cell) const;
    // (first-level coordinate, second-level coordinate) of a point.
    std::pair<long, long> Axes(long x, long y) const;
    LineKind FirstKind() const;
    Cell NewCell();
    void RemoveSecond(int number);

    FrameMode mode_ = FrameMode::None;
    std::vector<long> first_;   // positions of first-level lines 1..n
    std::vector<long> second_;  // positions of second-level lines 1..n
    std::vector<Band> bands_;   // index: the band's far line number
    FrameId nextId_ = 1;
};

// The rulers' 13 marks for a screen size: 0, 1/10, 2/10, 1/4, 3/10, 4/10,
// 1/2, 6/10, 7/10, 3/4, 8/10, 9/10 and the whole, each to the nearest whole
// number; the marks at 0, 1/4, 1/2, 3/4 and the whole are bold.
constexpr int kRulerMarks = 13;
std::vector<long> RulerMarks(long size);
bool RulerMarkBold(int index);
// "1024x768" as width and height; {0, 0} when the text is no such size.
std::pair<long, long> ScreenSize(const std::string& text);
