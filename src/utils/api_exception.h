#pragma once

#include "utils/app_error.h"
#include "utils/field_errors.h"

// A failed API call: the user-facing message and the server's per-field validation messages,
// in the order the server sent the fields.
class ApiException : public AppError {
public:
    using FieldErrors = ::FieldErrors;

    explicit ApiException(QString message, FieldErrors fieldErrors = {})
        : AppError(std::move(message)), m_fieldErrors(std::move(fieldErrors)) {}

    const FieldErrors& fieldErrors() const noexcept { return m_fieldErrors; }

private:
    FieldErrors m_fieldErrors;
};
