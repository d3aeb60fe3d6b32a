// The background tiler's window against a scripted editor: a DDE server in a
// thread of its own serving "Pellux|TextInsert" and recording what arrives.
#include "common/DdeClient.h"
#include "common/DdeServer.h"
#include "common/Folders.h"
#include "common/QtPathText.h"
#include "common/UserSettings.h"
#include "common/frmDirSelect.h"
#include "tests/isolation.h"
#include "tests/ui_support.h"
#include "tiler/frmFile.h"
#include "tiler/frmMozaner.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMutex>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The editor's side of the conversation, in a thread of its own (the tiler's
// client waits for each answer, as the real editor's clients do).
class FakeEditor {
public:
    // Nothing is served until Start is called. The first argument is the answer to each request,
    // and the second is the one topic offered, so a test can have an editor that listens but lacks
    // the topic the tiler wants.
    explicit FakeEditor(QString bodyColours = {}, QString topic = "TextInsert")
        : bodyColours_(std::move(bodyColours)), topic_(std::move(topic)) {
        // context_ has no job but to belong to the thread: a functor invoked on it runs in that
        // thread's event loop and not in the test's.
        context_.moveToThread(&thread_);
        thread_.start();
    }
    // The server is deleted in the thread that created it, and the blocking call needs that
    // thread's event loop still running, so quit comes after it. Waiting for the end keeps the
    // QThread member from being destroyed while it runs. If Start was never called, server_ is
    // null and the delete does nothing.
    ~FakeEditor() {
        QMetaObject::invokeMethod(&context_, [this] { delete server_; server_ = nullptr; },
                                  Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    // Serves from now, or after a delay (an editor that is still starting).
    void Start(int delayMs = 0) {
        // Runs in the editor's thread in both branches below, so the server is created where its
        // events are handled. The test's own thread may be blocked in a DDE call at that moment
        // and could not serve it.
        auto listen = [this] {
            server_ = new DdeServer;
            // The first handler records a command and accepts it. The second records the item and
            // gives the same colours whatever was asked for. Both lock, because the test reads the
            // lists from another thread.
            server_->AddTopic(topic_, DdeTopic{[this](const QString& command) {
                                                         QMutexLocker hold(&mutex_);
                                                         commands_ << command;
                                                         return true;
                                                     },
                                                     [this](const QString& item) -> std::optional<QString> {
                                                         QMutexLocker hold(&mutex_);
                                                         requests_ << item;
                                                         return bodyColours_;
                                                     }});
            server_->Listen("Pellux");
        };
        // Without a delay the call returns only after Listen has run, so the test can connect at
        // once. With one it returns immediately, and the timer is started inside the editor's
        // thread, where it can fire even while the test's thread is waiting for an answer.
        if (delayMs == 0)
            QMetaObject::invokeMethod(&context_, listen, Qt::BlockingQueuedConnection);
        else
            QMetaObject::invokeMethod(&context_, [this, delayMs, listen] { QTimer::singleShot(delayMs, &context_, listen); });
    }
    // Returns a copy taken under the lock, so the caller can compare it while the server goes on
    // appending.
    QStringList Commands() {
        QMutexLocker hold(&mutex_);
        return commands_;
    }
    QStringList Requests() {
        QMutexLocker hold(&mutex_);
        return requests_;
    }

private:
    QString bodyColours_;
    QString topic_;
    QThread thread_;
    QObject context_;
    // Touched only by functors that run in the editor's thread, which is why it needs no lock.
    DdeServer* server_ = nullptr;
    QMutex mutex_;
    QStringList commands_, requests_;
};

// Replaces the content of an existing file. The temporary stream is closed at the end of the
// statement, so the bytes can be read back by the next one.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
// A file that cannot be opened reads as an empty string. The tests use this to see that a file is
// gone.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A tiler opened on a folder of images, with an editor starter that records
// whether it ran.
struct TilerOpen {
    // The order matters: the images and the stored folder setting must be there before the window
    // is built, because the window takes its starting folder from that setting and lists what it
    // finds.
    explicit TilerOpen(std::vector<std::string> names = {"a.gif", "b.gif", "c.gif", "d.gif"}) {
        images = folder.path() + "/images";
        mkdir(images.c_str(), 0700);
        for (const std::string& name : names)
            WriteBytes(images + "/" + name, "content of " + name);
        Settings().Save(kTilerApp, kTilerSection, kTilerPathKey, images);
        // Stands in for launching the editor. It counts the call, runs the test's hook if there is
        // one, and reports success even when no server is listening yet.
        window = std::make_unique<frmMozaner>([this] {
            ++starts;
            if (onStart)
                onStart();
            return true;
        });
    }
    // Entries are found by their files' names as bytes.
    void Select(std::initializer_list<std::string> names, const char* current = nullptr) {
        // Starts from an empty selection, so only the given names are selected afterwards. A
        // failed ASSERT in here leaves this helper but not the test that called it.
        window->File1->clearSelection();
        for (const std::string& name : names) {
            auto found = window->File1->findItems(PathToQString(name), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            found[0]->setSelected(true);
        }
        // The Current flag moves the current entry without touching the selection. The plain
        // setCurrentItem would also change what is selected.
        if (current)
            window->File1->setCurrentItem(window->File1->findItems(PathToQString(current), Qt::MatchExactly).value(0),
                                          QItemSelectionModel::Current);
    }
    // The texts as shown, in list order, so comparing them also checks the sorting.
    QStringList Files() const {
        QStringList names;
        for (int i = 0; i < window->File1->count(); ++i)
            names << window->File1->item(i)->text();
        return names;
    }
    // Goes the way a user does: opens the dialog, types the target and clicks the button. The
    // dialog is returned so that a test can see whether it closed or stayed open.
    frmFile* Transfer(bool move, const std::string& target) {
        window->MoveOrCopy(move);
        frmFile* dialog = window->FileDialog();
        dialog->cmbFile->setEditText(QString::fromStdString(target));
        dialog->cmdMove->click();
        return dialog;
    }

    // Members are destroyed in reverse order, so the window, declared last, goes first, while the
    // prompter, the folder and the counter used by its starter still exist.
    ScriptedPrompter prompter;
    TestFolder folder;
    std::string images;
    int starts = 0;
    std::function<void()> onStart;
    std::unique_ptr<frmMozaner> window;
};

// The names in a folder as bytes, sorted.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            out.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. The sort compares bytes as unsigned values, so a
    // name starting with \xE9 comes after "z.gif".
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// ---- Conversation with the editor ----

TEST(TilerEditorLink, TheThreeInsertButtonsSendTheSelectedName) {
    FakeEditor editor;
    editor.Start();
    TilerOpen t({"my tile.gif", "other.jpg"});
    t.Select({"my tile.gif"}, "my tile.gif");
    t.window->cmdInsert->click();
    t.window->cmdInsertLink->click();
    t.window->cmdInsertBG->click();
    // The name is sent without its folder. The space in it stays as it is, and so do the quotes
    // inside the img tag, within the outer pair.
    EXPECT_EQ(editor.Commands(), (QStringList{"[Text(\"my tile.gif\")]", "[Text(\"<img src=\"my tile.gif\">\")]",
                                              "[Background(\"my tile.gif\")]"}));
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST(TilerEditorLink, NothingIsSentWithNoFileSelected) {
    // The editor is running here, so an empty command list can only come from the missing
    // selection and not from a missing server.
    FakeEditor editor;
    editor.Start();
    TilerOpen t;
    t.window->File1->clearSelection();
    for (QPushButton* button : {t.window->cmdInsert, t.window->cmdInsertLink, t.window->cmdInsertBG})
        button->click();
    EXPECT_TRUE(editor.Commands().isEmpty());
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    EXPECT_EQ(t.starts, 0);
}

// The poll sends exactly "[q_Body]" every 30 seconds and takes the page
// colours from the answer; the preview page then shows them.
TEST(TilerEditorLink, ThePollAsksForTheBodyColoursAndThePageUsesThem) {
    // One KEY=colour pair to a line. The four values differ, so a mix-up between two of them would
    // show in the comparison below.
    FakeEditor editor("TEXT=#112233\nLINK=#445566\nALINK=#778899\nVLINK=#AABBCC");
    editor.Start();
    TilerOpen t;
    EXPECT_EQ(t.window->Timer1->interval(), 30000);
    EXPECT_TRUE(t.window->Timer1->isActive());
    // Called directly, as the test cannot wait for the timer's 30 seconds.
    t.window->Poll();
    // The same word travels twice: first as a command in brackets, then as the item of a request
    // whose answer carries the colours.
    EXPECT_EQ(editor.Commands(), QStringList{"[q_Body]"});
    EXPECT_EQ(editor.Requests(), QStringList{"q_Body"});
    EXPECT_EQ(t.window->Colours(), (PreviewColours{"#112233", "#445566", "#778899", "#AABBCC"}));
    t.window->Preview(t.window->File1->item(0));
    // The preview goes through a page file in the program folder. Comparing it with a freshly
    // built page shows that the polled colours, the folder and the clicked name all reached it.
    const std::string page = ReadBytes(BackViewPath(ProgramFolder()));
    EXPECT_EQ(page, BackViewPage(t.window->Colours(), t.images, "a.gif"));
    EXPECT_EQ(editor.Commands(), (QStringList{"[q_Body]", "[q_Body]"}));  // asked again before the preview
}

TEST(TilerEditorLink, WithTheEditorAbsentOkStartsItAndTheCommandArrives) {
    // Declared before the tiler, so it outlives the window and the hook that refers to it.
    FakeEditor editor;
    TilerOpen t;
    // The starter returns before any socket exists, so a tiler that tried only once after starting
    // the editor would lose the command. It has to keep trying for at least these 400 ms.
    t.onStart = [&editor] { editor.Start(400); };  // its socket appears only after a while
    t.Select({"b.gif"}, "b.gif");
    t.window->Poll();  // the poll says nothing about a missing editor
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    t.prompter.messageAnswers = {QMessageBox::Ok};
    t.window->cmdInsert->click();
    EXPECT_EQ(t.prompter.messages,
              QStringList{"Pellux is not running.. Click OK to start it up\ror Cancel if you were just checking.."});
    EXPECT_EQ(t.starts, 1);
    EXPECT_EQ(editor.Commands(), QStringList{"[Text(\"b.gif\")]"});
}

TEST(TilerEditorLink, CancelStartsNothingAndSendsNothing) {
    // There is no editor at all here, so the click has to ask. After Cancel the starter must not
    // run, which the count of 0 shows.
    TilerOpen t;
    t.Select({"b.gif"}, "b.gif");
    t.prompter.messageAnswers = {QMessageBox::Cancel};
    t.window->cmdInsertBG->click();
    EXPECT_EQ(t.prompter.messages.size(), 1);
    EXPECT_EQ(t.starts, 0);
}

// An editor that answers but refuses the topic is running: no offer to start
// another one, and nothing arrives.
TEST(TilerEditorLink, AnEditorThatRefusesTheTopicIsNotStartedAgain) {
    // The server answers under the editor's name but offers only "system", so the connection works
    // and the conversation on "TextInsert" does not.
    FakeEditor editor({}, "system");
    editor.Start();
    TilerOpen t;
    t.Select({"a.gif"}, "a.gif");
    t.window->cmdInsert->click();
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    EXPECT_EQ(t.starts, 0);
    EXPECT_TRUE(editor.Commands().isEmpty());
}

// Any number of tilers run; a second one leaves the first one's socket alone.
TEST(TilerServer, ASecondCopyRunsWithoutAServerAndKeepsTheFirstOnesSocket) {
    TilerOpen first;
    ASSERT_TRUE(first.window->Serving());
    {
        // The inner scope ends the second window before the checks that follow, so they also cover
        // its destruction: closing a copy that never served must not remove the socket of the
        // first.
        TilerOpen second;
        EXPECT_FALSE(second.window->Serving());
    }
    EXPECT_TRUE(DdeClient::ServerAnswers("Mozane"));
    EXPECT_TRUE(first.window->Serving());
}

// ---- Move, copy, rename, delete ----

TEST(TilerFileOperations, MoveMovesEverySelectedFile) {
    TilerOpen t;
    const std::string target = t.folder.path() + "/target";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    // The current entry is only one of three selected ones. All three must move, so the operation
    // has to follow the selection and not the current entry.
    t.Select({"a.gif", "b.gif", "d.gif"}, "d.gif");
    frmFile* dialog = t.Transfer(true, target);  // no final "/": one is added
    EXPECT_EQ(dialog->windowTitle(), "Move To ...");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Listing(target), (std::vector<std::string>{"a.gif", "b.gif", "d.gif"}));
    EXPECT_EQ(ReadBytes(target + "/d.gif"), "content of d.gif");
    EXPECT_EQ(t.Files(), QStringList{"c.gif"});
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST(TilerFileOperations, MoveIntoTheSameFolderByAnotherSpellingKeepsTheFiles) {
    TilerOpen t;
    t.Select({"a.gif", "b.gif"}, "a.gif");
    // The text differs from the tiler's folder but leads to the same directory. A comparison of
    // the two strings would miss that, and the move would then have each file as its own target.
    t.Transfer(true, t.images + "/../images/.");
    EXPECT_EQ(Listing(t.images), (std::vector<std::string>{"a.gif", "b.gif", "c.gif", "d.gif"}));
    EXPECT_EQ(ReadBytes(t.images + "/a.gif"), "content of a.gif");
    // Two files were selected, yet exactly one message appears. The check is an ASSERT because the
    // next line reads the first message.
    ASSERT_EQ(t.prompter.messages.size(), 1);
    EXPECT_TRUE(t.prompter.messages[0].contains("a.gif is already in that folder; it was kept."));
}

// Yes makes the folder and moves the file; No keeps that file and goes on
// with the next one, which asks again.
TEST(TilerFileOperations, AMissingTargetFolderIsMadeOnYesAndSkippedOnNo) {
    TilerOpen t;
    const std::string target = t.folder.path() + "/new folder";
    t.Select({"a.gif", "c.gif"}, "a.gif");
    // Answers are used in order: No goes to a.gif, which stays, and Yes to c.gif, for which the
    // folder is made. The folder is still missing at the second file, so the same question comes
    // twice.
    t.prompter.messageAnswers = {QMessageBox::No, QMessageBox::Yes};
    t.Transfer(true, target);
    EXPECT_EQ(t.prompter.messages, QStringList(2, "Directory does not exist.. Do you want to create it ?"));
    EXPECT_EQ(Listing(target), std::vector<std::string>{"c.gif"});
    EXPECT_EQ(t.Files(), (QStringList{"a.gif", "b.gif", "d.gif"}));
}

// A file of the same name in the target folder is replaced only on Yes; No
// keeps both files as they are and goes on with the next file.
TEST(TilerFileOperations, MoveOrCopyOntoASameNamedFileAsksFirst) {
    struct Case {
        bool move;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {{false, QMessageBox::No}, {true, QMessageBox::No}, {false, QMessageBox::Yes},
                          {true, QMessageBox::Yes}};
    // Each case gets a fresh tiler and folder, so an earlier move cannot influence the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move ? "move, " : "copy, ") + (c.answer == QMessageBox::Yes ? "Yes" : "No"));
        TilerOpen t;
        const std::string target = t.folder.path() + "/target";
        ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
        WriteBytes(target + "/b.gif", "another picture");
        t.Select({"b.gif", "c.gif"}, "b.gif");
        // One answer is enough, because only b.gif exists in the target. c.gif goes through
        // without a question, which the comparison of the messages confirms.
        t.prompter.messageAnswers = {c.answer};
        t.Transfer(c.move, target);
        EXPECT_EQ(t.prompter.messages,
                  QStringList{QString::fromStdString(target + "/b.gif already exists.\nDo you want to replace it ?")});
        const bool replaced = c.answer == QMessageBox::Yes;
        EXPECT_EQ(ReadBytes(target + "/b.gif"), replaced ? "content of b.gif" : "another picture");
        EXPECT_EQ(ReadBytes(target + "/c.gif"), "content of c.gif");  // the next file went on
        EXPECT_EQ(Listing(target), (std::vector<std::string>{"b.gif", "c.gif"}));
        // The source disappears only for a move answered with Yes. A copy leaves it whatever the
        // answer, and a refused move must not delete it, or the picture would be lost from both
        // places.
        const bool sourceGone = c.move && replaced;
        EXPECT_EQ(ReadBytes(t.images + "/b.gif"), sourceGone ? "" : "content of b.gif");
        EXPECT_EQ(t.Files().contains("b.gif"), !sourceGone);
    }
}

// A file copied or moved onto itself stays as it is, and the user hears so.
TEST(TilerFileOperations, MoveOrCopyOntoItselfDoesNothingAndSaysSo) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        TilerOpen t;
        t.Select({"c.gif"}, "c.gif");
        t.Transfer(move, t.images);
        EXPECT_EQ(t.prompter.messages, QStringList{"c.gif is already in that folder; it was kept."});
        EXPECT_EQ(Listing(t.images), (std::vector<std::string>{"a.gif", "b.gif", "c.gif", "d.gif"}));
        EXPECT_EQ(ReadBytes(t.images + "/c.gif"), "content of c.gif");
    }
}

// Names that are no UTF-8: each entry acts on its own file, never on the
// file whose name shows the same (U+FFFD where the byte stood).
TEST(TilerFileOperations, EachEntryActsOnExactlyItsOwnFile) {
    // A lone \xE9 is not valid UTF-8, while \xEF\xBF\xBD is the valid encoding of U+FFFD. A plain
    // conversion to QString would turn both names into the same text, and an action on one could
    // then hit the other.
    const std::string latin1 = "caf\xE9.gif", lookAlike = "caf\xEF\xBF\xBD.gif";
    TilerOpen t({latin1, lookAlike, "z.gif"});
    EXPECT_EQ(t.window->File1->count(), 3);
    // The list's texts must differ, since an entry's text is what leads back to its file.
    EXPECT_NE(t.window->File1->item(0)->text(), t.window->File1->item(1)->text());

    // Delete.
    t.Select({latin1}, latin1.c_str());
    t.prompter.messageAnswers = {QMessageBox::Yes};
    t.window->Delete();
    EXPECT_EQ(t.prompter.messages, QStringList{"Sure you want to delete - \r" + PathToQString(t.images + "/" + latin1)});
    EXPECT_EQ(Listing(t.images), (std::vector<std::string>{lookAlike, "z.gif"}));
    EXPECT_EQ(ReadBytes(t.images + "/" + lookAlike), "content of " + lookAlike);

    // Copy and rename.
    WriteBytes(t.images + "/" + latin1, "latin-1 again");
    // The file was written behind the window's back, so the folder is set again to make the list
    // pick it up.
    t.window->SetFolder(PathToQString(t.images));
    const std::string target = t.folder.path() + "/target";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    t.Select({latin1}, latin1.c_str());
    t.Transfer(false, target);
    EXPECT_EQ(Listing(target), std::vector<std::string>{latin1});
    EXPECT_EQ(ReadBytes(target + "/" + latin1), "latin-1 again");
    t.Select({latin1}, latin1.c_str());
    t.window->Rename();
    frmFile* dialog = t.window->FileDialog();
    // Converting the text back must give the original bytes. The dialog shows the full path, and
    // the rename starts from that text.
    EXPECT_EQ(PathFromQString(dialog->txtRename->text()), t.images + "/" + latin1);
    dialog->txtRename->setText(PathToQString(t.images + "/\xE9t\xE9.gif"));
    dialog->cmdMove->click();
    EXPECT_EQ(Listing(t.images), (std::vector<std::string>{lookAlike, "z.gif", "\xE9t\xE9.gif"}));
    EXPECT_EQ(ReadBytes(t.images + "/\xE9t\xE9.gif"), "latin-1 again");
    EXPECT_EQ(ReadBytes(t.images + "/" + lookAlike), "content of " + lookAlike);
    EXPECT_EQ(t.prompter.messages.size(), 1);  // nothing went wrong on the way
}

// The preview page names such an image by its bytes, and the viewer finds it.
TEST(TilerPreview, AnImageWhoseNameIsNoUtf8IsShown) {
    // The empty list is passed on purpose: without an argument the four default files would be
    // made and row 0 would not be the picture.
    TilerOpen t(std::vector<std::string>{});
    const std::string name = "t\xE9.jpg";
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    // The picture is encoded in memory and written through a byte path, because saving by a
    // QString name could not produce the single byte \xE9.
    WriteBytes(t.images + "/" + name, jpeg.toStdString());
    t.window->SetFolder(PathToQString(t.images));
    ASSERT_EQ(t.window->File1->count(), 1);
    t.window->Preview(t.window->File1->item(0));
    EXPECT_EQ(ReadBytes(BackViewPath(ProgramFolder())), BackViewPage(t.window->Colours(), t.images, name));
    // Asks the viewer for the image by the same kind of URL as the page uses. An image that was
    // not found would come back null with size 0 by 0, so the size check covers both finding and
    // decoding.
    const QVariant shown = t.window->HTML1->loadResource(
        QTextDocument::ImageResource, QUrl(QString::fromStdString(FileUrl(t.images + "/" + name))));
    EXPECT_EQ(shown.value<QImage>().size(), QSize(16, 16));
    EXPECT_FALSE(LoadPreviewImage(PathToQString(t.images + "/" + name)).isNull());
}

TEST(TilerFileOperations, CopyWithAnEmptyTargetDoesNothingAndStaysOpen) {
    TilerOpen t;
    t.Select({"a.gif"}, "a.gif");
    // An empty target is refused without a message box. The dialog stays open, so the user can
    // still type a folder or cancel.
    frmFile* dialog = t.Transfer(false, "");
    EXPECT_EQ(dialog->windowTitle(), "Copy To ...");
    EXPECT_EQ(dialog->cmdMove->text(), "C&opy");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->cmbFile->count(), 1);  // the empty text is listed all the same
    EXPECT_EQ(t.Files(), (QStringList{"a.gif", "b.gif", "c.gif", "d.gif"}));
    dialog->cmdCancel->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST(TilerFileOperations, RenameOntoAnExistingNameKeepsBothFiles) {
    TilerOpen t;
    t.Select({"a.gif"}, "a.gif");
    t.window->Rename();
    frmFile* dialog = t.window->FileDialog();
    EXPECT_EQ(dialog->windowTitle(), "Rename File ...");
    EXPECT_EQ(dialog->txtRename->text().toStdString(), t.images + "/a.gif");
    // The whole path is selected, so typing replaces it.
    EXPECT_EQ(dialog->txtRename->selectedText(), dialog->txtRename->text());
    // A name without a folder counts as one in the tiler's own folder: "b.gif" collides with the
    // file there, and "e.gif" further down appears in the list.
    dialog->txtRename->setText("b.gif");
    dialog->cmdMove->click();
    ASSERT_EQ(t.prompter.messages.size(), 1);
    EXPECT_TRUE(t.prompter.messages[0].contains("already exists"));
    EXPECT_EQ(ReadBytes(t.images + "/a.gif"), "content of a.gif");
    EXPECT_EQ(ReadBytes(t.images + "/b.gif"), "content of b.gif");
    // The refused rename leaves the dialog open, so a second name can be tried without starting
    // over.
    EXPECT_TRUE(dialog->isVisible());
    dialog->txtRename->setText("e.gif");
    dialog->cmdMove->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(t.Files(), (QStringList{"b.gif", "c.gif", "d.gif", "e.gif"}));
}

TEST(TilerFileOperations, DeletingAReadOnlyFileAsksAgain) {
    TilerOpen t;
    // On POSIX systems removing a file depends on the rights of its folder, not on its own mode.
    // The system would delete this file without complaint, so the second question must come from
    // the tiler's own check.
    ASSERT_EQ(chmod((t.images + "/b.gif").c_str(), 0444), 0);
    t.Select({"b.gif"}, "b.gif");
    // The first answer confirms the deletion and the second refuses it for the read-only file,
    // which must then be untouched.
    t.prompter.messageAnswers = {QMessageBox::Yes, QMessageBox::No};
    t.window->Delete();
    EXPECT_EQ(t.prompter.messages,
              (QStringList{QString::fromStdString("Sure you want to delete - \r" + t.images + "/b.gif"),
                           "File is read-only. Delete anyway ?"}));
    EXPECT_EQ(ReadBytes(t.images + "/b.gif"), "content of b.gif");
    // No new selection is made, so this also relies on b.gif still being selected after the
    // refusal.
    t.prompter.messageAnswers = {QMessageBox::Yes, QMessageBox::Yes};
    t.window->Delete();
    EXPECT_EQ(t.Files(), (QStringList{"a.gif", "c.gif", "d.gif"}));
    EXPECT_EQ(t.window->File1->currentRow(), 1);  // the entry at the same place
}

TEST(TilerFileOperations, DeletingTheLastEntrySelectsTheNewLastAndTheOnlyOneNothing) {
    TilerOpen t({"a.gif", "b.gif", "c.gif"});
    // The deleted entry was row 2 of 0 to 2. No entry moves up into its place, so the choice has
    // to fall back to row 1.
    t.Select({"c.gif"}, "c.gif");
    t.prompter.messageAnswers = {QMessageBox::Yes};
    t.window->Delete();
    EXPECT_EQ(t.Files(), (QStringList{"a.gif", "b.gif"}));
    // An ASSERT, because the following lines use the pointer.
    ASSERT_NE(t.window->File1->currentItem(), nullptr);
    EXPECT_EQ(t.window->File1->currentItem()->text(), "b.gif");
    EXPECT_TRUE(t.window->File1->currentItem()->isSelected());

    TilerOpen only({"only.jpg"});
    only.Select({"only.jpg"}, "only.jpg");
    only.prompter.messageAnswers = {QMessageBox::Yes};
    only.window->Delete();
    EXPECT_EQ(only.window->File1->count(), 0);
    EXPECT_EQ(only.window->File1->currentItem(), nullptr);
}

// ---- Start, preview, exit ----

TEST(TilerStartAndExit, AStoredFolderThatIsGoneFallsBackAndTheFolderIsWrittenAtExit) {
    ScriptedPrompter prompter;
    const QString home = QDir::homePath();
    // Neither "gone" nor "deeper" exists, so the window cannot open what was stored and ends up in
    // the home folder.
    Settings().Save(kTilerApp, kTilerSection, kTilerPathKey, (home + "/gone/deeper").toStdString());
    frmMozaner window;
    EXPECT_EQ(window.Folder(), QDir::cleanPath(home));
    EXPECT_EQ(window.windowTitle(), "Background Tiler");
    TestFolder other;
    ASSERT_TRUE(window.SetFolder(QString::fromStdString(other.path())));
    // Closing is what stores the folder. The setting still held the missing path until then,
    // unless an earlier step had written it.
    window.close();
    EXPECT_EQ(Settings().Get(kTilerApp, kTilerSection, kTilerPathKey), other.path());
}

// The preview shows the image repeated across the page.
TEST(TilerPreview, TheClickedImageIsTiledBehindThePage) {
    TilerOpen t(std::vector<std::string>{});
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // The left half stays red and the right half turns blue, each 20 pixels wide. The temporary
    // painter ends with the statement, so the image is finished before it is saved.
    QPainter(&tile).fillRect(20, 0, 20, 30, Qt::blue);
    // The space, "#" and "%" in the name would break a URL that did not escape them. Quality 100
    // keeps the JPEG's colours close to pure red and blue for the checks below.
    ASSERT_TRUE(tile.save(QString::fromStdString(t.images + "/tile #1 100%.jpg"), "JPG", 100));
    t.window->SetFolder(QString::fromStdString(t.images));
    ASSERT_EQ(t.Files(), QStringList{"tile #1 100%.jpg"});
    t.window->show();
    t.window->Preview(t.window->File1->item(0));
    QImage shot = t.window->HTML1->viewport()->grab().toImage();
    // Along a row below the text, red and blue take turns every 20 pixels.
    const int y = shot.height() - 12;
    int changes = 0;
    auto isRed = [&shot, y](int x) {
        QColor c = shot.pixel(x, y);
        return c.red() > c.blue();
    };
    bool wasRed = isRed(0);
    for (int x = 0; x < shot.width(); ++x) {
        QColor c = shot.pixel(x, y);
        ASSERT_LT(c.green(), 100) << "neither red nor blue at " << x << "," << y;
        bool red = isRed(x);
        if (red != wasRed)
            ++changes;
        wasRed = red;
    }
    // Tiles repeat from the left edge: a view 400 pixels wide has changes at 20, 40 and so on up
    // to 380, which is 19, and at least 400 / 20 - 2 = 18 are required. A picture drawn only once
    // would give one or two.
    EXPECT_GE(changes, shot.width() / 20 - 2);
    t.window->hide();
}

TEST(TilerPreview, DamagedTruncatedAndHugeImagesGiveABlankPreview) {
    TestFolder folder;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString good = QString::fromStdString(folder.File("good.jpg"));
    ASSERT_TRUE(picture.save(good, "JPG"));
    // Shows that the loader accepts the intact picture, so a null result below comes from the
    // damage and not from the setup.
    EXPECT_FALSE(LoadPreviewImage(good).isNull());
    const std::string bytes = ReadBytes(good.toStdString());
    // The damaged variants are built from the good picture's bytes or written out by hand. Where a
    // literal contains zero bytes its length is given, since a std::string made from the literal
    // alone would stop at the first zero.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"header-only.jpg", bytes.substr(0, 20)},
        {"cut-in-its-data.jpg", bytes.substr(0, bytes.size() - 40)},
        {"garbage.gif", "GIF89a\x01"},
        {"huge.gif", std::string("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00", 13) + std::string(64, '\0')},
        {"huge.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xF0\xFF\xF0\x03", 12) + std::string(200, '\0')},
        {"not-an-image.jpg", "hello"},
        {"empty.gif", ""},
    };
    for (const Case& c : cases) {
        WriteBytes(folder.File(c.name), c.bytes);
        EXPECT_TRUE(LoadPreviewImage(QString::fromStdString(folder.File(c.name))).isNull()) << c.name;
    }
}

