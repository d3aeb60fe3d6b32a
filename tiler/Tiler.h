#pragma once
// The tiler's rules on plain values: the preview page, file URLs, the image
// files of a folder, the sizes of GIF and JPEG images, and moving, copying,
// renaming and deleting image files without losing one.
#include "editor/documents/AtomicFile.h"
#include "editor/documents/FileNames.h"  // JoinPath

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The colours of the editor's active page: its body tag's TEXT, LINK, ALINK
// and VLINK values, empty where the tag has none.
struct PreviewColours {
    std::string text;
    std::string link;
    std::string alink;
    std::string vlink;
    bool operator==(const PreviewColours&) const = default;
};

// The editor's answer to the "q_Body" item: one "NAME=value" pair per colour
// (TEXT, LINK, ALINK, VLINK; names without regard to case), the pairs ended
// by LF, CR LF or ";". Pairs it does not know are skipped; missing ones stay
// empty.
PreviewColours ParseBodyColours(std::string_view value);

// A file URL for an absolute path: "file://" + the path with every byte
// outside the unreserved characters and "/" percent-encoded (UTF-8 bytes
// included), so blanks, "#", "%", "?" and quotes reach the file.
std::string FileUrl(const std::string& path);
// Text made safe inside a double-quoted HTML attribute.
std::string EscapeAttribute(std::string_view text);


// The preview page: eleven lines, each ended by CR LF, whose body shows the
// image folder/name tiled as its background, with the text and the three
// pretend links in the page colours. The text colour is used whole, the link
// colours after a "#" (one they bring themselves is dropped).
std::string BackViewPage(const PreviewColours& colours, const std::string& folder, const std::string& name);
// The page's file in the program folder.
std::string BackViewPath(const std::string& programFolder);
// Replaces the page file whole (a failure leaves the old page).
FileWriteResult WriteBackView(const std::string& programFolder, const PreviewColours& colours,
                              const std::string& folder, const std::string& name);

// ".gif", ".jpg" and ".jpeg", without regard to case.
bool IsTilerImageName(std::string_view name);
// The image files of a folder: regular files only (a link to one counts),
// dot-files skipped, sorted without regard to case.
std::vector<std::string> ListImageFiles(const std::string& folder);

// Image dimensions read from the first bytes of a GIF or JPEG file; nothing
// for anything else or a header cut short.
struct ImageSize {
    long width = 0;
    long height = 0;
};
std::optional<ImageSize> ReadImageSize(std::string_view header);
// Limits beyond which an image is not decoded (its preview stays blank):
// a side over 20000 pixels or more than 50 million pixels.
inline constexpr long kMaxImageSide = 20000;
inline constexpr long kMaxImagePixels = 50'000'000;
// A file larger than this is not read for a preview at all.
inline constexpr long long kMaxPreviewFileBytes = 256LL * 1024 * 1024;
bool ImageWithinLimits(const ImageSize& size);
// Whether a whole GIF or JPEG file holds all the data of the picture shown:
// a JPEG's compressed data reaches its end marker, a GIF's first frame ends
// with its closing block. A file cut short gives false (its preview stays
// blank rather than half decoded); other files give true.
bool ImageDataComplete(std::string_view file);

// A folder (links followed) exists at the path.
bool FolderExists(const std::string& path);
// A folder whose entries can be listed and reached.
bool FolderReadable(const std::string& path);
// Makes one folder level; true when the folder exists afterwards.
bool MakeFolder(const std::string& path);

enum class TransferOutcome {
    Done,           // copied (and, for a move, the source deleted)
    TargetMissing,  // the target folder is not there; nothing happened
    SameFile,       // the target is the source itself; nothing happened
    TargetExists,   // a file of that name is in the target folder and was to be kept; nothing happened
    CopyFailed,     // the copy failed; the source is kept, an old target untouched
    SourceKept,     // a move copied the file but could not delete the source
};
// What becomes of a file of the same name in the target folder: the user
// says, so it is replaced only when asked for.
enum class ExistingTarget { Keep, Replace };
struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Done;
    std::string reason;  // the system's reason for a failure
};
// Copies folder/name to targetFolder/name, whole or not at all; a move then
// deletes the source, but only when the copy succeeded into a different file
// (device and inode compared). A file of that name already in the target
// folder is replaced only with ExistingTarget::Replace (checked again as the
// copy lands, so one that appears meanwhile is kept too); a folder of that
// name never is.
TransferResult TransferFile(const std::string& folder, const std::string& name, const std::string& targetFolder,
                            bool move, ExistingTarget existing);

enum class RenameOutcome { Done, Unchanged, InvalidName, Exists, Failed };
struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Done;
    std::string newName;
    std::string reason;
};
// The new name typed over the file's full path: a plain name, or the folder's
// path + "/" + a name (the path left in place). Anything else with a "/" in
// it, ".", ".." and an empty text give nothing.
std::optional<std::string> NameFromRenameText(const std::string& folder, const std::string& text);
// Renames folder/oldName to the name the text gives, never replacing a file.
RenameResult RenameImageFile(const std::string& folder, const std::string& oldName, const std::string& text);

// Read-only: the user has no write permission on the file.
bool FileIsReadOnly(const std::string& path);
// Clearing the attributes: adds the owner's write bit only.
bool AddOwnerWrite(const std::string& path);

// The row to select after deleting row from a list that now holds count
// entries: the same position, the new last one, or -1 for none.
int RowAfterDelete(int row, int count);

// The folder to open at start: the stored "Default Path" when it is a folder,
// else the volume it lies on (the longest of drives holding it), else the
// fallback (the program's current folder).
std::string StartFolder(const std::string& defaultPath, const std::vector<std::string>& drives,
                        const std::string& fallback);
