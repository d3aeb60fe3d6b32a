/*
 * Builds the HTML and JavaScript the inserters write, and reads the little they need from disk.
 * The text builders work on their arguments alone and pass tag and attribute names through
 * ApplyTagCase where a tagCase is given. The disk side is ReadGifSize and ListFolder, which report
 * failure as an empty result instead of throwing filesystem errors. ScriptFolders rests on
 * ListFolder, so the script menus follow its sorting and its skipping of dot-names.
 */
#include "editor/builders/Inserters.h"

#include "common/AsciiText.h"
#include "editor/documents/FileNames.h"
#include "editor/state/TagCase.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

void SortNoCase(std::vector<std::string>& names) {
    // Directory order is unspecified, so ties need a rule to give the same list each time.
    // "Readme" and "readme" are equal without case; the plain comparison then puts "Readme" first,
    // as 'R' has the lower code.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessNoCase(a, b))
            return true;
        if (LessNoCase(b, a))
            return false;
        return a < b;  // names that differ only in case keep a fixed order
    });
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Only tag and attribute names go through ApplyTagCase; GET, "submit", the url and the label are
// written as given. The NAME value is left empty, and no line break follows the closing tag.
std::string ButtonMakerText(const std::string& label, const std::string& url, const std::string& tagCase) {
    std::string form = ApplyTagCase("<FORM METHOD=", tagCase) + "GET " + ApplyTagCase("ACTION=", tagCase) + "\"" +
                       url + "\">";
    std::string input = ApplyTagCase("<INPUT TYPE=", tagCase) + "\"submit\" " + ApplyTagCase("NAME=", tagCase) +
                        "\"\"" + ApplyTagCase(" VALUE=", tagCase) + "\"" + label + "\">";
    return form + "\r\n" + input + "\r\n" + ApplyTagCase("</form>", tagCase);
}

std::string ImageTagText(const ImageTagFields& fields, const std::string& tagCase) {
    // SRC is written even when the source is empty, unlike the attributes below.
    std::string tag = ApplyTagCase("<IMG SRC=", tagCase) + Quoted(fields.src);
    // Sizes go in without quotes and words with them: a height of 20 and an alt of Cat add
    // HEIGHT=20 ALT="Cat" when the names stay in upper case.
    auto plain = [&](const char* name, const std::string& value) {
        if (!value.empty())
            tag += " " + ApplyTagCase(name, tagCase) + value;
    };
    auto quoted = [&](const char* name, const std::string& value) {
        if (!value.empty())
            tag += " " + ApplyTagCase(name, tagCase) + Quoted(value);
    };
    plain("HEIGHT=", fields.height);
    plain("WIDTH=", fields.width);
    plain("BORDER=", fields.border);
    plain("HSPACE=", fields.hspace);
    plain("VSPACE=", fields.vspace);
    quoted("ALIGN=", fields.align);
    quoted("ALT=", fields.alt);
    return tag + ">";
}

const std::vector<std::string>& ImageAlignments() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<std::string> words{"TOP",  "MIDDLE",   "BOTTOM",    "LEFT",     "RIGHT",
                                                "TEXTTOP", "BASELINE", "ABSMIDDLE", "ABSBOTTOM"};
    return words;
}

bool NamesGif(const std::string& name) {
    // Without this check the subtraction below would wrap for names under three characters. The
    // dot is not part of the test: "photo.GIF" and "mygif" both pass.
    if (name.size() < 3)
        return false;
    std::string end = name.substr(name.size() - 3);
    for (char& c : end)
        c = LowerAscii(c);
    return end == "gif";
}

