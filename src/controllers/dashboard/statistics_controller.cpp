#include "controllers/dashboard/statistics_controller.h"

#include "platform/registry.h"
#include "repo/failure_text.h"

#include <QPointer>

StatisticsController* StatisticsController::findOrRegister() {
    return Registry::instance().findOrPut<StatisticsController>(
        [] { return new StatisticsController; });
}

void StatisticsController::onInit() {
    fetchStatistics();
}

QCoro::Task<void> StatisticsController::fetchStatistics() {
    QPointer<StatisticsController> self(this);
    const quint64 generation = ++m_generation;
    m_state = LoadState::Loading;
    m_errorMessage.clear();
    Q_EMIT changed();
    std::optional<Statistics> read;
    QString failure;
    bool failed = false;
    try {
        read = co_await m_repo.fetchStatistics();
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
        failed = true;
    }
    if (!self || generation != m_generation) co_return;
    m_statistics = std::move(read);
    m_state = failed ? LoadState::Failed : LoadState::Ready;
    m_errorMessage = failure;
    Q_EMIT changed();
}

QCoro::Task<void> StatisticsController::refresh(std::function<bool()> wanted) {
    if (m_state == LoadState::Loading) co_return;
    QPointer<StatisticsController> self(this);
    const quint64 generation = ++m_generation;
    std::optional<Statistics> read;
    try {
        read = co_await m_repo.fetchStatistics();
    } catch (const std::exception&) {
        co_return;  // the figures shown stay
    }
    if (!self || generation != m_generation || (wanted && !wanted())) co_return;
    m_statistics = std::move(read);
    m_state = LoadState::Ready;
    m_errorMessage.clear();
    Q_EMIT changed();
}
