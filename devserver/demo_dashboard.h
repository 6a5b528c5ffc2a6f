#pragma once

#include <QJsonArray>

// What the dashboard and report routes keep: the report requests the server accepted, each with
// the business it was made for ("company_id") and when ("requested_at").
struct DemoDashboard {
    QJsonArray generatedReports;
};