std::optional<GifSize> ReadGifSize(const std::string& path) {
    std::error_code error;
    // Only a regular file is opened: a FIFO would block the reader, a folder
    // or a device has no header to read.
    if (path.empty() || !fs::is_regular_file(fs::status(path, error)) || error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // Unsigned bytes matter for the size below: a signed char of 0x80 or more would turn negative
    // when widened to int.
    std::array<unsigned char, 10> header{};
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (file.gcount() != static_cast<std::streamsize>(header.size()))
        return std::nullopt;
    if (header[0] != 'G' || header[1] != 'I' || header[2] != 'F')
        return std::nullopt;
    // Width and height are stored low byte first. Bytes 0x40 0x01 give 64 + 1 * 256 = 320; the
    // largest possible value is 65535. The three version bytes after "GIF" are not checked.
    return GifSize{header[6] | (header[7] << 8), header[8] | (header[9] << 8)};
}

std::string GifPathForTyped(const std::string& typed, const std::string& lastChosenFolder,
                            const std::string& documentPath) {
    if (typed.empty())
        return {};
    if (typed.front() == '/')
        return typed;
    if (!lastChosenFolder.empty())
        return JoinPath(lastChosenFolder, typed);
    // A document path without an absolute folder gives no place to look, so the result is empty
    // rather than a path relative to the process's working folder.
    std::string documentFolder = FolderOf(documentPath);
    if (!documentFolder.empty() && documentFolder.front() == '/')
        return JoinPath(documentFolder, typed);
    return {};
}

std::string FileNameToInsert(const std::string& folder, const std::string& file, bool includePath) {
    if (file.empty())
        return {};
    return includePath ? JoinPath(folder, file) : file;
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened sets error and yields an empty listing; an error while
    // stepping ends the loop and keeps the names found so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        // A separate error variable lets one unreadable entry be skipped without ending the loop,
        // which tests error.
        std::error_code kindError;
        fs::file_status status = it->status(kindError);  // a link counts as what it points to
        if (kindError)
            continue;
        if (fs::is_directory(status))
            listing.folders.push_back(name);
        else if (fs::is_regular_file(status))
            listing.files.push_back(name);
    }
    SortNoCase(listing.folders);
    SortNoCase(listing.files);
    return listing;
}

std::string JavaScriptStringValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '<':
                // The backslash is added only when a slash follows, and the next pass copies the
                // slash itself. JavaScript reads "\/" as "/", so the script still sees the
                // original text; a lone "<" stays as it is.
                out += c;
                if (i + 1 < value.size() && value[i + 1] == '/')
                    out += '\\';
                break;
            default: out += c;
        }
    }
    return out;
}

std::string AboutBoxScript(const std::string& author, const std::string& email, const std::string& url,
                           const std::string& version) {
    // The names passed here must match those joined into AboutText below, as the script refers to
    // them by name.
    auto variable = [](const char* name, const std::string& value) {
        return std::string("    var ") + name + " = \"" + JavaScriptStringValue(value) + "\";\n";
    };
    std::string script = "<SCRIPT language=JavaScript>\n";
    script += "<!-- //Start script here\n";
    script += "function ShowAbout (){\n";
    script += "    var LastEdit = document.lastModified;\n";
    script += variable("Author", author);
    script += variable("EMail", email);
    script += variable("URL", url);
    // "\\n" here puts the two characters \n into the script, which break the line in the alert; a
    // plain "\n" ends a line of the script's source. The version is joined in without
    // JavaScriptStringValue, so it must hold no quotes, backslashes or line breaks.
    script += "    var AboutText = \"\\nLast edited - \" + LastEdit + \"\\nAuthor - \" + Author + "
              "\"\\nE-Mail - \" + EMail + \"\\nHome Page - \" + URL + \"\\nCreated using PELLUX Version " +
              version + "\"\n";
    script += "    alert(AboutText);\n";
    script += "}\n";
    // The "//" keeps JavaScript from reading the closing "-->" as code, while HTML still sees the
    // end of the comment opened above.
    script += "// End script here -->\n";
    script += "</SCRIPT>\n";
    script += "<FORM NAME=\"About\">\n";
    script += "<INPUT TYPE=\"button\" VALUE=\"About\" onClick=\"ShowAbout()\">\n";
    script += "</FORM>\n";
    return script;
}

std::string LastModifiedScript() {
    return "<FONT SIZE=-1>Document last modified -\n"
           "<SCRIPT LANGUAGE=\"JavaScript\">\n"
           "<!-- //Start script here\n"
           "    document.write(document.lastModified);\n"
           "// End script here -->\n"
           "</SCRIPT></FONT><BR>";
}

std::vector<std::string> ScriptFolders(const std::string& programFolder) {
    // Files directly inside the script folder are dropped; only the subfolder names are returned.
    return ListFolder(JoinPath(programFolder, kScriptFolderName)).folders;
}

std::string ScriptFolderPath(const std::string& programFolder, const std::string& name) {
    return JoinPath(JoinPath(programFolder, kScriptFolderName), name) + "/";
}
