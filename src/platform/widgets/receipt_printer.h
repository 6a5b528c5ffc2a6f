#pragma once

#include "platform/receipt_document.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// Receipts for 80 mm roll printers: a single page 80 mm wide, as tall as its content, with 5 mm
// margins. The same layout is written to PDF and drawn for the printer.
class ReceiptPrinter {
public:
    static constexpr double kPageWidthMm = 80.0;
    static constexpr double kMarginMm = 5.0;

    using Line = ReceiptLine;
    using Document = ReceiptDocument;

    // The receipt as the bytes of a one-page PDF. Throws AppError when it cannot be written.
    static QByteArray toPdf(const Document& document, const QString& title = {});

    // Opens the system print dialog (without blocking) for a print job named `jobName`; when
    // the user confirms, the receipt is drawn for the chosen printer. Throws AppError when the
    // receipt cannot be prepared. A printer that fails after the dialog was confirmed is
    // reported to `failed` with the failure's message.
    using Failed = std::function<void(const QString& message)>;
    static void print(const Document& document, const QString& jobName, QWidget* parent, Failed failed = {});

    // Tests: instead of opening the dialog, `hook` receives the PDF and the job name. An empty
    // function restores the dialog.
    using PrintHook = std::function<void(const QByteArray& pdf, const QString& jobName)>;
    static void setPrintHookForTests(PrintHook hook);

    // The height of the content, in millimetres, without the margins.
    static double contentHeightMm(const Document& document, QPagedPaintDevice& device);

private:
    static void paint(const Document& document, QPainter& painter, QPagedPaintDevice& device);
};
