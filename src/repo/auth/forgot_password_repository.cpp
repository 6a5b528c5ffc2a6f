#include "repo/auth/forgot_password_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/network_failure.h"
#include "repo/server_failure.h"
#include "repo/unread_write_answer.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString kNetworkError = QStringLiteral("Network error: ");

struct Call {
    QString path;
    QByteArray body;
    bool strict = false;
    QString successMessage;
    QString failureMessage;  // "%1" stands for the status code
};

QCoro::Task<QString> post(Call call) {
    ApiRequest request = ApiRequest::post(call.path).sending(ApiHeaders::json());
    request.jsonBody = call.body;
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    if (!response.hasHttpAnswer()) throw NetworkFailure::withDetail(response, kNetworkError);
    qDebug("password reset %s: HTTP %d", qPrintable(call.path), response.status);

    const auto doc = response.json();
    const bool isObject = doc && doc->isObject();
    if (call.strict && !isObject) {
        const QString notJson = kNetworkError + QStringLiteral("the answer is not a JSON object");
        // A success status with a body that is not the answer: the server may have carried the
        // request out, so it is neither done nor refused.
        if (response.isOk()) throw UnreadWriteAnswer(notJson);
        // An error status whose body cannot be read is a failed exchange, not a refusal that
        // names its status: a 500 page reads as any other unreadable answer.
        throw UnreadableAnswer(notJson);
    }
    const QJsonObject body = isObject ? doc->object() : QJsonObject();
    const QJsonValue message = body.value(QStringLiteral("message"));
    // A blank message says nothing: the standard sentence stands instead.
    const QString text = JsonRead::isAbsent(message) ? QString() : JsonRead::textForm(message);
    const bool blank = text.trimmed().isEmpty();
    if (response.isOk()) {
        co_return ApiCall::readWriteAnswer([&] {
            if (JsonRead::isAbsent(message)) return call.successMessage;
            if (call.strict && !message.isString())
                throw AppError(kNetworkError + QStringLiteral("the answer's message is not text"));
            return blank ? call.successMessage : text;
        });
    }
    if (!blank) throw AppError(text);
    // The send's own sentence names the status, and its failure carries it (a 500 reads as a
    // server error); the other two say only what failed.
    if (call.failureMessage.contains(QLatin1String("%1")))
        throw ServerFailure(response.status, call.failureMessage.arg(response.status));
    throw AppError(call.failureMessage);
}
}  // namespace

QCoro::Task<QString> ForgotPasswordRepository::sendResetEmail(QString email) const {
    return post({QStringLiteral("/api/forgot-password"),
                 OrderedJson::write({{QStringLiteral("email"), email.trimmed()}}), false,
                 QStringLiteral("Reset code sent to email"),
                 QStringLiteral("Failed to send reset email (HTTP %1)")});
}

QCoro::Task<QString> ForgotPasswordRepository::verifyResetCode(QString code, QString email) const {
    return post({QStringLiteral("/api/verify-reset-code"),
                 OrderedJson::write({{QStringLiteral("email"), email.trimmed()},
                                     {QStringLiteral("code"), code.trimmed()}}),
                 true, QStringLiteral("Code verified"),
                 QStringLiteral("Invalid verification code")});
}

QCoro::Task<QString> ForgotPasswordRepository::resetPassword(QString code, QString email,
                                                             QString password,
                                                             QString passwordConfirmation) const {
    return post(
        {QStringLiteral("/api/reset-password"),
         OrderedJson::write({{QStringLiteral("email"), email.trimmed()},
                             {QStringLiteral("code"), code.trimmed()},
                             {QStringLiteral("password"), password},
                             {QStringLiteral("password_confirmation"), passwordConfirmation}}),
         true, QStringLiteral("Password reset successful"),
         QStringLiteral("Failed to reset password")});
}
