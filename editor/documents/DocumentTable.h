#pragma once
// The table of document slots and the list of open documents in the order
// they were opened. A document is known by its slot number; its key in the
// list and on its tab is "K" followed by that number.
#include "editor/documents/FileIdentity.h"

#include <string>
#include <vector>

inline constexpr int kMaxDocuments = 200;

enum class TextEncoding { Utf8, Windows1252 };

struct DocumentSlot {
    bool InUse = false;
    std::string Caption;     // the window's caption: "Untitled3", or the file's path
    std::string TabCaption;  // the tab's caption: the file's title
    std::string FilePath;    // set once the document has a name
    bool Saved = true;
    TextEncoding Encoding = TextEncoding::Utf8;
    bool Bom = false;
    DiskState Disk;          // the file as the document last knew it (documents with a name)
};

class DocumentTable {
public:
    DocumentTable() : slots_(kMaxDocuments) {}

    // Lowest free slot, or -1 when all 200 are in use.
    int FindFreeSlot() const;
    // Marks a slot in use (and saved) and appends it to the open list.
    void Open(int slot);
    // Frees a slot (its record starts afresh) and removes it from the open
    // list; the order of the others stays.
    void Close(int slot);

    DocumentSlot& operator[](int slot) { return slots_.at(slot); }
    const DocumentSlot& operator[](int slot) const { return slots_.at(slot); }
    // The open document with a name whose file is at path (the same file by
    // device and inode, or the same cleaned path), or -1. Documents without
    // a name, templates among them, never match.
    int FindByFile(const std::string& path) const;

    // Open slots, first opened first.
    const std::vector<int>& OpenDocuments() const { return order_; }
    int OpenCount() const { return static_cast<int>(order_.size()); }

private:
    std::vector<DocumentSlot> slots_;
    std::vector<int> order_;
};

std::string SlotKey(int slot);                // "K12"
int SlotFromKey(const std::string& key);      // -1 when the key is not "K" + number

// A caption that begins with "Untitled" marks a document without a name.
bool IsUntitledCaption(const std::string& caption);
std::string UntitledCaption(int slot);        // "Untitled" + (slot + 1)

// The skeleton of a new HTML document, its tag words in the user's tag case,
// and where the caret goes (between the title tags).
std::string HtmlSkeleton(const std::string& tagCase);
inline constexpr long kHtmlSkeletonCaret = 23;

// The close query's question for a changed document with this caption.
std::string CloseQuestion(const std::string& caption);

// The answers of the close query.
enum CloseAnswer { kYesToAll = 1, kYes = 2, kNo = 4, kNoToAll = 8, kCancel = -1 };
