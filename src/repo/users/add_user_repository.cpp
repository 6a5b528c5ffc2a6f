/*
 * Posts a new user and turns the reply into an AppUser. createUser takes the session token, sends
 * one JSON request, then sorts the reply into no HTTP answer, a success that reports no failure, a
 * 422, or any other refusal. A success body goes to readCreated, which finds the user object
 * through pickUser and rebuilds it under the keys handed to AppUser::fromJson.
 */
#include "repo/users/add_user_repository.h"

#include "repo/api_call.h"
#include "repo/users/users_answer.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {
// The order decides when several shapes match: a nested "user" object wins, and {"id": 7, "data":
// {"user": {}}} is read as the user itself because "id" is tested before "data". A key holding
// null still counts here, since contains() looks at the key alone.
std::optional<QJsonObject> pickUser(const QJsonDocument& body) {
    if (!body.isObject()) return std::nullopt;
    const QJsonObject object = body.object();
    if (object.value("user"_L1).isObject()) return object.value("user"_L1).toObject();
    if (object.contains("id"_L1) || object.contains("fullName"_L1)) return object;
    const QJsonValue data = object.value("data"_L1);
    if (data.isObject() && data.toObject().value("user"_L1).isObject())
        return data.toObject().value("user"_L1).toObject();
    return std::nullopt;
}

// A present value keeps its JSON type; one that isPresent rejects becomes an empty string.
QJsonValue orEmpty(const QJsonObject& object, const QString& key) {
    return JsonRead::isPresent(object, key) ? object.value(key) : QJsonValue(QString());
}

// Works on the value's text, so " True " gives "Active" after trimming and the caseless compare,
// while "2" or "yes" gives "Inactive".
QString statusFromIsActive(const QJsonValue& value) {
    const QString text = JsonRead::text(value).trimmed();
    return text == "1"_L1 || text.compare("true"_L1, Qt::CaseInsensitive) == 0 ? u"Active"_s
                                                                               : u"Inactive"_s;
}
}  // namespace

QCoro::Task<AppUser> AddUserRepository::createUser(QString fullName, QString email,
                                                   QString phoneNumber, QString role,
                                                   QString password,
                                                   QString passwordConfirmation) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::post(u"/api/createUser"_s).sending(ApiHeaders::json());
    // QJsonObject would sort its keys by name; OrderedJson keeps them as listed.
    request.jsonBody = OrderedJson::write({{u"fullName"_s, fullName},
                                           {u"email"_s, email},
                                           {u"phoneNumber"_s, phoneNumber},
                                           {u"role"_s, role},
                                           {u"password"_s, password},
                                           {u"password_confirmation"_s, passwordConfirmation}});
    request.token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    UsersAnswer::requireAnswer(response);
    // A success status can still carry a reported failure; it then falls through to the throws
    // below, which read the server's message.
    if (response.isOk() && !ApiCall::saysFailed(response.json())) {
        // A success answer that does not describe the user (an HTML page, a body cut short)
        // does not say whether the user was created.
        co_return ApiCall::readWriteAnswer(
            [&response, &role] { return readCreated(ApiCall::decode(response), role); });
    }
    if (response.status == 422) throw AppError(validationMessage(response));
    throw AppError(UsersAnswer::parseError(response));
}

AppUser AddUserRepository::readCreated(const QJsonDocument& body, const QString& sentRole) {
    const auto picked = pickUser(body);
    if (!picked)
        throw AppError(u"Unexpected response format from server: "_s + UsersAnswer::written(body));
    const QJsonObject& u = *picked;
    QJsonObject user{
        {u"id"_s, JsonRead::text(u.value("id"_L1))},
        {u"fullName"_s, orEmpty(u, u"fullName"_s)},
        {u"email"_s, orEmpty(u, u"email"_s)},
        {u"phoneNumber"_s, orEmpty(u, u"phoneNumber"_s)},
        {u"role"_s, JsonRead::isPresent(u, u"role"_s) ? u.value("role"_L1) : QJsonValue(sentRole)},
        {u"status"_s, statusFromIsActive(u.value("isActive"_L1))},
    };
    // The first key present wins and is stored as "profileImageUrl"; without the break,
    // "profile_pic" would overwrite it.
    for (const QString& key : {u"profileImageUrl"_s, u"profile_pic"_s}) {
        if (JsonRead::isPresent(u, key)) {
            user.insert(u"profileImageUrl"_s, u.value(key));
            break;
        }
    }
    // Tests the key rather than isPresent, so a null date is copied as null.
    for (const QString& key : {u"created_at"_s, u"updated_at"_s})
        if (u.contains(key)) user.insert(key, u.value(key));
    return AppUser::fromJson(user);
}

// With message "Invalid data" and first field error "Email taken", the result is "Invalid data:
// Email taken". A body that json() cannot read is quoted raw instead.
QString AddUserRepository::validationMessage(const ApiResponse& response) {
    const auto body = response.json();
    if (!body) return u"Validation error: "_s + QString::fromUtf8(response.body);
    QString message = ApiCall::message(*body).value_or(u"Validation error"_s);
    if (const auto first = ApiCall::firstFieldError(response)) message += u": "_s + *first;
    return message;
}
