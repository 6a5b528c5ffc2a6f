#pragma once

#include "controllers/load_state.h"
#include "platform/controller.h"
#include "platform/registry.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <utility>

// What the controllers of the dashboard's cards share: the read of what a card shows, its
// loading and error state, and a quiet read again while the dashboard stays. When a newer read
// has started, the answer of an older one is dropped, so a card always shows the newest.
// Observable: every change emits changed().
class DashboardCardController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    // Reads again while what is shown stays (no loading state): the answer replaces it only
    // while `wanted` holds (its page is still the one shown) and no newer read has started; a
    // failure keeps it. Nothing while a read runs.
    QCoro::Task<void> refresh(std::function<bool()> wanted);

    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // Why the last read failed, as it reads whole (FailureText::whole); empty unless the read
    // is Failed.
    QString errorMessage() const { return m_errorMessage; }

Q_SIGNALS:
    void changed();

protected:
    // The registered controller of kind `Card`, or a new one registered for the current page
    // (its onInit starts its read).
    template <class Card>
    static Card* registered() {
        return Registry::instance().findOrPut<Card>([] { return new Card; });
    }

    // Reads what the card shows, in the loading state. A failure drops what was shown and
    // keeps its text; it never reaches the caller.
    QCoro::Task<void> load();

    // Reads once and returns what stores the answer; throws on failure. The store runs only
    // while the answer is still wanted.
    virtual QCoro::Task<std::function<void()>> read() = 0;
    // Drops the held answer.
    virtual void forget() = 0;

    // For read(): awaits `fetch` and gives what stores its answer in `*held` (of the card
    // `self`, which may be gone by then: nothing of it is touched after the wait but through
    // `self`).
    template <class Held, class Answer>
    static QCoro::Task<std::function<void()>> readInto(QPointer<DashboardCardController> self,
                                                       Held* held, QCoro::Task<Answer> fetch) {
        Answer answer = co_await std::move(fetch);
        co_return [self, held, answer = std::move(answer)]() mutable {
            if (self) *held = std::move(answer);
        };
    }

private:
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    quint64 m_generation = 0;  // the newest read
};
