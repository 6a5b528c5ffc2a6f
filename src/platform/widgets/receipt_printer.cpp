/*
 * Lays out a receipt as lines of text on an 80 mm page and draws it either into a PDF in memory or
 * on a printer. One routine, walk(), both measures and draws: without a painter it only adds up
 * heights, with one it also paints, so the page height and the drawing come from the same sums.
 * The page is fitted to the content before the painter begins. Printing makes the PDF first, then
 * gives it to a test hook or opens the dialog, whose acceptance fits and paints again.
 */
#include "platform/widgets/receipt_printer.h"

#include "platform/widgets/dialog_host.h"
#include "utils/app_error.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include <memory>

namespace {
// Lives for the whole program and is built at its first use; an empty function means the real
// dialog is used.
ReceiptPrinter::PrintHook& printHook() {
    static ReceiptPrinter::PrintHook hook;
    return hook;
}

// An inch is 72 points or 25.4 mm, so 1 mm is about 2.835 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kAmountGap = 6.0;  // points between a left text and its right-hand amount

QFont fontFor(const ReceiptPrinter::Line& line) {
    QFont font;  // the default font of the writer
    font.setPointSizeF(line.pointSize);
    font.setBold(line.bold);
    return font;
}

// Lays out one line in `width` device units; returns its height. Draws it when `painter` is set.
double layoutLine(const ReceiptPrinter::Line& line, QPaintDevice& device, double width, double top,
                  QPainter* painter) {
    // Measured against the device, so widths and heights come out in its own units whatever its
    // resolution.
    const QFont font = fontFor(line);
    const QFontMetricsF metrics(font, &device);
    const double rightWidth = line.right.isEmpty() ? 0.0 : metrics.horizontalAdvance(line.right);
    // Points turned into device units: at 300 dpi the gap is 6 * 300 / 72 = 25 units.
    const double gap = line.right.isEmpty() ? 0.0 : kAmountGap * device.logicalDpiX() / 72.0;
    // The left text keeps at least 30% of the width, so a very long amount cannot leave it a zero
    // or negative wrapping width.
    const double textWidth = qMax(width * 0.3, width - rightWidth - gap);

    QTextLayout layout(line.text, font, &device);
    QTextOption option;
    // A single word wider than the column is broken inside the word instead of running past it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(line.centred && line.right.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) break;
        // The width has to be set before the height is read, since setting it is what decides how
        // much text the row takes.
        textLine.setLineWidth(line.right.isEmpty() ? width : textWidth);
        textLine.setPosition(QPointF(0, height));
        height += textLine.height();
    }
    layout.endLayout();
    // An empty text still takes one row, so a line holding just an amount, or nothing, moves the
    // next one down.
    if (line.text.isEmpty()) height = metrics.height();
    if (painter) {
        painter->setFont(font);
        layout.draw(painter, QPointF(0, top));
        // drawText() takes the baseline, not the top edge: adding the ascent puts the amount level
        // with the first row of a wrapped text, its right end at `width`.
        if (!line.right.isEmpty())
            painter->drawText(QPointF(width - rightWidth, top + metrics.ascent()), line.right);
    }
    return height;
}

// Returns the total height in device units. The space before a line is added ahead of drawing it,
// so `y` is that line's top edge.
double walk(const ReceiptPrinter::Document& document, QPaintDevice& device, double width,
            QPainter* painter) {
    const double unitsPerPoint = device.logicalDpiY() / 72.0;
    double y = 0;
    for (const ReceiptPrinter::Line& line : document) {
        y += line.spaceBefore * unitsPerPoint;
        y += layoutLine(line, device, width, y, painter);
    }
    return y;
}

// The page less both margins: 80 - 2 * 5 = 70 mm, about 827 units at 300 dpi.
double printableWidth(QPaintDevice& device) {
    return (ReceiptPrinter::kPageWidthMm - 2 * ReceiptPrinter::kMarginMm) * kPointsPerMm *
           device.logicalDpiX() / 72.0;
}

