#include "repo/users/delete_user_repository.h"

#include "repo/api_call.h"
#include "repo/server_failure.h"
#include "repo/users/users_answer.h"
#include "utils/app_error.h"

QCoro::Task<bool> DeleteUserRepository::deleteUser(QString userId) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request =
        ApiRequest::del(UsersAnswer::pathFor(QStringLiteral("/api/deleteUser"), userId));
    request.sending(ApiHeaders::json()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    UsersAnswer::requireAnswer(response);
    if (response.status == 200 || response.status == 204) co_return true;
    if (response.status == 401) throw AppError(UsersAnswer::kUnauthorized);
    // "Not found" keeps its status: after a deletion whose answer was lost, it tells that the user
    // is gone.
    if (response.status == 404) throw ServerFailure(404, UsersAnswer::parseError(response));
    throw AppError(UsersAnswer::parseError(response));
}
