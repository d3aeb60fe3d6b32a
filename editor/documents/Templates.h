#pragma once
// Templates: text files "<name>.tpl" in the Templates folder of the program
// folder. New documents start from them; the active document's text is saved
// as one. Names and paths are made here; the menus and the file page's list
// show what ListTemplates finds.
#include "editor/documents/AtomicFile.h"

#include <string>
#include <vector>

inline constexpr const char* kTemplatesFolderName = "Templates";
inline constexpr const char* kTemplateSuffix = ".tpl";

// The Templates folder inside the program folder.
std::string TemplateFolder(const std::string& programFolder);

struct TemplateEntry {
    std::string Name;      // the file name without its last four characters
    std::string FileName;  // the file name as found in the folder ("Page.TPL")
};

// The templates among these file names: names ending in ".tpl" without
// regard to case, dot-files and a bare ".tpl" left out, in case-blind order
// of their names (names equal but for case in byte order).
std::vector<TemplateEntry> TemplatesAmong(const std::vector<std::string>& fileNames);
// The templates in the folder: regular files only (a FIFO or a folder named
// "x.tpl" is no template). A missing folder lists none.
std::vector<TemplateEntry> ListTemplates(const std::string& folder);
// The entry of that name, matched exactly as listed; null when there is none.
const TemplateEntry* FindTemplate(const std::vector<TemplateEntry>& entries, const std::string& name);

// Why a name typed for a new template cannot be used; None when it can.
enum class TemplateNameProblem {
    None,
    Empty,      // nothing, or only blanks
    Separator,  // "/" (or "\"): it would name a file in another folder
    Hidden,     // begins with "." (".." included): a hidden file the lists skip
    Control,    // a line break, tab or other control character
};
TemplateNameProblem CheckTemplateName(const std::string& name);
// The message that tells the user why; empty for None.
std::string TemplateNameMessage(TemplateNameProblem problem);

// The prompt of the name's input box (two blanks after "enter", as the users know it).
inline constexpr const char* kTemplateNamePrompt = "Please enter  a name for the template...";

// Writes text as the template of that name: the folder is made when missing,
// and the file replaced atomically. A template listed under exactly that name
// keeps its file name (so "Page.TPL" is replaced, not joined by "Page.tpl").
// The name must have passed CheckTemplateName.
struct TemplateWrite {
    FileWriteResult Result;
    std::string Path;  // the file written (or that could not be)
};
TemplateWrite SaveTemplate(const std::string& folder, const std::string& name, const std::string& text);

// Deletes the template file of that file name in the folder; false (with the
// reason) when it could not be deleted. A file name with a "/" is refused.
FileWriteResult DeleteTemplateFile(const std::string& folder, const std::string& fileName);

// The messages of the template commands (lines separated by character 13).
inline constexpr const char* kTemplateNotFoundTitle = "Template Not Found";
// From a menu entry, and from the file page's list.
inline constexpr const char* kTemplateNotFoundFromMenu = "This template has been deleted or renamed.";
inline constexpr const char* kTemplateNotFoundFromList = "This templates has been deleted or renamed.";
inline constexpr const char* kCreateFolderTitle = "Create Directory";
inline constexpr const char* kCreateFolderQuestion =
    "This folder has been deleted or renamed.\r\nWould you like to create it ?";
// "The template "<name>" could not be saved..." + reason.
std::string TemplateSaveFailedMessage(const std::string& name, const std::string& path, const std::string& reason);
