#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// A result that arrives later, awaited by one coroutine. The waiting does not depend on the
// object that produces the result: whoever holds a copy can complete it, and the awaiting
// coroutine is resumed from the event loop (never from inside the completing call), so a
// producer that deletes itself right after completing cannot strand the waiter.
//
// Producers that may go away without an answer complete with no value in their destructor;
// completing twice keeps the first value.
template <class T>
class PendingResult {
public:
    PendingResult() : m_state(std::make_shared<State>()) {}

    void complete(std::optional<T> value = std::nullopt) const {
        State& s = *m_state;
        if (s.done) return;
        s.done = true;
        s.value = std::move(value);
        if (s.waiter) resumeLater(std::exchange(s.waiter, {}));
    }


    struct Awaiter {
        std::shared_ptr<typename PendingResult::State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        std::optional<T> await_resume() { return std::move(state->value); }
    };
    // The value, or none when the producer went away without one.
    Awaiter operator co_await() const noexcept { return Awaiter{m_state}; }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

    static void resumeLater(std::coroutine_handle<> handle) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        } else {
            handle.resume();
        }
    }

    std::shared_ptr<State> m_state;
};
