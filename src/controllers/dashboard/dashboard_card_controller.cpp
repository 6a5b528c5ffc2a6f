/*
 * Runs the reads of a dashboard card. load() and refresh() each take a new generation number,
 * await the subclass's read() and run the store it returns only while the card exists and no newer
 * read has started. load() shows the loading state and drops the held answer on failure; refresh()
 * leaves what is shown until it succeeds.
 */
#include "controllers/dashboard/dashboard_card_controller.h"

#include "repo/failure_text.h"

QCoro::Task<void> DashboardCardController::load() {
    QPointer<DashboardCardController> self(this);
    const quint64 generation = ++m_generation;
    m_state = LoadState::Loading;
    m_errorMessage.clear();
    Q_EMIT changed();
    std::function<void()> store;
    QString failure;
    bool failed = false;
    try {
        store = co_await read();
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
        failed = true;
    }
    // A newer read owns the state now.
    if (!self || generation != m_generation) co_return;
    // `store` stays empty when read() throws, so a failure ends in forget().
    if (store)
        store();
    else
        forget();
    m_state = failed ? LoadState::Failed : LoadState::Ready;
    m_errorMessage = failure;
    Q_EMIT changed();
}

QCoro::Task<void> DashboardCardController::refresh(std::function<bool()> wanted) {
    if (m_state == LoadState::Loading) co_return;
    QPointer<DashboardCardController> self(this);
    const quint64 generation = ++m_generation;
    std::function<void()> store;
    try {
        store = co_await read();
    } catch (const std::exception&) {
        co_return;  // what is shown stays
    }
    if (!self || generation != m_generation || (wanted && !wanted()) || !store) co_return;
    store();
    m_state = LoadState::Ready;
    m_errorMessage.clear();
    Q_EMIT changed();
}
