#pragma once

#include "utils/app_error.h"

// An answer whose body is not JSON (an HTML error page, an empty body where JSON was due).
class MalformedResponse : public AppError {
public:
    explicit MalformedResponse(const QString& detail)
        : AppError(QStringLiteral("Invalid response from the server: %1").arg(detail)) {}

    // The JSON reader's own description of what it could not read, with no words of ours.
    static MalformedResponse readerSaid(const QString& readerError) {
        return MalformedResponse(readerError, ReaderText{});
    }

private:
    struct ReaderText {};
    MalformedResponse(const QString& readerError, ReaderText) : AppError(readerError) {}
};
