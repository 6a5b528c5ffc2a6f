#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <utility>

// The one read behind the revenue and the sales metrics: GET `path`?period=<period>&limit=30.
namespace MetricsCall {

struct Wording {
    QString path;      // "/api/revenue-metrics"
    QString fallback;  // "Failed to fetch revenue metrics": a refusal without a "message"
    QString prefix;    // "Error fetching revenue metrics: ": before every failure's reason
};

// Hands the answer's "data" object to `read`. A session without a token fails before sending
// ("No authentication token found"). Only HTTP 200 with "status" "success" and a "data" object
// is success; another answer fails with its "message", else `fallback`. Every failure, a value
// that `read` refuses included, is one AppError of `prefix` followed by the reason as it reads
// whole (FailureText::whole): a refusal reads "<prefix>Exception: <message>", a body that is not
// JSON "<prefix>" and the decoder's description.
QCoro::Task<void> fetch(Wording wording, QString period,
                        std::function<void(const QJsonObject&)> read);

// The same, reading the answer as a `Metrics` (Metrics::fromJson).
template <class Metrics>
QCoro::Task<Metrics> fetchAs(Wording wording, QString period) {
    Metrics metrics;
    co_await fetch(std::move(wording), std::move(period),
                   [&metrics](const QJsonObject& data) { metrics = Metrics::fromJson(data); });
    co_return metrics;
}

}  // namespace MetricsCall
