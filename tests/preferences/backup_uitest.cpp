// Saving with the Backup option on when the backup copy cannot be made: the
// save goes on, and the user is told once per backup folder in a run.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SavingWithBackup, ABackupThatCannotBeMadeIsToldOncePerFolderAndTheSaveGoesOn) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a0");
    const QString b = WriteTestFile(dir, "b.html", "b0");
    // Files where the backup folders should be: no folder can be made there.
    const QString blocked = WriteTestFile(dir, "blocked", "not a folder");
    const QString alsoBlocked = WriteTestFile(dir, "also-blocked", "not a folder");
    ScriptedPrompter prompter;
    StartedEditor editor;
    DocumentManager& documents = editor.documents();
    Options& options = editor.main->options();
    options.Backup = true;
    options.BackupPath = blocked.toStdString();
    frmEntry* first = documents.OpenDocument(a, a);
    frmEntry* second = documents.OpenDocument(b, b);
    ASSERT_TRUE(first && second);

    auto save = [&](frmEntry* window, const std::string& text) {
        window->rtbEntry()->SetText(text);
        EXPECT_TRUE(documents.SaveDocument(window->slot())) << text;
        EXPECT_TRUE(documents.Record(window->slot()).Saved) << text;
    };
    save(first, "a1");
    EXPECT_EQ(ReadTestFile(a), "a1");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("No backup copy could be made in the folder : \"" + blocked + "/\"\n"))
        << prompter.messages[0].toStdString();

    save(first, "a2");  // the same folder again, and another file: nothing more is said
    save(second, "b1");
    EXPECT_EQ(ReadTestFile(a), "a2");
    EXPECT_EQ(ReadTestFile(b), "b1");
    EXPECT_EQ(prompter.messages.size(), 1);

    options.BackupPath = alsoBlocked.toStdString();  // another folder is told of once too
    save(second, "b2");
    save(second, "b3");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains(alsoBlocked)) << prompter.messages[1].toStdString();

    options.BackupPath = dir.filePath("good").toStdString();  // a folder that works: a copy and no word
    save(first, "a3");
    EXPECT_EQ(ReadTestFile(dir.filePath("good/a.html")), "a2");
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(ReadTestFile(b), "b3");
}
