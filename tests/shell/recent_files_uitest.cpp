/*
 * Runs the editor against a settings store and checks that the list of recently opened files reads
 * the same in the main window's menus, the document window's menus and the store. Expected and
 * StoredAs turn a plain list of paths, latest first, into what the menus and the store must hold,
 * while Shown and StoredPaths read what they do hold. ExpectListEverywhere compares the two sides
 * and is the check nearly every test ends in. The store outlives a StartedEditor within a test, so
 * a test can seed it before building one, or build a second one to stand for a restart.
 */
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/Menus.h"
#include "editor/shell/RecentFiles.h"
#include "editor/shell/frmMain.h"
#include "editor/state/AppState.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one menu set shows of the list: the captions, and for each entry the
// path it keeps and whether it can be chosen.
struct ShownList {
    // The three lists run in parallel: index i in each describes the same menu entry.
    QStringList captions;
    QStringList paths;
    QList<bool> enabled;
    // EXPECT_EQ needs this; it compares all three lists, so a wrong order or an extra entry fails
    // as well as a wrong caption.
    bool operator==(const ShownList&) const = default;
};

ShownList Shown(const QList<QMenu*>& menus) {
    ShownList shown;
    for (QAction* entry : MenuListEntries(menus, kRecentFilesList)) {
        shown.captions << entry->text();
        shown.paths << entry->data().toString();
        shown.enabled << entry->isEnabled();
    }
    return shown;
}

// Joins key and value as "key=value" in the order the store returns them, so a comparison also
// catches wrong numbering, gaps and leftover keys.
QStringList StoredPaths() {
    QStringList paths;
    for (const auto& [key, value] : Settings().GetAll(kAppPellux, kSectionRecentFiles))
        paths << QString::fromStdString(key + "=" + value);
    return paths;
}

// Keys count from 1, so {b, a} becomes "File 1=b", "File 2=a". An empty list gives no lines at
// all, unlike the menus, which then show a placeholder.
QStringList StoredAs(const QStringList& paths) {
    QStringList stored;
    for (int i = 0; i < paths.size(); ++i)
        stored << QString("File %1=%2").arg(i + 1).arg(paths[i]);
    return stored;
}

ShownList Expected(const QStringList& paths) {
    ShownList shown;
    // An empty list still has one entry in each menu set: the placeholder, disabled and with no
    // path behind it.
    if (paths.isEmpty())
        return {{"<Empty>"}, {""}, {false}};
    for (int i = 0; i < paths.size(); ++i) {
        // The first & makes the digit the entry's access key, and each & of the path is doubled so
        // that Qt shows it instead of taking it as another one. A path R&D/x in second place reads
        // "&2 R&&D/x". The replacement works on a copy, because replace() changes the string it is
        // called on.
        shown.captions << QString("&%1 %2").arg(i + 1).arg(QString(paths[i]).replace("&", "&&"));
        shown.paths << paths[i];
        shown.enabled << true;
    }
    return shown;
}

// Both menu sets and the store show exactly these paths, latest first.
void ExpectListEverywhere(frmMain* main, const QStringList& paths) {
    // EXPECT rather than ASSERT, so one run reports each of the three places that differs.
    EXPECT_EQ(Shown(main->MainMenus()), Expected(paths)) << "main window's File menu";
    EXPECT_EQ(Shown(main->DocumentMenus()), Expected(paths)) << "document window's File menu";
    EXPECT_EQ(StoredPaths(), StoredAs(paths)) << "settings store";
}

// Gives nullptr when no list entry has the name. The two menu sets name their entries differently,
// so the name has to suit the menus passed in.
QAction* EntryNamed(const QList<QMenu*>& menus, const QString& name) {
    for (QAction* entry : MenuListEntries(menus, kRecentFilesList))
        if (entry->objectName() == name)
            return entry;
    return nullptr;
}

}  // namespace

TEST(RecentFiles, EveryMenuAndTheStoreFollowTheOpenedFiles) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a"), b = WriteTestFile(dir, "b.html", "b"),
                  c = WriteTestFile(dir, "c.html", "c");
    StartedEditor editor;
    ExpectListEverywhere(editor.main, {});
    struct Step {
        QString opened;
        QStringList expected;
    };
    // Opening a file already listed moves it to the top without a second entry: from {c, b, a},
    // opening a gives {a, c, b}. The last step opens the file already at the top, which changes
    // nothing.
    const Step steps[] = {{a, {a}}, {b, {b, a}}, {c, {c, b, a}}, {a, {a, c, b}}, {a, {a, c, b}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.opened.toStdString());
        editor.documents().OpenDocument(step.opened, QFileInfo(step.opened).fileName());
        ExpectListEverywhere(editor.main, step.expected);
    }
    EXPECT_NE(EntryNamed(editor.main->MainMenus(), "mnuEntryFileRecent3"), nullptr);
    EXPECT_NE(EntryNamed(editor.main->DocumentMenus(), "mnuFileMRU3"), nullptr);
}

