/*
 * Turns a decoded sign-in answer into a token and a user, or throws. The status is checked before
 * "data" is read, so a refused sign-in carries the server's message even if its "data" is
 * malformed.
 */
#include "models/login_response.h"

#include "utils/api_exception.h"
#include "utils/json_read.h"

namespace {
const QString kLoginFailed = QStringLiteral("Login failed");

QJsonObject objectOrEmpty(const QJsonValue& value, const char* what) {
    // A missing "data" passes as an empty object, so the answer fails at the blank token check and
    // not as a format error.
    if (JsonRead::isAbsent(value)) return {};
    if (!value.isObject())
        throw AppError(QStringLiteral("Unexpected sign-in answer: \"%1\" is not an object")
                           .arg(QLatin1String(what)));
    return value.toObject();
}
}  // namespace

LoginResponse LoginResponse::fromJson(const QJsonObject& json) {
    const QJsonValue status = json.value(QStringLiteral("status"));
    if (status.isString() && status.toString() == QLatin1String("error")) {
        const QString message = JsonRead::text(json.value(QStringLiteral("message")));
        // Trimming serves only the blank test; a message with content is passed on untrimmed.
        throw ApiException(message.trimmed().isEmpty() ? kLoginFailed : message);
    }
    const QJsonObject data = objectOrEmpty(json.value(QStringLiteral("data")), "data");
    LoginResponse response;
    const QJsonValue token = data.value(QStringLiteral("token"));
    response.token = JsonRead::isAbsent(token) ? QString() : JsonRead::text(token);
    response.user = objectOrEmpty(data.value(QStringLiteral("user")), "user");
    // Storing a blank token would leave a session that is none; report a failed sign-in.
    if (response.token.trimmed().isEmpty()) throw ApiException(kLoginFailed);
    return response;
}
