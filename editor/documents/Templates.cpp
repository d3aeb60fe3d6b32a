/*
 * Turns file names in a folder into sorted template entries, checks names the user types, and
 * writes or deletes the files behind them. Listing gathers regular files from disk and passes
 * their names through a filter and sort that needs no disk. Saving runs the name check, then lists
 * the folder afresh to decide which file to write. No state is kept between calls, and failures
 * come back as results with a reason text.
 */
#include "editor/documents/Templates.h"

#include "editor/documents/FileNames.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the file name's characters are lowered, so kTemplateSuffix itself must stay lower-case:
// "Page.TPL" matches ".tpl".
bool EndsWithTemplateSuffix(const std::string& fileName) {
    const std::string suffix = kTemplateSuffix;
    // Without this, the iterator arithmetic below would start before the beginning of a short
    // name.
    if (fileName.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), fileName.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == AsciiLower(b); });
}

// Case-blind order, and byte order between names equal but for case, so the
// order is total and the same in every window.
bool NameBefore(const TemplateEntry& a, const TemplateEntry& b) {
    const auto less = [](char x, char y) { return AsciiLower(x) < AsciiLower(y); };
    if (std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(), less))
        return true;
    // Neither name being less than the other means they are equal but for case. The file name then
    // decides, so "Page.tpl" comes before "page.tpl", and "a.TPL" before "a.tpl" although both are
    // named "a".
    if (std::lexicographical_compare(b.Name.begin(), b.Name.end(), a.Name.begin(), a.Name.end(), less))
        return false;
    return a.FileName < b.FileName;
}

}  // namespace

std::string TemplateFolder(const std::string& programFolder) { return JoinPath(programFolder, kTemplatesFolderName); }

std::vector<TemplateEntry> TemplatesAmong(const std::vector<std::string>& fileNames) {
    std::vector<TemplateEntry> entries;
    const size_t suffixLength = std::strlen(kTemplateSuffix);
    for (const std::string& fileName : fileNames) {
        // The dot test also drops a bare ".tpl", so an entry's Name is not empty.
        if (fileName.empty() || fileName[0] == '.' || !EndsWithTemplateSuffix(fileName))
            continue;
        entries.push_back({fileName.substr(0, fileName.size() - suffixLength), fileName});
    }
    std::sort(entries.begin(), entries.end(), NameBefore);
    return entries;
}

std::vector<TemplateEntry> ListTemplates(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets ec here, and the loop then does not start.
    fs::directory_iterator it(folder, ec);
    // The increment that takes an error code ends the loop on failure instead of throwing; names
    // read until then are still listed.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A separate code, so that one entry whose type cannot be read is skipped without ending
        // the loop. Links are followed, so a link to a regular file counts.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    return TemplatesAmong(names);
}

// The pointer leads into entries and holds only while that vector lives unchanged.
const TemplateEntry* FindTemplate(const std::vector<TemplateEntry>& entries, const std::string& name) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const TemplateEntry& e) { return e.Name == name; });
    return found == entries.end() ? nullptr : &*found;
}

TemplateNameProblem CheckTemplateName(const std::string& name) {
    // This also catches the empty string, which makes reading name[0] below valid.
    if (name.find_first_not_of(' ') == std::string::npos)
        return TemplateNameProblem::Empty;
    for (char c : name) {
        if (c == '/' || c == '\\')
            return TemplateNameProblem::Separator;
        // The cast keeps the bytes of UTF-8 characters, negative where char is signed, from
        // passing as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return TemplateNameProblem::Control;
    }
    if (name[0] == '.')
        return TemplateNameProblem::Hidden;
    return TemplateNameProblem::None;
}

std::string TemplateNameMessage(TemplateNameProblem problem) {
    switch (problem) {
        case TemplateNameProblem::None:
            return {};
        case TemplateNameProblem::Empty:
            return "Please enter a name for the template.";
        case TemplateNameProblem::Separator:
            return "A template name cannot contain \"/\" or \"\\\".\rPlease enter another name.";
        case TemplateNameProblem::Hidden:
            return "A template name cannot begin with \".\".\rPlease enter another name.";
        case TemplateNameProblem::Control:
            return "A template name cannot contain line breaks or tabs.\rPlease enter another name.";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

TemplateWrite SaveTemplate(const std::string& folder, const std::string& name, const std::string& text) {
    TemplateWrite write;
    const TemplateNameProblem problem = CheckTemplateName(name);
    if (problem != TemplateNameProblem::None) {
        write.Result = {false, TemplateNameMessage(problem)};
        return write;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);  // an existing folder is fine; a failure shows in the write
    const std::vector<TemplateEntry> existing = ListTemplates(folder);
    // Points into existing, which therefore has to outlive the choice of path below.
    const TemplateEntry* same = FindTemplate(existing, name);
    // With "Page.TPL" in the folder, the name "Page" writes to "Page.TPL", while "page" is no
    // exact match and gives "page.tpl".
    write.Path = JoinPath(folder, same ? same->FileName : name + kTemplateSuffix);
    write.Result = WriteFileAtomically(write.Path, text);
    return write;
}

FileWriteResult DeleteTemplateFile(const std::string& folder, const std::string& fileName) {
    // "." and ".." contain no slash but name folders, so they are refused by name.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..")
        return {false, std::strerror(EINVAL)};
    std::error_code ec;
    const fs::path path = JoinPath(folder, fileName);
    // fs::remove would also delete an empty folder, so folders are turned away first.
    // symlink_status looks at the link itself: a link to a folder passes, and only the link is
    // removed.
    if (fs::is_directory(fs::symlink_status(path, ec)))
        return {false, std::strerror(EISDIR)};
    // remove returns false without setting ec when there was nothing to delete; ENOENT then
    // supplies the reason.
    if (!fs::remove(path, ec))
        return {false, ec ? ec.message() : std::string(std::strerror(ENOENT))};
    return {};
}

std::string TemplateSaveFailedMessage(const std::string& name, const std::string& path, const std::string& reason) {
    return "The template \"" + name + "\" could not be saved as \"" + path + "\"...\r" + reason;
}
