/*
 * Converts groups to and from the pairs of the settings store, walks their entries, and tells
 * which open documents belong to a group. OpenGroupEntries checks each named entry and passes
 * folders to WalkFolderEntry, which picks files by type; both reach the user interface only
 * through hooks, and a false from a take hook ends the walk. Nothing is kept between calls: the
 * type lists come in by reference and grow as questions are answered, and the caller must save
 * them.
 */
#include "editor/groups/Groups.h"

#include "common/Folders.h"
#include "common/Utf8.h"
#include "editor/documents/FileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
    // characters can be where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && Lower(text.substr(0, n)) == Lower(prefix);
}

// The byte offsets at which the characters of a text begin.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size();) {
        starts.push_back(at);
        // Moves at least one byte, so a decoded length of 0 cannot stall the loop. For "é.c" the
        // starts are 0, 2 and 3.
        at += std::max<size_t>(1, DecodeUtf8(text, at).Length);
    }
    return starts;
}

// The kind must match: a file where a folder is expected counts as missing. Links are followed,
// and a path whose status cannot be read counts as missing too.
bool Exists(const std::string& path, bool folder) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (error)
        return false;
    return folder ? fs::is_directory(status) : fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

// The name alone marks a folder, by its final "/"; the path is not looked at.
bool IsFolderEntry(const GroupEntry& entry) { return !entry.name.empty() && entry.name.back() == '/'; }

GroupEntry FileEntryFor(const std::string& folder, const std::string& name) { return {name, JoinPath(folder, name)}; }

// "/a/b" gives "/a/b/" as both name and path, so IsFolderEntry recognises the result.
GroupEntry FolderEntryFor(const std::string& folder) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return {path, path};
}

// ---- The store ----

std::vector<Group> GroupsFromPairs(const SettingsStore::Pairs& pairs) {
    // Goes by the order of the pairs and does not read the numbers in the keys: a file name joins
    // the last group seen, and a path joins the last file. Pairs that come before their group or
    // file are dropped, and gaps in the numbering vanish.
    std::vector<Group> groups;
    for (const auto& [key, value] : pairs) {
        if (StartsWithNoCase(key, "SiteName")) {
            groups.push_back({value, {}});
        } else if (StartsWithNoCase(key, "FileName")) {
            if (!groups.empty())
                groups.back().entries.push_back({value, {}});
        } else if (StartsWithNoCase(key, "FilePath")) {
            if (!groups.empty() && !groups.back().entries.empty())
                groups.back().entries.back().path = value;
        }
    }
    return groups;
}

// Numbers count from 1, so the third entry of the first group is written as "FileName 1,3". A
// nameless entry is left out but uses up its number, which does no harm as GroupsFromPairs goes by
// order. Each name must come directly before its path.
SettingsStore::Pairs PairsFromGroups(const std::vector<Group>& groups) {
    SettingsStore::Pairs pairs;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string n = std::to_string(g + 1);
        pairs.emplace_back("SiteName " + n, groups[g].name);
        const std::vector<GroupEntry>& entries = groups[g].entries;
        for (size_t e = 0; e < entries.size(); ++e) {
            if (entries[e].name.empty())
                continue;
            const std::string number = n + "," + std::to_string(e + 1);
            pairs.emplace_back("FileName " + number, entries[e].name);
            pairs.emplace_back("FilePath " + number, entries[e].path);
        }
    }
    return pairs;
}

GroupTable LoadGroupTable(SettingsStore& store) {
    GroupTable table;
    store.Begin();  // one consistent reading, even while another program writes
    table.groups = GroupsFromPairs(store.GetAll(kGroupsApp, kGroupsSection));
    table.types.known = store.Get(kGroupsApp, kGroupDefaultsSection, kKnownTypesKey);
    table.types.excluded = store.Get(kGroupsApp, kGroupDefaultsSection, kExcludedTypesKey);
    store.Commit();
    return table;
}

// Writes the groups and both type lists in one transaction. All pairs are written anew, because
// removing one group renumbers those after it. The result is that of the commit.
bool SaveGroupTable(SettingsStore& store, const GroupTable& table) {
    store.Begin();
    store.ReplaceSection(kGroupsApp, kGroupsSection, PairsFromGroups(table.groups));
    store.Save(kGroupsApp, kGroupDefaultsSection, kKnownTypesKey, table.types.known);
    store.Save(kGroupsApp, kGroupDefaultsSection, kExcludedTypesKey, table.types.excluded);
    return store.Commit();
}

// Stores the type lists alone, so answering a type question does not rewrite the groups.
bool SaveFileTypes(SettingsStore& store, const FileTypes& types) {
    store.Begin();
    store.Save(kGroupsApp, kGroupDefaultsSection, kKnownTypesKey, types.known);
    store.Save(kGroupsApp, kGroupDefaultsSection, kExcludedTypesKey, types.excluded);
    return store.Commit();
}

std::vector<std::string> GroupNames(const std::vector<Group>& groups) {
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const Group& group : groups)
        names.push_back(group.name);
    return names;
}

// Nameless entries are included, so position i here is entry i of the group.
std::vector<std::string> EntryPaths(const Group& group) {
    std::vector<std::string> paths;
    paths.reserve(group.entries.size());
    for (const GroupEntry& entry : group.entries)
        paths.push_back(entry.path);
    return paths;
}

// ---- File types ----

