/*
 * Gathers what repositories share around a request: session values, the check that an answer came,
 * decoding, and the choice of a sentence for a refusal. Session values are read afresh on each
 * call. The message lookups return nothing for blank text, which lets failureMessage and
 * refusalText try one source after another before the fallback. For writes, saysFailed finds
 * refusals sent under a success status, while writeAnswerBody reports an unreadable body as an
 * unknown outcome.
 */
#include "repo/api_call.h"

#include "platform/registry.h"
#include "repo/malformed_response.h"
#include "repo/network_failure.h"
#include "services/auth_service.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
// What `read` takes from the registered AuthService, or from one over the same store when none
// is registered.
template <typename Read>
auto fromSession(Read read) {
    if (const AuthService* registered = Registry::instance().find<AuthService>())
        return read(*registered);
    // Lives only until this function returns, so `read` must hand back a value and not something
    // pointing into the service.
    const AuthService overSharedStore;
    return read(overSharedStore);
}
}  // namespace

namespace ApiCall {

std::optional<QString> sessionToken() {
    return fromSession([](const AuthService& session) { return session.token(); });
}

std::optional<qint64> sessionCompanyId() {
    return fromSession([](const AuthService& session) { return session.companyId(); });
}

std::optional<QString> sessionUserId() {
    return fromSession([](const AuthService& session) { return session.getCurrentUserId(); });
}

QString requireToken(const QString& missingMessage) {
    const auto token = sessionToken();
    if (!token) throw AppError(missingMessage);
    return *token;
}

void requireAnswer(const ApiResponse& response) {
    if (!response.hasHttpAnswer()) throw NetworkFailure::of(response);
}

QJsonDocument decode(const ApiResponse& response) {
    // Tested ahead of the parser so that an empty body gets its own reason instead of a syntax
    // error.
    if (response.body.trimmed().isEmpty()) throw MalformedResponse(u"empty body"_s);
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError) throw MalformedResponse(error.errorString());
    return doc;
}

std::optional<QString> message(const QJsonDocument& body) {
    if (!body.isObject()) return std::nullopt;
    const QJsonValue v = body.object().value("message"_L1);
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    const QString text = JsonRead::textForm(v);
    // Trimming only decides whether the text is blank; what is returned keeps its surrounding
    // spaces.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
}

std::optional<QString> message(const ApiResponse& response) {
    const auto doc = response.json();
    return doc ? message(*doc) : std::nullopt;
}

FieldErrors fieldErrors(const ApiResponse& response) {
    const QJsonObject body = response.object();
    const QJsonValue errors = body.value("errors"_L1);
    if (!errors.isObject()) return {};
    // QJsonObject sorts its keys, so the server's field order has to be taken from the raw body.
    return FieldErrors::fromJson(errors, OrderedJson::memberKeys(response.body, u"errors"));
}

std::optional<QString> firstFieldError(const ApiResponse& response) {
    const QString first = fieldErrors(response).firstMessage();
    if (first.trimmed().isEmpty()) return std::nullopt;
    return first;
}

QString failureMessage(const ApiResponse& response, const QString& fallback) {
    // Unlike refusalText, this does not look at an "error" member or at list bodies.
    if (auto text = message(response)) return *text;
    if (auto text = firstFieldError(response)) return *text;
    return fallback;
}

MultipartField uploadPart(const QString& field, const QString& path, const QString& fileName,
                          const QString& unreadableMessage) {
    QFile file(path);
    // Opening is only a test of readability: the file closes again on return, and the part is
    // given the path, not the bytes.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw AppError(unreadableMessage);
    MultipartField part{field, {}, path};
    part.fileName = fileName.isEmpty() ? QFileInfo(path).fileName() : fileName;
    // These characters would end the quoted file name or its header line early; a"b.pdf becomes
    // a_b.pdf.
    for (const QChar c : {u'"', u'\r', u'\n'}) part.fileName.replace(c, u'_');
    part.contentType = u"application/octet-stream"_s;
    return part;
}

QString refusalText(const ApiResponse& response, const QString& fallback, PlainBody plainBody) {
    const auto doc = response.json();
    if (!doc) {
        const QString body = QString::fromUtf8(response.body).trimmed();
        return plainBody == PlainBody::AsText && !body.isEmpty() ? body : fallback;
    }
    if (doc->isArray()) {
        // Just the first element is considered: a blank one leads to the fallback even if later
        // ones hold text.
        const QJsonArray list = doc->array();
        const QString first = list.isEmpty() ? QString() : JsonRead::textForm(list.first());
        return first.trimmed().isEmpty() ? fallback : first;
    }
    if (auto text = message(*doc)) return *text;
    const QString error = JsonRead::textForm(doc->object().value("error"_L1));
    if (!error.trimmed().isEmpty()) return error;
    return firstFieldError(response).value_or(fallback);
}

bool saysFailed(const std::optional<QJsonDocument>& body) {
    if (!body || !body->isObject()) return false;
    const QJsonObject o = body->object();
    // The flag separates the two members: false fails the call under "success" but means nothing
    // under "status". Strings are trimmed and lowercased, so " Failed " counts under either;
    // numbers and null never do, so "success": 0 is not a failure.
    const auto failed = [](const QJsonValue& v, bool falseMeansFailed) {
        if (v.isBool()) return falseMeansFailed && !v.toBool();
        if (!v.isString()) return false;
        const QString t = v.toString().trimmed().toLower();
        return t == "error"_L1 || t == "fail"_L1 || t == "failed"_L1 ||
               (falseMeansFailed && t == "false"_L1);
    };
    return failed(o.value("status"_L1), false) || failed(o.value("success"_L1), true);
}

std::optional<QJsonDocument> writeAnswerBody(const ApiResponse& response) {
    // Must come before decode, which throws on an empty body: readWriteAnswer would turn that into
    // an unknown outcome, though an empty answer to a write is acceptable.
    if (response.body.trimmed().isEmpty()) return std::nullopt;
    return readWriteAnswer([&response] { return decode(response); });
}

bool memberReads(const QJsonDocument& body, QLatin1StringView key, QLatin1StringView expected) {
    // Case and spaces count here, unlike in saysFailed: "Success" does not equal "success". A body
    // that is not an object gives false.
    return body.isObject() && JsonRead::textForm(body.object().value(key)) == expected;
}

bool statusIsSuccess(const QJsonDocument& body) { return memberReads(body, "status"_L1, "success"_L1); }

}  // namespace ApiCall
