#pragma once

#include "platform/http_client.h"
#include "utils/app_error.h"

#include <optional>

// A call that got no HTTP answer (no connection, a failed name lookup, a time-out, a dropped
// transfer), or an exchange whose answer could not be used at all. `kind()` tells the transport
// failures apart, so callers can word them themselves; `cause()` tells what failed also of a
// write whose outcome is unknown.
class NetworkFailure : public AppError {
public:
    // The standard sentence of `kind` (see standardText).
    explicit NetworkFailure(HttpClient::Transport kind)
        : AppError(standardText(kind, {})), m_kind(kind), m_cause(kind) {}
    NetworkFailure(HttpClient::Transport kind, const QString& text)
        : AppError(text), m_kind(kind), m_cause(kind) {}

    // The failure of a response that carries no HTTP answer, in our sentence for its kind (never
    // the operating system's own reason, such as "Connection refused").
    static NetworkFailure of(const ApiResponse& response) { return withDetail(response); }

    // The failure of a response that carries no HTTP answer: without `prefix`, the sentence of its
    // kind ("No internet connection. Please try again."); with one, `prefix` followed by the
    // kind's short description ("Network error: no internet connection").
    // A write whose outcome is unknown always reads as the standard sentence of that.
    static NetworkFailure withDetail(const ApiResponse& response, const QString& prefix = {}) {
        const HttpClient::Transport kind = HttpClient::classify(response);
        if (kind == HttpClient::Transport::OutcomeUnknown) {
            NetworkFailure unknown(HttpClient::Transport::OutcomeUnknown);
            unknown.m_cause = causeOf(response);
            return unknown;
        }
        if (prefix.isEmpty()) return NetworkFailure(kind);
        return NetworkFailure(kind, prefix + shortText(kind));
    }

    HttpClient::Transport kind() const noexcept { return m_kind; }
    // What the connection failed with (no connection, a time-out, anything else), also when the
    // request may have been carried out: a sign-in that timed out is worded as a time-out.
    HttpClient::Transport cause() const noexcept { return m_cause; }
    bool isNoConnection() const noexcept { return m_kind == HttpClient::Transport::NoConnection; }
    // A write whose connection failed after it was sent: it may have been carried out.
    bool isOutcomeUnknown() const noexcept {
        return m_kind == HttpClient::Transport::OutcomeUnknown;
    }

    static QString standardText(HttpClient::Transport kind, const QString& detail) {
        switch (kind) {
            case HttpClient::Transport::NoConnection:
                return QStringLiteral("No internet connection. Please try again.");
            case HttpClient::Transport::Timeout:
                return QStringLiteral("The request timed out. Please try again.");
            case HttpClient::Transport::OutcomeUnknown:
                return QStringLiteral(
                    "No answer came through after the request was sent; it may have been saved. "
                    "Check before trying again.");
            default:
                return detail.isEmpty() ? QStringLiteral("Network error. Please try again.")
                                        : QStringLiteral("Network error: %1").arg(detail);
        }
    }

    // What failed, in a few words that follow a caller's own prefix.
    static QString shortText(HttpClient::Transport kind) {
        switch (kind) {
            case HttpClient::Transport::NoConnection:
                return QStringLiteral("no internet connection");
            case HttpClient::Transport::Timeout:
                return QStringLiteral("the request timed out");
            default:
                return QStringLiteral("the server could not be reached");
        }
    }

private:
    static HttpClient::Transport causeOf(ApiResponse response) {
        response.outcomeUnknown = false;
        return HttpClient::classify(response);
    }

    HttpClient::Transport m_kind;
    HttpClient::Transport m_cause;
};
