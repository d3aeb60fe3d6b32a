// A file above 256 MB is opened only when the user says so.
#include "editor/documents/DocumentManager.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LargeFile, OpeningAsksFirstAndNoOpensNothing) {
    QTemporaryDir dir;
    // A sparse file: its size says 300 MB, the disk holds nothing.
    QString large = dir.filePath("huge.html");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(300LL << 20));
    }
    QString small = WriteTestFile(dir, "small.html", "<p>small</p>");
    ScriptedPrompter prompter;
    prompter.messageAnswers = {QMessageBox::No};
    StartedEditor editor;
    DocumentManager& documents = editor.main->documents();

    EXPECT_EQ(documents.OpenDocument(large, "huge.html"), nullptr);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains("huge.html")) << prompter.messages.first().toStdString();
    EXPECT_EQ(documents.Count(), 0);

    EXPECT_NE(documents.OpenDocument(small, "small.html"), nullptr);
    EXPECT_EQ(prompter.messages.size(), 1);  // a small file opens without a question
    EXPECT_EQ(documents.Count(), 1);
}
