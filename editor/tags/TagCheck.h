#pragma once
// Tag colouring: correct tags in the tag colour and the tag case, wrong tags in
// the error colour, comments in the comment colour, all else black. Check Tags
// over a selection or a whole document, the line the caret leaves, and the
// switch for checking while typing.
#include "editor/documents/RichText.h"
#include "editor/tags/TagScanner.h"

#include <functional>

class SettingsStore;
struct Options;

// Tag checking in one run of the editor, owned by the main window.
struct TagChecking {
    TagDictionary dictionary;
    // Checking while typing is on (TagCheckActive). Clear at start-up; inverted
    // by the toggles and set by every whole-document Check Tags; nothing else
    // clears it.
    bool active = false;
};

struct TagColours {
    Colour tag = 0;      // a correct tag
    Colour error = 0;    // a tag the dictionary lacks, or any "<...>" that is no tag
    Colour comment = 0;  // "<!--" to "-->"
};
// What one check works with: the scanner on the dictionary in the options'
// tag case, and the options' colours. Each check takes them afresh, so a
// changed colour affects only later checks.
struct TagCheckSetup {
    clsTagCheck scanner;
    TagColours colours;
};
TagCheckSetup TagCheckSetupFor(const TagDictionary& dictionary, const Options& options);

// Asked about every megabyte of a long walk with the bytes done and the total;
// answering false stops the walk. The window lets pending events run here.
using TagProgress = std::function<bool(long done, long total)>;

// The tag walk over content.text in one pass: correct tags are put into the
// tag case in place (no position moves) and content.runs is set to cover the
// text exactly. A "<" without a ">" after it ends the walk; a comment without
// "-->" is coloured to the end of the text. Returns false when stopped, with
// content left half done.
bool ColourTags(RichContent& content, const clsTagCheck& scanner, const TagColours& colours, TagCaseMode mode,
                const TagProgress& progress = {});

// Colours the tags of the document's selection and replaces the selection by
// the result in one step (the caret ends after it).
void CheckSelectionTags(RichText& document, const TagCheckSetup& setup);

// Colours the whole document and replaces its rich text in one step. Returns
// false, leaving the document alone, when progress stops it.
bool CheckDocumentTags(RichText& document, const TagCheckSetup& setup, const TagProgress& progress = {});

// Colours the bytes [start, start + length) of the document, a line the caret
// has left: reads only that range and writes only there (its colours, and its
// text where the tag case changed it), so the cost follows the line and not
// the document. The selection is kept.
void CheckRangeTags(RichText& document, long start, long length, const TagCheckSetup& setup);

// The Check Tags command: loads the dictionary when this run has not yet, then
// checks the selection, or the whole document when nothing is selected; a
// whole-document check switches checking while typing on.
enum class CheckTagsScope { Selection, Document, Stopped };
CheckTagsScope CheckTags(RichText& document, TagChecking& checking, const SettingsStore& store,
                         const Options& options, const TagProgress& progress = {});

// The three toggles: inverts the switch and returns the new state.
bool ToggleTagChecking(TagChecking& checking);
// The TagCheckEnable button's tool tip for a state.
const char* TagCheckToolTip(bool active);
