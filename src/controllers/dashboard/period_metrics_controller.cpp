/*
 * Reads the chosen period at the start and again on each real change of it, turning the choice
 * into the lower-case word readPeriod() takes.
 */
#include "controllers/dashboard/period_metrics_controller.h"

using namespace Qt::Literals::StringLiterals;

void PeriodMetricsController::onInit() {
    fetch();
}

void PeriodMetricsController::setPeriod(const QString& period) {
    if (period == m_selectedPeriod || (period != kDaily && period != kMonthly)) return;
    m_selectedPeriod = period;
    fetch();
}

QCoro::Task<std::function<void()>> PeriodMetricsController::read() {
    return readPeriod(m_selectedPeriod == kMonthly ? u"monthly"_s : u"daily"_s);
}