// ---- The folder chooser as the tiler uses it ----

TEST(TilerFolderChooser, OpensOnTheTilersFolderWhereverTheWindowSystemPutsIt) {
    TilerOpen t;
    t.window->MoveOrCopy(false);
    frmFile* dialog = t.window->FileDialog();
    dialog->cmdBrowse->click();
    // The chooser is found by its object name, and only after the click that makes it. That click
    // returns while the chooser is still open, so the test can go on to operate it.
    auto* chooser = t.window->findChild<frmDirSelect*>("frmDirSelect");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Folder().toStdString(), t.images);
    chooser->SetFolder(QString::fromStdString(t.folder.path()));
    chooser->cmdOK->click();
    EXPECT_EQ(dialog->cmbFile->currentText().toStdString(), t.folder.path());
    dialog->cmdBrowse->click();  // made once: opens on the folder shown last
    EXPECT_EQ(chooser->Folder().toStdString(), t.folder.path());
    // Cancel leaves the target field as the earlier OK had set it.
    chooser->cmdCancel->click();
    EXPECT_EQ(dialog->cmbFile->currentText().toStdString(), t.folder.path());
}

// A starting folder that cannot be read opens on its volume, so a drive that
// cannot be read later returns to a drive that can, never to an empty list.
TEST(TilerFolderChooser, AnUnreadableStartStartsFromItsVolume) {
    ScriptedPrompter prompter;
    QWidget owner;
    const QString home = QDir::cleanPath(QDir::homePath());
    frmDirSelect chooser(home + "/no/such/folder", &owner, frmDirSelect::Placement::Free);
    EXPECT_EQ(chooser.Folder(), home);
    EXPECT_EQ(chooser.Drive1->currentText(), home);
    // A made-up drive is appended as the last entry, hence the index count - 1 in the next call.
    chooser.Drive1->addItem("/no/such/drive");
    chooser.ChangeDrive(chooser.Drive1->count() - 1);
    EXPECT_EQ(prompter.messages, QStringList{"Drive not available..."});
    // After the failure the drive box must go back as well, or it would name a drive whose folders
    // are not the ones listed.
    EXPECT_EQ(chooser.Drive1->currentText(), home);
    EXPECT_EQ(chooser.Folder(), home);
    EXPECT_GT(chooser.Dir1->count(), 0);
    // Create with a name that is not one folder inside this one makes nothing.
    const QStringList before = QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // One answer for each of the four clicks: a path of two levels, the folder itself, its parent,
    // and an empty name. Comparing the home folder's entries before and after shows that nothing
    // was made there.
    prompter.inputAnswers = {QString("a/b"), QString("."), QString(".."), QString("")};
    for (int i = 0; i < 4; ++i)
        chooser.cmdCreate->click();
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}
