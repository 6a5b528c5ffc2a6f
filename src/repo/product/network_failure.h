#pragma once

#include "platform/http_client.h"
#include "utils/app_error.h"

// A call that got no HTTP answer: no connection, a time-out or a broken transfer. Callers that
// word these failures themselves can tell the kinds apart with `kind()`.
class NetworkFailure : public AppError {
public:
    explicit NetworkFailure(HttpClient::Transport kind, const QString& detail = {})
        : AppError(textFor(kind, detail)), m_kind(kind) {}

    HttpClient::Transport kind() const noexcept { return m_kind; }
    bool isNoConnection() const noexcept { return m_kind == HttpClient::Transport::NoConnection; }

private:
    static QString textFor(HttpClient::Transport kind, const QString& detail) {
        switch (kind) {
            case HttpClient::Transport::NoConnection:
                return QStringLiteral("No internet connection. Please try again.");
            case HttpClient::Transport::Timeout:
                return QStringLiteral("The request timed out. Please try again.");
            default:
                return detail.isEmpty() ? QStringLiteral("Network error. Please try again.")
                                        : QStringLiteral("Network error: %1").arg(detail);
        }
    }

    HttpClient::Transport m_kind;
};
