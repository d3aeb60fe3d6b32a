#pragma once
// Indent and Unindent: whole lines of the selection move in or out by one
// indent unit, two tab characters.
#include "editor/documents/RichText.h"

// Two tabs at the start of the text and after every line feed, except a line
// feed that ends the text. Colours stay with their characters; the tabs are black.
RichContent IndentLines(const RichContent& text);
// Two tabs taken from the start of the text and after every line feed,
// wherever the line begins with two tabs; other lines stay as they are.
RichContent UnindentLines(const RichContent& text);

// The selection is first widened back to the start of its first line; the
// indented (unindented) lines replace it and are selected in full.
void Indent(RichText& text);
void Unindent(RichText& text);
