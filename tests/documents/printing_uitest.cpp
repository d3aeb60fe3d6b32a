// Printing the active document, here to a PDF file chosen in the (scripted)
// print dialog and read back with pdftotext.
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text of a PDF file as pdftotext reads it ("" when it cannot).
QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "pdftotext did not start (package poppler-utils, scripts/setup.sh)";
        return {};
    }
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST(Printing, TheActiveDocumentPrintsToAPdfWithItsNameAndPageNumbers) {
    QTemporaryDir dir;
    QByteArray page = "<P>The first printed line</P>\r\n";
    for (int i = 2; i <= 150; ++i)
        page += "<P>line " + QByteArray::number(i) + "</P>\r\n";
    page += "<P>The last printed line</P>";
    const QString path = WriteTestFile(dir, "printed page.html", page);
    StartedEditor editor;
    ScriptedPrompter prompter;
    frmEntry* window = editor.documents().OpenDocument(path, "printed page.html");
    ASSERT_NE(window, nullptr);
    const QString pdf = dir.filePath("out.pdf");

    // Cancelled in the dialog: nothing is printed and nothing changes.
    prompter.printAnswers = {QString()};
    EXPECT_TRUE(editor.main->commands().Run("Print"));
    EXPECT_EQ(prompter.printDialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // File > Print... (Ctrl+P) and the tool button run the same command.
    QAction* entry = Child<QAction>(editor.main, "mnuPrint");
    EXPECT_EQ(entry->text(), "&Print...");
    EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+P"));
    prompter.printAnswers = {pdf};
    entry->trigger();
    EXPECT_EQ(prompter.printDialogs, 2);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("The first printed line")) << text.toStdString();
    EXPECT_TRUE(text.contains("The last printed line"));
    EXPECT_TRUE(text.contains("printed page.html"));  // the header names the file
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(text.contains("Page 2"));  // 151 lines take more than one page
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(window->rtbEntry()->Text(), page.toStdString());
}

TEST(Printing, AnUntitledDocumentPrintsUnderItsCaptionAndAFailureIsReported) {
    QTemporaryDir dir;
    StartedEditor editor;
    ScriptedPrompter prompter;
    editor.NewDocumentWith("Words of a page without a name");
    const QString pdf = dir.filePath("untitled.pdf");
    prompter.printAnswers = {pdf, dir.filePath("no such folder/out.pdf")};
    EXPECT_TRUE(editor.main->commands().Run("Print"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Words of a page without a name")) << text.toStdString();
    EXPECT_TRUE(text.contains("Untitled1"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A file that cannot be written is said, not passed over.
    EXPECT_TRUE(editor.main->commands().Run("Print"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains("Untitled1")) << prompter.messages.first().toStdString();
    EXPECT_TRUE(prompter.messages.first().contains("no such folder"));
}

TEST(Printing, WithNoDocumentOpenPrintAsksNothing) {
    StartedEditor editor;
    ScriptedPrompter prompter;
    EXPECT_TRUE(editor.main->commands().Run("Print"));
    EXPECT_EQ(prompter.printDialogs, 0);
}
