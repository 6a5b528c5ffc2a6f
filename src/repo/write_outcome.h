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

// What became of a write (POST, PUT, DELETE) the user asked for, as the repositories report it:
//   Stored     the server answered that it holds the change;
//   NotStored  it did not take it (refused, or the request never left): `reason` says why, and
//              `fieldErrors` holds the server's per-field messages;
//   Unknown    it was sent, but its answer was lost, cut short, or pointed elsewhere: the server
//              may hold the change. Such a write is never sent again unasked.
//
// Repositories report a write that did not end stored by throwing (AppError, ApiException,
// NetworkFailure); WriteOutcome::of reads such a failure, and WriteOutcome::run awaits a write and
// hands back its outcome together with its result, so that a controller branches on the state
// rather than on the wording of a message. What the failure told (its transport's kind, a
// refusal's status and field errors) stays with the outcome (`failure()`), for the controller to
// word in its own sentences.
template <class T>
struct WriteResult;

class WriteOutcome {
public:
    enum class State { Stored, NotStored, Unknown };

    static WriteOutcome stored() { return WriteOutcome(State::Stored, {}, {}); }
    static WriteOutcome notStored(QString reason, FieldErrors fieldErrors = {}) {
        ApiFailure failure;
        failure.source = ApiFailure::Source::Raised;
        failure.message = reason;
        failure.fieldErrors = fieldErrors;
        return WriteOutcome(State::NotStored, std::move(reason), std::move(failure));
    }
    // Not stored because the server's answer refused it.
    static WriteOutcome refused(QString reason, FieldErrors fieldErrors = {}) {
        WriteOutcome outcome = notStored(std::move(reason), std::move(fieldErrors));
        outcome.m_refused = outcome.m_failure.isApiException = true;
        return outcome;
    }
    static WriteOutcome unknown(QString reason = standardUnknownText()) {
        ApiFailure failure;
        failure.source = ApiFailure::Source::Transport;
        failure.transport = failure.cause = HttpClient::Transport::OutcomeUnknown;
        failure.message = reason;
        return WriteOutcome(State::Unknown, std::move(reason), std::move(failure));
    }

    // What a write's failure says of it: a NetworkFailure of a write sent without a usable
    // answer is Unknown; anything else is NotStored, with the failure's user-facing text (see
    // ErrorText::of) and, for an ApiException, the server's field errors (a refusal).
    static WriteOutcome of(const std::exception& error) {
        ApiFailure failure = ApiFailure::of(error);
        if (failure.isOutcomeUnknown()) {
            QString reason = failure.message;
            return WriteOutcome(State::Unknown, std::move(reason), std::move(failure));
        }
        WriteOutcome outcome(State::NotStored, ErrorText::of(error), std::move(failure));
        outcome.m_refused = outcome.m_failure.isApiException;
        return outcome;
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
    bool isNotStored() const { return m_state == State::NotStored; }
    bool isUnknown() const { return m_state == State::Unknown; }
    // Not stored, as the server's answer said (an ApiException); otherwise the request did not
    // leave or was not answered in a usable way.
    bool isRefused() const { return m_refused; }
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
    bool m_refused = false;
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
