// The small inserters in the running editor: Button Maker, Image, File Select,
// the script inserters and the CGI/Perl menus.
#include "common/CommandRegistry.h"
#include "common/Folders.h"
#include "editor/builders/frmInserters.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

ScintillaRichText* DocumentWith(StartedEditor& editor, const std::string& text) {
    // The text belongs to its document, so the pointer is good only while the editor runs and the
    // document is open.
    ScintillaRichText* document = editor.documents().NewDocument("Text")->rtbEntry();
    document->SetText(text);
    return document;
}

QByteArray GifHeader(int width, int height) {
    QByteArray bytes("GIF89a");
    // Width first, then height, each with the low byte first: 700 is 0x2BC and becomes BC 02.
    for (int value : {width, height}) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>(value >> 8));
    }
    return bytes + QByteArray(20, '\0');
}

// The entries of the CGI/Perl sub-menus of one menu set.
QList<QAction*> ScriptEntries(const QList<QMenu*>& menus) {
    QList<QAction*> entries;
    for (QMenu* top : menus)
        for (QMenu* menu : top->findChildren<QMenu*>())
            if (QString(menu->title()).remove('&') == "CGI/Perl")
                entries += menu->actions();
    return entries;
}

// Subfolders of the program folder's CGI for one test, removed afterwards.
struct ScriptFolders {
    explicit ScriptFolders(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            made.push_back(ProgramFolder() + "/CGI/" + name);
            // Also makes the CGI folder if there is none. Declare this before the editor if the
            // main menus are to show the folders, because they are filled when the editor starts.
            std::filesystem::create_directories(made.back());
        }
    }
    ~ScriptFolders() {
        for (const std::string& folder : made)
            std::filesystem::remove_all(folder);
    }
    std::vector<std::string> made;
};

}  // namespace

TEST(ButtonMaker, ClearsItsBoxesAndWritesTheFormInTheTagCase) {
    StartedEditor editor;
    editor.main->options().TagCase = "lower";
    ScintillaRichText* document = DocumentWith(editor, "[old]");
    // Start 1 and length 3 select the word old, so the form must replace it and leave both
    // brackets standing.
    document->Select(1, 3);
    // The first round types and cancels, the second confirms. The boxes must be empty again in the
    // second, and the document must hold one form, not two.
    for (int use = 0; use < 2; ++use) {
        EXPECT_TRUE(RunWithDialog(editor, "ButtonMaker", [use](QWidget* dialog) {
            auto* label = Child<QLineEdit>(dialog, "txtLabel");
            auto* url = Child<QLineEdit>(dialog, "txtURL");
            EXPECT_TRUE(label->text().isEmpty());
            EXPECT_TRUE(url->text().isEmpty());
            label->setText("Home");
            url->setText("index.html");
            Child<QPushButton>(dialog, use == 0 ? "cmdCancel" : "cmdOK")->click();
        }));
    }
    EXPECT_EQ(document->Text(), "[<form method=GET action=\"index.html\">\r\n"
                                "<input type=\"submit\" name=\"\" value=\"Home\">\r\n</form>]");
}

