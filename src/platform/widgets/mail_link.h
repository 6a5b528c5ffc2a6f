#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// E-mail drafts opened in the user's mail program through "mailto" links.
class MailLink {
public:
    // "mailto:<to>?subject=…&body=…" with every part percent-encoded (UTF-8; a blank is "%20",
    // a line break "%0A", also where the text had "\r\n"). Empty parts are left out.
    static QUrl build(const QString& to, const QString& subject, const QString& body);

    // Opens the link in the mail program; false when no program took it.
    static bool open(const QUrl& link);

    // Tests: links are handed to `opener` instead of the desktop; an empty function restores it.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpenerForTests(Opener opener);
};
