#pragma once

#include "repo/api_failure.h"
#include "repo/network_failure.h"
#include "utils/api_exception.h"
#include "utils/error_text.h"
#include "utils/field_errors.h"

#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// What became of a write (POST, PUT, DELETE) the user asked for, decided once, here, from what
// its repository reported:
//   Stored    the server answered that it holds the change;
//   Refused   it is not stored: the server's answer refused it (its status, message and field
//             errors in `failure()`), or the repository refused it before sending (no session, a
//             file that cannot be read);
//   NotSent   the request never reached the server (no connection, reset or timed out before it
//             left): `failure().transport` says which;
//   Unknown   it was sent, but its answer was lost, cut short, pointed elsewhere (a redirect), or
//             came with a success status and a body that is not the answer read: the server may
//             hold the change. Such a write is never sent again unasked (WriteDoubt).
//
// Repositories report a write that did not end stored by throwing (AppError, ApiException,
// NetworkFailure, UnreadWriteAnswer); WriteOutcome::of reads such a failure, and
// WriteOutcome::run awaits a write and hands back its outcome together with its result, so that
// a controller branches on the state rather than on the wording of a message.
template <class T>
struct WriteResult;

class WriteOutcome {
public:
    enum class State { Stored, Refused, NotSent, Unknown };

    static WriteOutcome stored() { return WriteOutcome(State::Stored, {}, {}); }
    // Nothing was sent: the controller found a reason not to (a field, an empty cart, a doubt the
    // user kept).
    static WriteOutcome notSent(QString reason) {
        ApiFailure failure;
        failure.source = ApiFailure::Source::Raised;
        failure.message = reason;
        return WriteOutcome(State::NotSent, std::move(reason), std::move(failure));
    }
    // Not stored because the server's answer refused it.
    static WriteOutcome refused(QString reason, FieldErrors fieldErrors = {}) {
        ApiFailure failure;
        failure.source = ApiFailure::Source::Raised;
        failure.message = reason;
        failure.fieldErrors = std::move(fieldErrors);
        failure.isApiException = true;
        return WriteOutcome(State::Refused, std::move(reason), std::move(failure));
    }
    static WriteOutcome unknown(QString reason = standardUnknownText()) {
        ApiFailure failure;
        failure.source = ApiFailure::Source::Transport;
        failure.transport = failure.cause = HttpClient::Transport::OutcomeUnknown;
        failure.message = reason;
        return WriteOutcome(State::Unknown, std::move(reason), std::move(failure));
    }

    // What a write's failure says of it: a write sent without a usable answer is Unknown; a
    // failure of the transport before sending is NotSent; anything else is Refused, with the
    // failure's user-facing text (see ErrorText::of) and the server's field errors.
    static WriteOutcome of(const std::exception& error) {
        ApiFailure failure = ApiFailure::of(error);
        if (failure.isOutcomeUnknown()) {
            QString reason = failure.message;
            return WriteOutcome(State::Unknown, std::move(reason), std::move(failure));
        }
        const State state = failure.isTransport() ? State::NotSent : State::Refused;
        return WriteOutcome(state, ErrorText::of(error), std::move(failure));
    }

    // Awaits `write`: Stored with its value, or the outcome its failure tells. A SessionEnded
    // passes through (it is no failure: the answer belongs to a session that is gone).
    template <class T>
    static QCoro::Task<WriteResult<T>> run(QCoro::Task<T> write);
    static QCoro::Task<WriteOutcome> run(QCoro::Task<void> write) {
        try {
            co_await std::move(write);
            co_return stored();
        } catch (const std::exception& failure) {
            co_return of(failure);
        }
    }

    State state() const { return m_state; }
    bool isStored() const { return m_state == State::Stored; }
    bool isRefused() const { return m_state == State::Refused; }
    bool isNotSent() const { return m_state == State::NotSent; }
    // Known not to be stored: refused, or never sent.
    bool isNotStored() const { return isRefused() || isNotSent(); }
    bool isUnknown() const { return m_state == State::Unknown; }
    // Why it is not stored, or that it may be; empty when stored.
    const QString& reason() const { return m_reason; }
    const FieldErrors& fieldErrors() const { return m_failure.fieldErrors; }
    // What the failure told; an empty one (Source::Other) when stored.
    const ApiFailure& failure() const { return m_failure; }

    static QString standardUnknownText() {
        return NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {});
    }

private:
    WriteOutcome(State state, QString reason, ApiFailure failure)
        : m_state(state), m_reason(std::move(reason)), m_failure(std::move(failure)) {}

    State m_state;
    QString m_reason;
    ApiFailure m_failure;
};

// The outcome of one write and, when stored, what its repository answered.
template <class T>
struct WriteResult {
    WriteOutcome outcome;
    std::optional<T> value;  // set only when stored
};

template <class T>
QCoro::Task<WriteResult<T>> WriteOutcome::run(QCoro::Task<T> write) {
    try {
        T value = co_await std::move(write);
        co_return WriteResult<T>{stored(), std::move(value)};
    } catch (const std::exception& failure) {
        co_return WriteResult<T>{of(failure), std::nullopt};
    }
}
