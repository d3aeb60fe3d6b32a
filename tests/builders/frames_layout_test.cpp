#include "editor/builders/FramesEditing.h"
#include "editor/builders/FramesLayout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr long W = FramesLayout::kWidth;
constexpr long H = FramesLayout::kHeight;
const LineKind kH = LineKind::Horizontal;
const LineKind kV = LineKind::Vertical;

// The frame set with every frame element cut down to its name and the
// indentation dropped: "<FRAMESET ROWS=30%,70%> top bottom </FRAMESET>".
std::string Outline(const std::string& frameset) {
    std::istringstream lines(frameset);
    std::string line, outline;
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of('\t'));
        if (line.rfind("<FRAME NAME=\"", 0) == 0)
            line = line.substr(13, line.find('"', 13) - 13);
        outline += (outline.empty() ? "" : " ") + line;
    }
    return outline;
}

void Name(FramesLayout& layout, long x, long y, const std::string& name) {
    auto frame = layout.FrameAt(x, y);
    ASSERT_TRUE(frame);
    layout.Attributes(*frame)->Name = name;
}

// Every frame set the layout writes must be sound: one size per band, one
// frame element per frame, nested sets closed, the frames tiling the window
// without overlap, and every neighbour number naming a line that exists.
void ExpectWellFormed(const FramesLayout& layout) {
    const std::string text = layout.MakeFrameset("UPPER");
    std::istringstream lines(text);
    std::string line;
    int frames = 0, opened = 0, closed = 0, outerSizes = -1;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_GE(all.size(), 3u) << text;
    ASSERT_TRUE(all.front().rfind("<FRAMESET ROWS=", 0) == 0 || all.front().rfind("<FRAMESET COLS=", 0) == 0) << text;
    outerSizes = static_cast<int>(std::count(all.front().begin(), all.front().end(), '%'));
    EXPECT_EQ(all.back(), "</FRAMESET>");
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        if (all[i].find("<FRAME NAME=") != std::string::npos)
            ++frames;
        else if (all[i].rfind("\t<FRAMESET ", 0) == 0)
            ++opened;
        else if (all[i] == "\t</FRAMESET>")
            ++closed;
        else
            ADD_FAILURE() << "stray line \"" << all[i] << "\" in\n" << text;
    }
    EXPECT_EQ(outerSizes, layout.BandCount()) << text;
    EXPECT_EQ(frames, layout.FrameCount()) << text;
    EXPECT_EQ(opened, closed) << text;
    const int lineCount = layout.LineCount(kH) + layout.LineCount(kV);
    EXPECT_EQ(layout.FrameCount(), lineCount + 1);
    EXPECT_LE(layout.FrameCount(), FramesLayout::kMaxFrames);

    long area = 0;
    for (FrameId id : layout.FrameIds()) {
        const TwipRect box = layout.FrameRect(id);
        EXPECT_LE(box.left, box.right);
        EXPECT_LE(box.top, box.bottom);
        area += (box.right - box.left) * (box.bottom - box.top);
    }
    EXPECT_EQ(area, W * H);

    for (LineKind kind : {kH, kV})
        for (int n = 1; n <= layout.LineCount(kind); ++n) {
            const BoundaryRecord b = layout.Boundary({kind, n});
            // Fields 1-2 name horizontal lines, 3-4 vertical ones.
            for (int h : {b.first, b.second})
                EXPECT_TRUE(h >= 0 && h <= layout.LineCount(kH)) << "line " << n;
            for (int v : {b.third, b.fourth})
                EXPECT_TRUE(v >= 0 && v <= layout.LineCount(kV)) << "line " << n;
        }
    for (const FrameRecord& frame : layout.Frames()) {
        EXPECT_LE(frame.Top, layout.LineCount(kH));
        EXPECT_LE(frame.Bottom, layout.LineCount(kH));
        EXPECT_LE(frame.Left, layout.LineCount(kV));
        EXPECT_LE(frame.Right, layout.LineCount(kV));
    }
}

