/*
 * Turns mouse and command input into changes of a frame layout, and puts the finished frame set
 * into a page's text. A second-level line first waits in placing_ while Move picks its band, and
 * joins the layout only when EndPlacing runs. Other lines are dragged between Press and Release,
 * which share selectedLine_ and dragging_. The free functions at the end clean margin input and
 * choose the insertion point in the page.
 */
#include "editor/builders/FramesEditing.h"

#include "editor/documents/RichText.h"
#include "editor/formatting/TagText.h"
#include "editor/state/TagCase.h"

#include <cctype>

bool FramesEditing::GuideShown() const {
    return dragging_ && selectedLine_ && !layout_.IsFirstLevel(selectedLine_->kind);
}

void FramesEditing::NewLine(LineKind kind) {
    EndPlacing();
    dragging_ = false;
    if (layout_.IsFirstLevel(kind)) {
        if (auto line = layout_.AddFirstLevelLine(kind))
            selectedLine_ = line;
        return;
    }
    if (layout_.LineCount(kind) >= FramesLayout::kMaxLines)
        return;
    // The line waits at the near edge of the band nearest the top (or left)
    // until the pointer picks its band.
    placing_ = Placement{kind, layout_.BandCount() - 1};
    selectedLine_.reset();
}

void FramesEditing::EndPlacing() {
    if (!placing_)
        return;
    // Copied out first, because the reset destroys the placement that holds the band.
    const int band = placing_->band;
    placing_.reset();
    if (auto line = layout_.AddSecondLevelLine(band))
        selectedLine_ = line;
}

// A press during placing only drops the waiting line; it neither selects a frame nor starts a
// drag.
void FramesEditing::Press(long x, long y) {
    if (placing_) {
        EndPlacing();
        return;
    }
    if (auto line = layout_.LineAt(x, y)) {
        selectedLine_ = line;
        dragging_ = true;
        return;
    }
    selectedFrame_ = layout_.FrameAt(x, y);
}

void FramesEditing::Move(long x, long y) {
    if (placing_) {
        placing_->band = layout_.BandAt(x, y);
        return;
    }
    if (!dragging_ || !selectedLine_)
        return;
    const bool vertical = selectedLine_->kind == LineKind::Horizontal;  // a horizontal line moves up and down
    const long length = vertical ? FramesLayout::kHeight : FramesLayout::kWidth;
    // The snap needs the length along the movement: a horizontal line takes y with kHeight, a
    // vertical one x with kWidth.
    layout_.MoveLine(*selectedLine_, SnapToGrid(vertical ? y : x, length, snapPercent_));
}

void FramesEditing::Release() { dragging_ = false; }

void FramesEditing::Delete() {
    // A line still waiting is added and selected first, so Delete then removes that one.
    EndPlacing();
    dragging_ = false;
    if (!selectedLine_ || !layout_.Exists(*selectedLine_))
        return;
    const LineKind kind = selectedLine_->kind;
    // The loop goes on after a match, so a survivor that is itself gone in a later pair is
    // followed further.
    for (auto [gone, survivor] : layout_.DeleteLine(*selectedLine_))
        if (selectedFrame_ == gone)
            selectedFrame_ = survivor;
    const int count = layout_.LineCount(kind);
    if (count > 0)
        selectedLine_ = LineRef{kind, count};
    else
        selectedLine_.reset();
}

void FramesEditing::Clear() {
    layout_.Clear();
    selectedLine_.reset();
    selectedFrame_.reset();
    // Drops a waiting line without adding it, unlike EndPlacing.
    placing_.reset();
    dragging_ = false;
}

FrameAttributes* FramesEditing::SelectedAttributes() {
    return selectedFrame_ ? layout_.Attributes(*selectedFrame_) : nullptr;
}

// Keeps the first four digits and skips everything else: "12px345" gives "1234", "-5" gives "5".
std::string MarginDigits(const std::string& typed) {
    std::string digits;
    for (char c : typed)
        if (std::isdigit(static_cast<unsigned char>(c)) && digits.size() < 4)
            digits += c;
    return digits;
}

long MarginValue(const std::string& typed) {
    const std::string digits = MarginDigits(typed);
    // std::stol throws on empty text, hence the 0; four digits cannot overflow a long.
    return digits.empty() ? 0 : std::stol(digits);
}

std::string FramesetPage(const std::string& frameset, const std::string& tagCase) {
    auto tag = [&](const char* word) { return ApplyTagCase(word, tagCase); };
    return tag("<HTML>") + "\n" + tag("<HEAD>") + "\n" + "\n" + tag("</HEAD>") + "\n" + frameset +
           tag("<NOFRAMES>") + "\n" + tag("<BODY>") + "\n" + tag("</BODY>") + "\n" + tag("</NOFRAMES>") + "\n" +
           tag("</HTML>");
}

void PlaceFrameset(RichText& text, const std::string& frameset, const std::string& tagCase) {
    const std::string original = text.Text();
    const long caret = text.SelStart();

    std::string insert = frameset;
    size_t at = FindTag(original, "<body");
    if (at == std::string::npos) {
        const size_t html = FindTag(original, "<html");
        if (html == std::string::npos) {
            at = 0;
            insert = FramesetPage(frameset, tagCase);
            // The page's former text starts on a line of its own.
            if (!original.empty() && original.front() != '\r' && original.front() != '\n')
                insert += '\n';
        } else {
            const size_t head = FindNoCase(original, "</head>", html);
            if (head != std::string::npos) {
                // Steps over the seven characters of "</head>".
                at = head + 7;
            } else {
                const size_t close = original.find('>', html);
                at = close == std::string::npos ? original.size() : close + 1;
            }
            // The frame set starts a line of its own when a line break follows.
            if (original.compare(at, 2, "\r\n") == 0)
                at += 2;
            else if (at < original.size() && original[at] == '\n')
                at += 1;
        }
    }
    UndoStep oneStep(text);
    text.Select(static_cast<long>(at), 0);
    text.SetSelText(insert);
    // Returns the caret to its former offset, which is not shifted by the inserted length.
    text.SetSelStart(caret);
}
