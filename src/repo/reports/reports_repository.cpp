#include "repo/reports/reports_repository.h"

#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The text of an accepted request: its "message", else our sentence. An empty "message" is
// passed on as it is: the page then shows its own sentence. A body that is not a JSON object
// is no answer to read.
QString acceptedText(const ApiResponse& response) {
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw AppError(u"the answer is not an object"_s);
    const QJsonValue message = body.object().value("message"_L1);
    if (message.isNull() || message.isUndefined()) return u"Report generated successfully"_s;
    return JsonRead::textForm(message);
}
}  // namespace

QCoro::Task<QString> ReportRepository::generateReport(QString dateFrom, QString dateTo,
                                                      QString email, QString paymentMethod,
                                                      QString reportType) const {
    const QString token = ApiCall::requireToken();
    ApiRequest call =
        ApiRequest::post(u"/api/reports/generate"_s).sending(ApiHeaders::json()).token(token);
    call.jsonBody = OrderedJson::Object{
        {u"email"_s, email},
        {u"report_type"_s, reportType},
        {u"date_from"_s, dateFrom},
        {u"date_to"_s, dateTo},
        {u"payment_method"_s,
         paymentMethod}}.toJson();
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    ApiCall::requireAnswer(response);
    if (response.status >= 200 && response.status <= 299)
        co_return ApiCall::readWriteAnswer([&] { return acceptedText(response); });
    const auto body = response.json();
    if (!body) throw AppError(u"Server error: "_s + QString::fromUtf8(response.body));
    if (auto first = ApiCall::firstFieldError(response)) throw AppError(*first);
    throw AppError(ApiCall::message(*body).value_or(u"Failed to generate report"_s));
}
