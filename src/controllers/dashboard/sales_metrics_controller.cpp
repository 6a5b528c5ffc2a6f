/*
 * Finds or registers the sales controller and reads the metrics of one period.
 */
#include "controllers/dashboard/sales_metrics_controller.h"

#include "platform/registry.h"

#include <QPointer>

SalesMetricsController* SalesMetricsController::findOrRegister() {
    return Registry::instance().findOrPut<SalesMetricsController>(
        [] { return new SalesMetricsController; });
}

QCoro::Task<std::function<void()>> SalesMetricsController::read(QString period) {
    QPointer<SalesMetricsController> self(this);
    SalesMetrics answer = co_await m_repo.fetchSalesMetrics(std::move(period));
    co_return [self, answer = std::move(answer)]() mutable {
        // The store may run after the controller is gone, so it reaches the member only through
        // the guard.
        if (self) self->m_metrics = std::move(answer);
    };
}
