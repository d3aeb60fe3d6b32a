#pragma once
// Where the programs keep their files on this desktop.
#include <string>

std::string HomeFolder();
// $XDG_CONFIG_HOME/pellux: the settings store.
std::string ConfigFolder();
// The settings store of this user in it: settings.sqlite.
std::string DefaultSettingsPath();
// $XDG_DATA_HOME/pellux: the program folder of the behaviour (Templates, CGI,
// Backup, Autosave, previews of untitled pages). Created on first use.
std::string ProgramFolder();
// The same path, without making the folder.
std::string ProgramFolderPath();
// The program folder with its subfolders Templates, CGI, Backup and Autosave,
// made at start-up so that a new user meets no question about them. Returns
// false when one of them could not be made.
bool CreateProgramFolders();
// Folder of the running executable (the "App Path" record).
std::string ExecutableFolder();
// Folder of the DDE sockets: $XDG_RUNTIME_DIR/pellux-dde, else /tmp/pellux-dde-<uid>.
std::string DdeSocketFolder();
// Whether path is a folder that only this user can use: a real folder (not a
// symbolic link) owned by this user with mode 0700. With create, a missing
// folder is made so. Returns "" when it is, else a sentence that says why not.
std::string PrivateFolderProblem(const std::string& path, bool create);
// Full path of an executable found on PATH, or "" when there is none. A
// program given with a "/" is taken as it is.
std::string FindOnPath(const std::string& program);
// The folders FindOnPath looks in: PATH, or its default when it is unset.
std::string ProgramSearchPath();
// Ensures a path ends with "/".
std::string WithTrailingSlash(std::string path);