TEST(FramesSnap, GridStepsPositionsAndEdge) {
    struct Case {
        int percent;
        long length;
        long position;
        long snapped;
    };
    // Steps: height 3492 gives 35, 70, 175, 349 and 698 twips; width 4692
    // gives 235 at 5 % and 938 at 20 %.
    const Case cases[] = {
        {1, H, -1, 0},      {1, H, 0, 0},       {1, H, 17, 0},      {1, H, 18, 35},     {1, H, H, 3465},
        {2, H, -1, 0},      {2, H, 35, 0},      {2, H, 105, 140},   {2, H, H, 3430},    {5, H, 0, 0},
        {5, H, 87, 0},      {5, H, 88, 175},    {5, H, 1048, 1050}, {5, H, H, 3325},    {5, H, 99999, 3325},
        {10, H, -1, 0},     {10, H, 174, 0},    {10, H, 175, 349},  {10, H, H, 3141},   {20, H, 349, 0},
        {20, H, 1047, 1396}, {20, H, H, 2792},  {5, W, 117, 0},     {5, W, 118, 235},   {5, W, W, 4465},
        {20, W, W, 3752},   {20, W, -50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToGrid(c.position, c.length, c.percent), c.snapped)
            << c.percent << "% of " << c.length << " at " << c.position;
    // At 20 % a line never reaches the far edge: the last position is 80 %.
    EXPECT_EQ(WholePercent(SnapToGrid(H, H, 20), H), 80);
}

TEST(FramesSnap, WholePercentRoundsHalvesToEven) {
    EXPECT_EQ(WholePercent(1, 200), 0);   // 0.5
    EXPECT_EQ(WholePercent(3, 200), 2);   // 1.5
    EXPECT_EQ(WholePercent(5, 200), 2);   // 2.5
    EXPECT_EQ(WholePercent(1050, H), 30);
    EXPECT_EQ(WholePercent(2442, H), 70);
}

TEST(FramesMake, OneRowLineAtThirtyPercentEveryTagCase) {
    FramesEditing editing;
    editing.NewLine(kH);
    editing.Press(2000, H / 2);  // the new line starts across the middle
    ASSERT_TRUE(editing.Dragging());
    editing.Move(2000, 1048);
    editing.Release();
    EXPECT_EQ(editing.layout().Position({kH, 1}), 1050);

    const std::string empty = " SCROLLING=\"\" FRAMEBORDER=\"\" MARGINHEIGHT=0 MARGINWIDTH=0>";
    EXPECT_EQ(editing.layout().MakeFrameset("UPPER"), "<FRAMESET ROWS=30%,70%>\n"
                                                      "\t<FRAME NAME=\"\" SRC=\"\"" + empty + "\n"
                                                      "\t<FRAME NAME=\"\" SRC=\"\"" + empty + "\n"
                                                      "</FRAMESET>\n");

    // Attributes as typed; the scrolling and border words follow the tag case.
    editing.Press(100, 100);
    FrameAttributes* top = editing.SelectedAttributes();
    ASSERT_TRUE(top);
    *top = FrameAttributes{"Top", "Menu.HTML", "YES", "NO", 10, 5};
    EXPECT_EQ(editing.layout().MakeFrameset("lower"),
              "<frameset rows=30%,70%>\n"
              "\t<frame name=\"Top\" src=\"Menu.HTML\" scrolling=\"yes\" frameborder=\"no\" marginheight=10 marginwidth=5>\n"
              "\t<frame name=\"\" src=\"\" scrolling=\"\" frameborder=\"\" marginheight=0 marginwidth=0>\n"
              "</frameset>\n");
    EXPECT_EQ(editing.layout().MakeFrameset("Unchanged"),
              "<frameset rows=30%,70%>\n"
              "\t<frame name=\"Top\" src=\"Menu.HTML\" scrolling=\"YES\" frameborder=\"NO\" marginheight=10 marginwidth=5>\n"
              "\t<frame name=\"\" src=\"\" scrolling=\"\" frameborder=\"\" marginheight=0 marginwidth=0>\n"
              "</frameset>\n");
}

TEST(FramesMake, RowCutIntoThreeColumns) {
    FramesEditing editing;
    editing.NewLine(kH);
    editing.Press(2000, H / 2);
    editing.Move(2000, 1746);  // 50 %
    editing.Release();
    // Two vertical lines placed in the lower row, each dragged from where it starts.
    for (long x : {2346L, 1173L}) {  // 50 % of the width, then 25 %
        editing.NewLine(kV);
        ASSERT_TRUE(editing.Placing());
        editing.Move(500, 2500);
        editing.Press(500, 2500);
        ASSERT_FALSE(editing.Placing());
        ASSERT_TRUE(editing.SelectedLine());
        editing.Press(editing.layout().Position(*editing.SelectedLine()), 2500);
        ASSERT_TRUE(editing.Dragging());
        editing.Move(x, 2500);
        editing.Release();
    }
    FramesLayout& layout = editing.layout();
    EXPECT_EQ(layout.Position({kV, 1}), 2350);
    EXPECT_EQ(layout.Position({kV, 2}), 1175);
    Name(layout, 100, 100, "top");
    Name(layout, 500, 2500, "a");
    Name(layout, 1700, 2500, "b");
    Name(layout, 3000, 2500, "c");

    const std::string text = layout.MakeFrameset("UPPER");
    EXPECT_EQ(Outline(text), "<FRAMESET ROWS=50%,50%> top <FRAMESET COLS=25%,25%,*> a b c </FRAMESET> </FRAMESET>");
    EXPECT_NE(text.find("\n\t<FRAMESET COLS=25%,25%,*>\n\t\t<FRAME NAME=\"a\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t</FRAMESET>\n</FRAMESET>\n"), std::string::npos) << text;

    // The records: line 1 bounds the lower row above; the later vertical line
    // lies left of the earlier one.
    EXPECT_EQ(layout.Boundary({kH, 1}), (BoundaryRecord{0, 0, 0, 0}));
    EXPECT_EQ(layout.Boundary({kV, 1}), (BoundaryRecord{1, 0, 2, 0}));
    EXPECT_EQ(layout.Boundary({kV, 2}), (BoundaryRecord{1, 0, 0, 1}));
    const FrameRecord middle = layout.Frame(*layout.FrameAt(1700, 2500));
    EXPECT_EQ((std::vector<int>{middle.Top, middle.Bottom, middle.Left, middle.Right}), (std::vector<int>{1, 0, 2, 1}));
}

TEST(FramesMake, ColumnsFirstMirror) {
    FramesEditing editing;
    editing.NewLine(kV);
    EXPECT_EQ(editing.layout().Mode(), FrameMode::ColumnsFirst);
    editing.Press(W / 2, 1000);
    editing.Move(1408, 1000);  // 30 %
    editing.Release();
    editing.NewLine(kH);
    editing.Move(3000, 100);  // over the right-hand column
    editing.Press(3000, 100);
    editing.Press(3000, H / 2);
    editing.Move(3000, 1397);  // 40 %
    editing.Release();
    FramesLayout& layout = editing.layout();
    Name(layout, 100, 100, "left");
    Name(layout, 3000, 100, "upper");
    Name(layout, 3000, 3000, "lower");
    EXPECT_EQ(Outline(layout.MakeFrameset("UPPER")),
              "<FRAMESET COLS=30%,70%> left <FRAMESET ROWS=40%,*> upper lower </FRAMESET> </FRAMESET>");
    // A horizontal line inside a column: neighbours above and below, the
    // column's bounds left and right.
    EXPECT_EQ(layout.Boundary({kH, 1}), (BoundaryRecord{0, 0, 1, 0}));
    ExpectWellFormed(layout);
}

TEST(FramesMake, NoLinesIsOneWholeFrame) {
    FramesLayout layout;
    Name(layout, 0, 0, "all");
    EXPECT_EQ(Outline(layout.MakeFrameset("UPPER")), "<FRAMESET ROWS=100%> all </FRAMESET>");
    EXPECT_EQ(layout.FrameCount(), 1);
}

TEST(FramesDrag, LinesKeepTheirDistanceFromNeighbours) {
    FramesLayout layout;
    layout.AddFirstLevelLine(kH);
    ASSERT_TRUE(layout.MoveLine({kH, 1}, 2000));
    layout.AddFirstLevelLine(kH);
    EXPECT_FALSE(layout.MoveLine({kH, 2}, 1901));  // within 100 of line 1
    EXPECT_TRUE(layout.MoveLine({kH, 2}, 1900));
    EXPECT_FALSE(layout.MoveLine({kH, 1}, 1999));  // within 100 of line 2 on the near side
    EXPECT_FALSE(layout.MoveLine({kH, 1}, H - 99));
    EXPECT_TRUE(layout.MoveLine({kH, 1}, H - 100));
    // A vertical line inside the lower band stops short of the right edge.
    auto v = layout.AddSecondLevelLine(0);
    ASSERT_TRUE(v);
    EXPECT_FALSE(layout.MoveLine(*v, W - 50));
    EXPECT_TRUE(layout.MoveLine(*v, 3000));
    EXPECT_EQ(layout.Extent(*v), (std::pair<long, long>{H - 100, H}));
}

TEST(FramesDrag, PressSelectsLinesNearItAndFramesElsewhere) {
    FramesEditing editing;
    editing.NewLine(kH);
    editing.Press(10, H / 2);
    editing.Move(10, 1750);
    editing.Release();
    EXPECT_FALSE(editing.GuideShown());  // no guide for a line across the window
    editing.Press(2000, 1750 + 75);
    EXPECT_TRUE(editing.Dragging());
    editing.Release();
    editing.Press(2000, 1750 + 76);
    EXPECT_FALSE(editing.Dragging());
    ASSERT_TRUE(editing.SelectedFrame());
    EXPECT_EQ(editing.layout().FrameRect(*editing.SelectedFrame()), (TwipRect{0, 1750, W, H}));
    // A vertical line is found only inside its own band.
    editing.NewLine(kV);
    editing.Move(100, 3000);
    editing.Press(100, 3000);
    ASSERT_EQ(editing.SelectedLine(), (LineRef{kV, 1}));
    editing.Press(0, 100);  // the upper band has no line there
    EXPECT_FALSE(editing.Dragging());
    editing.Press(3000, 3000);  // the frame right of the new line
    editing.Press(W / 2, 3000);
    EXPECT_TRUE(editing.GuideShown());
    editing.Move(1200, 3000);
    EXPECT_EQ(editing.layout().Position({kV, 1}), 1175);
    // The selected frame beside it follows the line.
    EXPECT_EQ(editing.layout().FrameRect(*editing.SelectedFrame()), (TwipRect{1175, 1750, W, H}));
    editing.Release();
    EXPECT_FALSE(editing.GuideShown());
}

// rows first: lines at 2450, 1400 and 700; in the band 700-1400 vertical
// lines at 2000 (1) and 1000 (2); in the bottom band one at 3000 (3).
FramesEditing Fixture() {
    FramesEditing editing;
    FramesLayout& layout = editing.layout();
    for (long y : {2450L, 1400L, 700L}) {
        auto line = layout.AddFirstLevelLine(kH);
        layout.MoveLine(*line, y);
    }
    for (auto [band, x] : {std::pair{2, 2000L}, std::pair{2, 1000L}, std::pair{0, 3000L}}) {
        auto line = layout.AddSecondLevelLine(band);
        layout.MoveLine(*line, x);
    }
    Name(layout, 100, 100, "r3");
    Name(layout, 500, 1000, "r2a");
    Name(layout, 1500, 1000, "r2b");
    Name(layout, 3000, 1000, "r2c");
    Name(layout, 100, 2000, "r1");
    Name(layout, 100, 3000, "r0a");
    Name(layout, 4000, 3000, "r0b");
    return editing;
}

TEST(FramesDelete, EveryLineLeavesASoundFrameSet) {
    {
        const FramesEditing whole = Fixture();
        EXPECT_EQ(Outline(whole.layout().MakeFrameset("UPPER")),
                  "<FRAMESET ROWS=20%,20%,30%,30%> r3 <FRAMESET COLS=21%,21%,*> r2a r2b r2c </FRAMESET> r1 "
                  "<FRAMESET COLS=64%,*> r0a r0b </FRAMESET> </FRAMESET>");
        ExpectWellFormed(whole.layout());
    }
    struct Case {
        LineRef line;
        const char* outline;
        int horizontal;
        int vertical;
        std::vector<LineRef> before = {};  // deleted first
    };
    const Case cases[] = {
        // The bottom line: the two lower rows merge into the near one; the
        // vertical line that ended on it goes.
        {{kH, 1}, "<FRAMESET ROWS=20%,20%,60%> r3 <FRAMESET COLS=21%,21%,*> r2a r2b r2c </FRAMESET> r1 </FRAMESET>", 2, 2},
        // The same line once nothing ends on it any more.
        {{kH, 1}, "<FRAMESET ROWS=20%,20%,60%> r3 <FRAMESET COLS=21%,21%,*> r2a r2b r2c </FRAMESET> r1 </FRAMESET>", 2, 2,
         {{kV, 3}}},
        // A middle line with lines ending on it from the near side.
        {{kH, 2}, "<FRAMESET ROWS=20%,50%,30%> r3 r2a <FRAMESET COLS=64%,*> r0a r0b </FRAMESET> </FRAMESET>", 2, 1},
        // The top line, lines ending on it from the far side.
        {{kH, 3}, "<FRAMESET ROWS=40%,30%,30%> r3 r1 <FRAMESET COLS=64%,*> r0a r0b </FRAMESET> </FRAMESET>", 2, 1},
        // The far vertical line of a band with two: the right frame joins the middle one.
        {{kV, 1}, "<FRAMESET ROWS=20%,20%,30%,30%> r3 <FRAMESET COLS=21%,*> r2a r2b </FRAMESET> r1 "
                  "<FRAMESET COLS=64%,*> r0a r0b </FRAMESET> </FRAMESET>", 3, 2},
        // The near one: the middle frame joins the left one.
        {{kV, 2}, "<FRAMESET ROWS=20%,20%,30%,30%> r3 <FRAMESET COLS=43%,*> r2a r2c </FRAMESET> r1 "
                  "<FRAMESET COLS=64%,*> r0a r0b </FRAMESET> </FRAMESET>", 3, 2},
        // The only line of its band, the last of its list.
        {{kV, 3}, "<FRAMESET ROWS=20%,20%,30%,30%> r3 <FRAMESET COLS=21%,21%,*> r2a r2b r2c </FRAMESET> r1 r0a "
                  "</FRAMESET>", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.kind == kH ? "H" : "V") + std::to_string(c.line.number));
        FramesEditing editing = Fixture();
        for (LineRef line : c.before)
            editing.layout().DeleteLine(line);
        // Select the line by pressing on it.
        const FramesLayout& layout = editing.layout();
        const long at = layout.Position(c.line);
        const auto [from, to] = layout.Extent(c.line);
        const long along = (from + to) / 2;
        if (c.line.kind == kH)
            editing.Press(along, at);
        else
            editing.Press(at, along);
        editing.Release();
        ASSERT_EQ(editing.SelectedLine(), c.line);
        editing.Delete();
        EXPECT_EQ(Outline(layout.MakeFrameset("UPPER")), c.outline);
        EXPECT_EQ(layout.LineCount(kH), c.horizontal);
        EXPECT_EQ(layout.LineCount(kV), c.vertical);
        ExpectWellFormed(layout);
        // The last line of the list is selected next.
        const int left = layout.LineCount(c.line.kind);
        EXPECT_EQ(editing.SelectedLine(), (LineRef{c.line.kind, left}));
    }
}

