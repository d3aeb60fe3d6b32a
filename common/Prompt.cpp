#include "common/Prompt.h"

#include "common/DialogFrame.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

Prompter*& Current() {
    static DialogPrompter dialogs;
    static Prompter* current = &dialogs;
    return current;
}

QWidget* Parent() { return QApplication::activeWindow(); }

std::function<int(const QString&, int)>& CloseQueryDialog() {
    static std::function<int(const QString&, int)> dialog;
    return dialog;
}

}  // namespace

Prompter& Prompt() { return *Current(); }

Prompter* SetPrompter(Prompter* prompter) {
    Prompter* previous = Current();
    Current() = prompter;
    return previous;
}

QString MessageLines(const std::string& message) {
    return QString::fromStdString(message).replace("\r\n", "\n").replace('\r', '\n');
}

QMessageBox::StandardButton MsgBox(const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                   const QString& title) {
    return Prompt().Message(text, buttons, title, icon);
}

QMessageBox::StandardButton DialogPrompter::Message(const QString& text, QMessageBox::StandardButtons buttons,
                                                    const QString& title, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, buttons, Parent());
    box.setTextFormat(Qt::PlainText);  // file names and messages show as written
    UseModalDialogFrame(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> DialogPrompter::Input(const QString& prompt, const QString& title, const QString& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(Parent(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

static void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
}

QStringList DialogPrompter::OpenFiles(const FileDialogRequest& request) {
    QFileDialog dialog(Parent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString DialogPrompter::SaveFile(const FileDialogRequest& request) {
    QFileDialog dialog(Parent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

std::optional<QColor> DialogPrompter::Colour(const QColor& initial) {
    QColor colour = QColorDialog::getColor(initial, Parent());
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QFont> DialogPrompter::Font(const QFont& initial) {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, Parent());
    if (!ok)
        return std::nullopt;
    return font;
}

void SetCloseQueryDialog(std::function<int(const QString&, int)> dialog) { CloseQueryDialog() = std::move(dialog); }

int DialogPrompter::CloseQuery(const QString& text, int mask) {
    return CloseQueryDialog() ? CloseQueryDialog()(text, mask) : -1;
}

bool DialogPrompter::PrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, Parent());
    return dialog.exec() == QDialog::Accepted;
}
