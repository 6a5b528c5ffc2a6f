/*
 * Carries out the desktop services by handing each call to its platform helper: receipts to
 * ReceiptPrinter, shared text to ShareService and mail links to MailLink.
 */
#include "bindings/widget_desktop.h"

#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/receipt_printer.h"
#include "platform/widgets/share_service.h"

QByteArray WidgetDesktop::receiptPdf(const ReceiptDocument& receipt, const QString& title) {
    return ReceiptPrinter::toPdf(receipt, title);
}

void WidgetDesktop::printReceipt(const ReceiptDocument& receipt, const QString& jobName,
                                 std::function<void(const QString& message)> failed) {
    // Printing is given the navigator's window, and `failed` is moved on, so it must not be called
    // here afterwards.
    ReceiptPrinter::print(receipt, jobName, Navigator::instance().window(), std::move(failed));
}

void WidgetDesktop::share(const QString& text, const QString& subject) {
    ShareService::share(text, subject);
}

bool WidgetDesktop::openMail(const QUrl& link) {
    return MailLink::open(link);
}
