/*
 * Sends the wanted state of one user and ends in true or an exception. A missing HTTP answer is
 * ruled out before the status is looked at, and 401 is picked out so that its fixed text replaces
 * the server's message.
 */
#include "repo/users/update_user_status_repository.h"

#include "repo/api_call.h"
#include "repo/users/users_answer.h"
#include "utils/app_error.h"

#include <QJsonObject>

QCoro::Task<bool> UpdateUserStatusRepository::updateUserStatus(QString userId,
                                                               QString status) const {
    const QString token = ApiCall::requireToken();
    // The compare is exact: "active" in lower case sends 0.
    const int isActive = status == QLatin1String("Active") ? 1 : 0;
    ApiRequest request =
        ApiRequest::put(UsersAnswer::pathFor(QStringLiteral("/api/toggleUserStatus"), userId));
    request.json(QJsonObject{{QStringLiteral("isActive"), isActive}})
        .sending(ApiHeaders::json())
        .token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    UsersAnswer::requireAnswer(response);
    if (response.isOk()) co_return true;
    if (response.status == 401) throw AppError(UsersAnswer::kUnauthorized);
    throw AppError(UsersAnswer::parseError(response));
}
