#pragma once

#include <QString>

// The outcome of a request that answers with a message rather than with data.
struct ApiResult {
    bool ok = false;
    QString message;

    static ApiResult success(const QString& message) { return {true, message}; }
    static ApiResult error(const QString& message) { return {false, message}; }

    bool operator==(const ApiResult&) const = default;
};
