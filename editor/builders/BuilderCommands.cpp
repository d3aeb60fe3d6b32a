/*
 * Registers the commands that put tables into the active document. Each handler looks up the
 * document and reads the defaults and the tag case when it runs, so later changes to them apply
 * without registering again.
 */
#include "editor/builders/BuilderCommands.h"

#include "common/Centre.h"
#include "common/CommandRegistry.h"
#include "editor/builders/TableDefaults.h"
#include "editor/builders/frmTableMaker.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/formatting/TextConversions.h"
#include "editor/state/Options.h"

void RegisterBuilderCommands(CommandRegistry& commands, DocumentManager& documents, const TableDefaults& defaults,
                             clsTableMaker& maker, QWidget* owner, HelpOpener help) {
    // The handlers outlive this call, so they hold copies of these pointers; the objects behind
    // them must last as long as the commands.
    DocumentManager* d = &documents;
    const TableDefaults* t = &defaults;
    const Options* o = &documents.options();
    clsTableMaker* m = &maker;

    // The format bar's buttons wrap the selection in one element built from
    // the defaults; the document takes the focus back.
    using ButtonText = TagInsertion (*)(std::string_view, const TableDefaults&, const std::string&);
    // One handler body serves three keys, each with its own copy of the writing function.
    for (auto [key, write] : {std::pair<const char*, ButtonText>{"Table", &TableButtonText},
                              std::pair<const char*, ButtonText>{"TR", &RowButtonText},
                              std::pair<const char*, ButtonText>{"TD", &CellButtonText}})
        commands.Add(key, [d, t, o, write] {
            d->OnActiveText([&](ScintillaRichText& text) { InsertTagText(text, write(text.SelText(), *t, o->TagCase)); });
        });

    commands.Add("QuickTable", [d, t, o] {
        d->OnActiveText([&](ScintillaRichText& text) {
            ConvertToQuickTable(text, DefaultQuickTableTags(*t, o->TagCase), o->Tabs, o->TagCase);
        });
    });

    commands.Add("TableMaker", [d, t, m, owner, help] {
        // Without a document, no window is made or shown.
        if (!d->ActiveDocument())
            return;
        // The owner's direct children are searched by object name, so the window is built, given
        // its help and centred once; later calls show the same one.
        auto* window = owner->findChild<frmTableMaker*>("frmTableMaker", Qt::FindDirectChildrenOnly);
        if (!window) {
            window = new frmTableMaker(*d, *t, *m, owner);
            ConnectHelp(*window, "cmdHelp", help, "Table Maker");
            CentreOn(*window, owner);
        }
        window->ShowMaker();
    });
}