TEST(ImageInserter, GifSizesFromTheChoiceAndTypedNamesOthersLeaveTheBoxes) {
    QTemporaryDir dir;
    const QString banner = WriteTestFile(dir, "banner.gif", GifHeader(468, 60));
    WriteTestFile(dir, "short.gif", GifHeader(468, 60).left(9));
    WriteTestFile(dir, "tall.GIF", GifHeader(10, 700));
    // The length is given because the bytes are no ordinary text; the content is a JPEG start,
    // which has no GIF size to read.
    const QString photo = WriteTestFile(dir, "photo.jpg", QByteArray("\xFF\xD8\xFF\xE0 JFIF", 10));
    std::filesystem::create_directory((dir.path() + "/folder.gif").toStdString());
    ASSERT_EQ(mkfifo((dir.path() + "/pipe.gif").toLocal8Bit().constData(), 0600), 0);

    StartedEditor editor;
    editor.main->options().TagCase = "lower";
    ScintillaRichText* document = DocumentWith(editor, "");
    ScriptedPrompter prompter;
    // One answer for each click on Browse, taken in this order.
    prompter.openAnswers = {{banner}, {photo}};
    EXPECT_TRUE(RunWithDialog(editor, "InsertImage", [&](QWidget* dialog) {
        auto* src = Child<QLineEdit>(dialog, "txtFileName");
        auto* height = Child<QLineEdit>(dialog, "txtHeight");
        auto* width = Child<QLineEdit>(dialog, "txtWidth");
        Child<QPushButton>(dialog, "cmdBrowse")->click();
        // An ASSERT in here leaves only the lambda, not the test, so the dialog is not closed by
        // the lines below it.
        ASSERT_EQ(prompter.fileDialogs.size(), 1);
        EXPECT_EQ(prompter.fileDialogs[0].title, "Find Image");
        // The box gets the bare name, while the folder is remembered for names typed later.
        EXPECT_EQ(src->text(), "banner.gif");
        EXPECT_EQ(height->text(), "60");
        EXPECT_EQ(width->text(), "468");
        Child<QPushButton>(dialog, "cmdBrowse")->click();  // a JPEG
        EXPECT_EQ(src->text(), "photo.jpg");
        // The 60 is left over from the banner: a file that is no GIF neither fills the size boxes
        // nor clears them.
        EXPECT_EQ(height->text(), "60");
        // Typed names are read in the folder of the last choice.
        for (const char* name : {"short.gif", "folder.gif", "pipe.gif", "missing.gif"}) {
            src->setText(name);
            // setText does not send this signal, which Qt gives only when a user leaves the box or
            // presses Enter, so the test sends it by hand.
            emit src->editingFinished();
            EXPECT_EQ(height->text(), "60") << name;
            EXPECT_EQ(width->text(), "468") << name;
        }
        src->setText("tall.GIF");
        emit src->editingFinished();
        EXPECT_EQ(height->text(), "700");
        EXPECT_EQ(width->text(), "10");
        Child<QLineEdit>(dialog, "txtAlt")->setText("A \"tall\" one");
        Child<QLineEdit>(dialog, "txtVSpace")->setText("3");
        Child<QComboBox>(dialog, "cmbAlign")->setCurrentText("LEFT");
        Child<QPushButton>(dialog, "cmdOK")->click();
    }));
    // Border and hspace were left empty and are missing from the tag. The size is that of the last
    // GIF read, not the banner's.
    EXPECT_EQ(document->Text(), "<img src=\"tall.GIF\" height=700 width=10 vspace=3 align=\"LEFT\" alt=\"A \"tall\" one\">");
}

TEST(FileNameInserter, NameWithOneSeparatorAndNothingWithoutAChoice) {
    QTemporaryDir dir;
    WriteTestFile(dir, "b.html", "x");
    WriteTestFile(dir, "A.gif", "x");
    StartedEditor editor;
    ScintillaRichText* document = DocumentWith(editor, "");
    for (bool includePath : {false, true}) {
        EXPECT_TRUE(RunWithDialog(editor, "InsertFileName", [&](QWidget* dialog) {
            // The cast is unchecked and holds only because this command opens this kind of window.
            auto* window = static_cast<frmFileSelect*>(dialog);
            ASSERT_TRUE(window->ShowFolder(dir.path().toStdString()));
            auto* files = Child<QListWidget>(dialog, "filFiles");
            ASSERT_EQ(files->count(), 2);
            // The list is sorted, so A.gif comes first although b.html was written first.
            EXPECT_EQ(files->item(0)->text(), "A.gif");
            files->setCurrentRow(0);
            Child<QCheckBox>(dialog, "chkPath")->setChecked(includePath);
            Child<QPushButton>(dialog, "cmdOK")->click();
        }));
        // Replaces the empty selection behind the inserted name, so the two rounds stay apart:
        // first the bare name, then the one with its folder.
        document->SetSelText(" ");
    }
    EXPECT_EQ(document->Text(), "A.gif " + dir.path().toStdString() + "/A.gif ");
    // The folder shown again has no file chosen: OK inserts nothing.
    EXPECT_TRUE(RunWithDialog(editor, "InsertFileName", [&](QWidget* dialog) {
        auto* window = static_cast<frmFileSelect*>(dialog);
        ASSERT_TRUE(window->ShowFolder(dir.path().toStdString()));
        Child<QPushButton>(dialog, "cmdOK")->click();
    }));
    EXPECT_EQ(document->Text(), "A.gif " + dir.path().toStdString() + "/A.gif ");
}

