#include "repo/transaction/transaction_repo.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/network_failure.h"
#include "repo/unread_write_answer.h"
#include "utils/app_error.h"
#include "utils/error_text.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kNotAnObject = u"Unexpected response format: the answer is not a JSON object"_s;

// The answer's "message", else its "error", else the fixed reason.
QString reasonOf(const ApiResponse& response) {
    if (auto text = ApiCall::message(response)) return *text;
    const QJsonValue error = response.object().value("error"_L1);
    const QString text = JsonRead::text(error);
    return text.trimmed().isEmpty() ? TransactionRepo::kFallbackReason : text;
}

// Our sentence for a call that got no HTTP answer, by its kind.
QString transportReason(const ApiResponse& response) {
    return NetworkFailure::standardText(HttpClient::classify(response), {});
}

// The "data" list of a 200 answer; throws AppError with the reason otherwise.
QJsonArray dataList(const ApiResponse& response, const QString& statusPrefix) {
    if (!response.hasHttpAnswer()) throw AppError(transportReason(response));
    if (response.status != 200) throw AppError(statusPrefix + QString::number(response.status));
    const auto doc = response.json();
    if (!doc || !doc->isObject()) throw AppError(kNotAnObject);
    const QJsonValue data = doc->object().value("data"_L1);
    if (data.isNull() || data.isUndefined()) return {};
    if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
    return data.toArray();
}

QJsonObject element(const QJsonValue& value) {
    if (!value.isObject())
        throw AppError(u"Unexpected response format: an entry of \"data\" is not an object"_s);
    return value.toObject();
}

ApiRequest read(const QString& path) {
    ApiRequest call = ApiRequest::get(path).sending(ApiHeaders::json());
    // Sent also without a stored token: the server's refusal is reported like any other.
    if (const auto token = ApiCall::sessionToken()) call.token(*token);
    return call;
}

// Every entry of the "data" list of the answer to GET `path`, each read by T::fromJson. Any
// failure throws AppError with `errorPrefix` and the reason (`statusPrefix` and the status for an
// answer other than 200).
template <typename T>
QCoro::Task<QList<T>> readSales(QString path, QString statusPrefix, QString errorPrefix) {
    const ApiResponse response = co_await HttpClient::send(read(path));
    QList<T> list;
    try {
        const QJsonArray data = dataList(response, statusPrefix);
        list.reserve(data.size());
        for (const QJsonValue& value : data) list.append(T::fromJson(element(value)));
    } catch (const AppError& e) {
        throw AppError(errorPrefix + e.message());
    }
    co_return list;
}

// The transaction of a 200 or 201 answer: its "data" object, or the whole body when there is no
// "data" (or it is null). Throws AppError with what cannot be read.
Transaction recordedSale(const ApiResponse& response) {
    const auto doc = response.json();
    if (!doc || !doc->isObject()) throw AppError(kNotAnObject);
    const QJsonObject body = doc->object();
    const QJsonValue data = body.value("data"_L1);
    if (data.isNull() || data.isUndefined()) return Transaction::fromJson(body);
    if (!data.isObject())
        throw AppError(u"Unexpected response format: \"data\" is not an object"_s);
    return Transaction::fromJson(data.toObject());
}
}  // namespace

QCoro::Task<Transaction> TransactionRepo::createTransaction(CreateTransactionRequest request) {
    ApiRequest call = ApiRequest::post(u"/api/createTransaction"_s).sending(ApiHeaders::json());
    call.jsonBody = request.toJson();
    // Sent also without a stored token: the server's refusal is reported like any other.
    if (const auto token = ApiCall::sessionToken()) call.token(*token);

    const ApiResponse response = co_await HttpClient::send(std::move(call));
    // Every failure reaches the caller wrapped: the prefix, then the text form of the failure.
    if (!response.hasHttpAnswer())
        throw NetworkFailure(HttpClient::classify(response),
                             kErrorPrefix + ErrorText::textForm(transportReason(response)));
    if (!response.isOk()) throw AppError(kErrorPrefix + ErrorText::textForm(reasonOf(response)));

    // The sale the server answered with. An answer that cannot be read as one (an HTML page, JSON
    // cut short or of another shape) tells nothing of the sale: it may or may not be recorded.
    try {
        co_return ApiCall::readWriteAnswer([&response] { return recordedSale(response); });
    } catch (const UnreadWriteAnswer& unread) {
        throw UnreadWriteAnswer(kErrorPrefix + ErrorText::textForm(unread.message()));
    }
}

QCoro::Task<QList<Transaction>> TransactionRepo::fetchTransactionList() {
    return readSales<Transaction>(u"/api/allTransaction"_s, u"Failed to load transactions: "_s,
                                  u"Error fetching transaction list: "_s);
}

QCoro::Task<QList<TransactionItem>> TransactionRepo::fetchTransactionItems() {
    return readSales<TransactionItem>(u"/api/allTransProduct"_s,
                                      u"Failed to load transaction items: "_s,
                                      u"Error fetching transaction items: "_s);
}
