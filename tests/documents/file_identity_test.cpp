/*
 * Checks how a change made to a file by another program is recognised and what an open document
 * does about it. ReadFileIdentity is tried on real files in fresh folders, while the comparison
 * and the DiskState rules run on made-up identities, so no timing is involved. A DiskState holds
 * what the document knows and what was last noticed: Check picks the step, and Took and Answered
 * record how it ended. The last tests cover path spellings and finding the document that already
 * has a file open.
 */
#include "editor/documents/FileIdentity.h"

#include "editor/documents/DocumentTable.h"
#include "tests/core_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Another program's atomic save: a new file renamed over the old name.
void ReplaceByRename(const std::string& path, const std::string& bytes) {
    // The new file is written next to the old one, so the rename stays within one file system and
    // replaces the name in a single step.
    PutBytes(path + ".new", bytes);
    fs::rename(path + ".new", path);
}

// The device is the same for all identities made here, so two of them differ just by the inode,
// size or time given.
FileIdentity Present(uint64_t inode, uint64_t size, int64_t modified) {
    FileIdentity identity;
    identity.Exists = true;
    identity.Device = 1;
    identity.Inode = inode;
    identity.Size = size;
    identity.ModifiedNs = modified;
    return identity;
}

}  // namespace

TEST(FileIdentity, ReadsWhatStatSeesAndEveryKindOfWriteChangesIt) {
    const std::string folder = FreshFolder("identity-read");
    const std::string path = folder + "/page.html";
    EXPECT_FALSE(ReadFileIdentity(path).Exists);
    EXPECT_FALSE(ReadFileIdentity(folder).Exists) << "a folder is no file";
    EXPECT_FALSE(ReadFileIdentity("").Exists);

    PutBytes(path, "<P>one</P>");
    const FileIdentity first = ReadFileIdentity(path);
    ASSERT_TRUE(first.Exists);
    // "<P>one</P>" is 3 + 3 + 4 = 10 bytes.
    EXPECT_EQ(first.Size, 10u);
    EXPECT_NE(first.Inode, 0u);
    EXPECT_GT(first.ModifiedNs, 0);
    EXPECT_EQ(ReadFileIdentity(path), first) << "reading twice gives the same identity";

    // The size grows from 10 to 15 bytes, so the identities differ even if both writes fall on the
    // same clock tick. The inode stays because the existing file is rewritten.
    PutBytes(path, "<P>one, two</P>");  // written in place
    const FileIdentity written = ReadFileIdentity(path);
    EXPECT_NE(written, first);
    EXPECT_EQ(written.Inode, first.Inode);

    // The old file still exists while the new one is written, so the two cannot share an inode
    // number. That makes the inode a dependable sign here, where the size is equal.
    ReplaceByRename(path, "<P>one, two</P>");  // same size, a new file under the name
    const FileIdentity replaced = ReadFileIdentity(path);
    EXPECT_NE(replaced.Inode, written.Inode);
    EXPECT_NE(replaced, written);

    fs::create_symlink(path, folder + "/link.html");
    EXPECT_EQ(ReadFileIdentity(folder + "/link.html"), replaced) << "a link is its target";
}

TEST(FileIdentity, ComparedWithWhatTheDocumentKnows) {
    // A default identity means that there is no file, which makes it usable on either side of the
    // comparison.
    const FileIdentity none;
    const FileIdentity file = Present(7, 100, 5);
    struct Case {
        const char* what;
        FileIdentity known, now;
        DiskChange expected;
    } cases[] = {
        {"unchanged", file, file, DiskChange::None},
        {"written: size", file, Present(7, 101, 5), DiskChange::Changed},
        {"written: time only", file, Present(7, 100, 6), DiskChange::Changed},
        {"replaced: inode only", file, Present(8, 100, 5), DiskChange::Changed},
        {"removed or moved away", file, none, DiskChange::Gone},
        {"created where the document found none", none, file, DiskChange::Changed},
        {"still none", none, none, DiskChange::None},
    };
    // The order of the arguments matters: from file to none is Gone, from none to file is Changed.
    for (const Case& c : cases)
        EXPECT_EQ(CompareIdentity(c.known, c.now), c.expected) << c.what;
}