TEST(FileNameInserter, ShowsTheFoldersDriveAndComesBackToTheFrontWhenAnotherProgramIsActivated) {
    StartedEditor editor;
    DocumentWith(editor, "");
    EXPECT_TRUE(RunWithDialog(editor, "InsertFileName", [&](QWidget* dialog) {
        auto* window = static_cast<frmFileSelect*>(dialog);
        ASSERT_TRUE(window->ShowFolder(HomeFolder() + "/"));  // the drive list follows the folder
        // The folder was given with a closing separator, but the drive entry is shown without it.
        EXPECT_EQ(window->drvDrive->currentText().toStdString(), HomeFolder());
        QApplication::setActiveWindow(dialog);
        ASSERT_EQ(QApplication::activeWindow(), dialog);
        // Qt has no active window when another program is in front, which this imitates. The
        // dialog may come back through queued events, so they are run before the check.
        QApplication::setActiveWindow(nullptr);  // another program's window is active now
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        Child<QPushButton>(dialog, "cmdCancel")->click();
    }));
}

TEST(ScriptInserters, AboutBoxEscapesItsValuesAndLastModifiedInserts) {
    StartedEditor editor;
    ScintillaRichText* document = DocumentWith(editor, "");
    EXPECT_TRUE(RunWithDialog(editor, "ScriptAboutBox", [](QWidget* dialog) {
        // The date is not for the user to fill in: the script reads document.lastModified when it
        // runs.
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtLastEdited")->text(), "Auto");
        EXPECT_TRUE(Child<QLineEdit>(dialog, "txtLastEdited")->isReadOnly());
        Child<QLineEdit>(dialog, "txtAuthor")->setText("O\"Brien\\x");
        Child<QPushButton>(dialog, "cmdOK")->click();
    }));
    const std::string text = document->Text();
    // Searching backwards from 0 can match only at 0, so this asks whether the text begins this
    // way.
    EXPECT_EQ(text.rfind("<SCRIPT language=JavaScript>\n", 0), 0u);
    EXPECT_NE(text.find("    var Author = \"O\\\"Brien\\\\x\";\n    var EMail = \"\";\n"), std::string::npos);
    // The closing tag has seven characters and the line feed makes eight.
    EXPECT_EQ(text.substr(text.size() - 8), "</FORM>\n");
    // Emptied so that the next script stands at the very start of the text.
    document->SetText("");
    ASSERT_TRUE(editor.main->commands().Run("ScriptLastModified"));
    EXPECT_EQ(document->Text().rfind("<FONT SIZE=-1>Document last modified -\n", 0), 0u);
}

TEST(ScriptFolderMenus, EmptyWithoutSubfoldersElseOneEntryEachOpeningItsFolder) {
    {
        // In a block of its own, so this editor is gone before the folders are made and a second
        // one is started.
        StartedEditor editor;
        for (const QList<QMenu*>& menus : {editor.main->MainMenus(), editor.main->DocumentMenus()}) {
            QList<QAction*> entries = ScriptEntries(menus);
            // With no folders there is still one entry, a placeholder; choosing it opens no dialog
            // and shows no message.
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(entries[0]->text(), "<Empty>");
            ScriptedPrompter prompter;
            entries[0]->trigger();
            EXPECT_TRUE(prompter.fileDialogs.isEmpty());
            EXPECT_TRUE(prompter.messages.isEmpty());
        }
    }
    ScriptFolders folders{"Counter", "mail & form"};
    StartedEditor editor;
    const std::string cgi = ProgramFolder() + "/CGI/";
    for (const QList<QMenu*>& menus : {editor.main->MainMenus(), editor.main->DocumentMenus()}) {
        QList<QAction*> entries = ScriptEntries(menus);
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0]->text(), "Counter");
        // Qt takes a single & in a menu text as the shortcut mark, so it is doubled to be shown.
        // The folder opened below must have the single one again.
        EXPECT_EQ(entries[1]->text(), "mail && form");
        ScriptedPrompter prompter;
        entries[1]->trigger();
        ASSERT_EQ(prompter.fileDialogs.size(), 1);
        EXPECT_EQ(prompter.fileDialogs[0].folder.toStdString(), cgi + "mail & form/");
    }
    // A folder gone since the menu was filled: the main window says so and
    // opens nothing.
    std::filesystem::remove_all(cgi + "Counter");
    ScriptedPrompter prompter;
    // The entry stays in the menu after its folder is gone, so the folder has to be checked when
    // the entry is chosen.
    ScriptEntries(editor.main->MainMenus())[0]->trigger();
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("These scripts have not been correctly installed"));
}

