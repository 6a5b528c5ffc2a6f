#pragma once

#include "platform/http_client.h"
#include "utils/field_errors.h"

#include <QString>

#include <exception>

// What a failed call tells, read once from the failure its repository raised: where it failed,
// the HTTP status of a refusal, the transport's kind of a call that got no usable answer, the
// message and the server's field errors. Controllers word their sentences from it (see
// FailureText), never from the wording of a message.
struct ApiFailure {
    enum class Source {
        Raised,      // the repository's own failure with a message: a refusal, a missing token,
                     // an unreadable file (AppError, ApiException)
        Transport,   // no usable HTTP answer (NetworkFailure)
        Unreadable,  // an answer that could not be read (MalformedResponse, UnreadableAnswer)
        Other,       // any other exception
    };

    Source source = Source::Other;
    // Transport: what failed, as kind() tells it (OutcomeUnknown for a write that may have been
    // carried out) and as its cause (what the connection failed with even then).
    HttpClient::Transport transport = HttpClient::Transport::None;
    HttpClient::Transport cause = HttpClient::Transport::None;
    // The status of a refusal whose answer said nothing of its own (ServerFailure); 0 otherwise.
    int status = 0;
    // The failure's own text: the repository's message, or the transport's or reader's
    // description (never with the "Exception: " of its text form).
    QString message;
    FieldErrors fieldErrors;
    // Raised as an ApiException: a message and field errors, as the sign-in, sign-up and product
    // repositories report an answer (and some of their own failures).
    bool isApiException = false;

    static ApiFailure of(const std::exception& error);

    bool isTransport() const { return source == Source::Transport; }
    bool isOutcomeUnknown() const { return transport == HttpClient::Transport::OutcomeUnknown; }
    // How the failure reads whole: "Exception: " followed by the message for a failure raised
    // with a message, the description alone for a failure of the transport or of reading.
    QString textForm() const;
};
