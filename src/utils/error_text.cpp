/*
 * Moves between a bare message and its prefixed form. Both directions start from messageOf when
 * given an exception; one then strips the prefix, the other adds it.
 */
#include "utils/error_text.h"

#include "utils/app_error.h"

namespace ErrorText {

namespace {
QString messageOf(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppError*>(&error)) return app->message();
    return QString::fromUtf8(error.what());
}
}  // namespace

QString clean(const QString& message) {
    // Trimmed to "Exception:", the prefix also matches without a following blank, so "exception:No
    // stock" gives "No stock". One prefix is removed, not a repeated one.
    static const QString prefix = kPrefix.trimmed();
    QString text = message.trimmed();
    if (text.startsWith(prefix, Qt::CaseInsensitive)) text = text.mid(prefix.size()).trimmed();
    return text;
}

QString withoutFirstPrefix(const QString& text) {
    QString rest = text;
    const qsizetype at = rest.indexOf(kPrefix);
    if (at >= 0) rest.remove(at, kPrefix.size());
    return rest;
}

QString of(const std::exception& error) { return clean(messageOf(error)); }

QString textForm(const QString& message) { return kPrefix + message; }

QString textForm(const std::exception& error) { return textForm(messageOf(error)); }

}  // namespace ErrorText
