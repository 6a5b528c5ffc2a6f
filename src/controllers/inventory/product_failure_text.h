#pragma once

#include "platform/user_notices.h"
#include "repo/api_failure.h"
#include "repo/write_outcome.h"
#include "utils/field_errors.h"

#include <QString>

#include <exception>

// How the product form words a failure for the user, and the red notice that shows it.
class ProductFailureText {
public:
    static inline const QString kSomethingWrong =
        QStringLiteral("Something went wrong. Please try again.");

    // A failure of a product request: a write whose outcome is unknown by the standard sentence
    // of that; the product repository's ApiException by its field errors or message through
    // `mapped`; a failure of the transport by its kind; any other by its message through
    // `mapped`.
    static QString of(const ApiFailure& failure);
    static QString of(const std::exception& error) { return of(ApiFailure::of(error)); }
    // A write that did not end stored, by what its failure told.
    static QString of(const WriteOutcome& outcome) { return of(outcome.failure()); }
    // The server's wording made plain (an oversized or wrongly typed image, a lost session, a
    // server fault); a blank text reads as kSomethingWrong, any other is kept, trimmed.
    static QString mapped(const QString& text);
    // Every message of every field, trimmed, the blank ones dropped, one per line.
    static QString joinFieldErrors(const FieldErrors& fieldErrors);
    // The red "Error" notice of the product form (a blank message reads as kSomethingWrong).
    static Notice notice(const QString& message);
};
