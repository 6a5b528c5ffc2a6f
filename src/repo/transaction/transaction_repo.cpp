#include "repo/transaction/transaction_repo.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/network_failure.h"
#include "utils/app_error.h"
#include "utils/error_text.h"
#include "utils/json_read.h"

#include <QDebug>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
// The answer's "message", else its "error", else the fixed reason.
QString reasonOf(const ApiResponse& response) {
    if (auto text = ApiCall::message(response)) return *text;
    const QJsonValue error = response.object().value("error"_L1);
    const QString text = JsonRead::text(error);
    return text.trimmed().isEmpty() ? TransactionRepo::kFallbackReason : text;
}

QString transportReason(const ApiResponse& response) {
    switch (HttpClient::classify(response)) {
        case HttpClient::Transport::NoConnection:
            return u"No internet connection. Please try again."_s;
        case HttpClient::Transport::Timeout:
            return u"The request timed out. Please try again."_s;
        default:
            return u"The server could not be reached."_s;
    }
}
// The "data" list of a 200 answer; throws AppError with the reason otherwise.
QJsonArray dataList(const ApiResponse& response, const QString& statusPrefix) {
    if (!response.hasHttpAnswer()) throw AppError(transportReason(response));
    if (response.status != 200) throw AppError(statusPrefix + QString::number(response.status));
    const auto doc = response.json();
    if (!doc || !doc->isObject()) throw AppError(u"Unexpected response format: the answer is not a JSON object"_s);
    const QJsonValue data = doc->object().value("data"_L1);
    if (data.isNull() || data.isUndefined()) return {};
    if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
    return data.toArray();
}

QJsonObject element(const QJsonValue& value) {
    if (!value.isObject()) throw AppError(u"Unexpected response format: an entry of \"data\" is not an object"_s);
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
}  // namespace

QCoro::Task<std::optional<Transaction>> TransactionRepo::createTransaction(CreateTransactionRequest request) {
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

    // Recorded. What follows only reads the answer back; an unreadable answer does not undo the
    // sale.
    const auto doc = response.json();
    if (!doc || !doc->isObject()) {
        qDebug("createTransaction: the answer is not a JSON object");
        co_return std::nullopt;
    }
    const QJsonObject body = doc->object();
    const QJsonValue data = body.value("data"_L1);
    if (!data.isNull() && !data.isUndefined() && !data.isObject()) {
        qDebug("createTransaction: \"data\" is not an object");
        co_return std::nullopt;
    }
    try {
        co_return Transaction::fromJson(data.isObject() ? data.toObject() : body);
    } catch (const AppError&) {
        qDebug("createTransaction: the answer cannot be read as a transaction");
        co_return std::nullopt;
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
