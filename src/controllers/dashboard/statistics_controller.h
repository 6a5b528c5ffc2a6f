#pragma once

#include "controllers/load_state.h"
#include "models/statistics_model.h"
#include "platform/controller.h"
#include "repo/statistics/statistics_repo.h"

#include <QString>

#include <QCoroTask>

#include <functional>

#include <optional>

// The dashboard's statistics cards: the figures of GET "/api/statistics", read once when the
// controller is registered. Observable: every change emits changed().
class StatisticsController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static StatisticsController* findOrRegister();

    void onInit() override;

    // Reads the figures. A failure leaves no figures and keeps its text; it never reaches the
    // caller.
    QCoro::Task<void> fetchStatistics();
    // Reads again while what is shown stays (no loading state): the answer replaces it only
    // while `wanted` holds (its page is still the one shown) and no newer read has started; a
    // failure keeps it. Nothing while a read runs.
    QCoro::Task<void> refresh(std::function<bool()> wanted);

    // The last figures read; none before the first answer and after a failure.
    const std::optional<Statistics>& statistics() const { return m_statistics; }
    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // The last failure's text; empty after a success and while a read runs.
    // Why the last read failed; empty unless the read is Failed.
    QString errorMessage() const { return m_errorMessage; }

Q_SIGNALS:
    void changed();

private:
    StatisticsRepo m_repo;
    std::optional<Statistics> m_statistics;
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    quint64 m_generation = 0;  // the newest read
};
