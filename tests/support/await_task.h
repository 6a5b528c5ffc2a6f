#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <QCoroTask>

#include "platform/session_epoch.h"
#include "support/event_wait.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Runs the event loop until a coroutine finishes and returns its value, or rethrows what it threw.
// (QCoro::waitFor never returns when the awaited task throws; this wrapper catches first.)
namespace detail {
// What the task ended with. It is shared with the coroutine that awaits the task: a wait that
// gives up leaves that coroutine running, and what it writes when the task ends at last must
// land in memory that still lives.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};
struct VoidOutcome {
    std::exception_ptr error;
    bool done = false;
};

template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

inline QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::shared_ptr<VoidOutcome> outcome) {
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// A deadline only guards against a hang. Under the sanitizers everything runs several times
// slower, and slower still beside other work, so every deadline is longer there.
#ifdef OVRA_SANITIZE
inline constexpr int kDeadlineScale = 4;
#else
inline constexpr int kDeadlineScale = 1;
#endif

inline void spin(const bool& done, int timeoutMs) {
    QDeadlineTimer deadline(qint64(timeoutMs) * kDeadlineScale);
    while (!done && !deadline.hasExpired()) waitForEvents();
    if (!done) throw std::runtime_error("awaitTask: the task did not finish in time");
}
}  // namespace detail

template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 15000) {
    const auto outcome = std::make_shared<detail::Outcome<T>>();
    auto runner = detail::capture<T>(std::move(task), outcome);
    detail::spin(outcome->done, timeoutMs);
    if (outcome->error) std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

inline void awaitTask(QCoro::Task<void> task, int timeoutMs = 15000) {
    const auto outcome = std::make_shared<detail::VoidOutcome>();
    auto runner = detail::captureVoid(std::move(task), outcome);
    detail::spin(outcome->done, timeoutMs);
    if (outcome->error) std::rethrow_exception(outcome->error);
}

// Runs the event loop until the task ends; true when it ended because an answer it waited for
// came after the session that asked ended (the answer was handed to no one). Anything else the
// task threw is rethrown.
template <class T>
bool droppedWithSession(QCoro::Task<T> task, int timeoutMs = 15000) {
    try {
        awaitTask(std::move(task), timeoutMs);
    } catch (const SessionEnded&) {
        return true;
    }
    return false;
}

// Runs the event loop until `condition` holds or the time is up; returns the condition. The time
// is generous: a condition that holds ends the wait at once, and under the sanitizers, with the
// whole suite running beside it, a page can take seconds to answer.
template <class F>
bool waitUntil(F&& condition, int timeoutMs = 15000) {
    QDeadlineTimer deadline(qint64(timeoutMs) * detail::kDeadlineScale);
    while (!condition() && !deadline.hasExpired()) waitForEvents();
    return condition();
}
