// The message with a list of details: a scrolling list that keeps the
// buttons on the screen however many lines it holds, its answers, and its
// test double.
#include "common/Prompt.h"
#include "tests/ui_support.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One arg() call fills both %1 markers with the same number, so each line is distinct and the last
// of 200 carries number 199.
QStringList ReadOnlyFiles(int count) {
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QString("/home/user/sites/a site with a long name/section %1/page number %1 of the site.html : "
                         "the file is read-only")
                     .arg(i);
    return files;
}

// A prompter that has only the plain message box: what the list becomes there.
class MessagesOnly : public Prompter {
public:
    // Installs itself on construction and keeps the prompter it displaced, which the destructor
    // puts back, so later tests do not call into a dead object.
    MessagesOnly() : previous_(SetPrompter(this)) {}
    ~MessagesOnly() override { SetPrompter(previous_); }
    QStringList texts;
    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, const QString&,
                                        QMessageBox::Icon) override {
        // Only the text is kept; the answer is Ok whatever buttons were asked for.
        texts << text;
        return QMessageBox::Ok;
    }
    // The remaining overrides answer as if the user had cancelled, or with the default button, so
    // nothing here waits for a person.
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList OpenFiles(const FileDialogRequest&) override { return {}; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> Font(const QFont&) override { return std::nullopt; }
    int CloseQuery(const QString&, int) override { return -1; }
    int Choice(const QString&, const QStringList&, int defaultButton, const QString&, QMessageBox::Icon) override {
        return defaultButton;
    }

private:
    Prompter* previous_;
};

}  // namespace

// With 200 read-only pages the plain message box grew past the screen and
// its OK button could not be reached.
TEST(ListMessage, TwoHundredFilesScrollAndTheButtonsStayOnTheScreen) {
    const QString text = "200 files were not rewritten and are unchanged:";
    ListMessageBox box(text, ReadOnlyFiles(200), QMessageBox::Ok, "Search", QMessageBox::Warning);
    box.show();
    // The available geometry leaves out panels and task bars, so a box that fits it has its
    // buttons in reach.
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.height(), screen.height());
    EXPECT_LE(box.width(), screen.width());
    QPushButton* ok = box.buttonBox->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(box.lblMessage->text(), text);
    ASSERT_EQ(box.lstDetails->count(), 200);
    // Checks the last row, number 199, so a list that was cut short or reordered would fail even
    // with the right count.
    EXPECT_EQ(box.lstDetails->item(199)->text(), ReadOnlyFiles(200).last());
    // A maximum above 0 means there are rows beyond the visible part; 0 means that all of them
    // fit, as the test with two files expects.
    EXPECT_GT(box.lstDetails->verticalScrollBar()->maximum(), 0);

    // The click has to record the answer and close the box without a running exec() loop, since
    // the box was opened with show().
    ok->click();
    EXPECT_EQ(box.answer(), QMessageBox::Ok);
    EXPECT_FALSE(box.isVisible());
}

TEST(ListMessage, AFewFilesShowWithoutScrolling) {
    ListMessageBox box("2 files were not rewritten and are unchanged:", ReadOnlyFiles(2), QMessageBox::Ok, "Search",
                       QMessageBox::Warning);
    box.show();
    EXPECT_EQ(box.lstDetails->count(), 2);
    EXPECT_EQ(box.lstDetails->verticalScrollBar()->maximum(), 0);
}

TEST(ListMessage, EachButtonAnswersAndEscapeIsCancelOrTheOnlyButton) {
    // Escape has no button of its own, so its rows tell which answer it falls back to: Cancel if
    // there is one, No beside Yes, and the single button when OK stands alone.
    struct Case {
        const char* name;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton clicked;  // NoButton: Escape
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"OK", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Ok},
        {"Cancel", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel},
        {"Escape with Cancel", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Cancel},
        {"Escape with OK alone", QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok},
        {"Escape with Yes and No", QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::No},
        {"Yes", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        // A new box for each row keeps the answer of one case from leaking into the next.
        ListMessageBox box("text", {"a", "b"}, c.buttons, "Pellux", QMessageBox::Question);
        box.show();
        if (c.clicked == QMessageBox::NoButton)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.buttonBox->button(QDialogButtonBox::StandardButton(static_cast<int>(c.clicked)))->click();
        // The answer is read after the box has closed, so it must outlive the visible window.
        EXPECT_FALSE(box.isVisible()) << c.name;
        EXPECT_EQ(box.answer(), c.answer) << c.name;
    }
}

TEST(ListMessage, TheTestDoubleRecordsTheListAndAPlainPrompterShowsTheLines) {
    {
        // The inner scope ends this prompter before MessagesOnly installs itself, so the two never
        // overlap.
        ScriptedPrompter prompter;
        // The answer is queued before the call, and Cancel differs from the Ok that MessagesOnly
        // gives, so the result shows that the script was used.
        prompter.messageAnswers.push_back(QMessageBox::Cancel);
        EXPECT_EQ(MsgBoxWithList("2 files:", {"/a", "/b"}, QMessageBox::Ok | QMessageBox::Cancel), QMessageBox::Cancel);
        EXPECT_EQ(prompter.messages, QStringList{"2 files:"});
        ASSERT_EQ(prompter.detailLists.size(), 1);
        EXPECT_EQ(prompter.detailLists[0], QStringList({"/a", "/b"}));
    }
    MessagesOnly plain;
    MsgBoxWithList("2 files:", {"/a", "/b"});
    MsgBoxWithList("none:", {});
    // Each detail goes on a line of its own below the text; an empty list adds nothing, not even a
    // line break.
    EXPECT_EQ(plain.texts, QStringList({"2 files:\n/a\n/b", "none:"}));
}
