#pragma once

#include "utils/app_error.h"

// A refusal whose answer said nothing of its own: its HTTP status is what there is to tell.
class ServerFailure : public AppError {
public:
    ServerFailure(int status, const QString& text) : AppError(text), m_status(status) {}

    int status() const noexcept { return m_status; }
    // The server itself failed (a 5xx status), rather than refusing what was sent.
    bool isServerError() const noexcept { return m_status >= 500 && m_status < 600; }

private:
    int m_status;
};