std::string ExtensionOf(const std::string& fileName) {
    const std::vector<size_t> starts = CharacterStarts(fileName);
    const size_t count = starts.size();
    auto lastChars = [&](size_t n) { return fileName.substr(starts[count - std::min(n, count)]); };
    if (count == 4)
        return "";
    if (count < 5)
        return fileName;
    // At least five characters remain here, so the index cannot fall below 0.
    auto dotAt = [&](size_t i) { return fileName[starts[count - 5 + i]] == '.'; };
    if (dotAt(0))
        return lastChars(5);
    if (dotAt(1))
        return lastChars(4);
    if (dotAt(2))
        return lastChars(3);
    if (dotAt(3))
        return lastChars(2);
    return lastChars(5);
}

bool TypeListed(const std::string& list, const std::string& extension) {
    // The added ";" lets the last type match and closes each one off: ".htm" is searched as
    // "*.htm;", which "*.html;" does not contain. Case is ignored.
    return Lower(list + ";").find(Lower("*" + extension + ";")) != std::string::npos;
}

// Does not look for duplicates; WalkFolderEntry calls it only for a type found in neither list.
void AddType(std::string& list, const std::string& extension) { list += ";*" + extension; }

std::string FolderTypeQuestion(const std::string& extension) {
    return "A file of this type - \"" + extension + "\" has not been seen by Pellux before. Is it ok to search ?";
}

std::string GroupTypeQuestion(const std::string& extension) {
    return "The file type : " + extension + " hasn't been seen beforeIs it ok to search ?";
}

// Lists plain files only, without subfolders or names that begin with a dot. A folder that cannot
// be read gives an empty list, and an error midway keeps the names found so far.
std::vector<std::string> RegularFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // Kept apart from the loop's error, so one unreadable file is skipped without ending the
        // listing.
        std::error_code statError;
        if (fs::is_regular_file(fs::status(it->path(), statError)) && !statError)
            names.push_back(std::move(name));
    }
    // Directory order is unspecified, so the names are sorted without regard to case. Names equal
    // but for case fall back to byte order, "A.txt" before "a.txt", which keeps the result the
    // same each time.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

// Asks once for each new type: the answer goes into a list at once, so the second ".xyz" file is
// taken or passed over without a question. Subfolders are not entered.
bool WalkFolderEntry(const std::string& folder, FileTypes& types,
                     const std::function<std::string(const std::string&)>& question, const FolderWalkHooks& hooks) {
    for (const std::string& name : RegularFilesIn(folder)) {
        const std::string extension = ExtensionOf(name);
        bool take = false;
        if (TypeListed(types.known, extension)) {
            take = true;
        } else if (!TypeListed(types.excluded, extension)) {
            take = hooks.ask(question(extension));
            AddType(take ? types.known : types.excluded, extension);
        }
        // A refused type is passed over and the walk goes on; only a false from the take hook ends
        // it.
        if (take && !hooks.take(JoinPath(folder, name), name))
            return false;
    }
    return true;
}

bool OpenGroupEntries(const Group& group, FileTypes& types, const GroupOpenHooks& hooks) {
    for (const GroupEntry& entry : group.entries) {
        if (entry.name.empty())
            continue;
        const bool folder = IsFolderEntry(entry);
        // A missing entry is reported and skipped, and does not end the walk.
        if (!Exists(entry.path, folder)) {
            hooks.missing(entry.path, folder);
            continue;
        }
        if (folder) {
            // The false of a folder's walk is passed on, so a stop inside a folder also drops the
            // entries after it.
            if (!WalkFolderEntry(entry.path, types, GroupTypeQuestion, hooks.walk))
                return false;
        } else if (!hooks.walk.take(entry.path, entry.name)) {
            return false;
        }
    }
    return true;
}

std::string MissingFileInGroupMessage(const std::string& path) {
    return "This file has been deleted or renamed.\n" + path + "\nPlease remove it from the list";
}

std::string MissingFolderInGroupMessage(const std::string& path) {
    return "This folder has been deleted or renamed.\n" + path + "\nPlease remove it from the list";
}

std::string MissingFileAskRemoveMessage(const std::string& path) {
    return "This file has been deleted or renamed.\n" + path + "\nWould you like to remove it from the list ?";
}

namespace {

// The folder a document's file lies in, written as folder entries write it
// (ending in "/"), with "." and ".." and doubled separators resolved; "" for
// a caption that names no file (an untitled document).
std::string DocumentFolder(const std::string& caption) {
    // "/a/./b//c.txt" becomes "/a/b/c.txt" and so gives "/a/b/". A relative caption or one ending
    // in "/" gives "".
    const fs::path normal = fs::path(caption).lexically_normal();
    return normal.is_absolute() && normal.has_filename() ? FolderOf(normal.string()) : std::string();
}

}  // namespace

// A document belongs if its caption equals a file entry's path exactly, or if its own folder is a
// folder entry: "/a/b/c.txt" matches "/a/b/" but not "/a/". The result keeps the order of the open
// documents and holds each one once, even when both tests match.
std::vector<int> GroupMembers(const std::vector<OpenDocumentCaption>& openDocuments, const Group& group) {
    std::unordered_set<std::string> files, folders;
    for (const GroupEntry& entry : group.entries) {
        // Normalised the same way as in DocumentFolder, since the two strings must be equal for
        // the lookup to hit.
        if (IsFolderEntry(entry))
            folders.insert(WithTrailingSlash(fs::path(entry.path).lexically_normal().string()));
        else
            files.insert(entry.path);
    }
    std::vector<int> members;
    for (const OpenDocumentCaption& document : openDocuments)
        if (files.count(document.caption) || (!folders.empty() && folders.count(DocumentFolder(document.caption))))
            members.push_back(document.slot);
    return members;
}
