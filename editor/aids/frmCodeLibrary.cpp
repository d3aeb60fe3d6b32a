/*
 * Edits the code library in a window that can stay open beside the documents: a combo box picks a
 * fragment, the field shows its text, and buttons insert it, copy it or save the library. A
 * position in the combo box is the same position in library_.fragments, so code that adds or
 * removes has to change both. Typing goes into the library in memory at once; the store is written
 * only by SaveAndClose. showing_ is set while SelectFragment fills the field, which keeps that
 * from counting as typing.
 */
#include "editor/aids/frmCodeLibrary.h"

#include "common/Prompt.h"
#include "common/UserSettings.h"
#include "editor/aids/ClipboardHistory.h"
#include "editor/aids/CodeLibrary.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/ScintillaRichText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a QDialog an auto-default button could be pressed by Enter.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmCodeLibrary::frmCodeLibrary(CodeLibrary& library, ClipboardHistory& history, DocumentManager& documents,
                               QWidget* parent)
    : QDialog(parent), library_(library), history_(history), documents_(documents) {
    setObjectName("frmCodeLibrary");
    setWindowTitle("Code Library");
    setModal(false);

    cmbCodeFrags = new QComboBox(this);
    cmbCodeFrags->setObjectName("cmbCodeFrags");
    cmbCodeFrags->setMinimumWidth(200);
    cmdAdd = Button("&New Fragment", "cmdAdd", this);
    cmdRemoveFrag = Button("&Remove Fragment", "cmdRemoveFrag", this);
    txtCode = new ScintillaRichText(this);
    txtCode->setObjectName("txtCode");
    txtCode->setMinimumSize(460, 220);
    QPushButton* cmdInsert = Button("&Insert in Code", "cmdInsert", this);
    QPushButton* cmdCopy = Button("C&opy to Clipboard", "cmdCopy", this);
    QPushButton* cmdSaveClose = Button("&Save && Close", "cmdSaveClose", this);
    QPushButton* cmdCancel = Button("&Close", "cmdCancel", this);
    QPushButton* cmdHelp = Button("&Help", "cmdHelp", this);  // has no action

    auto* top = new QHBoxLayout;
    top->addWidget(cmbCodeFrags, 1);
    top->addWidget(cmdAdd);
    top->addWidget(cmdRemoveFrag);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* button : {cmdInsert, cmdCopy, cmdSaveClose, cmdCancel, cmdHelp})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtCode, 1);
    layout->addLayout(bottom);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCodeLibrary::NewFragment);
    connect(cmdRemoveFrag, &QPushButton::clicked, this, &frmCodeLibrary::RemoveFragment);
    connect(cmdInsert, &QPushButton::clicked, this, &frmCodeLibrary::InsertInCode);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCodeLibrary::CopyToClipboard);
    connect(cmdSaveClose, &QPushButton::clicked, this, &frmCodeLibrary::SaveAndClose);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCodeLibrary::CloseLibrary);
    // Connected before the box is filled: the first item added becomes current and already calls
    // SelectFragment.
    connect(cmbCodeFrags, &QComboBox::currentIndexChanged, this, &frmCodeLibrary::SelectFragment);
    connect(txtCode, &QsciScintilla::textChanged, this, [this] {
        int index = cmbCodeFrags->currentIndex();
        if (!showing_ && index >= 0 && index < static_cast<int>(library_.fragments.size()))
            library_.fragments[static_cast<size_t>(index)].text = txtCode->Text();
    });

    // The flag belongs to the shared library, so a window made later finds the fragments with
    // their unsaved edits instead of reading the store again.
    if (!library_.loaded) {
        library_.fragments = LoadCodeLibrary(Settings());
        library_.loaded = true;
    }
    for (const CodeFragment& fragment : library_.fragments)
        cmbCodeFrags->addItem(QString::fromStdString(fragment.name));
    // An empty library adds no item and so raises no index change; this call still clears the
    // field.
    SelectFragment(cmbCodeFrags->currentIndex());
    EnableFields();
}

void frmCodeLibrary::EnableFields() {
    bool any = !library_.fragments.empty();
    cmbCodeFrags->setEnabled(any);
    txtCode->setEnabled(any);
}

void frmCodeLibrary::SelectFragment(int index) {
    showing_ = true;
    if (index >= 0 && index < static_cast<int>(library_.fragments.size()))
        txtCode->SetText(library_.fragments[static_cast<size_t>(index)].text);
    else
        txtCode->SetText("");
    showing_ = false;
}

void frmCodeLibrary::ShowLibrary() {
    show();
    raise();
    activateWindow();
}

void frmCodeLibrary::NewFragment() {
    // No value and an empty name both end the method without a change.
    std::optional<QString> name = Prompt().Input("Please give your new fragment a name - ", "Name Code Fragment", {});
    if (!name || name->isEmpty())
        return;
    // The store keeps names without regard to case: a second "table" beside
    // "Table" would overwrite it when saved.
    if (library_.Find(name->toStdString()) >= 0) {
        MsgBox("A fragment named \"" + *name + "\" is already in the library. Please choose another name.",
               QMessageBox::Ok, QMessageBox::Information, "Name Code Fragment");
        return;
    }
    ScintillaRichText* document = documents_.ActiveText();
    // The fragment goes in before its item: in an empty box addItem selects it at once, and
    // SelectFragment then looks up index 0 in the list. Without an active document the text starts
    // empty.
    library_.fragments.push_back({name->toStdString(), document ? document->SelText() : std::string()});
    cmbCodeFrags->addItem(*name);
    EnableFields();
    cmbCodeFrags->setCurrentIndex(cmbCodeFrags->count() - 1);
    // Needed when the new item was already current, since setCurrentIndex then raises no signal.
    SelectFragment(cmbCodeFrags->currentIndex());
    txtCode->setFocus();
}

void frmCodeLibrary::RemoveFragment() {
    int index = cmbCodeFrags->currentIndex();
    if (index < 0 || index >= static_cast<int>(library_.fragments.size()))
        return;
    library_.fragments.erase(library_.fragments.begin() + index);
    {
        // Removing the current item would raise index changes midway; with signals blocked, the
        // field is filled once, below, from the settled index: the first fragment, or -1 when none
        // is left.
        QSignalBlocker block(cmbCodeFrags);
        cmbCodeFrags->removeItem(index);
        cmbCodeFrags->setCurrentIndex(library_.fragments.empty() ? -1 : 0);
    }
    SelectFragment(cmbCodeFrags->currentIndex());
    EnableFields();
}

void frmCodeLibrary::InsertInCode() {
    // The whole field is taken, whatever is selected in it, and with edits not yet saved.
    std::string code = txtCode->Text();
    documents_.OnActiveText([&code](ScintillaRichText& text) {
        text.SetSelColor(kBlack);
        text.SetSelText(code);
    });
}

void frmCodeLibrary::CopyToClipboard() {
    QString text = QString::fromStdString(txtCode->Text());
    QApplication::clipboard()->setText(text);
    // The history is told here, so it need not wait for the Clipboard Viewer to be opened.
    history_.Add(text.toStdString());
}

void frmCodeLibrary::SaveAndClose() {
    SaveCodeLibrary(Settings(), library_.fragments);
    CloseLibrary();
}

void frmCodeLibrary::CloseLibrary() {
    // Hiding neither saves nor undoes: edits stay in library_ and show again at the next
    // ShowLibrary.
    hide();
    if (ScintillaRichText* text = documents_.ActiveText())
        text->setFocus();
}
