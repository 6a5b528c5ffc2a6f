/*
 * Finds or registers the revenue controller and reads the metrics of one period.
 */
#include "controllers/dashboard/revenue_metrics_controller.h"

#include "platform/registry.h"

#include <QPointer>

RevenueMetricsController* RevenueMetricsController::findOrRegister() {
    return Registry::instance().findOrPut<RevenueMetricsController>(
        [] { return new RevenueMetricsController; });
}

QCoro::Task<std::function<void()>> RevenueMetricsController::read(QString period) {
    QPointer<RevenueMetricsController> self(this);
    RevenueMetrics answer = co_await m_repo.fetchRevenueMetrics(std::move(period));
    co_return [self, answer = std::move(answer)]() mutable {
        // Checked when the store runs, not when it is made: the controller may be gone by then.
        if (self) self->m_metrics = std::move(answer);
    };
}
