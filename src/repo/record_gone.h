#pragma once

#include "utils/app_error.h"

// A read of one record answered 404: the server no longer holds it (deleted meanwhile).
class RecordGone : public AppError {
public:
    using AppError::AppError;
};
