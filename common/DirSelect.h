#pragma once
// What the folder chooser lists, on plain values: the drives of this desktop
// and the folders inside a folder.
#include <string>
#include <string_view>
#include <vector>

// The "drives": the root, the home folder, and the volumes mounted under
// /media, /mnt and /run/media (removable media and mounted disks), read from
// a mount table in the form of /proc/self/mounts. In that order, each once.
std::vector<std::string> DriveRoots(std::string_view mountTable, const std::string& home);
// The same for this system: its mount table and this user's home folder.
std::vector<std::string> SystemDrives();
// The drive a folder lies on: the longest drive that is the folder or one of
// its parents ("/" when none other is).
std::string DriveOf(const std::string& folder, const std::vector<std::string>& drives);

// The folders inside a folder: regular folders only (a symbolic link to one
// is listed too), dot-folders skipped, sorted without regard to case.
std::vector<std::string> SubFolders(const std::string& folder);
// The folder and each of its parents, from the root down.
std::vector<std::string> FolderChain(const std::string& folder);
// A folder inside another, joined by one "/".
std::string ChildFolder(const std::string& folder, const std::string& name);
// Makes folder/name; an empty name, a name with a "/", or any failure makes
// nothing. True when the folder was made.
bool CreateChildFolder(const std::string& folder, const std::string& name);
