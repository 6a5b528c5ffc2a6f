/*
 * Builds mailto links and opens them through the desktop or, while one is set, through an opener
 * kept in a function static that open and setOpenerForTests share.
 */
#include "platform/widgets/mail_link.h"

#include "platform/mail_draft.h"

#include <QDesktopServices>

namespace {
MailLink::Opener& testOpener() {
    static MailLink::Opener opener;
    return opener;
}
}  // namespace

QUrl MailLink::build(const QString& to, const QString& subject, const QString& body) {
    return MailDraft::link(to, subject, body);
}

bool MailLink::open(const QUrl& link) {
    if (testOpener()) return testOpener()(link);
    return QDesktopServices::openUrl(link);
}

void MailLink::setOpenerForTests(Opener opener) {
    testOpener() = std::move(opener);
}
