/*
 * Turns a failed product request into the sentence the user reads and wraps such a sentence as an
 * error notice. The failure is sorted in a fixed order: unknown outcome first, then the server's
 * refusal, then transport trouble, then whatever text is left. Refusals and leftover text go
 * through a keyword match that swaps recognised wording for fixed sentences.
 */
#include "controllers/inventory/product_failure_text.h"

#include "repo/failure_text.h"
#include "utils/error_text.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

QString ProductFailureText::of(const ApiFailure& failure) {
    // Sent, and no usable answer came (lost, cut, redirected, or a page that is no answer): never
    // the reader's words, never a refusal.
    if (failure.isOutcomeUnknown()) return WriteOutcome::standardUnknownText();
    // Field messages win; the general message is used only when no field has a non-blank one.
    if (failure.isApiException) {
        QString text = joinFieldErrors(failure.fieldErrors);
        if (text.isEmpty()) text = failure.message;
        return mapped(text);
    }
    // Unknown outcomes have already returned, so these sentences can invite another try.
    if (failure.isTransport() && !failure.isOutcomeUnknown()) {
        return FailureText::sentence(
            failure,
            {.noConnection = u"No internet connection. Please check your network and try again."_s,
             .timeout = u"The request took too long. Please try again."_s,
             .network = u"Network error. Please check your internet and try again."_s});
    }
    return mapped(ErrorText::clean(ErrorText::withoutFirstPrefix(failure.textForm())));
}

// One trimmed message per line, in the entries' order; empty when all are blank, which of() relies
// on.
QString ProductFailureText::joinFieldErrors(const FieldErrors& fieldErrors) {
    QStringList lines;
    for (const FieldErrors::Entry& entry : fieldErrors) {
        for (const QString& message : entry.messages) {
            const QString t = message.trimmed();
            if (!t.isEmpty()) lines.append(t);
        }
    }
    return lines.join(u'\n');
}

// The first match wins and replaces the whole text, so order matters: "Network timeout" gives the
// network sentence, not the timeout one.
QString ProductFailureText::mapped(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return kSomethingWrong;
    const QString t = trimmed.toLower();
    const auto any = [&t](std::initializer_list<QLatin1StringView> words) {
        return std::any_of(words.begin(), words.end(),
                           [&t](QLatin1StringView w) { return t.contains(w); });
    };
    // Needs both groups: "Image exceeds 2048 KB" matches, "Image is required" falls through.
    if (any({"image"_L1}) && any({"2048"_L1, "2mb"_L1}))
        return u"Each image must be less than 2MB."_s;
    if (any({"jpg"_L1, "jpeg"_L1, "png"_L1}) && any({"only"_L1, "allowed"_L1, "extension"_L1}))
        return u"Only JPG / JPEG / PNG images are allowed."_s;
    if (any({"network"_L1, "socket"_L1, "failed host lookup"_L1}))
        return u"Network error. Please check your internet and try again."_s;
    if (any({"timeout"_L1, "timed out"_L1}))
        return u"The request took too long. Please try again."_s;
    if (any({"unauthorized"_L1, "unauthenticated"_L1, "token"_L1}))
        return u"Your session has expired. Please login again."_s;
    if (any({"500"_L1, "server error"_L1})) return u"Server error. Please try again in a moment."_s;
    // Unmatched text keeps its own case; the lower-cased copy serves matching only.
    return trimmed;
}

Notice ProductFailureText::notice(const QString& message) {
    const QString text = message.trimmed();
    return Notice{NoticeLook::productFailed, u"Error"_s, text.isEmpty() ? kSomethingWrong : text};
}
