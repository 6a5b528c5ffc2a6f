/*
 * Puts a text and its subject into one mail link and throws AppError when opening it fails.
 */
#include "platform/widgets/share_service.h"

#include "platform/widgets/mail_link.h"
#include "utils/app_error.h"

void ShareService::share(const QString& text, const QString& subject) {
    if (!MailLink::open(MailLink::build(QString(), subject, text)))
        throw AppError(QStringLiteral("No mail program could open the message."));
}
