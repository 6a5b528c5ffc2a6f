#pragma once

#include "utils/app_error.h"

#include <QString>

#include <exception>

// A value of an answer that the reading rules refuse (a text where a number belongs, an entry
// that is not an object): a failure of decoding, like a body that is not JSON.
class UnreadableAnswer : public AppError {
public:
    explicit UnreadableAnswer(const QString& detail) : AppError(detail) {}
};

// How a failure reads when it is shown whole, as the dashboard's cards show their errors: an
// error a repository raised itself (a refusal, a missing token) reads "Exception: " followed by
// its message; a failure of the transport (NetworkFailure) or of decoding (MalformedResponse,
// UnreadableAnswer) reads as its own description.
namespace FailureText {

QString whole(const std::exception& error);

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
