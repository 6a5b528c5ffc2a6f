/*
 * Sorts a caught exception by its dynamic type into an ApiFailure, then words that value for the
 * user. ApiFailure::of does the sorting once; textForm gives the failure's own message, while
 * sentence ignores the message and picks among a form's fixed texts by transport kind and status.
 */
#include "repo/failure_text.h"

#include "repo/malformed_response.h"
#include "repo/network_failure.h"
#include "repo/server_failure.h"
#include "repo/unread_write_answer.h"
#include "utils/api_exception.h"
#include "utils/error_text.h"

ApiFailure ApiFailure::of(const std::exception& error) {
    ApiFailure failure;
    if (const auto* app = dynamic_cast<const AppError*>(&error)) {
        failure.message = app->message();
        // A first classification only: the transport and reading branches below replace it, while
        // those for ApiException and ServerFailure leave it, so textForm treats such errors as
        // raised.
        failure.source = Source::Raised;
    } else {
        failure.message = QString::fromUtf8(error.what());
    }
    if (dynamic_cast<const UnreadWriteAnswer*>(&error)) {
        // Answered, but not with the answer read: the write may have been carried out.
        failure.source = Source::Unreadable;
        failure.transport = HttpClient::Transport::OutcomeUnknown;
        failure.cause = HttpClient::Transport::Other;
    } else if (const auto* network = dynamic_cast<const NetworkFailure*>(&error)) {
        failure.source = Source::Transport;
        failure.transport = network->kind();
        failure.cause = network->cause();
    } else if (dynamic_cast<const MalformedResponse*>(&error) ||
               dynamic_cast<const UnreadableAnswer*>(&error)) {
        failure.source = Source::Unreadable;
    } else if (const auto* api = dynamic_cast<const ApiException*>(&error)) {
        failure.isApiException = true;
        failure.fieldErrors = api->fieldErrors();
    } else if (const auto* refusal = dynamic_cast<const ServerFailure*>(&error)) {
        failure.status = refusal->status();
    }
    return failure;
}

QString ApiFailure::textForm() const {
    return source == Source::Raised ? ErrorText::textForm(message) : message;
}

namespace FailureText {

QString whole(const std::exception& error) { return ApiFailure::of(error).textForm(); }

QString sentence(const ApiFailure& failure, const Sentences& sentences) {
    const auto orOtherwise = [&sentences](const QString& chosen) {
        // Only an empty sentence falls back; one made of spaces is returned as it is.
        return chosen.isEmpty() ? sentences.otherwise : chosen;
    };
    if (failure.isTransport()) {
        HttpClient::Transport kind = failure.transport;
        // An unknown outcome has no sentence of its own, so its cause decides: Timeout gives the
        // timeout sentence, and any other cause, even NoConnection, gives the network one.
        if (kind == HttpClient::Transport::OutcomeUnknown)
            kind = failure.cause == HttpClient::Transport::Timeout ? HttpClient::Transport::Timeout
                                                                    : HttpClient::Transport::Other;
        switch (kind) {
            case HttpClient::Transport::NoConnection:
                return orOtherwise(sentences.noConnection);
            case HttpClient::Transport::Timeout:
                return orOtherwise(sentences.timeout);
            default:
                return orOtherwise(sentences.network);
        }
    }
    // Exactly 500: a 503, for example, gets `otherwise`.
    if (failure.status == 500) return orOtherwise(sentences.serverError);
    return sentences.otherwise;
}

}  // namespace FailureText
