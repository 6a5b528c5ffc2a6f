#pragma once

#include "models/login_model.h"
#include "models/login_response.h"

#include <QCoroTask>

// The sign-in call: POST "/api/login" without a bearer token.
class LoginRepository {
public:
    // The signed-in user and token. Throws ApiException for a refused sign-in (the server's
    // message and field errors), NetworkFailure when no answer came back, and AppError for a
    // 200 answer that cannot be read.
    QCoro::Task<LoginResponse> login(LoginModel model) const;
};
