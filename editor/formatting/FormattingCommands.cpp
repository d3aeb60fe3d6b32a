#include "editor/formatting/FormattingCommands.h"

#include "editor/formatting/Entities.h"
#include "editor/formatting/FontFormat.h"
#include "editor/formatting/FormattingWindows.h"
#include "editor/formatting/TagWrap.h"
#include "editor/formatting/frmEntities.h"
#include "editor/formatting/frmFont.h"
#include "common/Centre.h"
#include "editor/shell/CommandHelpers.h"
#include "editor/shell/frmMain.h"

#include <QPointer>

namespace {

// The dialogs are made on first use and kept for the whole run.
template <typename Window>
Window* Persistent(QPointer<Window>& window, frmMain& main) {
    if (!window) {
        window = new Window(&main);
        CentreOn(*window, &main);
    }
    return window;
}

QPointer<frmFont> g_font;
QPointer<frmEntities> g_entities;

}  // namespace

frmFont* FontDialog(frmMain& main) { return Persistent(g_font, main); }
frmEntities* EntitiesWindow(frmMain& main) { return Persistent(g_entities, main); }

void RegisterFormattingCommands(frmMain& main) {
    CommandRegistry& commands = main.commands;
    for (const TextMenuPair& pair : TextMenuPairs()) {
        std::string name(pair.menuName);
        // "mnuTextStrong" is known to the registry as "TextStrong".
        QString key = QString::fromStdString(name.substr(3));
        commands.Add(key, [name] { OnActiveDocument([&](ScintillaRichText& text) { RunTextMenuPair(text, name); }); });
    }
    for (const char* button : {"Bold", "Italics", "Underline", "HR", "BR", "P", "Center"})
        commands.Add(button, [button] {
            OnActiveDocument([&](ScintillaRichText& text) { RunFormatBarButton(text, button); });
        });
    commands.Add("FontPlus", [] { OnActiveDocument([](ScintillaRichText& text) { StepFontSize(text, +1); }); });
    commands.Add("FontMinus", [] { OnActiveDocument([](ScintillaRichText& text) { StepFontSize(text, -1); }); });
    commands.Add("Font", [&main] {
        ScintillaRichText* text = ActiveText();
        FontDialog(main)->FontFormat(text);
        if (text)
            text->setFocus();
    });
    commands.Add("ToEntity", [] { OnActiveDocument([](ScintillaRichText& text) { ConvertDocumentToEntities(text); }); });
    commands.Add("FromEntity",
                 [] { OnActiveDocument([](ScintillaRichText& text) { ConvertDocumentFromEntities(text); }); });
    commands.Add("Entities", [&main] {
        frmEntities* window = EntitiesWindow(main);
        window->show();
        window->raise();
    });
}