TEST(ButtonMaker, EnterConfirmsUntilOkLosesTheFocusThenWalksTheBoxes) {
    StartedEditor editor;
    editor.main->options().TagCase = "UPPER";
    ScintillaRichText* document = DocumentWith(editor, "");
    // Goes straight to the given box, whichever has the focus. A key press the box does not accept
    // goes on to its parents, and so reaches the dialog.
    auto enter = [](QWidget* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    };
    EXPECT_TRUE(RunWithDialog(editor, "ButtonMaker", [&](QWidget* dialog) {
        auto* label = Child<QLineEdit>(dialog, "txtLabel");
        auto* url = Child<QLineEdit>(dialog, "txtURL");
        auto* ok = Child<QPushButton>(dialog, "cmdOK");
        label->setText("Go");
        // OK has had the focus and lost it: Enter walks to the URL box, and
        // from there makes OK the default again without confirming.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(ok, &out);
        EXPECT_FALSE(ok->isDefault());
        enter(label);
        EXPECT_TRUE(dialog->isVisible());
        url->setText("a.html");
        enter(url);
        // The first Enter in the URL box only hands the default back to OK, and the document is
        // still empty. It takes the second one to press the button.
        EXPECT_TRUE(ok->isDefault());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(document->Text(), "");
        enter(url);  // now Enter confirms
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_EQ(document->Text(), "<FORM METHOD=GET ACTION=\"a.html\">\r\n<INPUT TYPE=\"submit\" NAME=\"\" VALUE=\"Go\">\r\n</FORM>");
}

TEST(ImageInserter, TypedNameIsReadBesideTheDocumentAndTheBoxesKeepTheirText) {
    QTemporaryDir dir;
    WriteTestFile(dir, "logo.gif", GifHeader(88, 31));
    const QString page = WriteTestFile(dir, "index.html", "<p>x</p>");
    StartedEditor editor;
    // Opened from disk so the document has a folder. No file is chosen by Browse in this test, so
    // that folder is the one a typed name is read in.
    ASSERT_TRUE(editor.documents().OpenDocument(page, "index.html"));
    EXPECT_TRUE(RunWithDialog(editor, "InsertImage", [](QWidget* dialog) {
        Child<QLineEdit>(dialog, "txtFileName")->setText("x.gif");
        Child<QPushButton>(dialog, "cmdCancel")->click();
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_TRUE(RunWithDialog(editor, "InsertImage", [](QWidget* dialog) {
        auto* src = Child<QLineEdit>(dialog, "txtFileName");
        // Unlike the Button Maker, this dialog keeps its text even after Cancel.
        EXPECT_EQ(src->text(), "x.gif");  // the boxes keep what was typed
        src->setText("logo.gif");
        emit src->editingFinished();
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtHeight")->text(), "31");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtWidth")->text(), "88");
        Child<QPushButton>(dialog, "cmdCancel")->click();
    }));
    // Both uses ended in Cancel, so reading the size filled the boxes but left the document alone.
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "<p>x</p>");
}

TEST(ScriptFolderMenus, DocumentMenusAreFilledAgainWhenADocumentOpens) {
    StartedEditor editor;
    // Made after the editor has started, so the main menus were filled without it. Only opening a
    // document fills the document menus again.
    ScriptFolders folders{"Later"};
    ASSERT_TRUE(editor.documents().NewDocument("Text"));
    // Taking the first entry needs no size check, since a menu without folders still holds its
    // placeholder.
    EXPECT_EQ(ScriptEntries(editor.main->DocumentMenus())[0]->text(), "Later");
    EXPECT_EQ(ScriptEntries(editor.main->MainMenus())[0]->text(), "<Empty>");
}
