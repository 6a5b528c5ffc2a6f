#include "utils/error_text.h"

#include "utils/app_error.h"

namespace ErrorText {

QString clean(const QString& message) {
    QString text = message.trimmed();
    static const QString prefix = QStringLiteral("Exception:");
    while (text.startsWith(prefix)) text = text.mid(prefix.size()).trimmed();
    return text;
}

QString of(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppError*>(&error)) return clean(app->message());
    return clean(QString::fromUtf8(error.what()));
}

QString textForm(const QString& message) { return QStringLiteral("Exception: ") + message; }

QString textForm(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppError*>(&error)) return textForm(app->message());
    return textForm(QString::fromUtf8(error.what()));
}

}  // namespace ErrorText
