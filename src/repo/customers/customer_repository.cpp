#include "repo/customers/customer_repository.h"

#include "repo/api_call.h"
#include "repo/malformed_response.h"
#include "repo/unread_write_answer.h"
#include "utils/api_exception.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// The text form of the body's "status" in lower case; empty when it has none.
QString statusWord(const QJsonObject& body) {
    const QJsonValue status = body.value("status"_L1);
    if (status.isNull() || status.isUndefined()) return {};
    return JsonRead::textForm(status).toLower();
}
}  // namespace

QList<Customer> CustomerRepository::readCustomers(const ApiResponse& response) {
    ApiCall::requireAnswer(response);
    if (!isSuccessStatus(response.status))
        throw AppError(u"%1 (%2)"_s.arg(kFetchFailed).arg(response.status));
    const QJsonDocument doc = ApiCall::decode(response);
    if (!doc.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    const QJsonObject body = doc.object();
    if (statusWord(body) != "success"_L1)
        throw AppError(ApiCall::message(doc).value_or(kFetchFailed));

    QList<Customer> customers;
    const QJsonValue data = body.value("data"_L1);
    if (!data.isArray()) return customers;
    const QJsonArray list = data.toArray();
    customers.reserve(list.size());
    for (const QJsonValue& entry : list) {
        // Entries that are not objects are not customers; the others keep their order.
        if (entry.isObject()) customers.append(Customer::fromApi(entry.toObject()));
    }
    return customers;
}

ApiResult CustomerRepository::readReminderAnswer(int status, const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    const bool statusOk = isSuccessStatus(status);
    // A success whose body is neither empty nor JSON (an HTML page, JSON cut short, binary) is
    // no answer of the server's: the reminder may have been sent.
    if (statusOk && error.error != QJsonParseError::NoError && !body.trimmed().isEmpty())
        throw UnreadWriteAnswer(u"the answer is not JSON"_s);
    if (!doc.isObject()) {
        return statusOk ? ApiResult::success(kReminderSent)
                        : ApiResult::error(u"%1 (%2)"_s.arg(kReminderFailed).arg(status));
    }
    const QJsonObject object = doc.object();
    const bool saysSuccess = statusWord(object) == "success"_L1;
    // A refused request is a failure whatever its body claims; its own words would say that it
    // worked, so the status code is told instead.
    if (!statusOk && saysSuccess)
        return ApiResult::error(u"%1 (%2)"_s.arg(kReminderFailed).arg(status));
    // A blank message is no message.
    const QString text =
        ApiCall::message(doc).value_or(saysSuccess ? kReminderSent : kReminderFailed);
    return saysSuccess ? ApiResult::success(text) : ApiResult::error(text);
}

QCoro::Task<QList<Customer>> CustomerRepository::fetchCustomers() const {
    ApiRequest call = ApiRequest::get(u"/api/customers"_s).sending(ApiHeaders::json());
    call.token(ApiCall::requireToken());
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    co_return readCustomers(response);
}

QCoro::Task<QString> CustomerRepository::sendReminder(qint64 customerId, QString message) const {
    ApiRequest call =
        ApiRequest::post(u"/api/customers/"_s + ApiRequest::segment(QString::number(customerId)) +
                         u"/send-reminder"_s);
    call.sending(ApiHeaders::json()).token(ApiCall::requireToken());
    QJsonObject body;
    if (!message.trimmed().isEmpty()) body.insert("message"_L1, message);
    call.json(body);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    ApiCall::requireAnswer(response);
    const ApiResult result = readReminderAnswer(response.status, response.body);
    if (!result.ok) throw ApiException(result.message);
    co_return result.message;
}
