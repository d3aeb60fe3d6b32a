/*
 * Runs the started editor and changes its preferences through ApplyPreferences, then checks the
 * documents, bars, timer and stored settings. Each test starts from PreferencesOf the current
 * options and alters a few fields, so the rest are applied unchanged.
 */
#include "common/UserSettings.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "editor/state/Options.h"
#include "tests/ui_support.h"

#include <QMdiArea>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(Preferences, ChangedFontReformatsOnlyTheActiveDocumentUntilTheOtherIsActivated) {
    StartedEditor editor;
    frmEntry* other = editor.documents().NewDocument("Text");
    // The document created last is the active one, so only this one takes the new font at once.
    frmEntry* active = editor.documents().NewDocument("Text");
    PreferenceValues values = PreferencesOf(editor.main->options());
    values.fontName = "DejaVu Sans Mono";
    values.fontSize = 14;
    editor.main->ApplyPreferences(values);
    EXPECT_EQ(active->rtbEntry()->FontName(), "DejaVu Sans Mono");
    EXPECT_EQ(active->rtbEntry()->FontSize(), 14);
    EXPECT_EQ(other->rtbEntry()->FontName(), "Arial");
    // Activating the other document is what brings its font up to date.
    Child<QMdiArea>(editor.main, "mdiArea")->setActiveSubWindow(other);
    EXPECT_EQ(other->rtbEntry()->FontName(), "DejaVu Sans Mono");
    EXPECT_EQ(other->rtbEntry()->FontSize(), 14);
    EXPECT_TRUE(editor.documents().Record(active->slot()).Saved);  // re-formatting is no change
}

TEST(Preferences, HiddenSecondBarAndLeftMainBarSurviveARestart) {
    {
        // The inner scope ends the first editor before the second starts, so the second can know
        // the choices only from the stored settings.
        StartedEditor editor;
        PreferenceValues values = PreferencesOf(editor.main->options());
        values.toolbar2 = false;
        values.toolbarAlign = 3;
        values.autoSaveActive = true;
        values.autoSaveMinutes = 10;
        editor.main->ApplyPreferences(values);
        EXPECT_FALSE(Child<QToolBar>(editor.main, "picToolbar2")->isVisible());
        EXPECT_TRUE(Child<QTimer>(editor.main, "Timer1")->isActive());
        EXPECT_EQ(Settings().Get(kAppPellux, "Startup", "AutoSave"), "10");
    }
    StartedEditor again;
    EXPECT_FALSE(Child<QToolBar>(again.main, "picToolbar2")->isVisible());
    auto* mainBar = Child<QToolBar>(again.main, "Toolbar1");
    EXPECT_EQ(again.main->toolBarArea(mainBar), Qt::LeftToolBarArea);
    // A twip is 1/1440 inch: 265 / 1440 * 96 is about 17.7, rounded to 18.
    EXPECT_EQ(mainBar->width(), 18);  // 265 twips at 96 dots per inch
}
