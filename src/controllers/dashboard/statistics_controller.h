#pragma once

#include "controllers/dashboard/dashboard_card_controller.h"
#include "models/statistics_model.h"
#include "repo/statistics/statistics_repo.h"

#include <QVariant>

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

    // The dashboard's greeting: after sign-in the route carries {"showSuccess": true}, and the
    // user is welcomed ("Login successful. Welcome back!"). The page asks for it once each of
    // its layouts has drawn its first frame; for other arguments it does nothing.
    static void greetAfterSignIn();
    static bool asksForGreeting(const QVariant& arguments);

private:
    QCoro::Task<std::function<void()>> read() override {
        return readInto(this, &m_statistics, m_repo.fetchStatistics());
    }
    void forget() override { m_statistics.reset(); }

    StatisticsRepo m_repo;
    std::optional<Statistics> m_statistics;
};
