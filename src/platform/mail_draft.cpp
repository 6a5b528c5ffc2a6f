/*
 * Builds a mailto URL from percent-encoded parts.
 */
#include "platform/mail_draft.h"

#include <QByteArray>
#include <QList>

namespace {
QByteArray encoded(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QUrl::toPercentEncoding(normalised);
}
}  // namespace

QUrl MailDraft::link(const QString& to, const QString& subject, const QString& body) {
    QByteArray link = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(to.trimmed(), "@");
    QList<QByteArray> fields;
    if (!subject.isEmpty()) fields << QByteArrayLiteral("subject=") + encoded(subject);
    if (!body.isEmpty()) fields << QByteArrayLiteral("body=") + encoded(body);
    // The separators are added after encoding: an "&" typed in the subject is already "%26" and
    // cannot start a new field. With a body alone the link continues "?body=".
    if (!fields.isEmpty()) link += '?' + fields.join('&');
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}
