#pragma once

#include "models/statistics_model.h"

#include <QCoroTask>

// The dashboard's figures: GET "/api/statistics".
class StatisticsRepo {
public:
    // Sent with the session's token when there is one, and without a check of its own when there
    // is none: the server's refusal is then the failure. Only HTTP 200 is success; the figures
    // are read from "data" when it holds a value, else from the whole answer. Every failure (no
    // answer, another status, a body that is not JSON, a value of the wrong type) is one
    // AppError "Error fetching statistics: " followed by the reason ("Failed to load
    // statistics: " and the status for another status).
    QCoro::Task<Statistics> fetchStatistics() const;
};
