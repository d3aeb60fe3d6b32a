/*
 * Checks the rules for the private socket folder: when it may be used, when it is made, and where
 * it lies. Each FolderCase sets up one situation at the folder's path, then PrivateFolderProblem
 * is asked with create set and returns an empty string or a text naming the folder. The cases lie
 * under XDG_RUNTIME_DIR, which must be set before the tests run. The last test removes that
 * variable for a moment and puts it back.
 */
#include "common/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Shape { Missing, Private, OpenToGroup, Symlink, File, OtherOwner };

struct FolderCase {
    const char* name;
    Shape shape;
    bool usable;  // with create
};

// A new place under the test's runtime folder for each case.
std::string CaseRoot(const char* name) {
    std::string root = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/folder-cases/" + name;
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

}  // namespace

class PrivateFolder : public testing::TestWithParam<FolderCase> {};

// The socket folder is used only when nobody else can have made or entered it.
TEST_P(PrivateFolder, IsUsedOnlyWhenItIsThisUsersAlone) {
    const FolderCase& c = GetParam();
    std::string root = CaseRoot(c.name);
    std::string folder = root + "/pellux-dde";
    switch (c.shape) {
    case Shape::Missing:
        break;
    case Shape::Private:
        fs::create_directory(folder);
        // The mode is set with chmod because the umask can take bits away from a newly created
        // directory.
        chmod(folder.c_str(), 0700);
        break;
    case Shape::OpenToGroup:
        fs::create_directory(folder);
        chmod(folder.c_str(), 0750);
        break;
    case Shape::Symlink:
        fs::create_directory(root + "/elsewhere");
        // The link's target is itself a private folder, so the link is the only ground for
        // refusal.
        chmod((root + "/elsewhere").c_str(), 0700);
        fs::create_directory_symlink(root + "/elsewhere", folder);
        break;
    case Shape::File:
        std::ofstream(folder) << "x";
        break;
    case Shape::OtherOwner:
        fs::create_directory(folder);
        chmod(folder.c_str(), 0700);
        if (chown(folder.c_str(), 65534, 65534) != 0)
            GTEST_SKIP() << "only the super-user can give a folder to another user";
        break;
    }
    std::string problem = PrivateFolderProblem(folder, true);
    if (c.usable) {
        EXPECT_EQ(problem, "");
        struct stat info {};
        // lstat does not follow a link, so this looks at the entry itself.
        ASSERT_EQ(lstat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask keeps the setuid, setgid and sticky bits as well, so a mode of 02700 would
        // fail.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, geteuid());
    } else {
        EXPECT_NE(problem.find(folder), std::string::npos) << problem;
        // Nothing was made inside whatever is there.
        EXPECT_FALSE(fs::exists(root + "/elsewhere/pellux"));
    }
}

// The name serves twice, as the test's suffix and as the folder in CaseRoot, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, PrivateFolder,
                         testing::Values(FolderCase{"missing_is_made_private", Shape::Missing, true},
                                         FolderCase{"private", Shape::Private, true},
                                         FolderCase{"open_to_group", Shape::OpenToGroup, false},
                                         FolderCase{"symbolic_link", Shape::Symlink, false},
                                         FolderCase{"plain_file", Shape::File, false},
                                         FolderCase{"other_owner", Shape::OtherOwner, false}),
                         [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

TEST(Folders, APrivateFolderIsNotMadeWhenOnlyChecked) {
    std::string folder = CaseRoot("check_only") + "/pellux-dde";
    EXPECT_NE(PrivateFolderProblem(folder, false), "");
    EXPECT_FALSE(fs::exists(folder));
}

TEST(Folders, TheSocketFolderFollowsTheRuntimeFolder) {
    // Copied into a string first, because the pointer from getenv may not stay valid once the
    // variable is removed.
    std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(DdeSocketFolder(), runtime + "/pellux-dde");
    unsetenv("XDG_RUNTIME_DIR");
    std::string fallback = DdeSocketFolder();
    // Put back before the check, so later tests in this process find their runtime folder even
    // when the check fails.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(fallback, "/tmp/pellux-dde-" + std::to_string(getuid()));
}
