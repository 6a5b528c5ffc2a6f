#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// The customers of each demo business, as the server lists them, and the reminders asked for.
struct DemoCustomers {
    QHash<qint64, QJsonArray> byCompany;  // company id -> customers, in list order
    struct Reminder {
        qint64 customerId = 0;
        QJsonObject body;  // the request body as received
    };
    QList<Reminder> reminders;
};
