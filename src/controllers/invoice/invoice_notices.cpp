/*
 * Gives each kind of invoice notice its own look and hands the title and message on unchanged to
 * UserNotices; nothing is kept here.
 */
#include "controllers/invoice/invoice_notices.h"

#include "platform/user_notices.h"

void InvoiceNotices::done(const QString& title, const QString& message) {
    UserNotices::tell(NoticeLook::invoiceDone, title, message);
}

void InvoiceNotices::doneLong(const QString& title, const QString& message) {
    UserNotices::tell(NoticeLook::invoiceDoneLong, title, message);
}

void InvoiceNotices::failed(const QString& title, const QString& message) {
    UserNotices::tell(NoticeLook::invoiceFailed, title, message);
}