TEST(FramesDelete, LaterLinesAreRenumberedWithTheirNeighbours) {
    FramesEditing editing = Fixture();
    FramesLayout& layout = editing.layout();
    layout.DeleteLine({kV, 1});
    // The old line 2 is line 1 now, alone in its band; the old line 3 is line 2.
    EXPECT_EQ(layout.Position({kV, 1}), 1000);
    EXPECT_EQ(layout.Boundary({kV, 1}), (BoundaryRecord{3, 2, 0, 0}));
    EXPECT_EQ(layout.Position({kV, 2}), 3000);
    EXPECT_EQ(layout.Boundary({kV, 2}), (BoundaryRecord{1, 0, 0, 0}));
    layout.DeleteLine({kH, 1});
    EXPECT_EQ(layout.Position({kH, 1}), 1400);
    EXPECT_EQ(layout.Boundary({kH, 1}), (BoundaryRecord{2, 0, 0, 0}));
    EXPECT_EQ(layout.Boundary({kV, 1}), (BoundaryRecord{2, 1, 0, 0}));
    // Dragging still honours the renumbered neighbours.
    EXPECT_FALSE(layout.MoveLine({kH, 1}, 750));
    EXPECT_TRUE(layout.MoveLine({kH, 1}, 800));
    ExpectWellFormed(layout);
}