TEST(RecentFiles, ASixthFileDropsTheOldestAndTheStoreHoldsFive) {
    QTemporaryDir dir;
    StartedEditor editor;
    // The six files below overflow the list by exactly one only if its length is 5, so the test
    // stops here otherwise.
    ASSERT_EQ(editor.main->options().MaxMRU, 5);
    QStringList opened;
    for (int i = 1; i <= 6; ++i) {
        QString path = WriteTestFile(dir, QString("f%1.html").arg(i), "x");
        editor.documents().OpenDocument(path, QFileInfo(path).fileName());
        opened.prepend(path);
    }
    // The paths were prepended, so opened runs f6 to f1 and its first five are f6 to f2; f1, the
    // oldest, is gone.
    ExpectListEverywhere(editor.main, opened.mid(0, 5));
}

// Several files chosen at once in the Open dialog each come to the top in turn.
TEST(RecentFiles, FilesChosenTogetherInTheOpenDialogEnterInTheirOrder) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a"), b = WriteTestFile(dir, "b.html", "b");
    ScriptedPrompter prompter;
    // One answer carrying both paths stands for one dialog with two files chosen. It is queued
    // before the command runs; b is opened last and so ends on top.
    prompter.openAnswers.push_back({a, b});
    StartedEditor editor;
    editor.main->commands().Run("Open");
    ExpectListEverywhere(editor.main, {b, a});
}

TEST(RecentFiles, PurgeEmptiesEveryMenuAndTheStoreAndStaysEmptyAfterARestart) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    {
        StartedEditor editor;
        editor.documents().OpenDocument(a, "a.html");
        editor.main->ClearRecentFiles(true);
        ExpectListEverywhere(editor.main, {});
        editor.main->ExitProgram();  // the exit steps store the (empty) list again
    }
    StartedEditor again;
    ExpectListEverywhere(again.main, {});
    // The placeholder sits in the list's first entry and goes by that entry's name.
    EXPECT_EQ(EntryNamed(again.main->MainMenus(), "mnuEntryFileRecent1")->text(), "<Empty>");
}

TEST(RecentFiles, TheStoredListComesBackAtTheNextStart) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a"), b = WriteTestFile(dir, "b.html", "b");
    {
        StartedEditor editor;
        editor.documents().OpenDocument(a, "a.html");
        editor.documents().OpenDocument(b, "b.html");
        // The exit steps write the list whatever became of the stored copy.
        Settings().DeleteSection(kAppPellux, kSectionRecentFiles);
        EXPECT_TRUE(editor.main->ExitProgram());
        // Read while the first editor still exists, so the list must have been written by
        // ExitProgram and not by the editor's destruction.
        EXPECT_EQ(StoredPaths(), StoredAs({b, a}));
    }
    StartedEditor again;
    ExpectListEverywhere(again.main, {b, a});
}

// A template, a file opened while a group is opening and a Save As that
// could not write leave the list as it was.
TEST(RecentFiles, TemplatesGroupFilesAndAFailedSaveAsLeaveTheListAlone) {
    QTemporaryDir dir;
    const QString a = WriteTestFile(dir, "a.html", "a");
    const QString tpl = WriteTestFile(dir, "letter.tpl", "t");
    const QString grouped = WriteTestFile(dir, "grouped.html", "g");
    ScriptedPrompter prompter;
    StartedEditor editor;
    editor.documents().OpenDocument(a, "a.html");

    editor.documents().OpenDocument(tpl, "letter");
    ExpectListEverywhere(editor.main, {a});

    editor.main->state().RecordRecentFiles = false;  // as while a group opens
    editor.documents().OpenDocument(grouped, "grouped.html");
    // Recording is switched back on before the Save As steps, so the unchanged list after the
    // failed one is not owed to this flag.
    editor.main->state().RecordRecentFiles = true;
    ExpectListEverywhere(editor.main, {a});

    // Save As into a folder that does not exist: the write fails and is reported.
    frmEntry* untitled = editor.documents().NewDocument("Text");
    untitled->rtbEntry()->SetSelText("text");
    prompter.saveAnswers.push_back(dir.filePath("no such folder/x.html"));
    editor.main->commands().Run("SaveAs");
    EXPECT_FALSE(prompter.messages.isEmpty());
    ExpectListEverywhere(editor.main, {a});

    // A Save As that writes puts the new name at the top.
    const QString saved = dir.filePath("saved.html");
    prompter.saveAnswers.push_back(saved);
    // Runs on the same untitled document, still open after the failed attempt.
    editor.main->commands().Run("SaveAs");
    ExpectListEverywhere(editor.main, {saved, a});
}

