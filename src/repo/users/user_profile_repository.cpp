/*
 * Reads and updates the signed-in user's record. Each operation has a raw form returning the
 * server's JSON object and a thin AppUser form that awaits it, so the request and error handling
 * live in the raw forms alone. Both take the token first, then check that an HTTP answer came,
 * then its status, and lastly the shape of the body.
 */
#include "repo/users/user_profile_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "utils/app_error.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace {
QString written(const QJsonDocument& doc) {
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

// Does not return: the QJsonObject return type lets callers write it as the result of a return or
// co_return where a user object is expected.
QJsonObject unexpected(const QJsonDocument& doc) {
    throw AppError(u"Unexpected response format: "_s + written(doc));
}
}  // namespace

QCoro::Task<AppUser> UserProfileRepository::fetchUserProfile() const {
    co_return AppUser::fromJson(co_await fetchUserRecord());
}

QCoro::Task<QJsonObject> UserProfileRepository::fetchUserRecord() const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::get(u"/api/userdetails"_s);
    request.sending(ApiHeaders::json()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(_parseError(response));
    const QJsonDocument body = ApiCall::decode(response);
    // object() on a document that holds no object gives an empty one, so this lookup is harmless
    // before the isObject check below.
    const QJsonValue user = body.object().value("user"_L1);
    if (!body.isObject() || !user.isObject()) co_return unexpected(body);
    co_return user.toObject();
}

QCoro::Task<AppUser> UserProfileRepository::updateUserProfile(
    QString fullName, QString email, QString phoneNumber, std::optional<QString> imagePath,
    std::optional<QString> imageName) const {
    co_return AppUser::fromJson(
        co_await updateUserRecord(fullName, email, phoneNumber, imagePath, imageName));
}

QCoro::Task<QJsonObject> UserProfileRepository::updateUserRecord(
    QString fullName, QString email, QString phoneNumber, std::optional<QString> imagePath,
    std::optional<QString> imageName) const {
    const QString token = ApiCall::requireToken();
    QList<MultipartField> fields{
        {u"fullName"_s, fullName, {}},
        {u"email"_s, email, {}},
        {u"phoneNumber"_s, phoneNumber, {}},
        {u"_method"_s, u"POST"_s, {}},
    };
    // A missing or blank path sends the text fields alone, with no "profile_pic" part. The file is
    // read before the request exists, so an unreadable one stops the update unsent.
    if (imagePath && !imagePath->trimmed().isEmpty()) {
        fields.append(ApiCall::uploadPart(u"profile_pic"_s, *imagePath,
                                          imageName.value_or(QString()), kPhotoUnreadable));
    }
    ApiRequest request = ApiRequest::post(u"/api/updateUser"_s);
    request.form(std::move(fields)).sending(ApiHeaders::acceptOnly()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    // A 500 without a usable message gives "Update failed (500): Something went wrong".
    if (!response.isOk())
        throw AppError(u"Update failed (%1): "_s.arg(response.status) + _parseError(response));
    // A success status whose body reports a failure is a refusal too; its message goes out without
    // the "Update failed" prefix.
    if (ApiCall::saysFailed(response.json())) throw AppError(_parseError(response));
    // A success answer that does not describe the user (an HTML page, a body cut short) does not
    // say whether the profile was saved.
    co_return ApiCall::readWriteAnswer([&response] {
        const QJsonDocument body = ApiCall::decode(response);
        const QJsonObject o = body.object();
        // Unlike fetchUserRecord, this also accepts the user one level down, under "data"; the
        // outer "user" wins when both are there.
        if (o.value("user"_L1).isObject()) return o.value("user"_L1).toObject();
        const QJsonValue data = o.value("data"_L1);
        if (data.isObject() && data.toObject().value("user"_L1).isObject())
            return data.toObject().value("user"_L1).toObject();
        return unexpected(body);
    });
}

QString UserProfileRepository::_parseError(const ApiResponse& response) {
    return ApiCall::refusalText(response, u"Something went wrong"_s);
}
