#pragma once

#include <QString>

#include <exception>

// The two ways a failure raised with a message reads: its text form, "Exception: " followed by
// the message, as the dashboard's cards and the till show it; and the message alone, as every
// other page shows it. The prefix is written here and taken off here, nowhere else.
namespace ErrorText {

inline const QString kPrefix = QStringLiteral("Exception: ");

// The user-facing text of a caught failure: the message of an AppError, the text of any other
// exception, without a leading "Exception: " and trimmed.
QString of(const std::exception& error);

// The failure's whole text form, as a failure raised with a message writes itself:
// "Exception: " followed by the message (nothing is removed).
QString textForm(const std::exception& error);
QString textForm(const QString& message);

// `text` trimmed, without a leading "Exception:" (in any case) and the blanks after it.
QString clean(const QString& message);
// `text` without the first "Exception: " wherever it stands (the rest is left as it is).
QString withoutFirstPrefix(const QString& text);

}  // namespace ErrorText
