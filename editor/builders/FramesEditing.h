#pragma once
// What the frames editor's mouse and buttons do to the layout: the selected
// line and frame, dragging with the snap grid, placing a new second-level
// line in the band under the pointer; and where the written frame set goes
// in a document. Points are twips on the picture of the window.
#include "editor/builders/FramesLayout.h"

#include <optional>
#include <string>

class RichText;

class FramesEditing {
public:
    FramesLayout& layout() { return layout_; }
    const FramesLayout& layout() const { return layout_; }

    std::optional<LineRef> SelectedLine() const { return selectedLine_; }
    std::optional<FrameId> SelectedFrame() const { return selectedFrame_; }
    bool Dragging() const { return dragging_; }
    bool Placing() const { return placing_.has_value(); }
    // The guide shown at a second-level line while it is dragged.
    bool GuideShown() const;

    int SnapPercent() const { return snapPercent_; }
    void SetSnapPercent(int percent) { snapPercent_ = percent; }

    // A "New" button. A line across the whole window is made at once and
    // selected; a line inside a band waits in placing until a press in the
    // picture. Ignored at ten lines of that kind.
    void NewLine(LineKind kind);
    // While placing, the line waiting to be placed: the band it would go
    // into and the stretch it would run along.
    int PlacingBand() const { return placing_ ? placing_->band : -1; }
    LineKind PlacingKind() const { return placing_ ? placing_->kind : LineKind::Horizontal; }

    // The mouse on the picture.
    void Press(long x, long y);
    void Move(long x, long y);
    void Release();

    // Removes the selected line; the last line of its list is selected next.
    void Delete();
    // No lines, one frame, nothing selected, no mode.
    void Clear();

    // The selected frame's attributes; nullptr when none is selected.
    FrameAttributes* SelectedAttributes();
    // A line waiting to be placed goes into its band first.
    void EndPlacing();

private:
    struct Placement {
        LineKind kind;
        int band;
    };

    FramesLayout layout_;
    std::optional<LineRef> selectedLine_;
    std::optional<FrameId> selectedFrame_;
    std::optional<Placement> placing_;
    bool dragging_ = false;
    int snapPercent_ = 5;
};

// A margin box's text as a number: digits only, at most four; an empty box is 0.
std::string MarginDigits(const std::string& typed);
long MarginValue(const std::string& typed);

// Puts the frame set into the text (searched without regard to case): before
// the first BODY tag; else, with an HTML tag but no BODY tag, after "</head>"
// or failing that after the html tag (on the next line when a line break
// follows); else at the start, inside a page skeleton, with the former text
// on the next line. A tag counts only by its whole name ("<bodyx>" does not).
// The caret goes back to where it was.
void PlaceFrameset(RichText& text, const std::string& frameset, const std::string& tagCase);
// The page skeleton around a frame set.
std::string FramesetPage(const std::string& frameset, const std::string& tagCase);
