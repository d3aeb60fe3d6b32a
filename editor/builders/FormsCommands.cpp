/*
 * Registers commands that replace the active text's selection with a ready-made form element, and
 * one that opens the forms window, found among owner's children or made and centred on first use.
 * The commands keep pointers to documents and owner, so both must outlive them.
 */
#include "editor/builders/FormsCommands.h"

#include "common/Centre.h"
#include "common/CommandRegistry.h"
#include "editor/builders/FormLines.h"
#include "editor/builders/frmForms.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"
#include "editor/state/Options.h"

#include <utility>

void RegisterFormsCommands(CommandRegistry& commands, DocumentManager& documents, QWidget* owner) {
    DocumentManager* d = &documents;
    // Kept as a pointer so that TagCase is read when an entry runs, and a changed option reaches
    // the next element.
    const Options* o = &documents.options();

    // Each Form Elements entry puts its element in place of the selection.
    const std::pair<const char*, FormElement> elements[] = {
        {"FormButton", FormElement::Button},     {"FormReset", FormElement::Reset},
        {"FormSubmit", FormElement::Submit},     {"FormText", FormElement::Text},
        {"FormHidden", FormElement::Hidden},     {"FormPassword", FormElement::Password},
        {"FormRadio", FormElement::Radio},       {"FormCheckbox", FormElement::Checkbox},
        {"FormTextArea", FormElement::TextArea}, {"FormOption", FormElement::Option}};
    for (auto [key, element] : elements)
        commands.Add(key, [d, o, element] {
            d->OnActiveText([&](ScintillaRichText& text) { text.SetSelText(FormElementText(element, o->TagCase)); });
        });

    commands.Add("FormsEditor", [d, owner] {
        // The search goes by object name, so the window must carry "frmForms"; otherwise every run
        // would make another.
        auto* window = owner->findChild<frmForms*>("frmForms", Qt::FindDirectChildrenOnly);
        if (!window) {
            window = new frmForms(*d, owner);
            CentreOn(*window, owner);
        }
        window->ShowForms();
    });
}
