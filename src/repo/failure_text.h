#pragma once

#include "repo/api_failure.h"
#include "utils/app_error.h"

#include <QString>

#include <exception>

// A value of an answer that the reading rules refuse (a text where a number belongs, an entry
// that is not an object): a failure of decoding, like a body that is not JSON.
class UnreadableAnswer : public AppError {
public:
    explicit UnreadableAnswer(const QString& detail) : AppError(detail) {}
};

// How failures are worded for the user, from what they tell (ApiFailure).
namespace FailureText {

// How a failure reads when it is shown whole, as the dashboard's cards show their errors: an
// error a repository raised itself (a refusal, a missing token) reads "Exception: " followed by
// its message; a failure of the transport (NetworkFailure) or of decoding (MalformedResponse,
// UnreadableAnswer) reads as its own description.
QString whole(const std::exception& error);

// A form's fixed sentences for the failures that are no answer of the server, and for a server
// that failed without saying why. An empty sentence leaves that case to `otherwise`.
struct Sentences {
    QString noConnection = {};  // the connection could not be made, or broke
    QString timeout = {};       // no answer in time
    QString network = {};       // any other failure of the transport
    QString serverError = {};   // a refusal with the status 500
    QString otherwise = {};     // anything else
};

// The sentence of `failure` among `sentences`: a failure of the transport by its kind (one whose
// outcome is unknown as a time-out when it timed out, else as any other failure of the
// transport: callers that tell such a write apart do so first), a refusal with the status 500 by
// `serverError`, anything else (and a case whose sentence is empty) by `otherwise`.
QString sentence(const ApiFailure& failure, const Sentences& sentences);

// Reads an answer with `read`, turning a refusal of the reading rules into UnreadableAnswer.
template <class F>
auto readAnswer(F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const UnreadableAnswer&) {
        throw;
    } catch (const AppError& e) {
        throw UnreadableAnswer(e.message());
    }
}

}  // namespace FailureText
