/*
 * Routes the programs' questions through one replaceable object and supplies the real dialogs
 * behind it. MsgBox, MsgBoxWithList and AskChoice go to Prompt(), which is the built-in
 * DialogPrompter until SetPrompter puts another in its place. The dialogs run modally, so a call
 * returns once the user has answered. The shared state is the current prompter and the close query
 * function, both held in function statics.
 */
#include "common/Prompt.h"

#include "common/DialogFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Returns a reference to the pointer itself, so that SetPrompter can assign through it. Being
// function statics, the prompter and the pointer are made at the first call, whatever the start-up
// order of other globals.
Prompter*& Current() {
    static DialogPrompter dialogs;
    static Prompter* current = &dialogs;
    return current;
}

// Looked up anew for each dialog, so a question raised from an open dialog belongs to that dialog.
// Null when no window of the program is active; the dialog then has no parent.
QWidget* Parent() { return QApplication::activeWindow(); }

std::function<int(const QString&, int)>& CloseQueryDialog() {
    static std::function<int(const QString&, int)> dialog;
    return dialog;
}

}  // namespace

Prompter& Prompt() { return *Current(); }

// Only the pointer is stored: the caller keeps ownership, and the object must outlive its use
// here. It must not be null, since Prompt() dereferences it. Handing the returned pointer back
// later restores the earlier prompter.
Prompter* SetPrompter(Prompter* prompter) {
    Prompter* previous = Current();
    Current() = prompter;
    return previous;
}

QString MessageLines(const std::string& message) {
    // CR LF goes first; in the other order each pair would end up as two line feeds.
    return QString::fromStdString(message).replace("\r\n", "\n").replace('\r', '\n');
}

QMessageBox::StandardButton MsgBox(const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                   const QString& title) {
    return Prompt().Message(text, buttons, title, icon);
}

// Falls back on Message, so a prompter that overrides only that one still gets the details.
// Without details the text goes out unchanged, with no line feed at its end.
QMessageBox::StandardButton Prompter::MessageWithList(const QString& text, const QStringList& details,
                                                      QMessageBox::StandardButtons buttons, const QString& title,
                                                      QMessageBox::Icon icon) {
    return Message(details.isEmpty() ? text : text + "\n" + details.join('\n'), buttons, title, icon);
}

QMessageBox::StandardButton MsgBoxWithList(const QString& text, const QStringList& details,
                                           QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                           const QString& title) {
    return Prompt().MessageWithList(text, details, buttons, title, icon);
}

namespace {

QStyle::StandardPixmap PixmapOf(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Information: return QStyle::SP_MessageBoxInformation;
        case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
        case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
        case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
        // SP_CustomBase serves as the mark for "no picture", which the list box tests for.
        default: return QStyle::SP_CustomBase;
    }
}

// What Escape and the close box answer.
QMessageBox::StandardButton EscapeAnswer(QMessageBox::StandardButtons buttons) {
    // The order matters: Yes, No and Cancel together give Cancel, while Yes and No give No. With
    // none of the three the answer is NoButton.
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
}

}  // namespace

