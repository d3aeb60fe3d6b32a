/*
 * Binds command names to the formatting functions. Most handlers are built by onText, which wraps
 * an action so that the document is chosen when the command runs, not when it is registered. The
 * Font and Entities commands open windows that are kept under owner and reused. The second
 * function registers the list, slash and tab conversions in the same way.
 */
#include "editor/formatting/FormattingCommands.h"

#include "common/CommandRegistry.h"
#include "common/PersistentWindow.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/formatting/Entities.h"
#include "editor/formatting/Indent.h"
#include "editor/formatting/TagWrap.h"
#include "editor/formatting/TextConversions.h"
#include "editor/formatting/frmEntities.h"
#include "editor/formatting/frmFont.h"
#include "editor/state/Options.h"

void RegisterFormattingCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner,
                                ClipboardUse onCopied) {
    DocumentManager* d = &documents;
    // The handlers capture this by reference, so the options it belongs to must outlive the
    // registered commands.
    const std::string& tagCase = documents.options().TagCase;
    auto onText = [d](auto action) { return [d, action] { d->OnActiveText(action); }; };
    for (const TextMenuPair& pair : TextMenuPairs()) {
        // An owned copy, because the handler keeps the full name with "mnu" for RunTextMenuPair
        // while the registry key drops it.
        std::string name(pair.menuName);
        // "mnuTextStrong" is known to the registry as "TextStrong".
        QString key = QString::fromStdString(name.substr(3));
        commands.Add(key, onText([name, &tagCase](ScintillaRichText& text) { RunTextMenuPair(text, name, tagCase); }));
    }
    // The handlers keep the bare pointer, which is sound because string literals last for the
    // whole run.
    for (const char* button : {"Bold", "Italics", "Underline", "HR", "BR", "P", "Center"})
        commands.Add(button,
                     onText([button, &tagCase](ScintillaRichText& text) { RunFormatBarButton(text, button, tagCase); }));
    commands.Add("FontPlus", onText([&tagCase](ScintillaRichText& text) { StepFontSize(text, +1, tagCase); }));
    commands.Add("FontMinus", onText([&tagCase](ScintillaRichText& text) { StepFontSize(text, -1, tagCase); }));
    commands.Add("Font", [d, owner, &tagCase] {
        ScintillaRichText* text = d->ActiveText();
        // Runs without an active document too, with text null; only the focus step is then
        // skipped.
        PersistentWindow<frmFont>(owner, "frmFont", [&] { return new frmFont(tagCase, owner); })->FontFormat(text);
        if (text)
            text->setFocus();
    });
    commands.Add("ToEntity", onText([](ScintillaRichText& text) { ConvertDocumentToEntities(text); }));
    commands.Add("FromEntity", onText([](ScintillaRichText& text) { ConvertDocumentFromEntities(text); }));
    commands.Add("Entities", [d, owner, onCopied] {
        auto* window = PersistentWindow<frmEntities>(owner, "frmEntities", [&] {
            auto* made = new frmEntities(*d, owner);
            if (onCopied)
                QObject::connect(made, &frmEntities::copied, owner, onCopied);
            return made;
        });
        window->show();
        // A window that is already visible may lie behind others, and show alone does not bring it
        // forward.
        window->raise();
    });
    commands.Add("Indent", onText([](ScintillaRichText& text) { Indent(text); }));
    commands.Add("UnIndent", onText([](ScintillaRichText& text) { Unindent(text); }));
}

void RegisterTextConversionCommands(CommandRegistry& commands, DocumentManager& documents) {
    // The handlers copy this pointer, so documents must live as long as the commands.
    DocumentManager* d = &documents;
    const std::string& tagCase = documents.options().TagCase;
    auto onText = [d](auto action) { return [d, action] { d->OnActiveText(action); }; };
    commands.Add("OrderedList",
                 onText([&tagCase](ScintillaRichText& text) { ConvertToList(text, ListKind::Ordered, tagCase); }));
    commands.Add("UnorderedList",
                 onText([&tagCase](ScintillaRichText& text) { ConvertToList(text, ListKind::Unordered, tagCase); }));
    commands.Add("ReplaceSlashes", onText([](ScintillaRichText& text) { ReplaceSlashes(text); }));
    commands.Add("RemoveTabs", onText([](ScintillaRichText& text) { RemoveTabs(text); }));
}
