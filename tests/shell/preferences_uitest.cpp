#include "common/SettingsStore.h"
#include "editor/documents/Documents.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/ApplyPreferences.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QMdiArea>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
PreferenceValues CurrentValues() {
    const Options& o = GlobalOptions();
    PreferenceValues v;
    v.fontName = o.EditorFont.Name;
    v.fontSize = o.EditorFont.Size;
    v.tagColour = o.TagColour;
    v.errColour = o.ErrColour;
    v.remColour = o.RemColour;
    v.maxFiles = o.MaxMRU;
    v.defaultDir = o.DefaultPath;
    v.fileAlignIndex = o.fBarAlign - 1;
    return v;
}
}  // namespace

TEST(Preferences, ChangedFontReformatsOnlyTheActiveDocumentUntilTheOtherIsActivated) {
    StartedEditor editor;
    frmEntry* other = NewDocument("Text");
    frmEntry* active = NewDocument("Text");
    PreferenceValues values = CurrentValues();
    values.fontName = "DejaVu Sans Mono";
    values.fontSize = 14;
    ApplyPreferences(values);
    EXPECT_EQ(active->rtbEntry()->FontName(), "DejaVu Sans Mono");
    EXPECT_EQ(active->rtbEntry()->FontSize(), 14);
    EXPECT_EQ(other->rtbEntry()->FontName(), "Arial");
    editor.main->mdiArea->setActiveSubWindow(other);
    other->OnActivated();
    EXPECT_EQ(other->rtbEntry()->FontSize(), 14);
    EXPECT_TRUE(Documents()[active->slot()].Saved);  // re-formatting is no change
}

TEST(Preferences, HiddenSecondBarAndLeftMainBarSurviveARestart) {
    {
        StartedEditor editor;
        PreferenceValues values = CurrentValues();
        values.toolbar2 = false;
        values.toolbarAlign = 3;
        values.autoSaveActive = true;
        values.autoSaveMinutes = 10;
        ApplyPreferences(values);
        EXPECT_FALSE(editor.main->picToolbar2->isVisible());
        EXPECT_TRUE(editor.main->Timer1->isActive());
        EXPECT_EQ(Settings().Get(kAppPellux, "Startup", "AutoSave"), "10");
    }
    StartedEditor again;
    EXPECT_FALSE(again.main->picToolbar2->isVisible());
    EXPECT_EQ(again.main->toolBarArea(again.main->Toolbar1), Qt::LeftToolBarArea);
    EXPECT_EQ(again.main->Toolbar1->width(), 18);  // 265 twips at 96 dots per inch
}