// The answer starts as the one for Escape and only a button click replaces it, so closing the box
// needs no handler of its own. The widgets are laid out first and the list is sized last, from its
// filled rows.
ListMessageBox::ListMessageBox(const QString& text, const QStringList& details, QMessageBox::StandardButtons buttons,
                               const QString& title, QMessageBox::Icon icon, QWidget* parent)
    : QDialog(parent), answer_(EscapeAnswer(buttons)) {
    setObjectName("frmListMessage");
    setWindowTitle(title);
    lblMessage = new QLabel(text, this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setTextFormat(Qt::PlainText);  // file names show as written
    lblMessage->setWordWrap(true);
    lstDetails = new QListWidget(this);
    lstDetails->setObjectName("lstDetails");
    lstDetails->addItems(details);
    lstDetails->setSelectionMode(QAbstractItemView::ExtendedSelection);  // the user may copy names out
    // Qt gives both enumerations the same values for the same buttons, so the flags can pass
    // through as a number.
    buttonBox = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(buttons)), this);
    connect(buttonBox, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        answer_ = static_cast<QMessageBox::StandardButton>(buttonBox->standardButton(button));
        // Called for every button, No and Cancel included, so the result of exec() does not tell
        // them apart; answer() does.
        accept();
    });

    auto* top = new QHBoxLayout;
    if (PixmapOf(icon) != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(PixmapOf(icon), nullptr, this).pixmap(size, size));
        picture->setAlignment(Qt::AlignTop);
        top->addWidget(picture);
    }
    top->addWidget(lblMessage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstDetails);
    layout->addWidget(buttonBox);
    // Has to follow the layout, which was set on the dialog by its constructor above. The
    // fixed-size constraint then makes the dialog follow the list's size set below.
    UseModalDialogFrame(*this);

    // The list takes the room its lines need, up to half the screen's height
    // and four fifths of its width; beyond that it scrolls.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const int frame = 2 * lstDetails->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // An empty list has a row hint of -1; the font's height keeps the row positive, as the
    // division below needs.
    const int row = std::max(lstDetails->sizeHintForRow(0), fontMetrics().height());
    // Counts at least 3 rows and at most slightly more than a screenful, which keeps the product
    // below small however long the list is. With rows of 20 and a screen of 1000, 5000 details
    // count as 51 rows.
    const int rows = static_cast<int>(std::clamp<qsizetype>(details.size(), 3, std::max(3, screen.height() / row + 1)));
    // With a frame of 2, those 51 rows ask for 1022 and are cut to 500, half the screen; 5 rows
    // get their full 102.
    const int height = std::min(rows * row + frame, std::max(screen.height() / 2, 3 * row + frame));
    int widest = 0;
    for (const QString& line : details)
        widest = std::max(widest, lstDetails->fontMetrics().horizontalAdvance(line));
    // Two row heights serve as margin: a widest line of 300 with rows of 20, a frame of 2 and a
    // scroll bar of 15 gives 357. The inner max keeps the upper limit from falling below 320,
    // which std::clamp requires.
    const int width = std::clamp(widest + 2 * row + frame + scrollBar, 320, std::max(320, screen.width() * 4 / 5));
    lstDetails->setFixedSize(width, height);
    // Keeps a long message wrapping at the list's width instead of stretching the dialog past it.
    lblMessage->setMaximumWidth(width);
}

QMessageBox::StandardButton DialogPrompter::MessageWithList(const QString& text, const QStringList& details,
                                                            QMessageBox::StandardButtons buttons,
                                                            const QString& title, QMessageBox::Icon icon) {
    ListMessageBox box(text, details, buttons, title, icon, Parent());
    box.exec();
    return box.answer();
}

int AskChoice(const QString& text, const QStringList& buttons, int defaultButton, QMessageBox::Icon icon,
              const QString& title) {
    return Prompt().Choice(text, buttons, defaultButton, title, icon);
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
    // The flag tells a cancelled box from one accepted with an empty text, which is returned as an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

static void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    // The folder is set before the name, so that the name is selected within it. An empty folder
    // or name leaves the dialog's own starting state.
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
    // Qt's option is the negative one, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

std::optional<QColor> DialogPrompter::Colour(const QColor& initial) {
    QColor colour = QColorDialog::getColor(initial, Parent());
    // QColorDialog reports cancelling as an invalid colour, not through a flag.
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
    // Returns -1 as long as no dialog has been set.
    return CloseQueryDialog() ? CloseQueryDialog()(text, mask) : -1;
}

int DialogPrompter::Choice(const QString& text, const QStringList& buttons, int defaultButton, const QString& title,
                           QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, Parent());
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::ActionRole);
    // A default outside the list, such as -1, leaves the default and Escape buttons to Qt.
    if (defaultButton >= 0 && defaultButton < added.size()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added[defaultButton]));
        // ActionRole does not mark a button as the one that rejects, so Escape needs its button
        // named.
        box.setEscapeButton(added[defaultButton]);
    }
    UseModalDialogFrame(box);
    box.exec();
    // Buttons were added in the order of their captions, so the index here is the caller's. If no
    // button of the list was clicked, indexOf gives -1 and the default is returned, even one
    // outside the list.
    const int chosen = static_cast<int>(added.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : defaultButton;
}

// Only sets the printer up: accepting the dialog stores the choices in the caller's printer, and
// the printing itself is left to the caller.
bool DialogPrompter::PrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, Parent());
    return dialog.exec() == QDialog::Accepted;
}
