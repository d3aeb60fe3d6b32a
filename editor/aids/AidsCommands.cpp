/*
 * Connects the editing aids to the command registry and keeps the function-key captions and the
 * clipboard history up to date. The registered commands reach the shared EditingAids records when
 * they run, so a command sees what a reload or a dialog has changed since. LoadUserKeys refills
 * both key tables from the settings store and rewrites the menu captions between the two reads.
 * Clipboard text enters the history as UTF-8.
 */
#include "editor/aids/AidsCommands.h"

#include "common/CommandRegistry.h"
#include "common/PersistentWindow.h"
#include "common/UserSettings.h"
#include "editor/aids/AidsRecords.h"
#include "editor/aids/frmClipView.h"
#include "editor/aids/frmCodeLibrary.h"
#include "editor/aids/frmDefKeys.h"
#include "editor/aids/frmUserKeys.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// Registration and caption updates both build the name here, so they must keep using the same
// index, which starts at 0: the first key's command is "FunctionKey0".
QString FunctionKeyCommand(int index) { return QString("FunctionKey%1").arg(index); }

}  // namespace

void ShowFunctionKeyCaptions(const EditingAids& aids, CommandRegistry& commands) {
    for (int i = 0; i < kFunctionKeyCount; ++i) {
        const FunctionKeyEntry& entry = aids.functionKeys[static_cast<size_t>(i)];
        // The caption shows the text; the action's shortcut stays the key itself.
        QString caption = QString::fromStdString(FunctionKeyCaption(i, entry.text));
        for (QAction* action : commands.Actions(FunctionKeyCommand(i)))
            action->setText(caption);
    }
}

// The captions are built from the function-key table, so that table has to be loaded first. The
// last call is another overload, which reads the user keys from the store.
void LoadUserKeys(EditingAids& aids, CommandRegistry& commands) {
    LoadFunctionKeys(Settings(), aids.functionKeys);
    ShowFunctionKeyCaptions(aids, commands);
    LoadUserKeys(Settings(), aids.userKeys);
}

// The view passed to Add points into the local QByteArray, which is enough because Add copies what
// it keeps. An empty text equals an unused entry, so it adds nothing while the history still has
// one.
void AddClipboardToHistory(EditingAids& aids, const QString& clipboardText) {
    const QByteArray text = clipboardText.toUtf8();
    aids.clipboardHistory.Add(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

void AddClipboardToHistory(EditingAids& aids) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Qt may return no mime data at all, hence the null test before hasText.
    if (data && data->hasText())
        AddClipboardToHistory(aids, QApplication::clipboard()->text());
}

void RegisterAidsCommands(CommandRegistry& commands, DocumentManager& documents, EditingAids& aids, QWidget* owner,
                          std::function<void(const QString&)> showClipboardPanel, HelpOpener help) {
    // The commands run long after this function returns and hold copies of these pointers, so the
    // documents, the records and the registry must outlive them.
    DocumentManager* d = &documents;
    EditingAids* a = &aids;
    CommandRegistry* c = &commands;

    for (int i = 0; i < kFunctionKeyCount; ++i)
        commands.Add(FunctionKeyCommand(i), [d, a, i] {
            d->OnActiveText([&](ScintillaRichText& text) {
                // The table entry is looked up at the key press, so a text edited or reloaded
                // later is inserted without registering the command again.
                InsertFunctionKeyText(text, a->functionKeys[static_cast<size_t>(i)]);
            });
        });

    // Modal from a document window's menu, not from the main window's own.
    commands.Add("FKeys", [d, a, c, owner] {
        PersistentWindow<frmUserKeys>(owner, "frmUserKeys", [&] {
            // The inner callback captures the pointers by value because the window keeps it after
            // this command has ended; the outer one may use references, as it serves just this
            // call.
            return new frmUserKeys(a->functionKeys, [a, c] { ShowFunctionKeyCaptions(*a, *c); }, owner);
        })->Open(d->Count() > 0);
    });

    commands.Add("UserKeys", [a, owner, help] {
        PersistentWindow<frmDefKeys>(owner, "frmDefKeys", [&] {
            auto* window = new frmDefKeys(a->userKeys, owner);
            ConnectHelp(*window, "cmdHelp", help, "User Definable Keys");
            return window;
        })->Open();
    });

    commands.Add("CodeLibrary", [d, a, owner] {
        PersistentWindow<frmCodeLibrary>(owner, "frmCodeLibrary", [&] {
            return new frmCodeLibrary(a->codeLibrary, a->clipboardHistory, *d, owner);
        })->ShowLibrary();
    });

    // The panel callback is moved, since this is its last use here; help is copied because the
    // user-keys command holds it too.
    commands.Add("ClipboardViewer", [d, a, owner, help, show = std::move(showClipboardPanel)] {
        PersistentWindow<frmClipView>(owner, "frmClipView", [&] {
            auto* window = new frmClipView(a->clipboardHistory, *d, show, owner);
            ConnectHelp(*window, "mnuHelp", help, "Clipboard Viewer");
            return window;
        })->Open();
    });
}
