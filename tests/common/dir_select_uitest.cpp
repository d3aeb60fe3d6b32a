// The folder chooser on its own: drives, folders, Create, OK and Cancel.
#include "common/frmDirSelect.h"
#include "tests/ui_support.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Builds a chooser on a fresh temporary folder. Members are initialised in the order they are
// declared, so folder and owner must stay above chooser, whose initialiser uses both. Destruction
// runs the other way, so owner goes while the folder and the prompter still exist. The chooser
// pointer is not deleted here.
struct ChooserOpen {
    ChooserOpen() : owner(new QWidget), chooser(frmDirSelect::Of(owner.get(), folder.path())) {}
    QStringList Listed() const {
        QStringList names;
        for (int i = 0; i < chooser->Dir1->count(); ++i)
            names << chooser->Dir1->item(i)->text().trimmed();
        return names;
    }
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    std::unique_ptr<QWidget> owner;
    frmDirSelect* chooser;
};

}  // namespace

TEST(FolderChooser, OpensOnItsStartingFolderAndIsMadeOnce) {
    ChooserOpen c;
    QDir(c.folder.path()).mkdir("site");
    EXPECT_EQ(c.chooser->windowTitle(), "Select Directory...");
    EXPECT_EQ(c.chooser->Folder(), c.folder.path());
    // Asking again with the same owner returns the same chooser, and the root path passed this
    // time is not applied.
    EXPECT_EQ(frmDirSelect::Of(c.owner.get(), QDir::rootPath()), c.chooser);
    EXPECT_EQ(c.chooser->Folder(), c.folder.path());  // the second use keeps the folder last shown
    // A folder that does not exist is refused with false and leaves the current one in place.
    EXPECT_FALSE(c.chooser->SetFolder(c.folder.filePath("missing")));
    EXPECT_EQ(c.chooser->Folder(), c.folder.path());
}

TEST(FolderChooser, ADriveThatCannotBeReadReturnsToTheLastOne) {
    ChooserOpen c;
    const QString before = c.chooser->Drive1->currentText();
    c.chooser->Drive1->addItem(c.folder.filePath("unplugged"));
    // Selecting the entry in code does not emit the combo box's activated signal, so ChangeDrive
    // is called directly. The two lines together must give exactly one message.
    c.chooser->Drive1->setCurrentIndex(c.chooser->Drive1->count() - 1);
    c.chooser->ChangeDrive(c.chooser->Drive1->count() - 1);
    ASSERT_EQ(c.prompter.messages, QStringList{"Drive not available..."});
    EXPECT_EQ(c.chooser->Drive1->currentText(), before);
    EXPECT_EQ(c.chooser->Folder(), c.folder.path());
    c.chooser->ChangeDrive(0);  // the root can always be read
    EXPECT_EQ(c.chooser->Folder(), QDir::rootPath());
    // Still the one message from the failed drive: the change to the root adds none.
    EXPECT_EQ(c.prompter.messages.size(), 1);
}

// Create makes the named folder in the current one; an existing or empty
// name, or a cancelled question, changes nothing and says nothing.
TEST(FolderChooser, CreateMakesTheNamedFolderSilently) {
    ChooserOpen c;
    // One answer for each of the four clicks: a new name, the same name again, an empty name, and
    // nullopt for a cancelled question.
    c.prompter.inputAnswers = {QString("pages"), QString("pages"), QString(""), std::nullopt};
    c.chooser->cmdCreate->click();
    EXPECT_TRUE(QDir(c.folder.filePath("pages")).exists());
    EXPECT_TRUE(c.Listed().contains("pages"));
    for (int i = 0; i < 3; ++i)
        c.chooser->cmdCreate->click();
    // The four messages are the question itself, once per click, so a message about a refused name
    // would make the list longer and fail here.
    EXPECT_EQ(c.prompter.messages, QStringList(4, "Enter the new diretory name..."));
    EXPECT_EQ(QDir(c.folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"pages"});
}

TEST(FolderChooser, OkGivesTheFolderShownLastAndCancelGivesNothing) {
    ChooserOpen c;
    QDir(c.folder.path()).mkdir("inner");
    // The outer optional tells whether the callback ran, the inner one whether it brought a
    // folder. Cancel therefore leaves the outer one filled and the inner one empty.
    std::optional<std::optional<QString>> answer;
    c.chooser->Choose([&answer](std::optional<QString> folder) { answer = folder; });
    EXPECT_TRUE(c.chooser->isVisible());
    QListWidgetItem* inner = c.chooser->Dir1->findItems("inner", Qt::MatchEndsWith).value(0);
    ASSERT_NE(inner, nullptr);
    c.chooser->OpenItem(inner);
    c.chooser->cmdOK->click();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value_or(""), c.folder.filePath("inner"));
    EXPECT_FALSE(c.chooser->isVisible());

    // Without the reset, the first answer would still be there and hide a Cancel that never called
    // back.
    answer.reset();
    c.chooser->Choose([&answer](std::optional<QString> folder) { answer = folder; });
    c.chooser->SetFolder(QDir::rootPath());
    c.chooser->cmdCancel->click();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

// A single click highlights a folder without opening it; OK used to give the
// folder shown (its parent), Return the highlighted one. Both give the
// highlighted one, and the chooser shows it the next time.
TEST(FolderChooser, OkAfterASingleClickGivesTheHighlightedFolder) {
    enum class Finish { OkButton, ReturnKey };
    for (Finish finish : {Finish::OkButton, Finish::ReturnKey}) {
        // A new chooser for each pass, because the first pass leaves its folder on "second".
        ChooserOpen c;
        QDir(c.folder.path()).mkdir("first");
        QDir(c.folder.path()).mkdir("second");
        std::optional<std::optional<QString>> answer;
        c.chooser->Choose([&answer](std::optional<QString> folder) { answer = folder; });
        QListWidgetItem* second = c.chooser->Dir1->findItems("second", Qt::MatchEndsWith).value(0);
        ASSERT_NE(second, nullptr);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QRect place = c.chooser->Dir1->visualItemRect(second);
        QTest::mouseClick(c.chooser->Dir1->viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_EQ(c.chooser->Dir1->currentItem(), second);
        EXPECT_EQ(c.chooser->Folder(), c.folder.path());  // highlighted, not opened
        if (finish == Finish::OkButton)
            QTest::mouseClick(c.chooser->cmdOK, Qt::LeftButton);
        else
            QTest::keyClick(c.chooser->Dir1, Qt::Key_Return);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->value_or(""), c.folder.filePath("second"));
        EXPECT_FALSE(c.chooser->isVisible());
        EXPECT_EQ(c.chooser->Folder(), c.folder.filePath("second"));
    }
}
