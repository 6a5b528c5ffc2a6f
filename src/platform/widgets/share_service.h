#pragma once

#include <QString>

// Hands a text with a subject to the system's share facility. Where the platform offers none to
// this program (the desktop builds), the text goes into a new e-mail draft with the subject, through a
// "mailto" link (see MailLink, whose test hook also captures these links).
class ShareService {
public:
    // Throws AppError when nothing could take the text.
    static void share(const QString& text, const QString& subject);
};
