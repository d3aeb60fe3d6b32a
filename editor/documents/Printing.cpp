#include "editor/documents/Printing.h"

#include "common/Prompt.h"
#include "editor/documents/ScintillaRichText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <Qsci/qsciprinter.h>
#include <utility>

namespace {

// The footer of a printed page: "Page" and its number, counted from 1.
QString PageFooter(int page) { return QString("Page %1").arg(page); }

// The printer that puts the caption above and the page number below the
// text of each page, in a small plain font, and keeps the text off them.
class DocumentPrinter : public QsciPrinter {
public:
    explicit DocumentPrinter(QString caption) : QsciPrinter(HighResolution), caption_(std::move(caption)) {
        font_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font_.setPointSize(9);
        setWrapMode(QsciScintilla::WrapWord);  // nothing of a long line is cut off at the margin
    }

    void formatPage(QPainter& painter, bool drawing, QRect& area, int page) override {
        const QFontMetrics metrics(font_, painter.device());
        const int line = metrics.height();
        if (drawing) {
            painter.save();
            painter.setFont(font_);
            painter.setPen(Qt::black);
            const QRect header(area.left(), area.top(), area.width(), line);
            const QRect footer(area.left(), area.bottom() - line + 1, area.width(), line);
            // A long path keeps both ends: the folder it starts in and the file's name.
            painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(caption_, Qt::ElideMiddle, area.width()));
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, PageFooter(page));
            painter.restore();
        }
        // Half a line of room between them and the text.
        area.adjust(0, line + line / 2, 0, -(line + line / 2));
    }

private:
    QString caption_;
    QFont font_;
};

}  // namespace

void PrintDocument(ScintillaRichText& text, const QString& caption) {
    DocumentPrinter printer(caption);
    printer.setDocName(caption);
    if (!Prompt().PrintDialog(printer))
        return;
    // The painter is begun here: a printer or file that cannot be opened
    // fails at once, and is said, instead of printing nothing quietly.
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = printer.printRange(&text, painter) != 0;
        printed = painter.end() && printed;
    }
    if (!printed) {
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        MsgBox("\"" + caption + "\" could not be printed to " + where + ".", QMessageBox::Ok, QMessageBox::Warning);
    }
}
