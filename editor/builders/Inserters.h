#pragma once
// The texts of the small inserters (button maker, image tag, file name,
// about-box script, last-modified line), the GIF size reader, and the script
// folders of the CGI/Perl menus.
#include <optional>
#include <string>
#include <vector>

// A one-button form that jumps to url: three lines joined by CR LF.
std::string ButtonMakerText(const std::string& label, const std::string& url, const std::string& tagCase);

// The image inserter's boxes; an empty box writes no attribute.
struct ImageTagFields {
    std::string src, height, width, border, hspace, vspace, align, alt;
};
// "<IMG SRC=" and the quoted source, then HEIGHT, WIDTH, BORDER, HSPACE,
// VSPACE, ALIGN and ALT in that order, each after one space, and ">".
std::string ImageTagText(const ImageTagFields& fields, const std::string& tagCase);

// The image alignment words in the order of the Align list.
const std::vector<std::string>& ImageAlignments();

// Whether a name ends in "gif" (any case): its size is read automatically.
bool NamesGif(const std::string& name);

// The logical screen size of a GIF file. None when the path is not a regular
// file (a folder, a FIFO, a device), cannot be read, is shorter than the ten
// bytes of signature and size, or does not start with the "GIF" signature.
struct GifSize {
    int width;
    int height;
};
std::optional<GifSize> ReadGifSize(const std::string& path);

// The file whose size a name typed into the Src box means: an absolute name
// as it stands; a relative one inside the folder of the last file chosen with
// "...", else inside the active document's folder. "" when there is neither.
std::string GifPathForTyped(const std::string& typed, const std::string& lastChosenFolder,
                            const std::string& documentPath);

// What the file name inserter writes: the file's name, or with includePath
// the folder and the name joined by one "/". Nothing when no file is chosen.
std::string FileNameToInsert(const std::string& folder, const std::string& file, bool includePath);

// The regular files and the subfolders of a folder, each sorted without
// regard to case; dot-files and dot-folders are left out.
struct FolderListing {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};
FolderListing ListFolder(const std::string& folder);

// A value put inside a double-quoted JavaScript string in a page: "\" and the
// double quote are escaped, line breaks become \r and \n, and "</" becomes
// "<\/" so the value cannot end the script. Plain values are unchanged.
std::string JavaScriptStringValue(const std::string& value);

// The about-box script and its button; lines end in LF.
std::string AboutBoxScript(const std::string& author, const std::string& email, const std::string& url,
                           const std::string& version);

// The last-modified line; LF between lines, none after the last.
std::string LastModifiedScript();

// ---- The CGI/Perl menus ----
inline constexpr const char* kScriptFolderName = "CGI";
inline constexpr const char* kEmptyScriptMenu = "<Empty>";
// The subfolders of programFolder/CGI, as ListFolder gives them; empty when
// the folder is missing.
std::vector<std::string> ScriptFolders(const std::string& programFolder);
// The folder an entry opens the Open dialog in: programFolder/CGI/name/.
std::string ScriptFolderPath(const std::string& programFolder, const std::string& name);
inline constexpr const char* kScriptsMissingTitle = "Directory Not Found";
inline constexpr const char* kScriptsMissingText =
    "These scripts have not been correctly installed\nPlease unzip the cgi.zip in your Pellux directory.";
