#pragma once

#include <QString>

#include <exception>

namespace ErrorText {

// The user-facing text of a caught failure: the message of an AppError, the text of any other
// exception, with a leading "Exception: " removed and surrounding spaces trimmed.
QString of(const std::exception& error);

// The failure's whole text form, as a failure raised with a message writes itself:
// "Exception: " followed by the message (nothing is removed).
QString textForm(const std::exception& error);
QString textForm(const QString& message);
QString clean(const QString& message);

}  // namespace ErrorText