// A stored length outside 1 to 20, or one that is no number, reads as 5; the
// options written back hold 5 as well.
TEST(RecentFiles, AStoredLengthOutOfRangeReadsAsFive) {
    QTemporaryDir dir;
    for (const char* stored : {"0", "99", "abc"}) {
        SCOPED_TRACE(stored);
        // Clears the list the previous round left in the store, so each round starts with none.
        Settings().DeleteSection(kAppPellux, kSectionRecentFiles);
        Settings().Save(kAppPellux, "Startup", "MaxMRU", stored);
        StartedEditor editor;
        EXPECT_EQ(editor.main->options().MaxMRU, 5);
        QStringList opened;
        for (int i = 1; i <= 6; ++i) {
            QString path = WriteTestFile(dir, QString("f%1.html").arg(i), "x");
            editor.documents().OpenDocument(path, QFileInfo(path).fileName());
            opened.prepend(path);
        }
        ExpectListEverywhere(editor.main, opened.mid(0, 5));
        editor.main->SaveOptions();
        EXPECT_EQ(Settings().Get(kAppPellux, "Startup", "MaxMRU"), "5");
    }
}

// A store written by hand: an empty value is skipped, and no more than the
// list's length is shown.
TEST(RecentFiles, StartUpSkipsEmptyValuesAndTakesAtMostMaxMru) {
    Settings().Save(kAppPellux, "Startup", "MaxMRU", "3");
    // The empty second value must not use up a place: with a length of 3, files 1, 2 and 3 are
    // shown and only the fifth value is left out. If it counted, /p/3.html would be missing.
    const char* stored[] = {"/p/1.html", "", "/p/2.html", "/p/3.html", "/p/4.html"};
    for (int i = 0; i < 5; ++i)
        Settings().Save(kAppPellux, kSectionRecentFiles, "File " + std::to_string(i + 1), stored[i]);
    StartedEditor editor;
    // Only the menus are compared, since the store was seeded with five keys and would not match
    // StoredAs for three paths.
    EXPECT_EQ(Shown(editor.main->MainMenus()), Expected({"/p/1.html", "/p/2.html", "/p/3.html"}));
    EXPECT_EQ(Shown(editor.main->DocumentMenus()), Expected({"/p/1.html", "/p/2.html", "/p/3.html"}));
}

TEST(RecentFiles, APathWithAnAmpersandShowsItAndReopensTheRightFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("R&D"));
    const QString odd = WriteTestFile(dir, "R&D/a&b.html", "right file");
    const QString other = WriteTestFile(dir, "other.html", "other");
    StartedEditor editor;
    editor.documents().OpenDocument(odd, "a&b.html");
    editor.documents().OpenDocument(other, "other.html");
    // With no document left open, the entry has to load the file again instead of finding it in an
    // open window.
    editor.documents().CloseAllDocuments();
    // odd was opened before other, so it stands second.
    QAction* entry = EntryNamed(editor.main->MainMenus(), "mnuEntryFileRecent2");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&2 " + QString(odd).replace("&", "&&"));
    entry->trigger();
    ASSERT_NE(editor.documents().ActiveText(), nullptr);
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "right file");
    EXPECT_EQ(editor.documents().ActiveDocument()->windowTitle(), odd);
    // Opening through the list counts as opening: odd moves to the top and other drops to second
    // place, which is why the next step triggers entry 2 again.
    ExpectListEverywhere(editor.main, {odd, other});
    // The document window's entry opens the same way.
    QAction* documentEntry = EntryNamed(editor.main->DocumentMenus(), "mnuFileMRU2");
    ASSERT_NE(documentEntry, nullptr);
    documentEntry->trigger();
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "other");
    ExpectListEverywhere(editor.main, {other, odd});
}

// A missing file named in the list opens as an empty document named after
// its path, and stays listed.
TEST(RecentFiles, AMissingFileOpensEmptyAndStaysListed) {
    Settings().Save(kAppPellux, kSectionRecentFiles, "File 1", "/nowhere/gone.html");
    StartedEditor editor;
    EntryNamed(editor.main->MainMenus(), "mnuEntryFileRecent1")->trigger();
    ASSERT_NE(editor.documents().ActiveDocument(), nullptr);
    EXPECT_EQ(editor.documents().ActiveDocument()->windowTitle(), "/nowhere/gone.html");
    EXPECT_EQ(editor.documents().ActiveText()->Text(), "");
    ExpectListEverywhere(editor.main, {"/nowhere/gone.html"});
}

TEST(RecentFiles, LoweringTheLengthInPreferencesCutsMenusAndStore) {
    QTemporaryDir dir;
    StartedEditor editor;
    QStringList opened;
    for (int i = 1; i <= 5; ++i) {
        QString path = WriteTestFile(dir, QString("f%1.html").arg(i), "x");
        editor.documents().OpenDocument(path, QFileInfo(path).fileName());
        opened.prepend(path);
    }
    // Starts from the options in force, so the length is the only preference that changes.
    PreferenceValues values = PreferencesOf(editor.main->options());
    values.maxFiles = 3;
    editor.main->ApplyPreferences(values);
    // The cut shows at once, without a restart, and keeps the latest three: f5, f4 and f3.
    ExpectListEverywhere(editor.main, opened.mid(0, 3));
}
