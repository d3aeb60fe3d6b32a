/*
 * Turns settings, paths and help keywords into plain answers: programs with their arguments,
 * conversation strings, messages and URLs. Nothing here starts a program, looks for a file or
 * shows a window; the caller passes in what it found, such as the path of wineconsole, and acts on
 * the result. For the manual, ManualFolders gives the candidates, ManualPlaceOf the page and
 * anchor, and ManualUrl joins the chosen folder with that place.
 */
#include "editor/links/ExternalTools.h"

#include "editor/state/Options.h"


BrowserConversation BrowserConversationFor(Browser browser, BrowserAction action, const std::string& previewPath) {
    if (browser == Browser::Netscape) {
        // The two Netscape actions differ in topic, kind and text: a preview is an execute on
        // "system", a reload a request on "WWW_OpenURL" whose item carries the URL.
        if (action == BrowserAction::Preview)
            return {"Netscape", "system", false, "[Open(\"" + previewPath + "\")]"};
        return {"Netscape", "WWW_OpenURL", true, "file:///" + previewPath + ",,0xFFFFFFFF,0x4"};
    }
    // Topic and message are the same for both actions here; only the request flag tells a reload
    // from a preview.
    return {"IExplore", "WWW_OpenURL", action == BrowserAction::Reload, "\"file:" + previewPath + "\",,-1,,,,,"};
}

// The reference points into options: it lives no longer than they do and shows later changes of
// the setting.
const std::string& BrowserProgram(const Options& options, Browser browser) {
    return browser == Browser::Netscape ? options.NetscapePath : options.IExplorerPath;
}

std::string BrowserCaption(Browser browser) { return browser == Browser::Netscape ? "Netscape" : "Internet Explorer"; }

ProgramStart BrowserStart(const std::string& setting, const std::string& page) {
    BrowserCommand command = SplitBrowserSetting(setting);
    ProgramStart start{command.program, command.options};
    // The page is an argument of its own, so blanks in its path need no quoting.
    start.arguments.push_back(page);
    return start;
}

std::string BrowserNotStartedMessage(const std::string& browser, const std::string& setting) {
    const std::string where = "\r\nChoose its program on the Browsers page of Preferences (Window menu).";
    if (setting.empty())
        return "No program is set for the browser \"" + browser + "\"." + where;
    return "The browser \"" + browser + "\" could not be started: the program \"" + setting +
           "\" was not found or cannot be run." + where;
}

DefaultBrowserChoice DefaultBrowserOf(const Options& options) {
    switch (options.DefaultBrowserIndex) {
        case 1:
            return {DefaultBrowserChoice::Kind::Netscape, {}};
        case 2:
            return {DefaultBrowserChoice::Kind::IExplorer, {}};
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            return {DefaultBrowserChoice::Kind::Program, options.DefaultBrowser.Path};
        // An index of 0, below 0 or above 7 ends here and keeps the defaults: Kind::None and no
        // program.
        default:
            return {};
    }
}

std::optional<ProgramStart> BatchFileStart(const std::string& file, const std::string& wineconsole,
                                           bool fileIsExecutable, const std::string& terminal) {
    // wineconsole is tried first even for an executable file, and it needs no execute permission
    // on the file.
    if (!wineconsole.empty())
        return ProgramStart{wineconsole, {file}};
    if (fileIsExecutable && !terminal.empty())
        return ProgramStart{terminal, {"-e", file}};
    return std::nullopt;
}

ValidatorStep ValidatorFirstStep(bool textEmpty, bool hasFile, bool saved) {
    // The order of the tests matters: empty text wins over a missing file, and saved counts only
    // once there is a file.
    if (textEmpty)
        return ValidatorStep::Nothing;
    if (!hasFile)
        return ValidatorStep::SaveAs;
    return saved ? ValidatorStep::Run : ValidatorStep::Save;
}

namespace {

std::string WhereLookedFor(const ProgramSearch& search) {
    // A program that was found failed at its start, so the places searched are left out.
    if (!search.found.empty())
        return "The program " + search.found + " could not be started.";
    std::string line = "The program " + search.name + " was looked for ";
    if (!search.beside.empty())
        line += "at " + search.beside + " and ";
    return line + "in the folders of PATH (" + search.searchPath + ").";
}

}  // namespace

std::string ValidatorMissingMessage(const ProgramSearch& search) {
    return "This application is not present or has not been correctly installed.\r\n" + WhereLookedFor(search) +
           "\r\nRe-install Pellux to correct this problem.";
}

std::string AddOnMissingMessage(const ProgramSearch& search) {
    return "This application is not present.\r\n" + WhereLookedFor(search) +
           "\r\nRe-install Pellux to correct this problem.";
}

std::string ManualAnchor(std::string_view keyword) {
    std::string anchor;
    // Only A to Z are lowered, without the locale; other bytes, UTF-8 ones included, pass
    // unchanged. "User Definable Keys" gives "user-definable-keys".
    for (char c : keyword)
        anchor += c == ' ' ? '-' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return anchor;
}

const std::vector<std::string>& HelpKeywords() {
    // Keep the named keywords in step with kPages in ManualPlaceOf: one without an entry there
    // opens index.html at its anchor instead of a page of its own.
    static const std::vector<std::string> keywords{"", "Colour Picker", "Table Maker", "Groups Manager",
                                                   "User Definable Keys", "Clipboard Viewer"};
    return keywords;
}

ManualPlace ManualPlaceOf(std::string_view keyword) {
    struct Entry {
        const char* keyword;
        const char* page;
    };
    static const Entry kPages[] = {{"Colour Picker", "formatting.html"},
                                   {"Table Maker", "builders.html"},
                                   {"Groups Manager", "groups.html"},
                                   {"User Definable Keys", "aids.html"},
                                   {"Clipboard Viewer", "aids.html"}};
    for (const Entry& entry : kPages)
        if (keyword == entry.keyword)
            return {entry.page, ManualAnchor(keyword)};
    return {"index.html", keyword.empty() ? std::string() : ManualAnchor(keyword)};
}

std::vector<std::string> ManualFolders(const std::string& programFolder, const std::string& sourceManual) {
    std::string folder = programFolder;
    // "/opt/bin//" becomes "/opt/bin", while a lone "/" stays. The size test comes first, so
    // back() is not called on an empty string.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::vector<std::string> folders{folder + "/manual", folder + "/../share/doc/pellux/manual",
                                     folder + "/../share/pellux/manual"};
    if (!sourceManual.empty())
        folders.push_back(sourceManual);
    return folders;
}

std::string ManualUrl(const std::string& folder, const ManualPlace& place) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += place.page;
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The bytes are taken as unsigned: a negative char would make c >> 4 index before the start of
    // kHex. A blank, 0x20, becomes "%20".
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    // The "#" is added after the encoding, so it separates the anchor, while a "#" in the path has
    // become "%23".
    if (!place.anchor.empty())
        url += "#" + place.anchor;
    return url;
}
