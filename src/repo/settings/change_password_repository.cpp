/*
 * Sends the password change and puts a refusal into words. updatePassword has no result:
 * completing means the server accepted the change, and failures leave as exceptions. A 401 gets a
 * fixed sentence without its body being read, while other refusals go through _parseError.
 */
#include "repo/settings/change_password_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<void> ChangePasswordRepository::updatePassword(QString currentPassword,
                                                           QString newPassword,
                                                           QString confirmPassword) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::put(u"/api/updatePassword"_s).sending(ApiHeaders::json());
    request.jsonBody = OrderedJson::Object{
        {u"current_password"_s, currentPassword},
        {u"password"_s, newPassword},
        {u"password_confirmation"_s,
         confirmPassword}}.toJson();
    request.token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    if (response.isOk()) co_return;
    if (response.status == 401) throw AppError(u"Unauthorized. Please log in again."_s);
    throw AppError(_parseError(response.body));
}

QString ChangePasswordRepository::_parseError(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // An empty body is not valid JSON either, so it gets this sentence instead of an empty
    // message.
    if (error.error != QJsonParseError::NoError) return u"Failed to change password"_s;
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        const QJsonValue message = o.value("message"_L1);
        if (!message.isNull() && !message.isUndefined()) return JsonRead::textForm(message);
        const QJsonValue errors = o.value("errors"_L1);
        if (errors.isObject() && !errors.toObject().isEmpty()) {
            // The first field is the first one in the raw body, since QJsonObject sorts its keys.
            // The isEmpty test above is what makes keys().first() valid as the fallback.
            const QStringList keys = OrderedJson::memberKeys(body, u"errors");
            const QString first = keys.isEmpty() ? errors.toObject().keys().first() : keys.first();
            const QJsonValue messages = errors.toObject().value(first);
            // No later field is tried: {"errors": {"password": "Short", "current_password":
            // ["Wrong"]}} has plain text in its first field, so the whole body is returned.
            if (messages.isArray() && !messages.toArray().isEmpty())
                return JsonRead::textForm(messages.toArray().first());
        }
    }
    // Also reached by a JSON array, which has no members to read.
    return QString::fromUtf8(body);
}
