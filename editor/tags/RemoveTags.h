#pragma once
// Remove Tags: the comments and the tags that the dictionary knows are taken
// out of a text; tags it does not know stay.
#include <string>
#include <string_view>

#include "editor/documents/RichText.h"
#include "editor/tags/TagDictionary.h"

// One pass from the start. From each "<", the first ">" after it ends the tag
// text T. A T that begins with "<!--" starts a comment, removed through the
// next "-->"; any other T is removed when the tag scanner finds it correct by
// the dictionary, and the scan goes on after it; a T it rejects stays and the
// scan goes on just after its "<". The scan ends, keeping the rest of the text
// as it is, at a "<" with no ">" after it or at a comment with no "-->".
std::string RemoveKnownTagsText(std::string_view text, const TagDictionary& dictionary);

// The whole document's text replaced by the result (its colouring goes). The
// caller loads the dictionary first when this run has not loaded it yet.
void RemoveKnownTags(RichText& document, const TagDictionary& dictionary);
