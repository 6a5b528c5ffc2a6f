#pragma once

#include "platform/receipt_document.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// What controllers hand to the desktop: a receipt to print, a text to share, a mail draft to
// open. The widget layer installs the one implementation at start-up; until then each of them
// fails (throws AppError, or answers false).
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // The receipt as the bytes of a one-page PDF. Throws AppError when it cannot be written.
    virtual QByteArray receiptPdf(const ReceiptDocument& receipt, const QString& title) = 0;
    // Opens the system print dialog for the receipt (without blocking). Throws AppError when the
    // receipt cannot be prepared; a printer that fails later is reported to `failed`.
    virtual void printReceipt(const ReceiptDocument& receipt, const QString& jobName,
                              std::function<void(const QString& message)> failed) = 0;
    // Hands a text with a subject to the system's share facility. Throws AppError when nothing
    // could take it.
    virtual void share(const QString& text, const QString& subject) = 0;
    // Opens a "mailto" link in the mail program; false when no program took it.
    virtual bool openMail(const QUrl& link) = 0;

    static DesktopServices& get();
    static void install(std::unique_ptr<DesktopServices> services);
};
