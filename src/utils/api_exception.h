#pragma once

#include "utils/app_error.h"

#include <QMap>
#include <QStringList>

// A failed API call: the user-facing message and the server's per-field validation messages.
class ApiException : public AppError {
public:
    using FieldErrors = QMap<QString, QStringList>;

    explicit ApiException(QString message, FieldErrors fieldErrors = {})
        : AppError(std::move(message)), m_fieldErrors(std::move(fieldErrors)) {}

    const FieldErrors& fieldErrors() const noexcept { return m_fieldErrors; }

private:
    FieldErrors m_fieldErrors;
};