// Sets the device's page to 80 mm by the content's height (at least the width), 5 mm margins.
void fitPage(const ReceiptPrinter::Document& document, QPagedPaintDevice& device) {
    // Metrics need the page width only; a provisional page makes the device ready to measure.
    device.setPageLayout(
        QPageLayout(QPageSize(QSizeF(ReceiptPrinter::kPageWidthMm, ReceiptPrinter::kPageWidthMm),
                              QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    // Content measuring 100 mm gives a page 110 mm high.
    const double height =
        ReceiptPrinter::contentHeightMm(document, device) + 2 * ReceiptPrinter::kMarginMm;
    // ExactMatch keeps the measured size from being swapped for a standard one that is merely
    // close to it.
    const QPageSize size(QSizeF(ReceiptPrinter::kPageWidthMm, height), QPageSize::Millimeter,
                         QStringLiteral("Receipt 80 mm"), QPageSize::ExactMatch);
    const QMarginsF margins(ReceiptPrinter::kMarginMm, ReceiptPrinter::kMarginMm,
                            ReceiptPrinter::kMarginMm, ReceiptPrinter::kMarginMm);
    // Both callers do this before their painter begins, since a page already being painted does
    // not take a new layout.
    device.setPageLayout(
        QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
}
}  // namespace

// Turns device units into points, then millimetres: 1181 units at 300 dpi are about 100 mm,
// returned as 100.5. The device's resolution must already be set.
double ReceiptPrinter::contentHeightMm(const Document& document, QPagedPaintDevice& device) {
    const double units = walk(document, device, printableWidth(device), nullptr);
    return units * 72.0 / device.logicalDpiY() / kPointsPerMm + 0.5;  // a little room for rounding
}

// The painter must already be active on `device`, whose page fitPage() has set.
void ReceiptPrinter::paint(const Document& document, QPainter& painter, QPagedPaintDevice& device) {
    painter.setPen(Qt::black);
    walk(document, device, printableWidth(device), &painter);
}

QByteArray ReceiptPrinter::toPdf(const Document& document, const QString& title) {
    QByteArray bytes;
    {
        // The inner block destroys painter, writer and buffer, in that order, before `bytes` is
        // checked and returned.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("The receipt could not be written."));
        QPdfWriter writer(&buffer);
        // Set before fitPage(), which measures at the device's resolution.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Ovra"));
        if (!title.isEmpty()) writer.setTitle(title);
        fitPage(document, writer);
        QPainter painter;
        if (!painter.begin(&writer))
            throw AppError(QStringLiteral("The receipt could not be written."));
        paint(document, painter, writer);
        painter.end();
    }
    if (bytes.isEmpty()) throw AppError(QStringLiteral("The receipt could not be written."));
    return bytes;
}

void ReceiptPrinter::print(const Document& document, const QString& jobName, QWidget* parent,
                           Failed failed) {
    const QByteArray pdf = toPdf(document, jobName);  // also proves the receipt can be laid out
    // With a hook set, no printer or dialog is created and `failed` is not called.
    if (printHook()) {
        printHook()(pdf, jobName);
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    // Keeps the painter's origin inside the margins, as the width from printableWidth() assumes.
    printer->setFullPage(false);
    fitPage(document, *printer);
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print"));
    // It opens over the till, where the next customer's goods are being scanned meanwhile.
    DialogHost::keepScannersEnter(dialog);
    // Whatever page format the user picks, the receipt keeps its own 80 mm page. The connection
    // also keeps the printer alive for as long as the dialog exists.
    QObject::connect(
        dialog, &QDialog::accepted, dialog, [document, printer, onFailed = std::move(failed)] {
            // Measured anew because the chosen printer may have another resolution. The document
            // is a captured copy, as print() has long returned by now.
            fitPage(document, *printer);
            QPainter painter;
            bool printed = painter.begin(printer.get());
            if (printed) {
                paint(document, painter, *printer);
                // end() can succeed while the printer reports an error, so both are checked.
                printed = painter.end() && printer->printerState() != QPrinter::Error;
            }
            if (printed) return;
            const QString message = QStringLiteral("The printer could not print the receipt.");
            qWarning("receipt: %s", qPrintable(message));
            if (onFailed) onFailed(message);
        });
    // Returns at once; the painting happens in the connection above.
    dialog->open();
}

void ReceiptPrinter::setPrintHookForTests(PrintHook hook) {
    printHook() = std::move(hook);
}
