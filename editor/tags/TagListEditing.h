#pragma once
// What the tag list editor does with its three panes, on plain data: new
// entries in the dictionary's case, the tree of linked tags (each tag once,
// each attribute once under its tag, both kept in order), the column sort,
// and the text that a double-click inserts into the document.
#include "editor/tags/TagDictionary.h"

class RichText;

#include <cstddef>
#include <string>
#include <vector>

// The root of the tree; it holds the tag nodes and cannot be removed.
inline constexpr const char* kLinkedTagsRoot = "Extended Tags";

// A typed tag as the Standard Tags list keeps it (upper case), a typed
// attribute as the Attributes list keeps it (lower case). ASCII letters only
// change; anything else stays as typed (brackets are not checked).
std::string StandardTagEntry(const std::string& typed);
std::string AttributeEntry(const std::string& typed);

// The order of the tree and of a sorted column: without regard to case,
// names equal but for case in byte order.
bool TextBefore(const std::string& a, const std::string& b);
// Sorts a list column ascending or descending.
void SortEntries(std::vector<std::string>& entries, bool descending);

// The tree. Each returns whether the tree changed.
// A tag dropped on the tree: a new tag node, in order; a tag already there
// is not added again.
bool LinkTag(std::vector<LinkedTag>& linked, const std::string& tag);
// An attribute dropped on a tag node: a new attribute node under it, in
// order; one the tag already has is not added again. An unknown tag changes
// nothing.
bool LinkAttribute(std::vector<LinkedTag>& linked, const std::string& tag, const std::string& attribute);
// Removes a tag node with its attributes, or one attribute node.
bool UnlinkTag(std::vector<LinkedTag>& linked, const std::string& tag);
bool UnlinkAttribute(std::vector<LinkedTag>& linked, const std::string& tag, const std::string& attribute);
// The tree as the editor shows it after loading: tags in order, each with its
// attributes in the order they were linked.
void SortLinkedTags(std::vector<LinkedTag>& linked);

// The keys of the tree's nodes: "Extended Tags\<TABLE>" and
// "Extended Tags\<TABLE>\border=".
std::string TagNodeKey(const std::string& tag);
std::string AttributeNodeKey(const std::string& tag, const std::string& attribute);

// Double-click insertion. upperCase is the editor's own choice ("UPPER CASE"
// or "lower case"), which only this insertion follows.
struct TagListInsertion {
    std::string text;   // replaces the document's selection
    std::size_t caret;  // where the caret goes, in bytes from the start of text
};
// A Standard Tags entry T (lower-cased for "lower case"): with no selection
// T, CR LF and the closing tag, the caret after T; with a selection T, the
// selected text and the closing tag, the caret after the selected text.
TagListInsertion StandardTagInsertion(const std::string& tag, bool upperCase, bool hasSelection,
                                  const std::string& selected);
// An Attributes entry (upper-cased for "UPPER CASE"); the caret after it.
TagListInsertion AttributeInsertion(const std::string& attribute, bool upperCase);
// An attribute node A under tag node T: "<TABLE" + " " + A + ">" + "</TABLE>";
// with "UPPER CASE" A upper-cased, with "lower case" T lower-cased. The caret
// goes after the whole text.
TagListInsertion LinkedAttributeInsertion(const std::string& tag, const std::string& attribute, bool upperCase);

// The three insertions into a document: its selection is replaced by the
// text and the caret put where the insertion says.
void InsertStandardTag(RichText& document, const std::string& tag, bool upperCase);
void InsertAttribute(RichText& document, const std::string& attribute, bool upperCase);
void InsertLinkedAttribute(RichText& document, const std::string& tag, const std::string& attribute, bool upperCase);
