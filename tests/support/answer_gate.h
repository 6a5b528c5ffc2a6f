#pragma once

#include "dev_server.h"
#include "support/await_task.h"

#include <QSemaphore>

#include <memory>

// Holds the local server's answers until the test lets them go (the server's state stays free),
// so that a test can look at a page while its request is still in flight however slow the machine
// is. A held answer waits at most thirty seconds; the gate lets everything go when it ends.
class AnswerGate {
public:
    AnswerGate() = default;
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;
    ~AnswerGate() { m_open->release(kLetGo); }

    // `handler`, answering only once the gate lets one answer through.
    DevServer::Handler hold(DevServer::Handler handler) const {
        return [open = m_open, handler = std::move(handler)](const DevRequest& r, DemoState& s) {
            DevResponse response = handler(r, s);
            response.beforeAnswer = [open] { open->tryAcquire(1, kLongestHoldMs); };
            return response;
        };
    }
    // Lets `count` held (or future) answers go.
    void release(int count = 1) { m_open->release(count); }

private:
    static constexpr int kLetGo = 1 << 20;
    // Far longer than any test looks at a page (longer still under the sanitizers, as the tests'
    // deadlines are), short enough that an answer the test forgot to let go shows as a slow
    // test, not a hung one.
    static constexpr int kLongestHoldMs = 30000 * detail::kDeadlineScale;
    std::shared_ptr<QSemaphore> m_open = std::make_shared<QSemaphore>(0);
};
