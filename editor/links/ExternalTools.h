#pragma once
// The editor's outside programs, decided on plain data: the browser
// conversations of a preview or reload, which program a preview, the
// validator or a batch file starts with which arguments, and where the
// manual opens for a help keyword.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Options;

// A program and its arguments, started detached, never through a shell.
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const ProgramStart&) const = default;
};

// ---- Browsers ----
enum class Browser { Netscape, IExplorer };
enum class BrowserAction { Preview, Reload };
// What is said to a running browser: an execute command (preview) or the
// item of a request (reload), on its application and topic.
struct BrowserConversation {
    std::string application;
    std::string topic;
    bool request = false;  // a request of the item, not an execute
    std::string message;   // the command, or the item
};
BrowserConversation BrowserConversationFor(Browser browser, BrowserAction action, const std::string& previewPath);
// The program a browser's conversation starts when no server answers: its
// setting, a program with the user's options (SplitBrowserSetting).
const std::string& BrowserProgram(const Options& options, Browser browser);
// The name the user knows a browser by: "Netscape", "Internet Explorer".
std::string BrowserCaption(Browser browser);
// The start of a browser setting with the page: the program, the options
// the user added, then the page.
ProgramStart BrowserStart(const std::string& setting, const std::string& page);
// Said when a browser could not be started: which one, which program, and
// where to choose another.
std::string BrowserNotStartedMessage(const std::string& browser, const std::string& setting);

// The default browser of the tool bar, by DefaultBrowserIndex: 1 Netscape,
// 2 Internet Explorer (driven like their menu entries), 3 to 7 the program of
// DefaultBrowser, only started; anything else does nothing.
struct DefaultBrowserChoice {
    enum class Kind { None, Netscape, IExplorer, Program } kind = Kind::None;
    std::string program;  // Kind::Program
};
DefaultBrowserChoice DefaultBrowserOf(const Options& options);

// ---- Starting programs ----
// A batch file runs under wineconsole when it is on PATH; else, when the file
// itself is executable, in a terminal ("x-terminal-emulator -e file"); else
// not at all. The found programs are passed in ("" when not found).
std::optional<ProgramStart> BatchFileStart(const std::string& file, const std::string& wineconsole,
                                           bool fileIsExecutable, const std::string& terminal);

// ---- The validator ----
enum class ValidatorStep { Nothing, SaveAs, Save, Run };
// What the validator does first with the active document: nothing for an
// empty one; Save As for one without a file, even an unchanged one (the
// validator needs a file that holds the text); Save for unsaved changes; else
// it runs on the file.
ValidatorStep ValidatorFirstStep(bool textEmpty, bool hasFile, bool saved);

// ---- Missing helper programs ----
// Where a helper program was looked for: its name, the file beside the
// editor that was tried ("" when none was), the folders of PATH, and where
// it was found when it was found but would not start ("" when not found).
struct ProgramSearch {
    std::string name;
    std::string beside;
    std::string searchPath;
    std::string found;
};
// The message when the validator cannot be started, and when a program of
// the add-ons is missing; each names the program and where it was looked for.
std::string ValidatorMissingMessage(const ProgramSearch& search);
std::string AddOnMissingMessage(const ProgramSearch& search);

// ---- The manual ----
// The page and anchor of the manual that a help keyword opens; the empty
// keyword opens the index page.
struct ManualPlace {
    std::string page;
    std::string anchor;  // "" for the top of the page
    bool operator==(const ManualPlace&) const = default;
};
ManualPlace ManualPlaceOf(std::string_view keyword);
// An anchor named after a keyword: lower case, blanks as "-" ("Table Maker"
// is "table-maker").
std::string ManualAnchor(std::string_view keyword);
// Every help keyword the editor's windows use.
const std::vector<std::string>& HelpKeywords();
// The folders where the manual may lie, in the order they are tried: beside
// the program, where an installation puts it (share/doc/pellux/manual and
// share/pellux/manual above the program's folder), and the source tree of a
// build that is run where it was built.
std::vector<std::string> ManualFolders(const std::string& programFolder, const std::string& sourceManual);
// A file URL of the page with the anchor; the path percent-encoded, so blanks,
// "#", "%" and other characters reach the browser whole.
std::string ManualUrl(const std::string& folder, const ManualPlace& place);
