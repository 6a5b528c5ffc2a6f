#include "controllers/dashboard/period_metrics_controller.h"

#include "repo/failure_text.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

void PeriodMetricsController::onInit() {
    fetch();
}

QCoro::Task<void> PeriodMetricsController::fetch() {
    QPointer<PeriodMetricsController> self(this);
    const quint64 generation = ++m_generation;
    m_state = LoadState::Loading;
    m_errorMessage.clear();
    Q_EMIT changed();
    std::function<void()> store;
    QString failure;
    bool failed = false;
    try {
        store = co_await read(m_selectedPeriod == kMonthly ? u"monthly"_s : u"daily"_s);
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
        failed = true;
    }
    // A newer read owns the state now; this answer is for a period no longer chosen.
    if (!self || generation != m_generation) co_return;
    if (store)
        store();
    else
        forget();
    m_state = failed ? LoadState::Failed : LoadState::Ready;
    m_errorMessage = failure;
    Q_EMIT changed();
}

void PeriodMetricsController::setPeriod(const QString& period) {
    if (period == m_selectedPeriod || (period != kDaily && period != kMonthly)) return;
    m_selectedPeriod = period;
    fetch();
}

QCoro::Task<void> PeriodMetricsController::refresh(std::function<bool()> wanted) {
    if (m_state == LoadState::Loading) co_return;
    QPointer<PeriodMetricsController> self(this);
    const quint64 generation = ++m_generation;
    std::function<void()> store;
    try {
        store = co_await read(m_selectedPeriod == kMonthly ? u"monthly"_s : u"daily"_s);
    } catch (const std::exception&) {
        co_return;  // the points shown stay
    }
    if (!self || generation != m_generation || (wanted && !wanted()) || !store) co_return;
    store();
    m_state = LoadState::Ready;
    m_errorMessage.clear();
    Q_EMIT changed();
}
