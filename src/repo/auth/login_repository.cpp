#include "repo/auth/login_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/network_failure.h"
#include "utils/ordered_json.h"
#include "utils/api_exception.h"
#include "utils/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Texts as they are, lists and objects as JSON, other values in their plain text form. A blank
// sentence is left for the sign-in page, which words it from the field errors.
ApiException loginRefusal(const ApiResponse& response) {
    QString message = QStringLiteral("Login failed");
    ApiException::FieldErrors fieldErrors;
    const auto doc = response.json();
    if (doc && doc->isObject()) {
        const QJsonObject body = doc->object();
        const QJsonValue text = body.value(QStringLiteral("message"));
        const QJsonValue error = body.value(QStringLiteral("error"));
        if (!JsonRead::isAbsent(text) && !JsonRead::textForm(text).isEmpty())
            message = JsonRead::textForm(text);
        else if (!JsonRead::isAbsent(error) && !JsonRead::textForm(error).isEmpty())
            message = JsonRead::textForm(error);

        const QJsonValue errors = body.value(QStringLiteral("errors"));
        if (errors.isObject()) {
            fieldErrors = ApiCall::fieldErrors(response);
            // The generic "given data was invalid" says less than the first field message.
            if ((message.trimmed().isEmpty() ||
                 message.toLower().contains(QLatin1String("given data was invalid"))) &&
                !fieldErrors.isEmpty()) {
                message = fieldErrors.first().value(0);
            }
        }
    }
    return ApiException(message, fieldErrors);
}
}  // namespace

QCoro::Task<LoginResponse> LoginRepository::login(LoginModel model) const {
    ApiRequest request = ApiRequest::post(QStringLiteral("/api/login")).sending(ApiHeaders::json());
    request.jsonBody = OrderedJson::write(model.orderedFields());
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    if (!response.hasHttpAnswer()) throw NetworkFailure::withDetail(response);
    qDebug("sign-in: HTTP %d", response.status);
    if (response.status != 200) throw loginRefusal(response);

    const auto doc = response.json();
    if (!doc || !doc->isObject())
        throw NetworkFailure(HttpClient::Transport::Other,
                              QStringLiteral("Unexpected sign-in answer: the body is not a JSON object"));
    co_return LoginResponse::fromJson(doc->object());
}
