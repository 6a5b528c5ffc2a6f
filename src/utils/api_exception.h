#pragma once

#include "utils/app_error.h"

#include <QJsonValue>
#include <QMap>
#include <QStringList>

// A failed API call: the user-facing message and the server's per-field validation messages.
class ApiException : public AppError {
public:
    using FieldErrors = QMap<QString, QStringList>;

    explicit ApiException(QString message, FieldErrors fieldErrors = {})
        : AppError(std::move(message)), m_fieldErrors(std::move(fieldErrors)) {}

    const FieldErrors& fieldErrors() const noexcept { return m_fieldErrors; }

    // The messages of a server's "errors" object: each field that is not null, a list as the
    // text forms of its items, a single value as its text form. Anything but an object gives none.
    static FieldErrors fieldErrorsFrom(const QJsonValue& errors);

private:
    FieldErrors m_fieldErrors;
};
