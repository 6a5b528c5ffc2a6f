#pragma once

#include "utils/app_error.h"

// A refusal whose answer said nothing of its own: its HTTP status is what there is to tell.
class ServerFailure : public AppError {
public:
    ServerFailure(int status, const QString& text) : AppError(text), m_status(status) {}

    int status() const noexcept { return m_status; }

private:
    int m_status;
};