TEST(FramesDelete, NothingHappensWithNoLineSelected) {
    FramesEditing editing = Fixture();
    const std::string before = editing.layout().MakeFrameset("UPPER");
    editing.Press(100, 100);  // a frame, not a line
    editing.Delete();
    EXPECT_EQ(editing.layout().MakeFrameset("UPPER"), before);
    FramesEditing fresh;
    fresh.Delete();
    EXPECT_EQ(fresh.layout().FrameCount(), 1);
}

TEST(FramesDelete, SelectedFrameMergedAwayBecomesTheSurvivor) {
    FramesEditing editing = Fixture();
    editing.Press(3000, 1000);  // r2c
    editing.Press(2000, 1000);  // line 1 between r2b and r2c
    editing.Release();
    editing.Delete();
    ASSERT_TRUE(editing.SelectedAttributes());
    EXPECT_EQ(editing.SelectedAttributes()->Name, "r2b");
}

TEST(FramesDelete, ManyNewAndDeleteCyclesStayWithinTwentyOneFrames) {
    FramesEditing editing;
    for (int cycle = 0; cycle < 30; ++cycle) {
        SCOPED_TRACE(cycle);
        for (int step = 0; step < 3; ++step) {
            const LineKind kind = (cycle + step) % 2 ? kV : kH;
            editing.NewLine(kind);
            if (editing.Placing()) {
                const long y = (cycle * 397 + step * 1111) % H;
                editing.Move(100, y);
                editing.Press(100, y);
            }
            // Drag the new line somewhere, so the layout is not all at the edges.
            if (auto line = editing.SelectedLine()) {
                FramesLayout& layout = editing.layout();
                layout.MoveLine(*line, SnapToGrid((cycle * 733 + step * 211) % W, kind == kH ? H : W, 5));
            }
            ASSERT_LE(editing.layout().FrameCount(), FramesLayout::kMaxFrames);
        }
        editing.Delete();
        ExpectWellFormed(editing.layout());
        if (HasFatalFailure())
            return;
    }
    EXPECT_LE(editing.layout().LineCount(kH), FramesLayout::kMaxLines);
    EXPECT_LE(editing.layout().LineCount(kV), FramesLayout::kMaxLines);
}

