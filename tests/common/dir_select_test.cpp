/*
 * Checks the path logic behind the folder chooser: which mount points count as drives, which drive
 * a folder lies on, and how folders are listed, chained and created. The drive tests pass the
 * mount table and the drive list in as arguments, so their expected values do not depend on the
 * machine. The tests that need real directories each build their own TestFolder, so no state
 * passes between them.
 */
#include "common/DirSelect.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(DirSelectDrives, RootHomeAndMountedVolumesOnceEach) {
    // In the table text \040 stands for a space, so that line must come out as "USB STICK". The
    // system mounts, the bare /media, the second /mnt/backup and the line without fields must all
    // drop out, and the home folder loses its trailing slash.
    const std::string table =
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/ann/CARD exfat rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "/dev/sde1 /media ext4 rw 0 0\n"
        "broken-line\n";
    EXPECT_EQ(DriveRoots(table, "/home/ann/"),
              (std::vector<std::string>{"/", "/home/ann", "/media/ann/USB STICK", "/mnt/backup", "/run/media/ann/CARD"}));
    // A home folder of / equals the root entry, so it is not listed twice.
    EXPECT_EQ(DriveRoots("", "/"), (std::vector<std::string>{"/"}));
}

TEST(DirSelectDrives, AFolderLiesOnItsLongestDrive) {
    const std::vector<std::string> drives{"/", "/home/ann", "/mnt/backup"};
    EXPECT_EQ(DriveOf("/home/ann/site", drives), "/home/ann");
    EXPECT_EQ(DriveOf("/home/ann", drives), "/home/ann");
    EXPECT_EQ(DriveOf("/home/anna", drives), "/");  // a longer name is no child
    EXPECT_EQ(DriveOf("/mnt/backup/x/y", drives), "/mnt/backup");
    EXPECT_EQ(DriveOf("/usr", drives), "/");
}

TEST(DirSelectFolders, ListsFoldersOnlySortedWithoutRegardToCase) {
    TestFolder folder;
    for (const char* name : {"beta", "Alpha", "gamma", ".hidden"})
        fs::create_directory(folder.File(name));
    std::ofstream(folder.File("file.txt")) << "x";
    EXPECT_EQ(SubFolders(folder.path()), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(SubFolders(folder.File("missing")).empty());
    EXPECT_EQ(FolderChain("/home/ann/site"), (std::vector<std::string>{"/", "/home", "/home/ann", "/home/ann/site"}));
    EXPECT_EQ(FolderChain("/"), (std::vector<std::string>{"/"}));
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(ChildFolder("/", "tmp"), "/tmp");
    EXPECT_EQ(ChildFolder("/home/ann", "site"), "/home/ann/site");
}

TEST(DirSelectFolders, CreateMakesOneNamedFolderAndNothingElse) {
    TestFolder folder;
    EXPECT_TRUE(CreateChildFolder(folder.path(), "new"));
    EXPECT_TRUE(fs::is_directory(folder.File("new")));
    const std::string cases[] = {"", "new", "a/b", "..", "."};  // empty, existing, nested, special
    for (const std::string& name : cases)
        EXPECT_FALSE(CreateChildFolder(folder.path(), name)) << '"' << name << '"';
    // Refusing "a/b" must not leave its first part behind.
    EXPECT_FALSE(fs::exists(folder.File("a")));
    EXPECT_EQ(SubFolders(folder.path()), (std::vector<std::string>{"new"}));
}
