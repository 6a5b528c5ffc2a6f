#pragma once

#include <QString>
#include <QUrl>

// The "mailto" link of an e-mail draft.
namespace MailDraft {
// "mailto:<to>?subject=…&body=…" with every part percent-encoded (UTF-8; a blank is "%20", a
// line break "%0A", also where the text had "\r\n"). Empty parts are left out.
QUrl link(const QString& to, const QString& subject, const QString& body);
}  // namespace MailDraft
