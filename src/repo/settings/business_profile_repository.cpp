/*
 * Reads the profile and holds the body-reading helpers that the profile update uses too.
 * fetchBusinessProfile sends a 200 body through _safeJson and _extractUserMap, and any other
 * status through _parseError. The helpers keep no state and report an unusable body by what they
 * return, a string or an empty object or list, leaving it to the caller to fail.
 */
#include "repo/settings/business_profile_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<BusinessProfile> BusinessProfileRepository::fetchBusinessProfile() const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::get(u"/api/userdetails"_s).sending(ApiHeaders::acceptOnly());
    request.token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    if (response.status != 200) throw AppError(_parseError(response.body));
    const QJsonObject user = _extractUserMap(_safeJson(response.body));
    // An empty record counts as none: {"data": {}} comes back from _extractUserMap as {} and fails
    // here.
    if (user.isEmpty()) throw AppError(u"Unexpected response format"_s);
    co_return BusinessProfile::fromJson(user);
}

QJsonValue BusinessProfileRepository::_safeJson(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // The string type is the sign callers rely on: it fails their isObject test, so text that is
    // not JSON is never searched for members.
    if (error.error != QJsonParseError::NoError) return QString::fromUtf8(body);
    if (doc.isObject()) return doc.object();
    if (doc.isArray()) return doc.array();
    return QString::fromUtf8(body);
}

QJsonObject BusinessProfileRepository::_extractUserMap(const QJsonValue& decoded) {
    if (!decoded.isObject()) return {};
    const QJsonObject body = decoded.toObject();
    const QJsonValue data = body.value("data"_L1);
    // Once "data" is an object the search stays inside it: {"data": {"id": 1}, "user": {"id": 2}}
    // gives {"id": 1}.
    if (data.isObject()) {
        const QJsonValue user = data.toObject().value("user"_L1);
        return user.isObject() ? user.toObject() : data.toObject();
    }
    const QJsonValue user = body.value("user"_L1);
    if (user.isObject()) return user.toObject();
    return body;
}

bool BusinessProfileRepository::isDuplicateEntry(const QString& text) {
    // Both marks are required because SQLSTATE 23000 covers other constraint violations too, such
    // as a null in a required column.
    return text.contains("SQLSTATE[23000]"_L1) && text.contains("Duplicate entry"_L1);
}

QList<QPair<QString, QJsonValue>> BusinessProfileRepository::errorEntries(const QByteArray& body) {
    QList<QPair<QString, QJsonValue>> entries;
    const QJsonValue decoded = _safeJson(body);
    if (!decoded.isObject()) return entries;
    const QJsonValue errors = decoded.toObject().value("errors"_L1);
    if (!errors.isObject()) return entries;
    const QJsonObject map = errors.toObject();
    // QJsonObject hands out its keys sorted, so the order is taken from the raw body: for
    // {"phone": ..., "email": ...} map.keys() would put "email" first. The sorted keys serve only
    // when the body yields none.
    QStringList keys = OrderedJson::memberKeys(body, u"errors");
    if (keys.isEmpty()) keys = map.keys();
    for (const QString& key : std::as_const(keys)) entries.append({key, map.value(key)});
    return entries;
}

QString BusinessProfileRepository::errorText(const QJsonValue& value) {
    if (value.isArray() && !value.toArray().isEmpty())
        return JsonRead::textForm(value.toArray().first());
    return JsonRead::textForm(value);
}

QString BusinessProfileRepository::_parseError(const QByteArray& body) {
    // Tested on the raw text before decoding, so it also works for a body that is not JSON and
    // wins over any "message".
    if (isDuplicateEntry(QString::fromUtf8(body))) return kDuplicate;
    const QJsonValue decoded = _safeJson(body);
    if (!decoded.isObject()) return kSomethingWrong;
    const QJsonValue message = decoded.toObject().value("message"_L1);
    if (!message.isNull() && !message.isUndefined()) return JsonRead::textForm(message);
    for (const auto& [field, value] : errorEntries(body)) {
        // Only null is passed over: {"errors": {"a": null, "b": ["X", "Y"]}} gives "X".
        if (value.isNull()) continue;
        return errorText(value);
    }
    return kSomethingWrong;
}