// The rule that asks once per change of the file, not once per write of the
// other program, and never again for a state the user has answered.
TEST(FileIdentity, EachStateOfTheFileIsToldOnce) {
    const FileIdentity known = Present(1, 10, 1);
    const FileIdentity second = Present(1, 12, 2);
    const FileIdentity third = Present(2, 12, 3);
    const FileIdentity gone;

    {
        SCOPED_TRACE("a document without changes follows its file");
        // The second member, Noticed, starts empty: nothing has been reported yet. The flag given
        // to Check is true for a document without unsaved changes, and for the same change on disk
        // it decides between Reload and Ask.
        DiskState state{known, {}};
        EXPECT_EQ(state.Check(known, true), DiskStep::Nothing);
        // Check remembers the identity it has just reported, which is why the same call on the
        // next line yields Nothing although the document still knows the old file.
        EXPECT_EQ(state.Check(second, true), DiskStep::Reload);
        EXPECT_EQ(state.Check(second, true), DiskStep::Nothing) << "a reload that failed is not tried again";
        // Took makes this identity the known one, so later checks compare against it.
        state.Took(second);  // the reload went through
        EXPECT_EQ(state.Check(second, true), DiskStep::Nothing);
        EXPECT_EQ(state.Check(third, true), DiskStep::Reload);
    }
    {
        SCOPED_TRACE("a changed document asks once; Keep Mine holds until the next change");
        DiskState state{known, {}};
        EXPECT_EQ(state.Check(second, false), DiskStep::Ask);
        EXPECT_EQ(state.Check(second, false), DiskStep::Nothing) << "asked while the question is open";
        // Answered takes the identity on disk at the time of the answer, not the one that was
        // asked about. Otherwise the third state, never reported by Check, would raise a second
        // question straight away. The known identity stays as it was, so a save still counts as
        // overwriting an outside change.
        state.Answered(third);  // the other program wrote again before the answer
        EXPECT_EQ(state.Check(third, false), DiskStep::Nothing);
        EXPECT_TRUE(SaveOverwritesOutsideChange(state, third)) << "the document still knows the old file";
        const FileIdentity fourth = Present(3, 14, 4);
        EXPECT_EQ(state.Check(fourth, false), DiskStep::Ask);
        // Unlike Answered, Took replaces the known identity, so a following save has no outside
        // change left to overwrite.
        state.Took(fourth);  // saved over it after all
        EXPECT_FALSE(SaveOverwritesOutsideChange(state, fourth));
        EXPECT_EQ(state.Check(fourth, false), DiskStep::Nothing);
    }
    {
        SCOPED_TRACE("a file that goes is told once, and again after it came back and went again");
        DiskState state{known, {}};
        EXPECT_EQ(state.Check(gone, true), DiskStep::TellGone);
        EXPECT_EQ(state.Check(gone, false), DiskStep::Nothing);
        EXPECT_FALSE(SaveOverwritesOutsideChange(state, gone)) << "saving writes it anew without a question";
        // Finding the known file again clears Noticed. If the earlier absence were still
        // remembered, the second disappearance would pass as already told.
        EXPECT_EQ(state.Check(known, false), DiskStep::Nothing) << "moved back as it was";
        EXPECT_FALSE(state.Noticed.has_value());
        EXPECT_EQ(state.Check(gone, false), DiskStep::TellGone);
        // The last thing noticed was the absence, so a file that differs from the known one counts
        // as news, and with unsaved changes it leads to a question.
        EXPECT_EQ(state.Check(third, false), DiskStep::Ask) << "another file appeared under the name";
    }
    {
        SCOPED_TRACE("a document opened on a missing path and a file created there");
        // Here the known state is the absence itself, so a missing file is no news and its
        // creation is the change. Until the document takes that file over, saving would overwrite
        // something it has never read.
        DiskState state{gone, {}};
        EXPECT_EQ(state.Check(gone, true), DiskStep::Nothing);
        EXPECT_EQ(state.Check(known, true), DiskStep::Reload);
        EXPECT_TRUE(SaveOverwritesOutsideChange(state, known));
    }
}

TEST(FileIdentity, SameFileUnderAnySpellingOfItsPath) {
    const std::string folder = FreshFolder("identity-same");
    const std::string path = folder + "/page.html";
    PutBytes(path, "x");
    PutBytes(folder + "/other.html", "y");
    fs::create_directories(folder + "/sub");
    fs::create_symlink(path, folder + "/link.html");
    fs::create_hard_link(path, folder + "/hard.html");
    // The current folder belongs to the whole process, so it is put back at the end for later
    // tests. The checks in between use EXPECT, which carries on after a failure; an ASSERT would
    // return before the folder is restored.
    const std::string cwd = fs::current_path().string();
    fs::current_path(folder);
    // The hard link has a path of its own, so comparing cleaned or resolved paths would not find
    // it to be the same file. The "Page.html" case needs a file system that tells upper from lower
    // case.
    struct Case {
        std::string other;
        bool same;
    } cases[] = {
        {path, true},
        {folder + "/./page.html", true},
        {folder + "//page.html", true},
        {folder + "/sub/../page.html", true},
        {"page.html", true},  // relative to the current folder
        {folder + "/link.html", true},
        {folder + "/hard.html", true},
        {folder + "/other.html", false},
        {folder + "/Page.html", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(path, c.other), c.same) << c.other;
    // Paths of files that do not exist compare by their cleaned form.
    EXPECT_TRUE(SameFile(folder + "/gone.html", folder + "/sub/../gone.html"));
    // The relative name is taken from the current folder, which is still the test folder at this
    // point.
    EXPECT_TRUE(SameFile("gone.html", folder + "/gone.html"));
    EXPECT_FALSE(SameFile(folder + "/gone.html", folder + "/sub/gone.html"));
    fs::current_path(cwd);
}

TEST(FileIdentity, TheOpenDocumentOfAFileIsFoundButNeverAnUntitledOne) {
    const std::string folder = FreshFolder("identity-table");
    const std::string page = folder + "/page.html";
    const std::string letter = folder + "/letter.tpl";
    PutBytes(page, "x");
    PutBytes(letter, "y");
    DocumentTable table;
    // Slot 0 has a path to an existing file but an untitled caption, and the search must pass over
    // it. A match on the path alone would take the new document for the template itself.
    table.Open(0);  // a template opened as a new document keeps its path
    table[0].Caption = UntitledCaption(0);
    table[0].FilePath = letter;
    table.Open(1);
    table[1].Caption = page;
    table[1].FilePath = page;
    table.Open(2);  // Saved As elsewhere earlier, a new document now: no path
    table[2].Caption = UntitledCaption(2);

    // The path is spelled differently from the stored one, so comparing the two strings would not
    // find slot 1.
    EXPECT_EQ(table.FindByFile(folder + "/./page.html"), 1);
    EXPECT_EQ(table.FindByFile(letter), -1);
    EXPECT_EQ(table.FindByFile(folder + "/missing.html"), -1);
    // The file stays on disk, so the search fails afterwards because the slot is closed.
    table.Close(1);
    EXPECT_EQ(table.FindByFile(page), -1);
}
