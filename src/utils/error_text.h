#pragma once

#include <QString>

#include <exception>

namespace ErrorText {

// The user-facing text of a caught failure: the message of an AppError, the text of any other
// exception, with a leading "Exception: " removed and surrounding spaces trimmed.
QString of(const std::exception& error);
QString clean(const QString& message);

}  // namespace ErrorText