TEST(FramesLines, NewLinesStartInsideTheWindowInTheMiddleOfTheirBand) {
    struct Step {
        LineKind kind;
        long placeX, placeY;  // where a second-level line is placed
        long position;        // where the new line starts
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"rows first",
         {{kH, 0, 0, H / 2},
          {kH, 0, 0, H / 4},             // between the top edge and line 1
          {kV, 100, 3000, W / 2},        // the lower row
          {kV, 100, 3000, W / 4},        // its nearest frame, left of line 1
          {kV, 100, 100, W / 2}}},       // the top row has none yet
        {"columns first",
         {{kV, 0, 0, W / 2},
          {kH, 4000, 100, H / 2},        // the right-hand column
          {kH, 4000, 100, H / 4},
          {kV, 0, 0, W / 4},
          {kH, 100, 100, H / 2}}},       // the left-hand column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramesEditing editing;
        for (const Step& step : c.steps) {
            editing.NewLine(step.kind);
            if (editing.Placing()) {
                editing.Move(step.placeX, step.placeY);
                // The waiting line is drawn where it will start.
                EXPECT_EQ(editing.layout().NewSecondLevelPosition(editing.PlacingBand()), step.position);
                editing.Press(step.placeX, step.placeY);
            }
            ASSERT_TRUE(editing.SelectedLine());
            const LineRef line = *editing.SelectedLine();
            const long position = editing.layout().Position(line);
            EXPECT_EQ(position, step.position);
            const long length = step.kind == kH ? H : W;
            EXPECT_GT(position, 0);
            EXPECT_LT(position, length);
            // It can be taken where it lies and dragged.
            const auto [from, to] = editing.layout().Extent(line);
            const long along = (from + to) / 2;
            const std::optional<LineRef> taken =
                step.kind == kH ? editing.layout().LineAt(along, position) : editing.layout().LineAt(position, along);
            EXPECT_EQ(taken, line);
        }
        ExpectWellFormed(editing.layout());
    }
}

