#pragma once

#include "utils/app_error.h"

#include <QString>

// A write answered with a success status whose body is not the answer its repository reads (an
// HTML page, JSON cut short or of another shape, binary): what a captive portal or a broken proxy
// sends. The server may or may not hold the write, so it is neither stored nor refused: its
// outcome is unknown (see WriteOutcome).
class UnreadWriteAnswer : public AppError {
public:
    explicit UnreadWriteAnswer(const QString& detail) : AppError(detail) {}
};
