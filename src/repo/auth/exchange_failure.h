#pragma once

#include "platform/http_client.h"
#include "utils/app_error.h"

// The exchange with the server itself failed: no HTTP answer (no connection, a failed name
// lookup, a dropped transfer) or an answer that could not be read. `kind` tells the transport
// failures apart; an unreadable answer is Transport::Other.
class ExchangeFailure : public AppError {
public:
    ExchangeFailure(HttpClient::Transport kind, QString text) : AppError(std::move(text)), m_kind(kind) {}

    // The failure of a response that carries no HTTP answer, its text prefixed by `prefix`.
    static ExchangeFailure noAnswer(const ApiResponse& response, const QString& prefix = {}) {
        QString detail = response.errorString.trimmed();
        if (detail.isEmpty()) detail = QStringLiteral("Connection failed");
        return ExchangeFailure(HttpClient::classify(response), prefix + detail);
    }

    HttpClient::Transport kind() const noexcept { return m_kind; }

private:
    HttpClient::Transport m_kind;
};
