#pragma once

#include "controllers/dashboard/dashboard_card_controller.h"
#include "models/statistics_model.h"
#include "repo/statistics/statistics_repo.h"

#include <QCoroTask>

#include <optional>

// The dashboard's statistics cards: the figures of GET "/api/statistics", read once when the
// controller is registered.
class StatisticsController : public DashboardCardController {
    Q_OBJECT
public:
    using DashboardCardController::DashboardCardController;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static StatisticsController* findOrRegister() { return registered<StatisticsController>(); }

    void onInit() override { fetchStatistics(); }

    // Reads the figures. A failure leaves no figures and keeps its text; it never reaches the
    // caller.
    QCoro::Task<void> fetchStatistics() { return load(); }

    // The last figures read; none before the first answer and after a failure.
    const std::optional<Statistics>& statistics() const { return m_statistics; }

private:
    QCoro::Task<std::function<void()>> read() override {
        return readInto(this, &m_statistics, m_repo.fetchStatistics());
    }
    void forget() override { m_statistics.reset(); }

    StatisticsRepo m_repo;
    std::optional<Statistics> m_statistics;
};
