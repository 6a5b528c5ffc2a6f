#include "platform/widgets/mail_link.h"

#include <QDesktopServices>
#include <QList>

namespace {
MailLink::Opener& testOpener() {
    static MailLink::Opener opener;
    return opener;
}

QByteArray encoded(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QUrl::toPercentEncoding(normalised);
}
}  // namespace

QUrl MailLink::build(const QString& to, const QString& subject, const QString& body) {
    QByteArray link = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(to.trimmed(), "@");
    QList<QByteArray> fields;
    if (!subject.isEmpty()) fields << QByteArrayLiteral("subject=") + encoded(subject);
    if (!body.isEmpty()) fields << QByteArrayLiteral("body=") + encoded(body);
    if (!fields.isEmpty()) link += '?' + fields.join('&');
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool MailLink::open(const QUrl& link) {
    if (testOpener()) return testOpener()(link);
    return QDesktopServices::openUrl(link);
}

void MailLink::setOpenerForTests(Opener opener) { testOpener() = std::move(opener); }
