#pragma once
// Every question the programs put to the user goes through one Prompter:
// message boxes, input boxes, the file, colour and font dialogs, and the close
// query. Tests install a scripted one that answers and records what was asked.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPrinter;
class QWidget;

struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString defaultSuffix;
    QStringList filters;       // Qt name filters, in order
    bool multiple = false;
    bool confirmOverwrite = true;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                                const QString& title, QMessageBox::Icon icon) = 0;
    // A message with a list of details under its text (files, one a line),
    // for lists of any length: the real one shows them in a scrolling list,
    // so the buttons stay on the screen. By default the lines follow the text
    // in one message.
    virtual QMessageBox::StandardButton MessageWithList(const QString& text, const QStringList& details,
                                                        QMessageBox::StandardButtons buttons, const QString& title,
                                                        QMessageBox::Icon icon);
    virtual std::optional<QString> Input(const QString& prompt, const QString& title, const QString& initial) = 0;
    // Empty when cancelled.
    virtual QStringList OpenFiles(const FileDialogRequest& request) = 0;
    virtual QString SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> Colour(const QColor& initial) = 0;
    virtual std::optional<QFont> Font(const QFont& initial) = 0;
    // The close query: the question, the mask of answer buttons; returns the answer.
    virtual int CloseQuery(const QString& text, int mask) = 0;
    // A question whose buttons carry the caller's own captions ("&Reload",
    // "&Keep Mine"), left to right; returns the index of the button chosen.
    // Esc, or closing the box, chooses the default button.
    virtual int Choice(const QString& text, const QStringList& buttons, int defaultButton, const QString& title,
                       QMessageBox::Icon icon) = 0;
    // The print dialog: the printer is set up as chosen (a printer, or a PDF
    // file to print to); false when cancelled. A prompter that offers no
    // printing answers Cancel.
    virtual bool PrintDialog(QPrinter& printer) {
        (void)printer;
        return false;
    }
};

Prompter& Prompt();
// Replaces the prompter (tests); the previous one is returned to the caller.
Prompter* SetPrompter(Prompter* prompter);

// A message of the core keeps its lines apart with CR LF or CR alone; a
// message box wants LF.
QString MessageLines(const std::string& message);

// Shorthand for a message box with the program's title.
QMessageBox::StandardButton MsgBox(const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::Icon icon = QMessageBox::NoIcon, const QString& title = "Pellux");

// Shorthand for a message with a scrolling list of details.
QMessageBox::StandardButton MsgBoxWithList(const QString& text, const QStringList& details,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::Icon icon = QMessageBox::NoIcon,
                                           const QString& title = "Pellux");

// The dialog of a message with a list: the text (lblMessage), the details in
// a scrolling list (lstDetails) and the buttons. However many details there
// are, the dialog fits on its screen. Escape answers Cancel where there is
// one, else the only button.
class ListMessageBox : public QDialog {
public:
    ListMessageBox(const QString& text, const QStringList& details, QMessageBox::StandardButtons buttons,
                   const QString& title, QMessageBox::Icon icon, QWidget* parent = nullptr);
    // The button that closed it.
    QMessageBox::StandardButton answer() const { return answer_; }

    QLabel* lblMessage;
    QListWidget* lstDetails;
    QDialogButtonBox* buttonBox;

private:
    QMessageBox::StandardButton answer_;
};
// Shorthand for a question of the caller's own buttons with the program's title.
int AskChoice(const QString& text, const QStringList& buttons, int defaultButton,
              QMessageBox::Icon icon = QMessageBox::Question, const QString& title = "Pellux");

// The prompter of the running program: real dialogs on the given parent.
class DialogPrompter : public Prompter {
public:
    QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, QMessageBox::Icon icon) override;
    QMessageBox::StandardButton MessageWithList(const QString& text, const QStringList& details,
                                                QMessageBox::StandardButtons buttons, const QString& title,
                                                QMessageBox::Icon icon) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& initial) override;
    QStringList OpenFiles(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    std::optional<QColor> Colour(const QColor& initial) override;
    std::optional<QFont> Font(const QFont& initial) override;
    int CloseQuery(const QString& text, int mask) override;
    int Choice(const QString& text, const QStringList& buttons, int defaultButton, const QString& title,
               QMessageBox::Icon icon) override;
    bool PrintDialog(QPrinter& printer) override;
};

// The editor's close query dialog, which the dialog prompter shows.
void SetCloseQueryDialog(std::function<int(const QString&, int)> dialog);