TEST(FramesDelete, TheMergedFrameKeepsWhatEitherSideWasGiven) {
    const FrameAttributes named{"main", "main.html", "YES", "NO", 8, 12};
    struct Case {
        const char* name;
        LineKind kind;             // the deleted line
        FrameAttributes nearSide;  // the frame between the edge and the new line
        FrameAttributes farSide;   // the frame that was there before the line
        FrameAttributes merged;
    };
    const Case cases[] = {
        {"only the far side named, rows", kH, {}, named, named},
        {"only the near side named, rows", kH, named, {}, named},
        {"only the far side named, a line inside a row", kV, {}, named, named},
        {"only the near side named, a line inside a row", kV, named, {}, named},
        // Both given: the near side's own values stay, the gaps come from the far side.
        {"both named", kV, {"left", "", "", "YES", 0, 3}, named, {"left", "main.html", "YES", "YES", 8, 3}},
        {"both named, rows", kH, {"top", "top.html", "", "", 4, 0}, named, {"top", "top.html", "YES", "NO", 4, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramesEditing editing;
        FramesLayout& layout = editing.layout();
        if (c.kind == kV) {
            editing.NewLine(kH);  // a row line first, so the vertical line lies inside the lower row
            ASSERT_TRUE(layout.MoveLine({kH, 1}, 700));
        }
        // The far side is named before the line comes, as a user names the whole window first.
        *layout.Attributes(*layout.FrameAt(4000, 3000)) = c.farSide;
        editing.NewLine(c.kind);
        if (editing.Placing()) {
            editing.Move(100, 3000);
            editing.Press(100, 3000);
        }
        ASSERT_TRUE(editing.SelectedLine());
        *layout.Attributes(*layout.FrameAt(100, c.kind == kH ? 100 : 3000)) = c.nearSide;
        editing.Press(4000, 3000);  // the far side is selected while its line goes
        editing.Delete();
        const auto frame = layout.FrameAt(100, 3000);
        ASSERT_TRUE(frame);
        EXPECT_EQ(*layout.Attributes(*frame), c.merged);
        EXPECT_EQ(editing.SelectedFrame(), frame);
        ExpectWellFormed(layout);
    }
}

TEST(FramesLines, TenOfAKindThenNewIsIgnored) {
    FramesEditing editing;
    for (int i = 0; i < 12; ++i)
        editing.NewLine(kH);
    EXPECT_EQ(editing.layout().LineCount(kH), 10);
    for (int i = 0; i < 12; ++i) {
        editing.NewLine(kV);
        editing.Press(100, 100);
    }
    EXPECT_EQ(editing.layout().LineCount(kV), 10);
    EXPECT_EQ(editing.layout().FrameCount(), 21);
    ExpectWellFormed(editing.layout());
}

TEST(FramesLines, ClearForgetsTheModeAndTheSelection) {
    FramesEditing editing = Fixture();
    editing.Press(100, 100);
    editing.Clear();
    EXPECT_EQ(editing.layout().Mode(), FrameMode::None);
    EXPECT_FALSE(editing.SelectedFrame());
    EXPECT_FALSE(editing.SelectedLine());
    EXPECT_EQ(editing.layout().FrameCount(), 1);
    editing.NewLine(kV);
    EXPECT_EQ(editing.layout().Mode(), FrameMode::ColumnsFirst);
    EXPECT_FALSE(editing.Placing());  // the first line crosses the whole window
}

TEST(FramesRulers, MarksForAScreenSize) {
    EXPECT_EQ(RulerMarks(1024),
              (std::vector<long>{0, 102, 205, 256, 307, 410, 512, 614, 717, 768, 819, 922, 1024}));
    EXPECT_EQ(RulerMarks(480), (std::vector<long>{0, 48, 96, 120, 144, 192, 240, 288, 336, 360, 384, 432, 480}));
    EXPECT_EQ(ScreenSize("800x600"), (std::pair<long, long>{800, 600}));
    EXPECT_EQ(ScreenSize("800"), (std::pair<long, long>{0, 0}));
    int bold = 0;
    for (int i = 0; i < kRulerMarks; ++i)
        bold += RulerMarkBold(i);
    EXPECT_EQ(bold, 5);
    EXPECT_TRUE(RulerMarkBold(3) && RulerMarkBold(9) && !RulerMarkBold(1));
}

TEST(FramesMargins, DigitsOnlyAtMostFour) {
    const std::pair<const char*, long> cases[] = {{"", 0}, {"12", 12}, {"1a2", 12}, {"123456", 1234}, {"-5", 5}};
    for (auto [typed, value] : cases)
        EXPECT_EQ(MarginValue(typed), value) << typed;
}

}  // namespace
