/*
 * Fetches the roles in two steps: fetchRoles does the network part and checks the status, then
 * readRoles judges the body without any I/O. The clock is read once, after the answer has arrived,
 * so the whole list is read against the same instant.
 */
#include "repo/roles/roles_repository.h"

#include "repo/api_call.h"
#include "repo/users/users_answer.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QList<AppRole>> RolesRepository::fetchRoles() const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::get(u"/api/roles"_s).sending(ApiHeaders::acceptOnly()).token(token));
    UsersAnswer::requireAnswer(response);
    // Exactly 200 passes; a 204, for example, fails with "Failed to fetch roles. Status code:
    // 204".
    if (response.status != 200)
        throw AppError(u"Failed to fetch roles. Status code: "_s +
                       QString::number(response.status));
    co_return readRoles(ApiCall::decode(response), QDateTime::currentMSecsSinceEpoch());
}

QList<AppRole> RolesRepository::readRoles(const QJsonDocument& body, qint64 nowMs) {
    if (!body.isObject()) throw AppError(u"Invalid API response format"_s);
    const QJsonObject object = body.object();
    if (JsonRead::textForm(object.value("status"_L1)).toLower() != "success"_L1)
        throw AppError(ApiCall::message(body).value_or(u"Failed to fetch roles"_s));
    const QJsonValue list = object.value("roles"_L1);
    if (!list.isArray()) throw AppError(u"Invalid API response structure: roles missing"_s);
    QList<AppRole> roles;
    // Entries that are not objects are dropped without failing, so [{...}, null, 3] gives one role
    // and [] gives an empty list.
    for (const QJsonValue& entry : list.toArray())
        if (entry.isObject()) roles.append(AppRole::fromJson(entry.toObject(), nowMs));
    return roles;
}
