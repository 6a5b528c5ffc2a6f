#include "repo/auth/signup_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/network_failure.h"
#include "utils/api_exception.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString kSignupFailed = QStringLiteral("Signup failed");

ApiException signupRefusal(const ApiResponse& response) {
    QString message = kSignupFailed;
    ApiException::FieldErrors fieldErrors;
    const auto doc = response.json();
    if (doc && doc->isObject()) {
        const QJsonObject body = doc->object();
        if (const auto text = ApiCall::message(*doc)) message = *text;
        const QJsonValue errors = body.value(QStringLiteral("errors"));
        if (errors.isObject()) {
            fieldErrors = ApiCall::fieldErrors(response);
            if (!fieldErrors.isEmpty())
                message = QStringLiteral("Please correct the highlighted fields.");
        }
    } else if (doc && doc->isArray()) {
        // A list of sentences, one a line; blank ones say nothing.
        QStringList lines;
        for (const QJsonValue& item : doc->array()) {
            const QString line = JsonRead::textForm(item);
            if (!line.trimmed().isEmpty()) lines << line;
        }
        if (!lines.isEmpty()) message = lines.join(QLatin1Char('\n'));
    }
    return ApiException(message, fieldErrors);
}
}  // namespace

SignupRepository::SignupRepository(QString basePath) : m_basePath(std::move(basePath)) {}

QCoro::Task<SignupInfo> SignupRepository::createSignup(SignupInfo info) const {
    ApiRequest request =
        ApiRequest::post(m_basePath + QStringLiteral("/register")).sending(ApiHeaders::json());
    request.jsonBody = OrderedJson::write(info.orderedFields());
    // Nothing of this object is touched after the wait: the caller may be gone by then.
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    if (!response.hasHttpAnswer()) throw NetworkFailure::withDetail(response);
    qDebug("sign-up: HTTP %d", response.status);
    if (!response.isOk()) throw signupRefusal(response);

    // The answer is the account as the server took it, read at its top level. A success status
    // with any other body (a page, a list, a value of another kind) says nothing of what became
    // of the sign-up: the account may or may not exist (UnreadWriteAnswer).
    co_return ApiCall::readWriteAnswer([&response] {
        const auto doc = response.json();
        if (!doc || !doc->isObject())
            throw AppError(QStringLiteral("The answer to the sign-up is not a JSON object"));
        return SignupInfo::fromJson(doc->object());
    });
}
